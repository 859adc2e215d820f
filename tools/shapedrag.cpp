// The drag of the line, rectangle and ellipse tools.
#include <windowsx.h>
#include <stdio.h>
#include <stdlib.h>
#include "shapedrag.h"
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "resource.h"
#include "statusline.h"
#include "toolframe.h"
#include "viewgeom.h"

namespace {

// The one drag that runs at a time: where the window was created (document client coordinates), the
// press point and the last pointer point drawn (screen coordinates, snapped).
struct DRAGSTATE {
  // Creation starts as the CREATESTRUCT position of the new window and is replaced by its snapped
  // value at attach; Press and Last come from GetCursorPos, so they stay in screen coordinates.
  POINT Creation, Press, Last;
};
// One file-scope instance serves the line, rectangle and ellipse tools alike, so a second drag
// window created before the first is released would overwrite its points.
DRAGSTATE drag;

void DocumentScroll(HWND document, int *sx, int *sy)
{
  *sx = GetScrollPos(document, SB_HORZ);
  *sy = GetScrollPos(document, SB_VERT);
}

void OnCreate(HWND window, const CREATESTRUCTA *cs, const SHAPEDRAG &kind)
{
  drag.Creation = {cs->x, cs->y};
  SetNewToolParam(window, kind.Tool);
  // The press is posted, not handled here, so OnPress runs from the queue after creation has
  // returned; it reads the cursor itself and ignores the zero parameters.
  PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
}

// Attach: the window moves to the snapped creation point, where the figure is measured from.
void OnAttach(HWND window, LPARAM flags, const SHAPEDRAG &kind)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  t->Flags = (uint32_t)flags;
  int sx, sy;
  DocumentScroll(document, &sx, &sy);
  POINT p = drag.Creation;
  // SnapPoint works in screen coordinates, so the creation point goes out to the screen and comes
  // back to client coordinates after snapping.
  ClientToScreen(document, &p);
  SnapPoint(document, &p, r, t.get(), sx, sy);
  ScreenToClient(document, &p);
  drag.Creation = p;
  SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // StartPoint is the fixed corner OnDrag grows the window from.
  t->StartPoint = p;
  t->WindowPos = p;
  t->Tool = kind.Tool;
}

// The posted press: the gesture starts at the cursor, snapped like every later point, so that both ends of
// the figure lie on the grid.
void OnPress(HWND window)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  // OnDrag and OnRelease act only while this window holds the capture, so moves reach it even
  // outside its box.
  SetCapture(window);
  POINT p;
  GetCursorPos(&p);
  int sx, sy;
  DocumentScroll(document, &sx, &sy);
  SnapPoint(document, &p, r, t.get(), sx, sy);
  // With Last equal to the press, OnDrag returns early for any move that snaps back onto the press
  // point.
  drag.Press = drag.Last = p;
  t->LastPoint = p;
  t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_CURSOR_SELECT));
  SetImageRegion(document, r);
}

void ShowImageRect(HWND window, const BLOCKSET *r)
{
  HWND document = GetParent(window);
  RECT rc = ToolRectInDocument(window);
  UnZoomRect(r, &rc);
  int sx, sy;
  DocumentScroll(document, &sx, &sy);
  // Scroll is added after unzooming, as in the commit, so the status shows image coordinates.
  OffsetRect(&rc, sx, sy);
  ShowRectStatus(&rc);
}

void OnDrag(HWND window, UINT keys, const SHAPEDRAG &kind)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  // Moves before the posted press or after the release are ignored.
  if (!r || !t || GetCapture() != window) return;
  POINT p;
  GetCursorPos(&p);
  int sx, sy;
  DocumentScroll(document, &sx, &sy);
  SnapPoint(document, &p, r, t.get(), sx, sy);
  const POINT s = drag.Press;
  int dx = p.x - s.x, dy = p.y - s.y;
  if (keys & MK_CONTROL) kind.ConstrainOffset(s, p, &dx, &dy);
  // The point is rebuilt from the press and the possibly constrained offset, so the snapped
  // pointer is replaced by the constrained one.
  p = {s.x + dx, s.y + dy};
  if (p.x == drag.Last.x && p.y == drag.Last.y) return;
  // Only a kind with Margin gets z: Zoom(r, 1) when above 1, else 1. At zoom 3 a 10 by 0 line drag
  // makes a 16 by 6 window; other figures get z = 0 and a window of exactly |dx| by |dy|.
  const int z = kind.Margin ? (Zoom(r, 1) > 1 ? Zoom(r, 1) : 1) : 0;
  HDC dc = GetDC(window);
  // The old preview is inverted away at its last point before the window moves, and the new one is
  // inverted after, because a second inversion of the same figure restores the screen.
  kind.Preview(window, dc, r, t.get(), drag.Last);
  // The fixed corner moves only for negative offsets: from a start of (100, 50), a drag of dx =
  // -20, dy = 20 gives a window at (80, 50), 20 by 20 without margin.
  SetWindowPos(window, nullptr, t->StartPoint.x + (dx < 0 ? dx : 0), t->StartPoint.y + (dy < 0 ? dy : 0), abs(dx) + 2 * z,
               abs(dy) + 2 * z, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  kind.Preview(window, dc, r, t.get(), p);
  ReleaseDC(window, dc);
  UpdateWindow(window);
  drag.Last = p;
  RECT rc = ToolRectInDocument(window);
  // OnRelease offsets the client rectangle by this position to report the final box.
  t->WindowPos = {rc.left, rc.top};
  ShowImageRect(window, r);
}

