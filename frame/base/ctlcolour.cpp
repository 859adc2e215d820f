// The dialog colours and the shared control font.
#include "ownerdraw.h"
#include "globals.h"

HBRUSH HandleCtlColour(HWND window, HDC dc, HWND)
{
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // A patterned brush lines up across every control of the window.
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  if (backbrush) UnrealizeObject(backbrush);
  SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
  return backbrush;
}

BOOL CALLBACK FontEnumProc(HWND child, LPARAM font)
{
  SendMessageA(child, WM_SETFONT, (WPARAM)font, FALSE);
  return TRUE;
}

BOOL SetAllFontControls(HWND window, HFONT font)
{
  return EnumChildWindows(window, FontEnumProc, (LPARAM)font);
}

INT_PTR DialogColours(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (INT_PTR)HandleCtlColour(dialog, (HDC)wParam, (HWND)lParam);
  default: return FALSE;
  }
}
