// The freehand tools' strokes: masks from the document's settings, opening a stroke at the press, stamping
// along the mouse path, closing at the release or when the window goes, and the right-button colour pick.
// Each tool is a row: what it paints, how its mask is built, how a stroke opens and stamps.
#include <windowsx.h>
#include <initializer_list>
#include <stdlib.h>
#include "freehand.h"
#include "blockset.h"
#include "colourpick.h"
#include "commands.h"
#include "globals.h"
#include "imageutil.h"
#include "palette.h"
#include "toolframe.h"
#include "tooltable.h"
#include "undo.h"
#include "viewgeom.h"

namespace {

// How a freehand tool differs from the others.
struct FREEHANDTOOL {
  int Tool;
  COLORREF BLOCKSET::*Colour;  // painted by a stroke, taken by the right button
  WPARAM ColourNotice;
  int32_t BLOCKSET::*HardFlag; // null: always soft
  bool Nib;                    // the pen's nib in place of a brush mask
  bool TakesUndo;              // a press is the undo step (not for the brush that paints the undo image back)
  bool (*Build)(BLOCKSET *record, TOOLPARAM *param);           // at attach and on settings changes
  bool (*Open)(HWND tool, BLOCKSET *record, TOOLPARAM *param); // a stroke's own images, after the copies
  int (*Stamp)(HDC dc, int x, int y, BLOCKSET *record, TOOLPARAM *param, COLORREF colour);
  int (*Line)(HDC dc, BLOCKSET *record, TOOLPARAM *param, int x1, int y1, int x2, int y2, COLORREF colour);
  void (*Started)(HWND tool, BLOCKSET *record, TOOLPARAM *param); // after the press's stamp, or null
};

bool RebuildMask(BLOCKSET *r, TOOLPARAM *t);

const FREEHANDTOOL freehandtools[] = {
    {TOOL_ERASER, &BLOCKSET::PaperColour, COLOURNOTICE_PAPER, &BLOCKSET::EraserBrushType, false, true, RebuildMask,
     OpenMaskStroke, DrawSoftBrush, DrawSoftBrushLine, nullptr},
    {TOOL_BRUSH, &BLOCKSET::PaintColour, COLOURNOTICE_PAINT, &BLOCKSET::BrushType, false, true, RebuildMask,
     OpenMaskStroke, DrawSoftBrush, DrawSoftBrushLine, nullptr},
    {TOOL_AIRBRUSH, &BLOCKSET::PaintColour, COLOURNOTICE_PAINT, nullptr, false, true, RebuildMask, OpenMaskStroke,
     DrawSoftBrush, DrawSoftBrushLine, StartAirbrushTimer},
    {TOOL_PEN, &BLOCKSET::PaintColour, COLOURNOTICE_PAINT, nullptr, true, true, RebuildMask, OpenMaskStroke,
     DrawSoftBrush, DrawSoftBrushLine, nullptr},
    {TOOL_SPRAYCAN, &BLOCKSET::PaintColour, COLOURNOTICE_PAINT, nullptr, false, true, BuildSprayPattern,
     OpenSprayStroke, DrawSpraycan, DrawSpraycanLine, StartSprayTimer},
    {TOOL_LOCALUNDO, &BLOCKSET::PaperColour, COLOURNOTICE_PAPER, &BLOCKSET::UndoType, false, false, RebuildMask,
     OpenUndoStroke, DrawUndo, DrawUndoLine, nullptr},
};

const FREEHANDTOOL *FindFreehand(int tool)
{
  for (const FREEHANDTOOL &row : freehandtools)
    if (row.Tool == tool) return &row;
  return nullptr;
}

// The size, softness and shape settings a mask reads, by the document's current tool.
struct MASKSETTINGS {
  int Tool;
  int32_t BLOCKSET::*Size, BLOCKSET::*Softness, BLOCKSET::*Shape;
};
const MASKSETTINGS masksettings[] = {
    {TOOL_ERASER, &BLOCKSET::EraserBrushThickness, &BLOCKSET::EraserBrushSoftness, &BLOCKSET::EraserBrushShape},
    {TOOL_AIRBRUSH, &BLOCKSET::AirBrushThickness, &BLOCKSET::AirBrushSoftness, &BLOCKSET::AirBrushShape},
    {TOOL_LOCALUNDO, &BLOCKSET::UndoThickness, &BLOCKSET::UndoSoftness, &BLOCKSET::UndoShape},
    {TOOL_NONE, &BLOCKSET::BrushThickness, &BLOCKSET::BrushSoftness, &BLOCKSET::BrushShape}, // any other tool
};

COLORREF OpacityGrey(const BLOCKSET *r)
{
  BYTE level = (BYTE)(r->Opacity & 0xFF);
  return RGB(level, level, level);
}

// The tool's mask in the document's levels: nothing around, the opacity inside. The airbrush's hardens
// with its softness at every size (paletted and mono documents still get a hard mask).
HDIB BuildToolMask(const BLOCKSET *r, int tool)
{
  if (tool == TOOL_AIRBRUSH && (r->ImageType == IMAGE_TRUECOLOUR || r->ImageType == IMAGE_GREY))
    return MakeAirbrushMask(r->AirBrushThickness, r->AirBrushSoftness, r->AirBrushShape, 0, OpacityGrey(r));
  const FREEHANDTOOL *row = FindFreehand(tool);
  if (row && row->Nib) return CreateHardBrush(r, 0, OpacityGrey(r));
  int hard = row && row->HardFlag ? r->*row->HardFlag : 0;
  return CreateSoftBrush(r, 0, OpacityGrey(r), hard);
}

// Frees the mask and builds it again; false (and no mask) when that fails.
bool RebuildMask(BLOCKSET *r, TOOLPARAM *t)
{
  UnlockStrokeBits(t->StrokeBrushBits);
  FreeStrokeImage(t->Brush);
  t->Brush = BuildToolMask(r, t->Tool);
  return t->Brush != 0;
}

// The images every stroke has: the coverage map and the copy of the image; false when one cannot be made.
bool MakeStrokeCopies(BLOCKSET *r, TOOLPARAM *t)
{
  int width, height, bits;
  BYTE grey[PALETTE_BYTES];
  if (!r->Image || !GetBitmapDimensions(r->Image, &width, &height, &bits, nullptr)) return false;
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  t->StrokeMask = CreateDib(width, height, grey, 8);
  if (!(t->StrokeMaskBits = LockStrokeBits(t->StrokeMask))) return false;
  t->StrokeCopy = DuplicateObject(r->Image);
  return (t->StrokeCopyBits = LockStrokeBits(t->StrokeCopy)) != nullptr;
}

void ClearStrokeFields(TOOLPARAM *t)
{
  t->StrokeMask = t->StrokeCopy = t->StrokeWork = nullptr;
  t->StrokeImageBits = t->StrokeBrushBits = t->StrokeMaskBits = t->StrokeCopyBits = t->StrokeWorkBits = nullptr;
  t->StrokeUndoBits = nullptr;
}

// ---- Handlers ----------------------------------------------------------------------------------------

// Attach (UM_UPDATE) and settings changes (UM_BRUSHCHANGED): build the mask; on failure the tool goes.
void OnMaskChange(HWND window, bool attach)
{
  HWND document = GetParent(window), owner = attach ? document : window;
  bool failed = false;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t) return;
    const FREEHANDTOOL *row = FindFreehand(t->Tool);
    if (attach) RefitToolWindow(window, r);
    else if (t->StrokeActive) CloseStroke(window, t.get()); // the stroke keeps the mask it began with
    failed = !row || !row->Build(r, t.get());
  }
  if (failed) ToolTeardown(window, owner);
}

