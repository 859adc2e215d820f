// The shape selectors' shared window behaviour, their masks and the lift of a shape.
#include <windowsx.h>
#include <initializer_list>
#include <string.h>
#include "shapeselect.h"
#include "blockset.h"
#include "bucketfill.h"
#include "commands.h"
#include "fragment.h"
#include "globals.h"
#include "imageutil.h"
#include "palette.h"
#include "pointlist.h"
#include "resource.h"
#include "toolframe.h"
#include "tooltable.h"
#include "undo.h"
#include "viewgeom.h"

// Null for a zero or negative size, so an empty box never produces a mask.
static HDIB NewMask(int w, int h)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_MONO);
  return w > 0 && h > 0 ? CreateDib(w, h, palette, 1) : nullptr;
}

// Returns the shape's inner border as a 1-bit mask of the shape's size, broken into dashes; the
// caller owns it. For a solid 3 by 3 shape, the border leaves out only the centre, and the dash
// gaps then clear (0,0) through (1,1), leaving (2,0), (2,1), (0,2), (1,2) and (2,2).
HDIB FrameFromMask(HDIB shape)
{
  int w, h;
  if (!shape || !GetBitmapDimensions(shape, &w, &h, nullptr, nullptr)) return nullptr;
  HDIB a = NewMask(w + 2, h + 2), b = NewMask(w + 2, h + 2), r = NewMask(w, h);
  // The shape is locked only when all three masks exist; otherwise any that were made are freed
  // and null is returned.
  BITMAPINFOHEADER *m = a && b && r ? LockDib(shape) : nullptr;
  if (!m) {
    for (HDIB x : {a, b, r})
      if (x) GlobalFree(x);
    return nullptr;
  }
  BITMAPINFOHEADER *A = LockDib(a), *B = LockDib(b), *R = LockDib(r);
  auto set = [m](int x, int y) { return GetDibPixel(m, x, y) > 0; };
  // The ring of pixels touching the shape from outside, the shape placed at (1, 1).
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (set(x, y))
        for (int j = 0; j < 3; j++)
          for (int i = 0; i < 3; i++) PutDibPixel(A, x + i, y + j, 1);
  // Clearing the shape's own pixels from its one-pixel dilation leaves the ring of outside pixels
  // around it.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (set(x, y)) PutDibPixel(A, x + 1, y + 1, 0);
  // B is the ring grown by one pixel again, so it covers every shape pixel that touches the
  // outside on any of its eight sides.
  for (int y = 0; y < h + 2; y++)
    for (int x = 0; x < w + 2; x++)
      if (GetDibPixel(A, x, y) > 0)
        for (int j = -1; j <= 1; j++)
          for (int i = -1; i <= 1; i++) PutDibPixel(B, x + i, y + j, 1);
  // R keeps only shape pixels inside B: the shape's inner border, shifted back by the one-pixel
  // padding.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) PutDibPixel(R, x, y, set(x, y) && GetDibPixel(B, x + 1, y + 1) > 0);
  // A 2 by 2 gap in every 4 by 4 cell cuts the border into dashes.
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4)
      for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) PutDibPixel(R, x + i, y + j, 0);
  UnlockDib(shape);
  UnlockDib(a);
  UnlockDib(b);
  UnlockDib(r);
  // The two working masks are freed; only r is handed back.
  GlobalFree(a);
  GlobalFree(b);
  return r;
}

