// The text field of the status bar.
#include <windows.h>
#include "statusline.h"
#include "commands.h"
#include "globals.h"

void StatusText(const char *text)
{
  if (statusbar) SetDlgItemTextA(statusbar, CMD_STATUSTEXT, text);
}

void CloseStatus() { StatusText(""); }