void OnLButtonDown(HWND window, BOOL, int x, int y, UINT)
{
  HWND document = GetParent(window);
  bool failed = false;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    const FREEHANDTOOL *row = t ? FindFreehand(t->Tool) : nullptr;
    if (!r || !row) return;
    if (t->StrokeActive) CloseStroke(window, t.get());
    t->LastPoint = {x, y};
    t->TimerPoint = {x, y};
    if (row->TakesUndo) CreateUndo(document, r);
    ClearStrokeFields(t.get());
    failed = !MakeStrokeCopies(r, t.get()) || !row->Open(window, r, t.get());
    if (!failed) {
      t->StrokeActive = 1;
      t->StrokeScroll = {GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT)};
      HDC dc = GetDC(window);
      row->Stamp(dc, UnZoom(r, x), UnZoom(r, y), r, t.get(), r->*row->Colour);
      ReleaseDC(window, dc);
      if (row->Started) row->Started(window, r, t.get());
      SetCapture(window);
    }
  }
  if (failed) {
    SendMessageA(window, WM_LBUTTONUP, 0, 0);
    ToolTeardown(window, window);
  }
}

void OnMouseMove(HWND window, int x, int y, UINT)
{
  SetFocus(window);
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  const FREEHANDTOOL *row = t ? FindFreehand(t->Tool) : nullptr;
  if (!r || !row) return;
  if (t->StrokeActive && (x != t->LastPoint.x || y != t->LastPoint.y)) {
    HDC dc = GetDC(window);
    row->Line(dc, r, t.get(), UnZoom(r, t->LastPoint.x), UnZoom(r, t->LastPoint.y), UnZoom(r, x), UnZoom(r, y),
              r->*row->Colour);
    ReleaseDC(window, dc);
    t->LastPoint = {x, y};
  }
  ShowToolCoordinates(window, r, x, y);
}

