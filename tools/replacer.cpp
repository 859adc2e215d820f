// The colour replacer: inside a square that follows the pointer, the pixels matching the paper colour take
// the paint colour at the document opacity; a dotted outline shows the square while the button is held.
// Every test and blend of a stroke reads the image as it was at the press, so a stroke never compounds.
#include <windowsx.h>
#include <initializer_list>
#include "blockset.h"
#include "colourpick.h"
#include "colourreplace.h"
#include "commands.h"
#include "freehand.h"
#include "globals.h"
#include "imageutil.h"
#include "resource.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "undo.h"
#include "viewgeom.h"

namespace {

// Above 100 percent a point goes to the top-left corner of its image pixel, so the outline sits on pixel
// boundaries.
POINT Snapped(const BLOCKSET *r, int x, int y)
{
  if (Zoom(r, 100) > 100) return {Zoom(r, UnZoom(r, x)), Zoom(r, UnZoom(r, y))};
  return {x, y};
}

REPLACEIMAGES ImagesOf(const TOOLPARAM *t)
{
  return {(BITMAPINFOHEADER *)t->ReplacerImageBits, (const BITMAPINFOHEADER *)t->ReplacerCopyBits,
          (BITMAPINFOHEADER *)t->ReplacerMaskBits, t->ReplacerScroll};
}

// Replaces within the square centred at (x, y) (visible-image units) and shows it; 0 when an image is
// missing.
int UpdateReplacerPixels(HDC dc, TOOLPARAM *t, BLOCKSET *r, int x, int y)
{
  REPLACEIMAGES images = ImagesOf(t);
  if (!ReplaceSquare(images, ReplaceSettingsOf(r), x, y)) return 0;
  // The square is drawn as a stamp of the work image's size, only where it lies over the image.
  STROKEIMAGES shown = {};
  shown.Image = images.Image;
  shown.Brush = images.Work;
  shown.Work = images.Work;
  shown.Scroll = images.Scroll;
  ShowStamp(dc, r, shown, x, y);
  return 1;
}

int DrawReplacerLine(HDC dc, BLOCKSET *r, TOOLPARAM *t, int x1, int y1, int x2, int y2)
{
  StepSegment(x1, y1, x2, y2, [&](int x, int y) { UpdateReplacerPixels(dc, t, r, x, y); });
  return 1;
}

// Draws (show) or removes the dotted outline of the square, an XOR frame: drawn again at the same place it
// goes. Returns 1 when it drew or removed it, 0 when there was nothing to do.
int DrawReplacerBrush(HDC dc, TOOLPARAM *t, BLOCKSET *r, bool show, int x, int y)
{
  const int c = Zoom(r, r->ReplacerSize), d = -(c / 2);
  if (!show && t->ReplacerOutlineDrawn) {
    const POINT o = t->ReplacerOutlinePos;
    RECT frame = {o.x + d, o.y + d, o.x + d + c, o.y + d + c};
    DrawFocusRect(dc, &frame);
    t->ReplacerOutlineDrawn = 0;
    return 1;
  }
  if (show && !t->ReplacerOutlineDrawn) {
    RECT frame = {x + d, y + d, x + d + c, y + d + c};
    DrawFocusRect(dc, &frame);
    t->ReplacerOutlineDrawn = 1;
    t->ReplacerOutlinePos = {x, y};
    return 1;
  }
  return 0;
}

void ShowOutline(HWND window, TOOLPARAM *t, BLOCKSET *r, bool show, int x = 0, int y = 0)
{
  HDC dc = GetDC(window);
  DrawReplacerBrush(dc, t, r, show, x, y);
  ReleaseDC(window, dc);
}

void SetReplacerCursor(int id) { SetCursor(LoadCursorA(hInst, MAKEINTRESOURCEA(id))); }

// Ends the stroke, whether or not one is open: its images go, the outline goes, the document is told.
void EndReplacing(HWND window, BLOCKSET *r, TOOLPARAM *t)
{
  for (BYTE **bits : {&t->ReplacerMaskBits, &t->ReplacerCopyBits, &t->ReplacerImageBits}) UnlockStrokeBits(*bits);
  FreeStrokeImage(t->ReplacerMask);
  FreeStrokeImage(t->ReplacerCopy);
  if (r) ShowOutline(window, t, r, false);
  t->ReplacerActive = 0;
  PostMessageA(GetParent(window), UM_MODIFIED, 0, 0);
  if (GetCapture() == window) ReleaseCapture();
}

// The stroke's images: the copy, the locked image and the work square; false when one cannot be made.
bool OpenReplacing(BLOCKSET *r, TOOLPARAM *t)
{
  int bits;
  BYTE palette[PALETTE_BYTES];
  if (!r->Image || !GetBitmapDimensions(r->Image, nullptr, nullptr, &bits, palette)) return false;
  t->ReplacerCopy = DuplicateObject(r->Image);
  if (!(t->ReplacerCopyBits = LockStrokeBits(t->ReplacerCopy))) return false;
  if (!(t->ReplacerImageBits = LockStrokeBits(r->Image))) return false;
  const int side = r->ReplacerSize > 0 ? r->ReplacerSize : 1;
  t->ReplacerMask = CreateDib(side, side, palette, bits);
  return (t->ReplacerMaskBits = LockStrokeBits(t->ReplacerMask)) != nullptr;
}

void OnLButtonDown(HWND window, BOOL, int x, int y, UINT)
{
  HWND document = GetParent(window);
  bool failed = false;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t) return;
    if (t->ReplacerActive) EndReplacing(window, r, t.get());
    const POINT p = Snapped(r, x, y);
    CreateUndo(document, r);
    t->ReplacerCopy = t->ReplacerMask = nullptr;
    t->ReplacerCopyBits = t->ReplacerImageBits = t->ReplacerMaskBits = nullptr;
    failed = !OpenReplacing(r, t.get());
    if (!failed) {
      t->ReplacerOutlineDrawn = 0;
      t->ReplacerScroll = {GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT)};
      HDC dc = GetDC(window);
      UpdateReplacerPixels(dc, t.get(), r, UnZoom(r, p.x), UnZoom(r, p.y));
      DrawReplacerBrush(dc, t.get(), r, true, p.x, p.y);
      ReleaseDC(window, dc);
      SetCapture(window);
      t->LastPoint = p;
      t->ReplacerActive = 1;
      SetReplacerCursor(IDC_CURSOR_REPLACING);
    }
  }
  if (failed) {
    SendMessageA(window, WM_LBUTTONUP, 0, 0);
    ToolTeardown(window, window);
  }
}

