// The grey-level selector control and its thumb.
#include "greylevel.h"
#include <windowsx.h>
#include <string.h>
#include "commands.h"
#include "palette.h"

// The window class of the selector, registered by RegisterCustomClasses, under which dialogs
// create the control.
const char greyselectorclass[] = "KorvintBresnolixPaintGreyLevelSelector";
// The thumb's class: OnCreate makes one thumb child of this class in every selector, so it must be
// registered first.
const char greyselectorthumbclass[] = "KorvintBresnolixPaintGreyLevelSelectorThumb";

// The band of button face round the strip.
enum { GREYSTRIP_BORDER = 3, GREYTHUMB_ID = 1 };

// The drag of a thumb (one at a time): the cursor's screen position at the press and the last one handled.
static POINT dragstart, draglast;

// Returns the control's state locked, or null when the control has no block yet (before WM_CREATE
// ends or after WM_DESTROY); each successful call needs a matching UnlockCustom.
CUSTOMPARAM *LockCustom(HWND control)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(control, GWLP_USERDATA);
  return block ? (CUSTOMPARAM *)GlobalLock(block) : nullptr;
}

// Undoes one LockCustom; always returns 0, so the caller gets no lock count back.
int UnlockCustom(HWND control)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(control, GWLP_USERDATA);
  if (block) GlobalUnlock(block);
  return 0;
}

// The distance the thumb can travel: the control's client height less the thumb's.
// The thumb always has its fixed height once sized; taking that height also holds before its first WM_SIZE.
static int ThumbRange(HWND control, const CUSTOMPARAM *)
{
  RECT c;
  GetClientRect(control, &c);
  // The parameter goes unused: the range comes only from the client height, so a client 262 pixels
  // high gives 255, one pixel per level.
  int range = (c.bottom - c.top) - GREYTHUMB_HEIGHT;
  // Never below 1, so a control shorter than the thumb still divides safely in the level
  // arithmetic.
  return range > 0 ? range : 1;
}

static int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The thumb's top-left corner in the control's client area.
static POINT ThumbPosition(HWND control, const CUSTOMPARAM *param)
{
  RECT t = {0, 0, 0, 0};
  // With no thumb, the position stays at the origin, so the level reads 0.
  if (param->Thumb) {
    GetWindowRect(param->Thumb, &t);
    // The thumb's screen rectangle becomes the control's client coordinates; only the top-left
    // corner is used.
    MapWindowPoints(HWND_DESKTOP, control, (POINT *)&t, 2);
  }
  return {t.left, t.top};
}

int GreyLevelGetCurrentPos(HWND control, CUSTOMPARAM *param)
{
  POINT p = ThumbPosition(control, param);
  // With range 255 and the thumb's top at 100, the level is 100 * 255 / 255 = 100; the clamp
  // covers a thumb left outside the range.
  return Clamp(p.y * 255 / ThumbRange(control, param), 0, 255);
}