void OnLButtonUp(HWND window, int, int, UINT)
{
  ScopedToolParam t(window);
  if (t) CloseStroke(window, t.get());
}

// WM_CANCELMODE (capture taken away, or the document about to swap its image): the stroke ends here.
void OnCancelMode(HWND window)
{
  ScopedToolParam t(window);
  if (t && t->StrokeActive) CloseStroke(window, t.get());
}

void OnRButtonDown(HWND window, BOOL, int x, int y, UINT)
{
  HWND document = GetParent(window);
  COLORREF picked = 0;
  WPARAM notice = 0;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    const FREEHANDTOOL *row = t ? FindFreehand(t->Tool) : nullptr;
    if (!r || !row || !ColourUnder(window, r, x, y, &picked)) return;
    r->*row->Colour = picked;
    notice = row->ColourNotice;
  }
  AnnounceColour(document, notice, picked);
}

} // namespace

HDIB CreateSoftBrush(const BLOCKSET *r, COLORREF background, COLORREF foreground, int hard)
{
  const MASKSETTINGS *s = &masksettings[0];
  while (s->Tool != TOOL_NONE && s->Tool != r->CurrentTool) s++;
  if (r->ImageType != IMAGE_TRUECOLOUR && r->ImageType != IMAGE_GREY) hard = 1;
  return MakeBrushMask(r->*s->Size, r->*s->Softness, r->*s->Shape, hard != 0, background, foreground);
}

HDIB CreateHardBrush(const BLOCKSET *r, COLORREF background, COLORREF foreground)
{
  return MakeNibMask(r->HardBrushThickness, r->HardBrushShape, r->HardBrushFlat, r->HardBrushAngle, background, foreground);
}

BYTE *LockStrokeBits(HGLOBAL h) { return h ? (BYTE *)GlobalLock(h) : nullptr; }

void UnlockStrokeBits(BYTE *&bits)
{
  if (!bits) return;
  HGLOBAL h = GlobalHandle(bits);
  if (h) GlobalUnlock(h);
  bits = nullptr;
}

void FreeStrokeImage(HGLOBAL &h)
{
  if (h) GlobalFree(h);
  h = nullptr;
}

bool OpenMaskStroke(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  if (t->Tool == TOOL_AIRBRUSH && !PrepareAirbrushMask(tool, r, t)) return false;
  if (!(t->StrokeBrushBits = LockStrokeBits(t->Brush))) return false;
  const BITMAPINFOHEADER *mask = (const BITMAPINFOHEADER *)t->StrokeBrushBits;
  return OpenStrokeWork(r, t, mask->biWidth, mask->biHeight);
}

STROKEIMAGES StrokeOf(const BLOCKSET *r, const TOOLPARAM *t)
{
  STROKEIMAGES s = {};
  s.Image = (BITMAPINFOHEADER *)t->StrokeImageBits;
  s.Brush = (const BITMAPINFOHEADER *)t->StrokeBrushBits;
  s.Coverage = (BITMAPINFOHEADER *)t->StrokeMaskBits;
  s.Copy = (const BITMAPINFOHEADER *)t->StrokeCopyBits;
  s.Work = (BITMAPINFOHEADER *)t->StrokeWorkBits;
  s.Scroll = t->StrokeScroll;
  s.Indexed = r->ImageType != IMAGE_TRUECOLOUR && r->ImageType != IMAGE_GREY;
  return s;
}