HDIB PointToMask(HWND, BLOCKSET *r, TOOLPARAM *, RECT *box, int x, int y)
{
  SetRect(box, 0, 0, 0, 0);
  if (!r || !r->Image) return nullptr;
  FILLDOCUMENT d = FillDocumentOf(r);
  // Only the copy gets full opacity; the record is left untouched.
  d.Opacity = 255;
  BITMAPINFOHEADER *bi = LockDib(r->Image);
  if (!bi) return nullptr;
  const int32_t seed = GetDibPixel(bi, x, y);
  UnlockDib(r->Image);
  // A seed of NOPIXEL yields no mask and an empty box.
  if (seed == NOPIXEL) return nullptr;
  HDIB area = BucketFillMask(&d, x, y, seed, MarkerColour(&d, seed), false);
  BITMAPINFOHEADER *m = area ? LockDib(area) : nullptr;
  HDIB shape = nullptr;
  if (m) {
    RECT b;
    GetBucketFillBoundingBox(m, &b);
    // With no pixel found the box is the whole mask, its right and bottom one past the last pixel.
    if (b.right < m->biWidth && b.bottom < m->biHeight) {
      // The fill's box is inclusive and the result's is exclusive: a found box of (3,4)-(7,4)
      // gives (3,4)-(8,5), a 5 by 1 mask.
      SetRect(box, b.left, b.top, b.right + 1, b.bottom + 1);
      shape = NewMask(box->right - box->left, box->bottom - box->top);
      BITMAPINFOHEADER *s = shape ? LockDib(shape) : nullptr;
      if (s) {
        for (int j = box->top; j < box->bottom; j++)
          for (int i = box->left; i < box->right; i++) PutDibPixel(s, i - box->left, j - box->top, GetDibPixel(m, i, j) > 0);
        UnlockDib(shape);
      }
    }
    UnlockDib(area);
  }
  if (area) GlobalFree(area);
  // On every failure the box is emptied, so a null result always comes with an empty box.
  if (!shape) SetRect(box, 0, 0, 0, 0);
  return shape;
}

HDIB PolygonToMask(HWND, HGLOBAL list)
{
  HGLOBAL copy = CopyPointList(list);
  if (!copy) return nullptr;
  RECT f;
  HDIB mask = nullptr;
  BYTE *b = nullptr;
  if (NormalizePolygon(copy, 0, 0) && GetPolygonFrame(&f, copy) && (b = (BYTE *)GlobalLock(copy)) != nullptr) {
    // The frame's right and bottom are used as the width and height, which holds only because the
    // vertices were just normalized to start at 0.
    const int w = f.right, h = f.bottom;
    mask = NewMask(w, h);
    BITMAPINFOHEADER *m = mask ? LockDib(mask) : nullptr;
    if (m) {
      // One to one into a section of the mask's own format: black, then the polygon in white.
      struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
      } info = {*m, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
      void *bits = nullptr;
      HDC dc = CreateCompatibleDC(nullptr);
      HBITMAP section = dc ? CreateDIBSection(dc, (BITMAPINFO *)&info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
      if (section) {
        HGDIOBJ old = SelectObject(dc, section);
        PatBlt(dc, 0, 0, w, h, BLACKNESS);
        // The null pen draws only the interior, and winding mode also fills regions where the
        // outline crosses itself.
        SetPolyFillMode(dc, WINDING);
        HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN)), brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Polygon(dc, ListPoints(b), *PointCount(b));
        SelectObject(dc, brush);
        SelectObject(dc, pen);
        // GDI may still be holding the drawing in a batch; it must be flushed before the section's
        // bits are read.
        GdiFlush();
        memcpy(DibPixels(m), bits, DibStride(w, 1) * (size_t)h);
        SelectObject(dc, old);
        DeleteObject(section);
      }
      if (dc) DeleteDC(dc);
      UnlockDib(mask);
      // Without a section the mask was never drawn, so it is freed and null is returned.
      if (!section) {
        GlobalFree(mask);
        mask = nullptr;
      }
    }
    GlobalUnlock(copy);
  }
  GlobalFree(copy);
  return mask;
}

