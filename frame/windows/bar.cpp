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

// The buttons: command id in the low 7 bits, a wider gap after the button in bit 7.
static const int GAP_AFTER = 0x80;
static const BYTE ButtonList[] = {58, 57, 50, 51, 53 | GAP_AFTER, 54, 62, 55, 0};

// Picture of each button in the theme's strip.
static const struct {
  int Id, Image;
} buttonimages[] = {{58, 8}, {57, 7}, {50, 30}, {51, 31}, {53, 32}, {54, 4}, {62, 2}, {55, 5}};

static int ButtonImage(int id)
{
  for (const auto &b : buttonimages)
    if (b.Id == id) return b.Image;
  return -1;
}

void SelectZoomInBar(int viewMode)
{
  if (hwndbar) SendDlgItemMessageA(hwndbar, CMD_ZOOMCOMBO, CB_SETCURSEL, viewMode, 0);
}

static BOOL OnCreate(HWND bar, LPCREATESTRUCTA)
{
  int top = COMMONTHEMEGetMetric(7), width = COMMONTHEMEGetMetric(2), height = COMMONTHEMEGetMetric(3);
  int gap = COMMONTHEMEGetMetric(8), extra = COMMONTHEMEGetMetric(5), left = COMMONTHEMEGetMetric(6);
  HWND zoom = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                            left, 2, 120, 360, bar, (HMENU)CMD_ZOOMCOMBO, hInst, nullptr);
  for (int i = 0; i < VIEWMODE_COUNT; i++) {
    char text[64];
    snprintf(text, sizeof text, FetchString(IDS_PERCENT), (unsigned)viewmodetable[i]);
    SendMessageA(zoom, CB_ADDSTRING, 0, (LPARAM)text);
  }
  int x = left + 120 + 4 * gap;
  for (const BYTE *b = ButtonList; *b; b++) {
    int id = *b & 0x7F;
    if (id < 50 || id > 62) continue;
    CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, top, width, height, bar, (HMENU)(INT_PTR)id,
                  hInst, nullptr);
    x += width + gap + ((*b & GAP_AFTER) ? extra : 0);
    CreateTip(hInst, bar, id, FetchString(IDS_BUTTONTIPS + id));
    CreateMouseTrack(bar, id);
  }
  return TRUE;
}

static BOOL OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  int image = ButtonImage((int)item->CtlID);
  if (item->CtlType != ODT_BUTTON || image < 0) return FALSE;
  RECT rc = item->rcItem;
  return (BOOL)COMMONTHEMEDrawButton(item->hwndItem, item->hDC, &rc, image, item->itemState);
}

static void OnRedrawButtons(HWND bar)
{
  for (const BYTE *b = ButtonList; *b; b++) {
    HWND button = GetDlgItem(bar, *b & 0x7F);
    if (button) InvalidateRect(button, nullptr, TRUE);
  }
}

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: OnCreate(bar, (LPCREATESTRUCTA)lParam); return 0;
  case WM_ERASEBKGND: COMMONTHEMEDrawToolbarBackground(bar, (HDC)wParam); return 1;
  case WM_DRAWITEM: return OnDrawItem(bar, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND: PostMessageA(hwndmain, WM_COMMAND, wParam, lParam); return 0;
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (LRESULT)HandleCtlColour(bar, (HDC)wParam, (HWND)lParam);
  case UM_REDRAWBUTTONS: OnRedrawButtons(bar); return 0;
  case WM_SIZE: return 0;
  default: return DefWindowProcA(bar, message, wParam, lParam);
  }
}