// Moves the thumb's top to y (not its size or z-order) and records where it now is.
static void MoveThumb(HWND control, CUSTOMPARAM *param, int y)
{
  // Only the top moves, x stays 0; ThumbX and ThumbY are recorded afterwards because a drag
  // measures from them.
  SetWindowPos(param->Thumb, nullptr, 0, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
  POINT p = ThumbPosition(control, param);
  param->ThumbX = p.x;
  param->ThumbY = p.y;
}

int GreyLevelSetCurrentPos(HWND control, CUSTOMPARAM *param, int level)
{
  // Out-of-range levels return -1 before anything moves, which lets OnLButtonDown pass -1 to mean
  // no move.
  if (level < 0 || level > 255) return -1;
  int range = ThumbRange(control, param);
  // The inverse of GreyLevelGetCurrentPos: with range 255, level 128 puts the thumb's top at 128.
  int y = Clamp(range * level / 255, 0, range);
  MoveThumb(control, param, y);
  return y;
}

void DestroyCustomParam(CUSTOMPARAM *param)
{
  // Frees each resource only when set and then clears it, so a second call finds nothing to free.
  if (param->HPalette) DeleteObject(param->HPalette);
  if (param->Memory1) GlobalFree(param->Memory1);
  if (param->Memory2) GlobalFree(param->Memory2);
  param->HPalette = nullptr;
  param->Memory1 = param->Memory2 = nullptr;
}

static BOOL OnCreate(HWND control, LPCREATESTRUCTA)
{
  // Zero-filled, so Thumb, HPalette and the memory handles start null; DestroyCustomParam relies
  // on that.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(CUSTOMPARAM));
  // A failed allocation or lock makes WM_CREATE return -1, and the window is not created.
  if (!block) return FALSE;
  CUSTOMPARAM *param = (CUSTOMPARAM *)GlobalLock(block);
  if (!param) {
    GlobalFree(block);
    return FALSE;
  }
  // The grey ramp the strip, LevelGrey and the nearest-colour lookup all read.
  GetDefaultPalette(param->Palette, nullptr, PALETTE_GREY);
  // Topmost among its siblings so it stays above the strip; created 1 by 1 and sized by
  // OnThumbSize from the control's width.
  param->Thumb = CreateWindowExA(WS_EX_TOPMOST, greyselectorthumbclass, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                 control, (HMENU)GREYTHUMB_ID, (HINSTANCE)GetWindowLongPtrA(control, GWLP_HINSTANCE),
                                 nullptr);
  // The control has its final size only once creation is over: the thumb sizes itself then.
  if (param->Thumb) PostMessageA(param->Thumb, WM_SIZE, 0, 0);
  // Made from Palette so UM_SETGREYLEVEL can map a colour to its nearest grey level.
  param->HPalette = CreatePaletteEx(param->Palette, 256);
  GlobalUnlock(block);
  // The block is stored unlocked; each message locks it through LockCustom.
  SetWindowLongPtrA(control, GWLP_USERDATA, (LONG_PTR)block);
  return TRUE;
}

static void OnDestroy(HWND control)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(control, GWLP_USERDATA);
  if (!block) return;
  CUSTOMPARAM *param = (CUSTOMPARAM *)GlobalLock(block);
  if (param) {
    DestroyCustomParam(param);
    GlobalUnlock(block);
  }
  // The block is freed even when it could not be locked, and the word is cleared so later
  // LockCustom calls return null.
  GlobalFree(block);
  SetWindowLongPtrA(control, GWLP_USERDATA, 0);
}

static void OnPaint(HWND control, const CUSTOMPARAM *param)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(control, &ps);
  RECT c, inner;
  GetClientRect(control, &c);
  inner = c;
  InflateRect(&inner, -GREYSTRIP_BORDER, -GREYSTRIP_BORDER);
  HRGN band = CreateRectRgnIndirect(&c), hole = CreateRectRgnIndirect(&inner);
  // Only the border band is filled here, so the strip inside is drawn once, by the stretch below.
  CombineRgn(band, band, hole, RGN_DIFF);
  FillRgn(dc, band, GetSysColorBrush(COLOR_BTNFACE));
  DeleteObject(hole);
  DeleteObject(band);
  // The ramp: a 1 x 256 true-colour picture, row i from the top holding grey i, stretched over the strip.
  HDIB ramp = CreateDib(1, 256, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(ramp);
  if (bi) {
    for (int i = 0; i < 256; i++) {
      const BYTE *e = param->Palette + 3 * i;
      PutDibPixel(bi, 0, i, RGB(e[0], e[1], e[2]));
    }
    BYTE standard[PALETTE_BYTES];
    int count = GetDefaultPalette(standard, nullptr, PALETTE_256);
    PALSTATE state = {};
    // A standard 256-colour palette is realized for the stretch and removed after it.
    RealizeWindowPalette(dc, &state, standard, count);
    // COLORONCOLOR drops or repeats rows rather than blending them, so each grey stays one solid
    // band.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, 0, 0, 1, 256,
                  DibPixels(bi), (const BITMAPINFO *)bi, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    UnrealizeWindowPalette(dc, &state);
    UnlockDib(ramp);
  }
  if (ramp) GlobalFree(ramp);
  EndPaint(control, &ps);
}

