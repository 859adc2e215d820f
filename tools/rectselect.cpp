// The rectangle selector: a rubber band from the press, then the rectangle lifted out of the image as a
// floating fragment that moves with the mouse and the arrow keys until the window goes and puts it back.
#include <windowsx.h>
#include <stdlib.h>
#include "blockset.h"
#include "commands.h"
#include "fragment.h"
#include "globals.h"
#include "imageutil.h"
#include "resource.h"
#include "shapedrag.h"
#include "statusline.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "tooltable.h"
#include "viewgeom.h"

namespace {

void Scroll(HWND document, int *sx, int *sy)
{
  *sx = GetScrollPos(document, SB_HORZ);
  *sy = GetScrollPos(document, SB_VERT);
}

void OnCreate(HWND window, const CREATESTRUCTA *cs)
{
  selectdrag.Creation = {cs->x, cs->y};
  SetNewToolParam(window, TOOL_RECTSELECT);
  PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
}

void OnAttach(HWND window, LPARAM flags)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  // A floating fragment keeps its recorded image position: this is the press that commits it.
  const bool floating = t->SelectImage != nullptr;
  t->Flags = (uint32_t)flags | (floating ? t->Flags & TPF_MOVED : 0);
  int sx, sy;
  Scroll(document, &sx, &sy);
  if (!(flags & TPF_SELECTALL) && !floating) {
    POINT p = selectdrag.Creation;
    ClientToScreen(document, &p);
    SnapPoint(document, &p, r, t.get(), sx, sy);
    ScreenToClient(document, &p);
    selectdrag.Creation = p;
    SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The creation point starts the band; a floating fragment goes back where its window lies.
  t->StartPoint = selectdrag.Creation;
  if (!floating) t->WindowPos = selectdrag.Creation;
  t->Tool = TOOL_RECTSELECT;
  if (GetKeyState(VK_MENU) >= 0) t->Flags |= TPF_FILLHOLE;
  if (flags & TPF_SELECTALL) {
    // The whole image, wherever the view is scrolled: the window starts at the image's origin, above and
    // left of the client area when the document is scrolled.
    RECT image;
    GetImageRect(document, r, &image);
    ZoomRect(r, &image);
    const POINT origin = {-Zoom(r, sx), -Zoom(r, sy)};
    SetWindowPos(window, nullptr, origin.x, origin.y, image.right - image.left, image.bottom - image.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(window, WM_LBUTTONUP, 0, 0);
    t->StartPoint = t->WindowPos = origin;
  }
}

void OnPress(HWND window)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  if (t->SelectImage) {
    PressFragment(window, r, t.get());
    return;
  }
  SetCapture(window);
  GetCursorPos(&selectdrag.Press);
  t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_CURSOR_SELECT));
  int sx, sy;
  Scroll(document, &sx, &sy);
  SnapPoint(document, &selectdrag.Press, r, t.get(), sx, sy);
  selectdrag.Last = selectdrag.Press;
  SetImageRegion(document, r);
}

void DrawFrame(HWND window, BLOCKSET *r, TOOLPARAM *t)
{
  GetClientRect(window, &t->FrameRect);
  if (IsRectEmpty(&t->FrameRect)) return;
  HDC dc = GetDC(window);
  DrawSelectRect(dc, &t->FrameRect, r);
  ReleaseDC(window, dc);
  t->Flags |= TPF_FRAMEDRAWN;
}