// Takes ownership of shape: it replaces the old masks in t even when false is returned. box is in
// unzoomed units before the scroll; adding the scroll gives the image rectangle that is lifted.
bool LiftShape(HWND window, BLOCKSET *r, TOOLPARAM *t, HDIB shape, const RECT *box, bool pasteMode)
{
  HWND document = GetParent(window);
  const int sx = GetScrollPos(document, SB_HORZ), sy = GetScrollPos(document, SB_VERT);
  if (t->ShapeMask) GlobalFree(t->ShapeMask);
  if (t->FrameMask) GlobalFree(t->FrameMask);
  t->ShapeMask = shape;
  t->FrameMask = FrameFromMask(shape);
  t->SelectRect = *box;
  RECT lift = *box;
  OffsetRect(&lift, sx, sy);
  if (shape && !IsRectEmpty(&lift)) t->SelectImage = CropImage(r->Image, &lift);
  if (!t->SelectImage) return false;
  const int32_t mode = r->FragmentPasteMode;
  // Unless pasteMode is set, the select masks are built with paste mode 0; the record's own mode
  // is put back straight after.
  if (!pasteMode) r->FragmentPasteMode = 0;
  CreateSelectMasks(nullptr, t, r);
  r->FragmentPasteMode = mode;
  RECT zoomed = *box;
  ZoomRect(r, &zoomed);
  SetWindowPos(window, nullptr, zoomed.left, zoomed.top, zoomed.right - zoomed.left, zoomed.bottom - zoomed.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The lifted area is painted in the paper colour only under the shape's pixels. OnPress sets
  // TPF_FILLHOLE whenever Alt is up at the press.
  if (t->Flags & (TPF_FILLHOLE | TPF_CUT | TPF_CLEAR)) InsetSolidMask(r->Image, r->PaperColour, &lift, shape);
  FinishLift(window, r, t, {lift.left, lift.top});
  return true;
}

namespace {

bool InShape(HWND, BLOCKSET *r, TOOLPARAM *t, int x, int y)
{
  BITMAPINFOHEADER *s = t->ShapeMask ? LockDib(t->ShapeMask) : nullptr;
  if (!s) return true;
  // x and y are zoomed client coordinates and are unzoomed to mask pixels. With no mask, the whole
  // window counts as inside.
  bool in = GetDibPixel(s, UnZoom(r, x), UnZoom(r, y)) > 0;
  UnlockDib(t->ShapeMask);
  return in;
}

void OnCreate(HWND window, const CREATESTRUCTA *cs, const SHAPESELECT &kind)
{
  selectdrag.Creation = {cs->x, cs->y};
  SetNewToolParam(window, kind.Tool);
}

void OnAttach(HWND window, LPARAM flags, const SHAPESELECT &kind)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!r || !t) return;
  // A floating shape keeps its recorded image position for the commit that follows.
  t->Flags = (uint32_t)flags | (t->SelectImage ? t->Flags & TPF_MOVED : 0);
  t->StartPoint = selectdrag.Creation;
  t->Tool = kind.Tool;
  if (!t->SelectImage) RefitToolWindow(window, r);
}

void OnPress(HWND window, int x, int y, const SHAPESELECT &kind)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  if (t->SelectImage) {
    // A press outside the shape posts a restart, but the fragment still handles this press first;
    // the window is destroyed only when the posted message arrives.
    if (!InShape(window, r, t.get(), x, y)) PostMessageA(window, UM_RESTARTTOOL, 0, 0);
    PressFragment(window, r, t.get());
    return;
  }
  SetCapture(window);
  GetCursorPos(&selectdrag.Press);
  t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(kind.Cursor));
  if (GetKeyState(VK_MENU) >= 0) t->Flags |= TPF_FILLHOLE;
  // A press that lifts nothing gives Undo back as it was when the window goes.
  if (t->KeptUndo) EndGestureUndo(document, r, t->KeptUndo);
  t->KeptUndo = CreateGestureUndo(document, r);
  kind.Press(window, r, t.get(), {x, y});
  SetImageRegion(document, r);
}

void OnMove(HWND window, WPARAM keys, int x, int y, const SHAPESELECT &kind)
{
  bool floating;
  {
    ScopedBlockSet r(GetParent(window));
    ScopedToolParam t(window);
    if (!r || !t) return;
    floating = t->SelectImage != nullptr;
    if (!floating) {
      // Move is optional; without a capture, moves only set the cursor.
      if (GetCapture() == window && kind.Move) kind.Move(window, r, t.get(), {x, y});
      if (t->Cursor) SetCursor(t->Cursor);
      return;
    }
  }
  // The scoped accessors were closed before forwarding the move, and t is read again after the
  // fragment code has handled it.
  LRESULT result;
  FragmentMessage(window, WM_MOUSEMOVE, keys, MAKELPARAM(x, y), &result);
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!r || !t) return;
  // Outside a drag, the cursor shows move over the shape's pixels and the tool's own cursor
  // elsewhere.
  if (GetCapture() != window)
    t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(InShape(window, r, t.get(), x, y) ? IDC_CURSOR_MOVE : kind.Cursor));
  if (t->Cursor) SetCursor(t->Cursor);
}

