// The status bar: the paint, paper and fill swatches of the active document, the fill-type menu of the
// fill swatch, and the text field.
#include <windowsx.h>
#include <initializer_list>
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "globals.h"
#include "mainwindows.h"
#include "ownerdraw.h"
#include "palette.h"

static WNDPROC buttonProcedure; // the BUTTON class procedure under the fill swatch's subclass

void CreateStatusBarControls(HWND bar)
{
  struct {
    const char *Class, *Text;
    DWORD Style;
    int Id, X, Width;
  } controls[] = {
      {"STATIC", "Paint: ", SS_RIGHT, -1, 3, 34},     {"BUTTON", "", BS_OWNERDRAW, CMD_PAINTCOLOUR, 37, 20},
      {"STATIC", "Paper: ", SS_RIGHT, -1, 61, 34},    {"BUTTON", "", BS_OWNERDRAW, CMD_PAPERCOLOUR, 95, 20},
      {"STATIC", "Fill: ", SS_RIGHT, -1, 119, 34},    {"BUTTON", "", BS_OWNERDRAW, CMD_FILLCOLOUR, 153, 20},
      {"STATIC", "", SS_LEFTNOWORDWRAP, CMD_STATUSTEXT, 185, 220},
  };
  for (const auto &c : controls)
    CreateWindowA(c.Class, c.Text, WS_CHILD | WS_VISIBLE | c.Style, c.X, 1, c.Width, 12, bar, (HMENU)(INT_PTR)c.Id,
                  hInst, nullptr);
  HWND fill = GetDlgItem(bar, CMD_FILLCOLOUR);
  buttonProcedure = (WNDPROC)SetWindowLongPtrA(fill, GWLP_WNDPROC, (LONG_PTR)StatusButtonSubclass);
}

static void DrawSwatch(HWND bar, WPARAM wParam, const DRAWITEMSTRUCT *item)
{
  ScopedBlockSet r(ActiveDocument());
  if (!r) {
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_256);
  int bits = 24;
  if (r->Image) GetBitmapDimensions(r->Image, nullptr, nullptr, &bits, palette);
  auto value = [bits](COLORREF c) { return (int32_t)(bits <= 8 ? (c & 0xFF) : c); };
  if (item->CtlID == CMD_PAINTCOLOUR)
    DrawColourButton(bar, WM_DRAWITEM, wParam, item, palette, value(r->PaintColour), 0, bits);
  else if (item->CtlID == CMD_PAPERCOLOUR)
    DrawColourButton(bar, WM_DRAWITEM, wParam, item, palette, value(r->PaperColour), 0, bits);
  else {
    RECT rc = item->rcItem;
    HDIB fill = r->FillType ? GetFillImage(r.get(), &rc) : 0;
    if (fill) {
      DrawBitmap(item->hDC, rc.left, rc.top, fill, SRCCOPY);
      GlobalFree(fill);
    } else {
      DrawColourButton(bar, WM_DRAWITEM, wParam, item, palette, value(r->FillColour), 0, bits);
    }
  }
}

// The fill-type popup: 2100 to 2103 choose solid, gradient, texture or tile; 2200 switches whether choosing
// also opens the fill colour selection.
static void OnCommand(HWND, int id, HWND control, UINT code)
{
  if (id >= CMD_FILLTYPE && id <= CMD_FILLTYPE + 3) {
    ScopedBlockSet r(ActiveDocument());
    if (r) {
      r->FillType = id - CMD_FILLTYPE;
      if (UpdateDefaults) DefaultFillType = r->FillType;
    }
    if (FillTypeRightClick) PostMessageA(hwndmain, WM_COMMAND, CMD_FILLCOLOUR, 0);
    if (statusbar) InvalidateRect(GetDlgItem(statusbar, CMD_FILLCOLOUR), nullptr, FALSE);
  } else if (id == CMD_FILLTYPEDIALOG) {
    FillTypeRightClick = !FillTypeRightClick;
  } else {
    PostMessageA(hwndmain, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)control);
  }
}

static void OnUpdate(HWND bar)
{
  for (int id : {CMD_PAINTCOLOUR, CMD_PAPERCOLOUR, CMD_FILLCOLOUR}) InvalidateRect(GetDlgItem(bar, id), nullptr, FALSE);
}

LRESULT CALLBACK StatusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_DRAWITEM:
    if (((const DRAWITEMSTRUCT *)lParam)->CtlType == ODT_BUTTON) DrawSwatch(bar, wParam, (const DRAWITEMSTRUCT *)lParam);
    return 0;
  case WM_COMMAND: OnCommand(bar, LOWORD(wParam), (HWND)lParam, HIWORD(wParam)); return 0;
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (LRESULT)HandleCtlColour(bar, (HDC)wParam, (HWND)lParam);
  case UM_UPDATE: OnUpdate(bar); return 0;
  case WM_CREATE:
  case WM_SIZE: return 0;
  default: return DefWindowProcA(bar, message, wParam, lParam);
  }
}

// The fill-type menu of the fill swatch, built from the active document's image and fill types.
static void ShowFillMenu(HWND swatch)
{
  int imageType = IMAGE_TRUECOLOUR, fillType = FILL_SOLID;
  {
    ScopedBlockSet r(ActiveDocument());
    if (r) {
      imageType = r->ImageType;
      fillType = r->FillType;
    }
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  auto state = [&](int type, bool allowed) {
    return MF_STRING | (allowed ? MF_ENABLED : MF_GRAYED) | (fillType == type ? MF_CHECKED : 0);
  };
  AppendMenuA(menu, MF_STRING | (FillTypeRightClick ? MF_CHECKED : 0), CMD_FILLTYPEDIALOG, "&Right click for selector");
  AppendMenuA(menu, MF_SEPARATOR | MF_GRAYED, 0, nullptr);
  AppendMenuA(menu, state(FILL_SOLID, true), CMD_FILLTYPE + FILL_SOLID, "&Solid");
  AppendMenuA(menu, state(FILL_GRADIENT, imageType == IMAGE_TRUECOLOUR || imageType == IMAGE_GREY), CMD_FILLTYPE + FILL_GRADIENT, "&Gradient");
  AppendMenuA(menu, state(FILL_TEXTURE, imageType == IMAGE_TRUECOLOUR), CMD_FILLTYPE + FILL_TEXTURE, "&Texture");
  AppendMenuA(menu, state(FILL_MATRIX, imageType == IMAGE_TRUECOLOUR), CMD_FILLTYPE + FILL_MATRIX, "&Matrix");
  POINT p;
  GetCursorPos(&p);
  TrackPopupMenu(menu, TPM_LEFTBUTTON, p.x, p.y, 0, GetParent(swatch), nullptr);
  DestroyMenu(menu);
}

LRESULT CALLBACK StatusButtonSubclass(HWND swatch, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_RBUTTONDOWN) {
    POINT p;
    RECT rc;
    GetCursorPos(&p);
    GetWindowRect(swatch, &rc);
    if (PtInRect(&rc, p)) ShowFillMenu(swatch);
  }
  return CallWindowProcA(buttonProcedure, swatch, message, wParam, lParam);
}