bool OpenStrokeWork(BLOCKSET *r, TOOLPARAM *t, int width, int height)
{
  int bits;
  BYTE palette[PALETTE_BYTES];
  if (!GetBitmapDimensions(r->Image, nullptr, nullptr, &bits, palette)) return false;
  t->StrokeWork = CreateDib(width, height, palette, bits);
  if (!(t->StrokeWorkBits = LockStrokeBits(t->StrokeWork))) return false;
  return (t->StrokeImageBits = LockStrokeBits(r->Image)) != nullptr;
}

void ShowStamp(HDC dc, BLOCKSET *r, const STROKEIMAGES &s, int x, int y)
{
  RECT clip = StampClip(s, x, y);
  if (clip.left >= clip.right || !dc || !s.Work) return;
  // Only the part of the square that lies in the image is drawn.
  const int w = s.Work->biWidth, h = s.Work->biHeight, left = x - w / 2, top = y - h / 2;
  int saved = SaveDC(dc);
  IntersectClipRect(dc, Zoom(r, left + clip.left), Zoom(r, top + clip.top), Zoom(r, left + clip.right), Zoom(r, top + clip.bottom));
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, Zoom(r, left), Zoom(r, top), Zoom(r, w), Zoom(r, h), 0, 0, w, h, DibPixels(s.Work),
                (const BITMAPINFO *)s.Work, DIB_RGB_COLORS, SRCCOPY);
  RestoreDC(dc, saved);
}

int DrawSoftBrush(HDC dc, int x, int y, BLOCKSET *r, TOOLPARAM *t, COLORREF colour)
{
  STROKEIMAGES s = StrokeOf(r, t);
  if (!StampBrush(s, x, y, colour)) return 0;
  ShowStamp(dc, r, s, x, y);
  return 1;
}

int DrawSoftBrushLine(HDC dc, BLOCKSET *r, TOOLPARAM *t, int x1, int y1, int x2, int y2, COLORREF colour)
{
  StepSegment(x1, y1, x2, y2, [&](int x, int y) { DrawSoftBrush(dc, x, y, r, t, colour); });
  return 1;
}

void CloseStroke(HWND tool, TOOLPARAM *t)
{
  t->StrokeActive = 0;
  for (BYTE **bits : {&t->StrokeMaskBits, &t->StrokeCopyBits, &t->StrokeWorkBits, &t->StrokeImageBits, &t->StrokeBrushBits,
                      &t->StrokeUndoBits})
    UnlockStrokeBits(*bits);
  FreeStrokeImage(t->StrokeMask);
  FreeStrokeImage(t->StrokeCopy);
  FreeStrokeImage(t->StrokeWork);
  FreeStrokeImage(t->SprayStamp);
  StopStrokeTimer(tool, t);
  PostMessageA(GetParent(tool), UM_MODIFIED, 0, 0);
  if (GetCapture() == tool) ReleaseCapture();
}

void StopStrokeTimer(HWND tool, TOOLPARAM *t)
{
  if (t->TimerId) KillTimer(tool, t->TimerId);
  t->TimerId = 0;
}

bool HeldStillTick(HWND tool, TOOLPARAM *t, UINT id, POINT anchor, int motion, POINT *pointer)
{
  if (!t->TimerId || id != t->TimerId || !t->StrokeActive) return false;
  GetCursorPos(pointer);
  ScreenToClient(tool, pointer);
  if (abs(pointer->x - anchor.x) <= motion && abs(pointer->y - anchor.y) <= motion) return true;
  StopStrokeTimer(tool, t);
  return false;
}

void CommitStroke(HWND tool, BLOCKSET *, TOOLPARAM *t)
{
  if (t->StrokeActive || t->StrokeImageBits || t->StrokeMask) CloseStroke(tool, t);
}

bool RebuildToolMask(BLOCKSET *r, TOOLPARAM *t, bool forStroke)
{
  if (!RebuildMask(r, t)) return false;
  return !forStroke || (t->StrokeBrushBits = LockStrokeBits(t->Brush)) != nullptr;
}

LRESULT FreehandToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown);
    HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
    HANDLE_MSG(window, WM_LBUTTONUP, OnLButtonUp);
    HANDLE_MSG(window, WM_RBUTTONDOWN, OnRButtonDown);
    HANDLE_MSG(window, WM_CANCELMODE, OnCancelMode);
  case UM_UPDATE: OnMaskChange(window, true); return 0;
  case UM_BRUSHCHANGED: OnMaskChange(window, false); return 0;
  default: return DefaultToolProc(window, message, wParam, lParam);
  }
}