void OnRelease(HWND window, int x, int y, const SHAPESELECT &kind)
{
  HWND document = GetParent(window);
  SetWindowRgn(document, nullptr, TRUE);
  bool restart = false;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t) return;
    if (t->SelectImage) {
      ReleaseFragment(window, r, t.get());
    } else if (GetCapture() == window) {
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      // Nothing lifted: no selection commands, and a fresh selector over the image for the next press.
      restart = IsRectEmpty(&client) || !kind.Release(window, r, t.get(), {x, y});
    }
  }
  // The restart is posted, so the window is destroyed only after this message has returned.
  if (restart) PostMessageA(window, UM_RESTARTTOOL, 0, 0);
  else SetFocus(window);
}

void OnRestart(HWND window, const SHAPESELECT &kind)
{
  HWND document = GetParent(window);
  // The old window goes first, then a fresh selector for the same tool is prepared on the
  // document.
  DestroyWindow(window);
  PrepareToolFunction(document, kind.Tool);
}

// Without a fragment the window keeps covering the visible image.
void OnViewChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  bool floating;
  {
    ScopedToolParam t(window);
    if (!t) return;
    floating = t->SelectImage != nullptr;
  }
  if (floating) {
    LRESULT result;
    FragmentMessage(window, message, wParam, lParam, &result);
  } else if (message != UM_DOCUMENTSCROLLED) {
    ScopedBlockSet r(GetParent(window));
    if (r) RefitToolWindow(window, r);
  }
  // A zoom change also repaints the whole document, fragment or not.
  if (message == UM_ZOOMCHANGED) InvalidateRect(GetParent(window), nullptr, TRUE);
}

bool Floating(HWND window)
{
  ScopedToolParam t(window);
  return t && t->SelectImage;
}

} // namespace

LRESULT ShapeSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SHAPESELECT &kind)
{
  LRESULT result;
  switch (message) {
  case WM_CREATE: OnCreate(window, (const CREATESTRUCTA *)lParam, kind); return 0;
  case UM_UPDATE: OnAttach(window, lParam, kind); return 0;
  case WM_LBUTTONDOWN: OnPress(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), kind); return 0;
  case WM_MOUSEMOVE: OnMove(window, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), kind); return 0;
  case WM_LBUTTONUP: OnRelease(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), kind); return 0;
  case UM_RESTARTTOOL: OnRestart(window, kind); return 0;
  case UM_ZOOMCHANGED:
  case UM_DOCUMENTSIZED:
  case UM_DOCUMENTSCROLLED: OnViewChange(window, message, wParam, lParam); return 0;
  // The arrow keys move a floating shape only: an empty selector keeps covering the image.
  case WM_KEYDOWN:
    // Keys on an empty selector are swallowed here; with a fragment they fall through to the
    // fragment code.
    if (!Floating(window)) return 0;
    break;
  case UM_SELECTIONREPLACED: {
    ScopedToolParam t(window);
    if (t && t->SelectDrawImage) {
      // The cached draw image is dropped so that the next paint rebuilds it from the new
      // selection.
      GlobalFree(t->SelectDrawImage);
      t->SelectDrawImage = nullptr;
    }
    InvalidateRect(window, nullptr, FALSE);
    return 0;
  }
  default: break;
  }
  // The fragment code gets the first chance at every remaining message; only what it leaves goes
  // to the shared tool procedure.
  if (FragmentMessage(window, message, wParam, lParam, &result)) return result;
  return DefaultToolProc(window, message, wParam, lParam);
}
