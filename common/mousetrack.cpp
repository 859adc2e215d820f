// Hover tracking: bit 0 of a tracked control's user-data word is set while the mouse is over it. The
// first move over the control sets it and starts a 50 ms timer that clears it once the cursor has left.
#include "buttons.h"
#include "config.h"
#include "subclass.h"
#include <windowsx.h>

static const SUBCLASSSTORE TRACK_PROCEDURE = {MAKEINTATOM(5000), nullptr}; // the previous procedure
static const UINT_PTR TRACK_TIMER = 10;
static const UINT TRACK_PERIOD = 50;
static const LONG_PTR HOVER = 1;

void CreateMouseTrack(HWND parent, int id)
{
  HWND control = GetDlgItem(parent, id);
  if (!LiveButtons || !control || IsSubclassed(control, TRACK_PROCEDURE)) return;
  SetWindowLongPtrA(control, GWLP_USERDATA, 0);
  InstallSubclass(control, TRACK_PROCEDURE, MouseTrackSubclass);
}

static void Track_OnMouseMove(HWND control, int, int, UINT)
{
  LONG_PTR flags = GetWindowLongPtrA(control, GWLP_USERDATA);
  if (flags & HOVER) return;
  SetWindowLongPtrA(control, GWLP_USERDATA, flags | HOVER);
  SetTimer(control, TRACK_TIMER, TRACK_PERIOD, nullptr);
  InvalidateRect(control, nullptr, FALSE);
}

static void Track_OnTimer(HWND control, UINT)
{
  POINT cursor;
  GetCursorPos(&cursor);
  if (WindowFromPoint(cursor) == control) return;
  KillTimer(control, TRACK_TIMER);
  PostMessageA(control, WM_MOUSELEAVE, 0, 0);
  SetWindowLongPtrA(control, GWLP_USERDATA, GetWindowLongPtrA(control, GWLP_USERDATA) & ~HOVER);
}

static void Track_OnMouseLeave(HWND control)
{
  InvalidateRect(control, nullptr, FALSE);
}

static void Track_OnDestroy(HWND control)
{
  RemoveSubclass(control, TRACK_PROCEDURE);
}

LRESULT CALLBACK MouseTrackSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
  WNDPROC previous = PreviousProcedure(control, TRACK_PROCEDURE);
  switch (message) {
  case WM_MOUSEMOVE:
    HANDLE_WM_MOUSEMOVE(control, wParam, lParam, Track_OnMouseMove);
    break;
  case WM_TIMER:
    if (wParam == TRACK_TIMER) return HANDLE_WM_TIMER(control, wParam, lParam, Track_OnTimer);
    break;
  case WM_MOUSELEAVE:
    Track_OnMouseLeave(control);
    break;
  case WM_DESTROY:
    HANDLE_WM_DESTROY(control, wParam, lParam, Track_OnDestroy);
    break;
  }
  return CallWindowProcA(previous, control, message, wParam, lParam);
}
