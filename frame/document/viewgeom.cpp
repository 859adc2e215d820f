// Zoom arithmetic, scroll bars and fitting a document window to its image.
#include "viewgeom.h"
#include "blockset.h"
#include "config.h"
#include "globals.h"

// Indexed by a record's ViewMode; the bar's zoom list and the system menu's zoom items follow the
// same order, index 5 being 100 percent.
const int32_t viewmodetable[VIEWMODE_COUNT] = {10, 20, 25, 50, 75, 100, 200, 400, 800, 1200, 1600};

// The zoom percentage of a record; an index outside the table reads as 100 percent.
static int32_t Percent(const BLOCKSET *r)
{
  return r->ViewMode >= 0 && r->ViewMode < VIEWMODE_COUNT ? viewmodetable[r->ViewMode] : 100;
}

int32_t Zoom(const BLOCKSET *r, int32_t value)
{
  int32_t p = Percent(r);
  // The product is taken in 64 bits so it cannot overflow before the division, which truncates: at
  // 25 percent, 3 becomes 0 and 10 becomes 2.
  return p == 100 ? value : (int32_t)((int64_t)value * p / 100);
}

int32_t UnZoom(const BLOCKSET *r, int32_t value)
{
  int32_t p = Percent(r);
  // Not an exact inverse of Zoom, as both truncate: at 200 percent 5 unzooms to 2, and at 1600
  // percent 0 to 15 all unzoom to 0.
  return p == 100 ? value : (int32_t)((int64_t)value * 100 / p);
}

void ZoomRect(const BLOCKSET *r, RECT *rc)
{
  rc->left = Zoom(r, rc->left);
  rc->top = Zoom(r, rc->top);
  rc->right = Zoom(r, rc->right);
  rc->bottom = Zoom(r, rc->bottom);
}

void UnZoomRect(const BLOCKSET *r, RECT *rc)
{
  rc->left = UnZoom(r, rc->left);
  rc->top = UnZoom(r, rc->top);
  rc->right = UnZoom(r, rc->right);
  rc->bottom = UnZoom(r, rc->bottom);
}

void UnZoomPoint(const BLOCKSET *r, POINT *pt)
{
  pt->x = UnZoom(r, pt->x);
  pt->y = UnZoom(r, pt->y);
}

int32_t RectWidth(const RECT *rc) { return rc->right - rc->left; }
int32_t RectDepth(const RECT *rc) { return rc->bottom - rc->top; }

void NormalizeRect(RECT *rc)
{
  if (rc->right < rc->left) {
    LONG t = rc->left;
    rc->left = rc->right;
    rc->right = t;
  }
  if (rc->bottom < rc->top) {
    LONG t = rc->top;
    rc->top = rc->bottom;
    rc->bottom = t;
  }
}

void CopyPoint(POINT *destination, const POINT *source) { *destination = *source; }

void ScreenToClientRect(HWND window, RECT *rc)
{
  // A RECT's left/top and right/bottom lie in memory as two POINTs, so each corner is converted in
  // place.
  ScreenToClient(window, (POINT *)&rc->left);
  ScreenToClient(window, (POINT *)&rc->right);
}

// The zoomed image size; 0 when the record has no image or its size cannot be read.
static int ZoomedImageSize(const BLOCKSET *r, int *w, int *h)
{
  int width, height;
  // On failure w and h are left unwritten, so callers must test the result before using them.
  if (!r || !r->Image || !GetBitmapDimensions(r->Image, &width, &height, nullptr, nullptr)) return 0;
  *w = Zoom(r, width);
  *h = Zoom(r, height);
  return 1;
}

// The outer size of a document window that shows the whole zoomed image.
static void FittedWindowSize(int w, int h, int *width, int *height)
{
  *width = w + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL);
  *height = h + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYHSCROLL);
}

static HWND MdiClientOf(HWND window)
{
  HWND parent = GetParent(window);
  return parent ? parent : hwndclient;
}

