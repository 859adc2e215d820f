// The zoom tool: a left press zooms in one step, a right press out one step, a middle press (or Shift with
// the left button) goes back to 100 percent; the view then scrolls so that the image point pressed lies at
// the centre of the window, as far as the scroll ranges allow.
#include <windowsx.h>
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "viewgeom.h"

// Scrolls the document after a zoom change so that the image point that lay under (x, y) of the tool window
// at the old zoom and scroll position comes to the centre of the window; 0 when the document cannot be
// locked.
static int SetZoomLocation(HWND tool, int x, int y, int oldMode, int oldHorizontal, int oldVertical)
{
  HWND document = GetParent(tool);
  {
    ScopedBlockSet r(document);
    if (!r) return 0;
    // The point as the old zoom showed it.
    const int32_t now = r->ViewMode;
    r->ViewMode = oldMode;
    POINT p = {x, y};
    UnZoomPoint(r, &p);
    r->ViewMode = now;
    const POINT image = {oldHorizontal + p.x, oldVertical + p.y};
    RECT client;
    GetClientRect(document, &client);
    const int halfWidth = UnZoom(r, client.right / 2), halfHeight = UnZoom(r, client.bottom / 2);
    // A negative position would leave a scroll bar where it is: the view starts at the image's edge instead.
    const int left = image.x - halfWidth, top = image.y - halfHeight;
    SetScrollBars(document, r, left > 0 ? left : 0, top > 0 ? top : 0);
  }
  InvalidateRect(document, nullptr, TRUE);
  UpdateWindow(document);
  return 1;
}

// The zoom index a press asks for: one step in or out, or 100 percent, kept within the zoom list.
static int ZoomTarget(int mode, UINT message)
{
  int target = message == WM_LBUTTONDOWN ? mode + 1 : message == WM_RBUTTONDOWN ? mode - 1 : VIEWMODE_ACTUAL;
  return target < 0 || target >= VIEWMODE_COUNT ? mode : target;
}

static void OnPress(HWND window, UINT message, int x, int y, UINT keys)
{
  if (message == WM_LBUTTONDOWN && (keys & MK_SHIFT)) {
    PostMessageA(window, WM_MBUTTONDOWN, keys, MAKELPARAM(x, y));
    return;
  }
  HWND document = GetParent(window);
  int mode, horizontal, vertical;
  {
    ScopedBlockSet r(document);
    if (!r) return;
    mode = r->ViewMode;
    horizontal = GetScrollPos(document, SB_HORZ);
    vertical = GetScrollPos(document, SB_VERT);
    // The document takes the zoom list's selection as its new zoom, as when the user picks one there.
    if (hwndbar) SendDlgItemMessageA(hwndbar, CMD_ZOOMCOMBO, CB_SETCURSEL, ZoomTarget(mode, message), 0);
  }
  SendMessageA(document, WM_COMMAND, MAKEWPARAM(CMD_ZOOMCOMBO, CBN_SELENDOK), 0);
  SetZoomLocation(window, x, y, mode, horizontal, vertical);
}

static void OnLButtonDown(HWND window, BOOL, int x, int y, UINT keys) { OnPress(window, WM_LBUTTONDOWN, x, y, keys); }
static void OnRButtonDown(HWND window, BOOL, int x, int y, UINT keys) { OnPress(window, WM_RBUTTONDOWN, x, y, keys); }
static void OnMButtonDown(HWND window, BOOL, int x, int y, UINT keys) { OnPress(window, WM_MBUTTONDOWN, x, y, keys); }

static void OnMouseMove(HWND window, int x, int y, UINT)
{
  ScopedBlockSet r(GetParent(window));
  if (r) ShowToolCoordinates(window, r, x, y);
}

LRESULT CALLBACK ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown);
    HANDLE_MSG(window, WM_RBUTTONDOWN, OnRButtonDown);
    HANDLE_MSG(window, WM_MBUTTONDOWN, OnMButtonDown);
    HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
  default: return DefaultToolProc(window, message, wParam, lParam);
  }
}
