// The selective undo brush: a freehand tool that paints the document's undo image back into the image
// under its soft or hard mask, so that part of the last change can be taken back. Its strokes take no undo
// copy of their own: the undo image stays the source for as long as the tool is used.
#include <windowsx.h>
#include "blockset.h"
#include "freehand.h"
#include "resource.h"
#include "toolframe.h"
#include "toolprocs.h"

bool OpenUndoStroke(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  return OpenMaskStroke(tool, r, t) && (t->StrokeUndoBits = LockStrokeBits(r->UndoImage)) != nullptr;
}

int DrawUndo(HDC dc, int x, int y, BLOCKSET *r, TOOLPARAM *t, COLORREF)
{
  STROKEIMAGES s = StrokeOf(r, t);
  const BITMAPINFOHEADER *undo = (const BITMAPINFOHEADER *)t->StrokeUndoBits;
  if (!undo || !StampBlend(s, x, y, 0, undo)) return 0;
  ShowStamp(dc, r, s, x, y);
  return 1;
}

int DrawUndoLine(HDC dc, BLOCKSET *r, TOOLPARAM *t, int x1, int y1, int x2, int y2, COLORREF)
{
  StepSegment(x1, y1, x2, y2, [&](int x, int y) { DrawUndo(dc, x, y, r, t); });
  return 1;
}

// Whether the undo image can be painted back: none at all goes with a message and the tool goes; one of
// another size or depth (the canvas changed since) has no pixel that belongs under the image's, and the
// press does nothing.
enum class UndoSource { Usable, Missing, Unlike };

static UndoSource CheckUndoImage(HWND window)
{
  ScopedBlockSet r(GetParent(window));
  if (!r || !r->Image) return UndoSource::Unlike;
  if (!r->UndoImage) return UndoSource::Missing;
  BITMAPINFOHEADER *image = LockDib(r->Image), *undo = LockDib(r->UndoImage);
  const bool like = SameLayout(image, undo);
  if (image) UnlockDib(r->Image);
  if (undo) UnlockDib(r->UndoImage);
  return like ? UndoSource::Usable : UndoSource::Unlike;
}

LRESULT CALLBACK LocalUndoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN) {
    switch (CheckUndoImage(window)) {
    case UndoSource::Missing: ToolTeardown(window, window, IDS_NOUNDOIMAGE); return 0;
    case UndoSource::Unlike: return 0;
    case UndoSource::Usable: break;
    }
  }
  return FreehandToolProc(window, message, wParam, lParam);
}
