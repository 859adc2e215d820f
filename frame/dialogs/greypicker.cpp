// The grey picker: the grey-level selector in a small dialog with the level shown beside it.
#include <windowsx.h>
#include "help.h"
#include "colourpickers.h"
#include "commands.h"
#include "dialogsres.h"
#include "globals.h"
#include "resource.h"
#include "services.h"

// The selector's height: with the 7-pixel thumb, every level is one pixel of travel.
enum { GREYSELECTOR_HEIGHT = 262 };

static COLORREF *greyvalue; // the value while the dialog is open

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  greyvalue = (COLORREF *)lParam;
  SetFocus(GetDlgItem(dialog, IDOK));
  HWND selector = GetDlgItem(dialog, IDC_GREYSELECTOR);
  RECT r;
  GetWindowRect(selector, &r);
  SetWindowPos(selector, nullptr, 0, 0, r.right - r.left, GREYSELECTOR_HEIGHT, SWP_NOMOVE | SWP_NOZORDER);
  int level = (int)(*greyvalue & 0xFF);
  SetDlgItemInt(dialog, IDC_GREYLEVEL, level, FALSE);
  SendMessageA(selector, UM_SETGREYLEVEL, level, -1);
  CentreWindow(dialog);
  return FALSE;
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  switch (id) {
  case IDOK:
  case IDCANCEL:
    greyvalue = nullptr;
    EndDialog(dialog, id == IDOK);
    break;
  case IDC_HELPBUTTON: DoHelp(dialog, "COLORS"); break;
  }
}

INT_PTR CALLBACK ColourSelectGreyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case UM_GREYLEVELCHANGED:
    SetDlgItemInt(dialog, IDC_GREYLEVEL, (UINT)wParam, FALSE);
    if (greyvalue) *greyvalue = (COLORREF)lParam;
    return TRUE;
  case WM_COMMAND:
    HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand);
    return TRUE;
  }
  return FALSE;
}

int DoColourSelectGrey(HWND parent, COLORREF *colour)
{
  // The dialog works on a copy, so Cancel leaves the caller's value alone.
  COLORREF value = *colour;
  int result = (int)DialogBoxParamA(hInst, "GreySelectBox", parent, ColourSelectGreyProc, (LPARAM)&value) > 0;
  if (result) *colour = value;
  UpdateWindow(parent);
  return result;
}