static void OnLButtonDown(HWND control, CUSTOMPARAM *param, int y)
{
  // The click's y as an unsigned number, so a level past 255 leaves the thumb where it is.
  uint64_t level = (uint64_t)(uint32_t)y * 255 / (uint64_t)ThumbRange(control, param);
  // Moves the thumb so the clicked y becomes its top, then reports the level through the queue.
  GreyLevelSetCurrentPos(control, param, level > 255 ? -1 : (int)level);
  PostMessageA(control, UM_GREYLEVELCHANGED, 0, 0);
}

static COLORREF LevelGrey(const CUSTOMPARAM *param, int level)
{
  // Levels are clamped before indexing, so any int reads one of the 256 three-byte entries.
  const BYTE *e = param->Palette + 3 * Clamp(level, 0, 255);
  return RGB(e[0], e[1], e[2]);
}

static LRESULT OnSetGreyLevel(HWND control, CUSTOMPARAM *param, WPARAM wParam, LPARAM lParam)
{
  int level;
  // A colour in lParam picks the nearest grey in the palette; otherwise lParam -1 means wParam
  // holds the level, and wParam -1 as well asks for nothing.
  if (lParam != -1) level = (int)GetNearestPaletteIndex(param->HPalette, (COLORREF)lParam);
  else if ((int)wParam == -1) return 0;
  else level = (int)wParam;
  GreyLevelSetCurrentPos(control, param, level);
  return 0;
}

LRESULT CALLBACK GreyLevelSelectorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  // A FALSE from OnCreate becomes -1, which makes window creation fail.
  case WM_CREATE: return OnCreate(control, (LPCREATESTRUCTA)lParam) ? 0 : -1;
  case WM_DESTROY: OnDestroy(control); return 0;
  // The thumb sizes itself from its own WM_SIZE, so nothing is done here.
  case WM_SIZE: return 0;
  case WM_PAINT:
  case WM_LBUTTONDOWN:
  case UM_GREYLEVELCHANGED:
  case UM_SETGREYLEVEL:
  case UM_GETGREYCOLOUR: break;
  // Only the messages listed above need the state; all others skip the lock.
  default: return DefWindowProcA(control, message, wParam, lParam);
  }
  CUSTOMPARAM *param = LockCustom(control);
  // Without state the control reports white for its colour and leaves the rest to the default
  // handler.
  if (!param) return message == UM_GETGREYCOLOUR ? RGB(255, 255, 255) : DefWindowProcA(control, message, wParam, lParam);
  LRESULT result = 0;
  switch (message) {
  case WM_PAINT: OnPaint(control, param); break;
  case WM_LBUTTONDOWN: OnLButtonDown(control, param, GET_Y_LPARAM(lParam)); break;
  case UM_GREYLEVELCHANGED: {
    int level = GreyLevelGetCurrentPos(control, param);
    // The level comes from where the thumb now is, not from the message, so one notice serves both
    // clicks and drags.
    SendMessageA(GetParent(control), UM_GREYLEVELCHANGED, level, (LPARAM)LevelGrey(param, level));
    break;
  }
  case UM_SETGREYLEVEL: result = OnSetGreyLevel(control, param, wParam, lParam); break;
  case UM_GETGREYCOLOUR: result = LevelGrey(param, GreyLevelGetCurrentPos(control, param)); break;
  }
  UnlockCustom(control);
  return result;
}

