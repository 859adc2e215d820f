// The display warning shown when the screen cannot show true colour or is too small.
#include <windows.h>
#include <shellapi.h>
#include "driverdialog.h"
#include "globals.h"
#include "messages.h"
#include "ownerdraw.h"
#include "palette.h"
#include "paths.h"
#include "resource.h"
#include "frameres.h"
#include "services.h"

// Both conditions must hold: 16 bits at 1024 x 768 passes, while 8 bits at any size fails, and so
// does 32 bits at 800 x 599.
bool DisplayIsSuitable(int bits, int width, int height) { return bits > 8 && width >= 800 && height >= 600; }

static HFONT driverfont;

static BOOL OnInitDialog(HWND dialog)
{
  // Kept in a static so that the OK branch can delete it when the dialog ends.
  driverfont = CreateFontA(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SendDlgItemMessageA(dialog, IDC_DRIVERTEXT, WM_SETFONT, (WPARAM)driverfont, 0);
  MessageBeep(MB_ICONASTERISK);
  CentreWindow(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  // Returns FALSE because focus was already set to OK; TRUE would let the dialog manager pick the
  // focus itself.
  return FALSE;
}

static void OnHelp(HWND dialog)
{
  HINSTANCE result = ShellExecuteA(dialog, "open", AddApplicationPath("HTML\\DRIVERS.HTM"), nullptr, nullptr,
                                   SW_SHOWMAXIMIZED);
  // ShellExecute reports failure as a value of 32 or less.
  if ((INT_PTR)result <= 32) DoMessage(dialog, FetchString(IDS_NODRIVERSPAGE));
}

INT_PTR CALLBACK ChangeDriverDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return OnInitDialog(dialog);
  case WM_DRAWITEM:
    if (wParam == IDC_DRIVERPICTURE) {
      const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
      HGLOBAL picture = LoadProgramResource(IDB_DRIVERPICTURE, (LPCSTR)RT_BITMAP);
      DrawImage(item->hDC, item->rcItem.left, item->rcItem.top, picture, SRCCOPY);
      return TRUE;
    }
    return FALSE;
  case WM_ACTIVATEAPP:
    // On a palette display, reactivation may have changed the palette, so the picture is repainted
    // without erasing.
    if (wParam && GetDisplayBits() <= 8) InvalidateRect(GetDlgItem(dialog, IDC_DRIVERPICTURE), nullptr, FALSE);
    return FALSE;
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) {
      DeleteObject(driverfont);
      driverfont = nullptr;
      EndDialog(dialog, 1);
    } else if (LOWORD(wParam) == IDC_HELPBUTTON) {
      OnHelp(dialog);
    }
    return TRUE; // Escape (IDCANCEL) does nothing
  default: return DialogColours(dialog, message, wParam, lParam);
  }
}

INT_PTR ShowDriverDialog(HWND parent)
{
  INT_PTR result = DialogBoxParamA(hInst, "ChangeDriverBox", parent, ChangeDriverDlgProc, 0);
  // Repaints the parent at once where the dialog covered it.
  UpdateWindow(parent);
  return result;
}