void OnRelease(HWND window)
{
  HWND document = GetParent(window);
  SetWindowRgn(document, nullptr, TRUE);
  {
    ScopedToolParam t(window);
    if (t && GetCapture() == window) {
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      // A press released without any movement leaves an empty client rectangle and reports
      // nothing.
      if (!IsRectEmpty(&client)) {
        OffsetRect(&client, t->WindowPos.x, t->WindowPos.y);
        ShowRectStatus(&client);
      }
    }
    // The move cursor is set even when the capture was already gone.
    if (t) t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_CURSOR_MOVE));
  }
  // Every release ends the drag window, whether or not it held the capture.
  DestroyWindow(window);
}

// Validating without drawing stops repeated WM_PAINT; with erasing also skipped, the window never
// paints over what lies beneath it, and only the inverted preview marks it.
void OnPaint(HWND window) { ValidateRect(window, nullptr); }

} // namespace

void InvertFigure(HWND window, HDC dc, BOOL(WINAPI *figure)(HDC, int, int, int, int))
{
  RECT rc;
  GetClientRect(window, &rc);
  // Under R2_NOT each outline pixel is inverted, so drawing the same figure twice restores it; the
  // old mode, pen and brush are put back in reverse order of selection.
  int rop = SetROP2(dc, R2_NOT);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN)), brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  figure(dc, rc.left, rc.top, rc.right, rc.bottom);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  SetROP2(dc, rop);
}

void ShowRectStatus(const RECT *rc)
{
  char text[128];
  // For (10,20)-(30,25) the text is "(10,20) - (30,25) [ 20,5 ]"; longer text is cut to fit the
  // 128-byte buffer.
  snprintf(text, sizeof text, "(%d,%d) - (%d,%d) [ %d,%d ]", (int)rc->left, (int)rc->top, (int)rc->right, (int)rc->bottom,
           (int)(rc->right - rc->left), (int)(rc->bottom - rc->top));
  StatusText(text);
}

LRESULT ShapeDragProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SHAPEDRAG &kind)
{
  switch (message) {
  case WM_CREATE: OnCreate(window, (const CREATESTRUCTA *)lParam, kind); return 0;
  case UM_UPDATE: OnAttach(window, lParam, kind); return 0;
  case WM_LBUTTONDOWN: OnPress(window); return 0;
  // Moves break out of the switch to the cursor code below and never reach DefaultToolProc.
  case WM_MOUSEMOVE: OnDrag(window, (UINT)wParam, kind); break;
  case WM_LBUTTONUP: OnRelease(window); return 0;
  case WM_MOVE: AlignToImagePixels(window, false); return 0;
  case WM_SIZE: AlignToImagePixels(window, true); return 0;
  case WM_PAINT: OnPaint(window); return 0;
  case WM_ERASEBKGND: return 1;
  // The figure's window is measured from its press: it does not refit like a standing tool.
  case UM_DOCUMENTSIZED:
  case UM_DOCUMENTSCROLLED:
  case UM_ZOOMCHANGED: return 0;
  default: break;
  }
  // Every pointer move re-applies the cursor that the press or release chose.
  if (message == WM_MOUSEMOVE) {
    ScopedToolParam t(window);
    if (t && t->Cursor) SetCursor(t->Cursor);
    return 0;
  }
  // Every other message goes to the shared tool procedure.
  return DefaultToolProc(window, message, wParam, lParam);
}