void OnMouseMove(HWND window, int x, int y, UINT)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!r || !t) return;
  const POINT p = Snapped(r, x, y);
  if (t->ReplacerActive && (p.x != t->LastPoint.x || p.y != t->LastPoint.y)) {
    HDC dc = GetDC(window);
    DrawReplacerBrush(dc, t.get(), r, false, 0, 0);
    DrawReplacerLine(dc, r, t.get(), UnZoom(r, t->LastPoint.x), UnZoom(r, t->LastPoint.y), UnZoom(r, p.x), UnZoom(r, p.y));
    DrawReplacerBrush(dc, t.get(), r, true, p.x, p.y);
    ReleaseDC(window, dc);
    t->LastPoint = p;
  }
  ShowToolCoordinates(window, r, x, y);
}

void OnLButtonUp(HWND window, int, int, UINT)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!t) return;
  EndReplacing(window, r, t.get());
  SetReplacerCursor(IDC_CURSOR_REPLACER);
}

// WM_CANCELMODE (capture taken away, or the document about to swap its image): the stroke ends here.
void OnCancelMode(HWND window)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (t && t->ReplacerActive) EndReplacing(window, r, t.get());
}

// The right button takes the paint colour, the middle button (or Shift) the paper colour.
void OnPick(HWND window, BOOL, int x, int y, UINT keys)
{
  HWND document = GetParent(window);
  COLORREF picked = 0;
  WPARAM notice = 0;
  {
    ScopedBlockSet r(document);
    if (!r || !ColourUnder(window, r, x, y, &picked)) return;
    if (keys & MK_RBUTTON) {
      r->PaintColour = picked;
      notice = COLOURNOTICE_PAINT;
    } else if (keys & (MK_SHIFT | MK_MBUTTON)) {
      r->PaperColour = picked;
      notice = COLOURNOTICE_PAPER;
    } else {
      return;
    }
  }
  AnnounceColour(document, notice, picked);
}

} // namespace

void CommitReplacer(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  if (t->ReplacerActive || t->ReplacerImageBits || t->ReplacerCopy) EndReplacing(tool, r, t);
}

LRESULT CALLBACK ReplacerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown);
    HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
    HANDLE_MSG(window, WM_LBUTTONUP, OnLButtonUp);
    HANDLE_MSG(window, WM_RBUTTONDOWN, OnPick);
    HANDLE_MSG(window, WM_MBUTTONDOWN, OnPick);
    HANDLE_MSG(window, WM_CANCELMODE, OnCancelMode);
  default: return DefaultToolProc(window, message, wParam, lParam);
  }
}