// Thumb messages, with the control's locked state.
static void OnThumbSize(HWND thumb)
{
  RECT c, t;
  GetClientRect(GetParent(thumb), &c);
  GetClientRect(thumb, &t);
  // Only resizes when the width or height differs, so the SetWindowPos's own WM_SIZE ends the
  // loop.
  if (t.right != c.right || t.bottom != GREYTHUMB_HEIGHT)
    SetWindowPos(thumb, nullptr, 0, 0, c.right, GREYTHUMB_HEIGHT, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static void OnThumbPaint(HWND thumb, CUSTOMPARAM *param)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(thumb, &ps);
  RECT r;
  GetClientRect(thumb, &r);
  int level = GreyLevelGetCurrentPos(GetParent(thumb), param);
  // Filled with the level as an RGB grey, not the palette entry.
  HBRUSH grey = CreateSolidBrush(RGB(level, level, level));
  FillRect(dc, &r, grey);
  DeleteObject(grey);
  // An inverted outline shows on any grey.
  int oldRop = SetROP2(dc, R2_NOT);
  HPEN oldPen = (HPEN)SelectObject(dc, GetStockObject(BLACK_PEN));
  HBRUSH oldBrush = (HBRUSH)SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
  EndPaint(thumb, &ps);
}

static void OnThumbButtonDown(HWND thumb, CUSTOMPARAM *param)
{
  SetCapture(thumb);
  GetCursorPos(&dragstart);
  // An impossible last position, so the first move is handled.
  draglast = {-1, -1};
  param->Cursor = SetCursor(LoadCursor(nullptr, IDC_SIZENS));
}

static void OnThumbMouseMove(HWND thumb, CUSTOMPARAM *param)
{
  HWND control = GetParent(thumb);
  if (GetCapture() == thumb) {
    POINT p;
    GetCursorPos(&p);
    if (p.y != draglast.y) {
      // The new top is the recorded top plus the cursor's travel since the press; ThumbY changes
      // only at the button-up, so the offset stays steady during the drag.
      int y = Clamp(param->ThumbY + (p.y - dragstart.y), 0, ThumbRange(control, param));
      SetWindowPos(thumb, nullptr, 0, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
      draglast = p;
      PostMessageA(control, UM_GREYLEVELCHANGED, 0, 0);
    }
  }
  // The thumb repaints on every move, captured or not, so its fill follows the level.
  RedrawWindow(thumb, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  UpdateWindow(control);
}

static void OnThumbButtonUp(HWND thumb, CUSTOMPARAM *param)
{
  ReleaseCapture();
  SetCursor(param->Cursor);
  // Records the dropped position so the next drag starts from it.
  POINT p = ThumbPosition(GetParent(thumb), param);
  param->ThumbX = p.x;
  param->ThumbY = p.y;
}

LRESULT CALLBACK GreyLevelSelectorThumbProc(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: return 0;
  case WM_SIZE: OnThumbSize(thumb); return 0;
  case WM_PAINT:
  case WM_LBUTTONDOWN:
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP: {
    HWND control = GetParent(thumb);
    CUSTOMPARAM *param = LockCustom(control);
    // Without the control's state the message goes to the default handler.
    if (!param) break;
    switch (message) {
    case WM_PAINT: OnThumbPaint(thumb, param); break;
    case WM_LBUTTONDOWN: OnThumbButtonDown(thumb, param); break;
    case WM_MOUSEMOVE: OnThumbMouseMove(thumb, param); break;
    case WM_LBUTTONUP: OnThumbButtonUp(thumb, param); break;
    }
    UnlockCustom(control);
    // Painting is complete; button and move messages still reach the default handler.
    if (message == WM_PAINT) return 0;
    break;
  }
  }
  return DefWindowProcA(thumb, message, wParam, lParam);
}

int RegisterCustomClasses(HINSTANCE instance)
{
  struct {
    const char *Name;
    WNDPROC Proc;
    LPCSTR Cursor;
  } classes[] = {{greyselectorthumbclass, GreyLevelSelectorThumbProc, IDC_SIZENS},
                 {greyselectorclass, GreyLevelSelectorProc, IDC_ARROW}};
  for (const auto &c : classes) {
    WNDCLASSA wc = {};
    wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = c.Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, c.Cursor);
    wc.lpszClassName = c.Name;
    // Stops at the first failure, leaving any class already registered in place.
    if (!RegisterClassA(&wc)) return 0;
  }
  return 1;
}

void UnregisterCustomClasses(HINSTANCE instance) { UnregisterClassA(greyselectorclass, instance); }
