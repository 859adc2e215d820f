// The button bar: the zoom list and the themed buttons; every command goes on to the frame.
#include <windowsx.h>
#include <stdio.h>
#include "buttons.h"
#include "commands.h"
#include "globals.h"
#include "mainwindows.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include "theme.h"
#include "viewgeom.h"

// The buttons in their order: the command, its picture in the theme's bar strip, and whether a wider gap
// follows it.
static const struct BARBUTTON {
  int Id;
  int Image;
  bool GapAfter;
} barbuttons[] = {{CMD_OPEN, 8, false},  {CMD_SAVE, 7, false},   {CMD_UNDO, 30, false}, {CMD_GRIDACTIVE, 31, false},
                  {CMD_SHADOWS, 32, true}, {CMD_SETUP, 4, false}, {CMD_MANUAL, 2, false}, {CMD_EXIT, 5, false}};

// Linear search of the table; -1 marks an id the bar does not draw.
static int ButtonImage(int id)
{
  for (const BARBUTTON &b : barbuttons)
    if (b.Id == id) return b.Image;
  return -1;
}

void SelectZoomInBar(int viewMode)
{
  // The list's rows were added in viewmodetable order, so a view mode is its row index; before the
  // bar exists nothing happens.
  if (hwndbar) SendDlgItemMessageA(hwndbar, CMD_ZOOMCOMBO, CB_SETCURSEL, viewMode, 0);
}

static BOOL OnCreate(HWND bar, LPCREATESTRUCTA)
{
  int top = COMMONTHEMEGetMetric(THEMEMETRIC_TOPMARGIN), left = COMMONTHEMEGetMetric(THEMEMETRIC_LEFTMARGIN);
  int width = COMMONTHEMEGetMetric(THEMEMETRIC_BUTTONWIDTH), height = COMMONTHEMEGetMetric(THEMEMETRIC_BUTTONHEIGHT);
  int gap = COMMONTHEMEGetMetric(THEMEMETRIC_BUTTONGAP), extra = COMMONTHEMEGetMetric(THEMEMETRIC_GROUPGAP);
  // For a drop-down list the height given includes the dropped list, not only the closed box.
  HWND zoom = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                            left, 2, 120, 360, bar, (HMENU)CMD_ZOOMCOMBO, hInst, nullptr);
  for (int i = 0; i < VIEWMODE_COUNT; i++) {
    char text[64];
    snprintf(text, sizeof text, FetchString(IDS_PERCENT), (unsigned)viewmodetable[i]);
    SendMessageA(zoom, CB_ADDSTRING, 0, (LPARAM)text);
  }
  // The buttons begin past the zoom list's width and four gaps.
  int x = left + 120 + 4 * gap;
  for (const BARBUTTON &b : barbuttons) {
    CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, top, width, height, bar,
                  (HMENU)(INT_PTR)b.Id, hInst, nullptr);
    x += width + gap + (b.GapAfter ? extra : 0);
    // Each tip's string id is IDS_BUTTONTIPS plus the command id.
    CreateTip(hInst, bar, b.Id, FetchString(IDS_BUTTONTIPS + b.Id));
    CreateMouseTrack(bar, b.Id);
  }
  return TRUE;
}

static BOOL OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  int image = ButtonImage((int)item->CtlID);
  // FALSE for anything that is not a button of the table.
  if (item->CtlType != ODT_BUTTON || image < 0) return FALSE;
  RECT rc = item->rcItem;
  return (BOOL)COMMONTHEMEDrawButton(item->hwndItem, item->hDC, &rc, image, item->itemState);
}

static void OnRedrawButtons(HWND bar)
{
  for (const BARBUTTON &b : barbuttons) {
    HWND button = GetDlgItem(bar, b.Id);
    if (button) InvalidateRect(button, nullptr, TRUE);
  }
}

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: OnCreate(bar, (LPCREATESTRUCTA)lParam); return 0;
  // Returning 1 reports the background erased, so only the theme's background is drawn.
  case WM_ERASEBKGND: COMMONTHEMEDrawToolbarBackground(bar, (HDC)wParam); return 1;
  case WM_DRAWITEM: return OnDrawItem(bar, (const DRAWITEMSTRUCT *)lParam);
  // Posted rather than sent, so the bar's handler returns before the frame acts; combo
  // notifications such as CBN_SELENDOK travel the same way in wParam.
  case WM_COMMAND: PostMessageA(hwndmain, WM_COMMAND, wParam, lParam); return 0;
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (LRESULT)HandleCtlColour(bar, (HDC)wParam, (HWND)lParam);
  // Repaints only the buttons of the table, erasing their backgrounds.
  case UM_REDRAWBUTTONS: OnRedrawButtons(bar); return 0;
  // Returns without the default handling; the bar does not lay out its children again on resize.
  case WM_SIZE: return 0;
  default: return DefWindowProcA(bar, message, wParam, lParam);
  }
}
