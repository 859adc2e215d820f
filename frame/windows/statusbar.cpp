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

// The swatches with their labels, left to right; the text field follows them.
static const struct {
  const char *Label;
  int Id;
} swatchrows[] = {{"Paint: ", CMD_PAINTCOLOUR}, {"Paper: ", CMD_PAPERCOLOUR}, {"Fill: ", CMD_FILLCOLOUR}};

// Layout of the bar's children, in pixels.
static const int STATUS_MARGIN = 3;  // before the first label and after the text field
static const int SWATCH_WIDTH = 20;
static const int SWATCH_GAP = 4;     // after a swatch, before the next label
static const int ITEM_TOP = 1;
static const int ITEM_HEIGHT = 12;   // at least; a taller font gets its own height
static const int TEXT_MINIMUM = 220; // the text field's width when the bar is narrow

void CreateStatusBarControls(HWND bar)
{
  for (const auto &row : swatchrows) {
    // A label is the child created just before its swatch (LayOutStatusBar finds it so).
    CreateWindowA("STATIC", row.Label, WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, ITEM_TOP, 0, ITEM_HEIGHT, bar,
                  (HMENU)(INT_PTR)-1, hInst, nullptr);
    CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, ITEM_TOP, SWATCH_WIDTH, ITEM_HEIGHT, bar,
                  (HMENU)(INT_PTR)row.Id, hInst, nullptr);
  }
  CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, ITEM_TOP, TEXT_MINIMUM, ITEM_HEIGHT, bar,
                (HMENU)(INT_PTR)CMD_STATUSTEXT, hInst, nullptr);
  HWND fill = GetDlgItem(bar, CMD_FILLCOLOUR);
  buttonProcedure = (WNDPROC)SetWindowLongPtrA(fill, GWLP_WNDPROC, (LONG_PTR)StatusButtonSubclass);
  LayOutStatusBar(bar);
}

// The size of a control's text in the control's own font.
static SIZE TextExtent(HWND control)
{
  char text[64];
  int length = GetWindowTextA(control, text, sizeof text);
  SIZE size = {0, 0};
  HDC dc = GetDC(control);
  HGDIOBJ font = SelectObject(dc, (HFONT)SendMessageA(control, WM_GETFONT, 0, 0));
  if (!GetTextExtentPoint32A(dc, length ? text : " ", length ? length : 1, &size)) size.cx = size.cy = 0;
  if (!length) size.cx = 0;
  SelectObject(dc, font);
  ReleaseDC(control, dc);
  return size;
}

void LayOutStatusBar(HWND bar)
{
  RECT client;
  GetClientRect(bar, &client);
  int x = STATUS_MARGIN;
  for (const auto &row : swatchrows) {
    HWND swatch = GetDlgItem(bar, row.Id), label = swatch ? GetWindow(swatch, GW_HWNDPREV) : nullptr;
    if (!label) continue;
    SIZE text = TextExtent(label);
    int height = text.cy > ITEM_HEIGHT ? text.cy : ITEM_HEIGHT;
    MoveWindow(label, x, ITEM_TOP, text.cx, height, TRUE);
    x += text.cx;
    MoveWindow(swatch, x, ITEM_TOP, SWATCH_WIDTH, ITEM_HEIGHT, TRUE);
    x += SWATCH_WIDTH + SWATCH_GAP;
  }
  HWND field = GetDlgItem(bar, CMD_STATUSTEXT);
  int width = client.right - STATUS_MARGIN - x;
  SIZE text = field ? TextExtent(field) : SIZE{0, 0};
  if (field)
    MoveWindow(field, x, ITEM_TOP, width > TEXT_MINIMUM ? width : TEXT_MINIMUM,
               text.cy > ITEM_HEIGHT ? text.cy : ITEM_HEIGHT, TRUE);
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

// The fill-type popup: 2100 to 2103 choose solid, gradient, texture or tile (where the style fills the
// document's image); 2200 switches whether choosing also opens the fill colour selection.
static void OnCommand(HWND, int id, HWND control, UINT code)
{
  if (id >= CMD_FILLTYPE && id < CMD_FILLTYPE + FILLSTYLE_COUNT) {
    ScopedBlockSet r(ActiveDocument());
    if (r && FillStyleAllowed(id - CMD_FILLTYPE, r->ImageType)) {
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
  case WM_SIZE: LayOutStatusBar(bar); return 0;
  case WM_CREATE: return 0;
  default: return DefWindowProcA(bar, message, wParam, lParam);
  }
}

// The fill-type menu of the fill swatch, built from the active document's image and fill types.
static void ShowFillMenu(HWND swatch)
{
  int imageType = IMAGE_NONE, fillType = FILL_SOLID;
  {
    ScopedBlockSet r(ActiveDocument());
    if (r) {
      imageType = r->ImageType;
      fillType = r->FillType;
    }
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING | (FillTypeRightClick ? MF_CHECKED : 0), CMD_FILLTYPEDIALOG, "&Right click for selector");
  AppendMenuA(menu, MF_SEPARATOR | MF_GRAYED, 0, nullptr);
  // One item per fill style, live where the style fills this document's image.
  for (const FILLSTYLE &style : fillstyle)
    AppendMenuA(menu,
                MF_STRING | (FillStyleAllowed(style.Kind, imageType) ? MF_ENABLED : MF_GRAYED) |
                    (fillType == style.Kind ? MF_CHECKED : 0),
                CMD_FILLTYPE + style.Kind, style.Name);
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