// The rubber band follows the pointer, never past the client origin nor the visible image.
void Band(HWND window, BLOCKSET *r, TOOLPARAM *t, UINT keys)
{
  HWND document = GetParent(window);
  POINT p;
  GetCursorPos(&p);
  int sx, sy;
  Scroll(document, &sx, &sy);
  SnapPoint(document, &p, r, t, sx, sy);
  if (p.x == selectdrag.Last.x && p.y == selectdrag.Last.y) return;
  int dx = p.x - selectdrag.Press.x, dy = p.y - selectdrag.Press.y;
  if (keys & MK_CONTROL) {
    const int ax = abs(dx), ay = abs(dy), d = ax > ay ? ax : ay;
    dx = dx > 0 ? d : -d;
    dy = dy > 0 ? d : -d;
  }
  if (t->StartPoint.x + dx < 0) dx = -t->StartPoint.x;
  if (t->StartPoint.y + dy < 0) dy = -t->StartPoint.y;
  const int x = t->StartPoint.x + (dx < 0 ? dx : 0), y = t->StartPoint.y + (dy < 0 ? dy : 0);
  RECT limit;
  GetLimitRect(window, r, &limit);
  int w = abs(dx), h = abs(dy);
  if (x + w > limit.right) w = limit.right - x > 0 ? limit.right - x : 0;
  if (y + h > limit.bottom) h = limit.bottom - y > 0 ? limit.bottom - y : 0;
  if ((t->Flags & TPF_FRAMEDRAWN) && !IsRectEmpty(&t->FrameRect)) {
    HDC dc = GetDC(window);
    DrawSelectRect(dc, &t->FrameRect, r);
    ReleaseDC(window, dc);
    t->Flags &= ~TPF_FRAMEDRAWN;
  }
  SetWindowPos(window, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  UpdateWindow(window);
  DrawFrame(window, r, t);
  selectdrag.Last = p;
  t->WindowPos = {x, y};
}

// Without a fragment and with the capture, the band; otherwise the moves of a floating fragment.
void OnMouseMove(HWND window, int x, int y, UINT keys)
{
  HWND document = GetParent(window);
  bool band;
  {
    ScopedToolParam t(window);
    if (!t) return;
    band = !t->SelectImage && GetCapture() == window;
  }
  if (!band) {
    LRESULT result;
    FragmentMessage(window, WM_MOUSEMOVE, keys, MAKELPARAM(x, y), &result);
    return;
  }
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  Band(window, r, t.get(), keys);
  if (t->Cursor) SetCursor(t->Cursor);
  ShowSelectionStatus(window, r);
}

// The release of the band lifts the rectangle; a release with a fragment ends its move.
void OnRelease(HWND window)
{
  HWND document = GetParent(window);
  SetWindowRgn(document, nullptr, TRUE);
  bool discard = false;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t) return;
    if (t->SelectImage) {
      ReleaseFragment(window, r, t.get());
      SetFocus(window);
      return;
    }
    if (GetCapture() != window) return;
    ReleaseCapture();
    RECT client;
    GetClientRect(window, &client);
    if (IsRectEmpty(&client)) {
      discard = true;
    } else {
      if (t->Flags & TPF_FRAMEDRAWN) {
        HDC dc = GetDC(window);
        DrawSelectRect(dc, &t->FrameRect, r);
        ReleaseDC(window, dc);
        t->Flags &= ~TPF_FRAMEDRAWN;
      }
      RECT lift = client;
      UnZoomRect(r, &lift);
      OffsetRect(&lift, UnZoom(r, t->WindowPos.x), UnZoom(r, t->WindowPos.y));
      t->SelectRect = lift;
      int sx, sy;
      Scroll(document, &sx, &sy);
      OffsetRect(&lift, sx, sy);
      if (!IsRectEmpty(&lift)) t->SelectImage = CropImage(r->Image, &lift);
      // Nothing lifted (an empty area, or no memory for the fragment): the image stays as it was.
      if (!t->SelectImage) discard = true;
      else {
        CreateSelectMasks(nullptr, t.get(), r);
        if (t->Flags & (TPF_FILLHOLE | TPF_CUT | TPF_CLEAR)) InsetSolidRectangle(r->Image, r->PaperColour, &lift);
        FinishLift(window, r, t.get(), {lift.left, lift.top});
      }
    }
  }
  if (discard) {
    DestroyWindow(window);
    return;
  }
  SetFocus(window);
  ScopedBlockSet r(document);
  if (r) ShowSelectionStatus(window, r);
}

void OnNcPaint(HWND window)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (r && t && !t->SelectImage && !(t->Flags & TPF_FRAMEDRAWN)) DrawFrame(window, r, t.get());
}

} // namespace

LRESULT CALLBACK RectSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result;
  switch (message) {
  case WM_CREATE: OnCreate(window, (const CREATESTRUCTA *)lParam); return 0;
  case UM_UPDATE: OnAttach(window, lParam); return 0;
  case WM_LBUTTONDOWN: OnPress(window); return 0;
  case WM_MOUSEMOVE: OnMouseMove(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (UINT)wParam); return 0;
  case WM_LBUTTONUP: OnRelease(window); return 0;
  case WM_NCPAINT: OnNcPaint(window); return 0;
  case WM_MOVE: AlignToImagePixels(window, false); return 0;
  case WM_SIZE: AlignToImagePixels(window, true); return 0;
  default:
    if (FragmentMessage(window, message, wParam, lParam, &result)) return result;
    return DefaultToolProc(window, message, wParam, lParam);
  }
}