int SetBrowserSize(HWND window, BLOCKSET *r)
{
  int w, h, width, height;
  if (!ZoomedImageSize(r, &w, &h)) return 1;
  FittedWindowSize(w, h, &width, &height);
  RECT client;
  GetClientRect(MdiClientOf(window), &client);
  // The clamp uses the client's whole size, not the room left from the window's position: a fitted
  // 900 in an 800 wide client becomes 800 wherever the window starts.
  if (width > client.right) width = client.right;
  if (height > client.bottom) height = client.bottom;
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

int AdjustTaskWindow(HWND window, BLOCKSET *r)
{
  return AutoAdjustTaskWindow && FitTaskWindow(window, r);
}

int FitTaskWindow(HWND window, BLOCKSET *r)
{
  int w, h, width, height;
  if (!ZoomedImageSize(r, &w, &h)) return 0;
  FittedWindowSize(w, h, &width, &height);
  HWND client = MdiClientOf(window);
  RECT area, place;
  GetClientRect(client, &area);
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, client, (POINT *)&place, 2);
  // Trims so the right edge stays inside the client: from left 300 in an 800 wide client, a fitted
  // 700 becomes 500.
  if (place.left + width > area.right) width = area.right - place.left;
  if (place.top + height > area.bottom) height = area.bottom - place.top;
  // The 128-pixel minimum comes after the trim and wins over it, so a window near the client's
  // edge may still reach past it.
  if (width < 128) width = 128;
  if (height < 128) height = 128;
  SetWindowPos(window, nullptr, place.left, place.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

static void SetBar(HWND window, int bar, int maximum, int position)
{
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  // A negative position leaves SIF_POS out of the mask, so only the range is set and the position
  // is not.
  si.fMask = SIF_RANGE | SIF_DISABLENOSCROLL | (position >= 0 ? SIF_POS : 0);
  si.nMin = 0;
  // An image smaller than the view gives a negative overhang; it becomes an empty range.
  si.nMax = maximum > 0 ? maximum : 0;
  si.nPos = position;
  // A range of nothing disables the bar but keeps it shown.
  SetScrollInfo(window, bar, &si, TRUE);
}

int SetScrollBars(HWND window, BLOCKSET *r, int x, int y)
{
  int w, h;
  if (!ZoomedImageSize(r, &w, &h)) {
    SetBar(window, SB_HORZ, 0, -1);
    SetBar(window, SB_VERT, 0, -1);
    return 0;
  }
  RECT client;
  GetClientRect(window, &client);
  // Ranges count image pixels: an image 1000 wide at 200 percent is 2000 zoomed; with a 500 wide
  // client the overhang 1500 unzooms to a maximum of 750.
  SetBar(window, SB_HORZ, UnZoom(r, w - client.right), x);
  SetBar(window, SB_VERT, UnZoom(r, h - client.bottom), y);
  return 1;
}

int GetScrollBars(HWND window, BLOCKSET *r, int *x, int *y)
{
  if (!r || !r->Image) return 0;
  if (x) *x = Zoom(r, GetScrollPos(window, SB_HORZ));
  if (y) *y = Zoom(r, GetScrollPos(window, SB_VERT));
  return 1;
}

// Moves a scroll bar for one scroll message; 1 when the position changed. With ends, SB_TOP and SB_BOTTOM (a
// dialog's scroll bar control sends them for Home and End) go to the ends of the range.
static int ScrollBy(HWND window, int bar, UINT code, WPARAM wParam, bool track, bool ends)
{
  int minimum, maximum;
  GetScrollRange(window, bar, &minimum, &maximum);
  int old = GetScrollPos(window, bar), pos = old;
  switch (code) {
  case SB_LINEUP: pos--; break;
  case SB_LINEDOWN: pos++; break;
  // A page is an eighth of the maximum, not of the view: a maximum of 750 pages by 93, and a
  // maximum below 8 pages by nothing.
  case SB_PAGEUP: pos -= maximum / 8; break;
  case SB_PAGEDOWN: pos += maximum / 8; break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: {
    // The message carries only 16 bits of the thumb position: beyond them the bar's own tracking
    // position holds the whole value.
    pos = (short)HIWORD(wParam);
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    // Only a range past 0x7FFF needs nTrackPos; below it the sign-extended 16 bits hold the exact
    // position.
    if (maximum > 0x7FFF && GetScrollInfo(window, bar, &si)) pos = si.nTrackPos;
    if (code == SB_THUMBTRACK && track) InvalidateRect(window, nullptr, FALSE);
    break;
  }
  case SB_TOP:
    if (ends) pos = minimum;
    break;
  case SB_BOTTOM:
    if (ends) pos = maximum;
    break;
  default: break;
  }
  if (pos > maximum) pos = maximum;
  if (pos < minimum) pos = minimum;
  if (pos == old) return 0;
  SetScrollPos(window, bar, pos, TRUE);
  return 1;
}

int HandleScrollMessage(HWND window, UINT message, WPARAM wParam, LPARAM)
{
  // LOWORD is the scroll code; ends is false, so SB_TOP and SB_BOTTOM leave a document's bar where
  // it is.
  return ScrollBy(window, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), wParam, true, false);
}

int HandleDlgScrollMessage(HWND control, UINT, WPARAM wParam, LPARAM)
{
  return ScrollBy(control, SB_CTL, LOWORD(wParam), wParam, true, true);
}

int GetLimitRect(HWND window, BLOCKSET *r, RECT *rc)
{
  HWND parent = GetParent(window);
  // The client area cut to the zoomed image: a client 800 by 600 with a zoomed image 400 by 900
  // gives 400 by 600; with no image the whole client stands.
  GetClientRect(parent ? parent : window, rc);
  int w, h;
  if (ZoomedImageSize(r, &w, &h)) {
    if (rc->right > w) rc->right = w;
    if (rc->bottom > h) rc->bottom = h;
  }
  return 1;
}

int GetImageRect(HWND, BLOCKSET *r, RECT *rc)
{
  int width, height;
  rc->left = rc->top = 0;
  if (!r || !r->Image || !GetBitmapDimensions(r->Image, &width, &height, nullptr, nullptr)) return 0;
  rc->right = width;
  rc->bottom = height;
  return 1;
}

int SetImageRegion(HWND window, BLOCKSET *r)
{
  int w, h;
  if (!ZoomedImageSize(r, &w, &h)) {
    SetWindowRgn(window, nullptr, TRUE);
    return 0;
  }
  // Window regions use window coordinates, so the region starts past the left border and below the
  // top border and caption, and spans only the zoomed image.
  int x = GetSystemMetrics(SM_CXFRAME), y = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  SetWindowRgn(window, CreateRectRgn(x, y, x + w, y + h), TRUE);
  return 1;
}
