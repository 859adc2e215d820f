// The enabled and checked state of the main menu's items and the bar's buttons.
#include "commandstate.h"
#include "globals.h"

// Stays null until SetCommandAvailability is called with a rule.
static COMMANDAVAILABLEPROC commandAvailable;

void SetCommandAvailability(COMMANDAVAILABLEPROC available) { commandAvailable = available; }

void EnableCommand(UINT id, bool enable)
{
  // The caller's wish is ANDed with the rule, so a true request can still come out gray; the rule
  // is asked only when enable is true.
  enable = enable && (!commandAvailable || commandAvailable(id));
  // A null window handle, or a frame without a menu, skips that target, so a call made before the
  // windows exist does nothing.
  HMENU menu = hwndmain ? GetMenu(hwndmain) : nullptr;
  if (menu) EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
  HWND button = hwndbar ? GetDlgItem(hwndbar, id) : nullptr;
  if (button) EnableWindow(button, enable);
}

void CheckCommand(UINT id, bool check)
{
  HMENU menu = hwndmain ? GetMenu(hwndmain) : nullptr;
  if (menu) CheckMenuItem(menu, id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}
