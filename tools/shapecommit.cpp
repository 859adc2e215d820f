// The shape commit: the drawing library renders the shadow, fill and outline of a shape as coverage masks
// in the grey of the opacity; they are blended into the document image in that order.
#include <initializer_list>
#include <string.h>
#include "shapes.h"
#include "blockset.h"
#include "commands.h"
#include "coverage.h"
#include "fillstyles.h"
#include "palette.h"
#include "pointlist.h"
#include "tooltable.h"
#include "viewgeom.h"
#include "waitcursor.h"
#include "wrapper.h"

namespace {

// The grey of a coverage level as the library draws it.
COLORREF Grey(int32_t level)
{
  BYTE l = (BYTE)(level & 0xFF);
  return RGB(l, l, l);
}

bool Smoothed(const BLOCKSET *r) { return r->ImageType == IMAGE_TRUECOLOUR || r->ImageType == IMAGE_GREY; }

// A request block filled as every pass of one commit fills it.
void PrepareRequest(WRAPPERPARAM *w, HWND window, const BLOCKSET *r, const RECT *rect, int command)
{
  memset(w, 0, sizeof *w);
  w->Window = window;
  w->Rect = *rect;
  w->Command = command;
  w->MaskDepth = 8;
  w->Opacity = r->Opacity;
  GetDefaultPalette(w->Palette, nullptr, PALETTE_GREY);
  w->Antialias = Smoothed(r) ? r->Antialias : 0;
}

// Sets the colours of one pass in the request, for either the rectangle/ellipse or the polygon fields.
void SetPassColours(WRAPPERPARAM *w, COLORREF fill, COLORREF outline)
{
  if (w->Command == WRAPPER_POLYGON) {
    w->PolygonFillColour = fill;
    w->PolygonOutlineColour = outline;
  } else {
    w->FillColour = fill;
    w->OutlineColour = outline;
  }
}

HDIB RequestMask(WRAPPERPARAM *w, COLORREF fill, COLORREF outline)
{
  SetPassColours(w, fill, outline);
  return (HDIB)TNTRWRPR_proc(w);
}

struct MASKS {
  HDIB Shadow = nullptr, Outline = nullptr, Fill = nullptr, FillImage = nullptr;
  ~MASKS()
  {
    for (HDIB h : {Shadow, Outline, Fill, FillImage})
      if (h) GlobalFree(h);
  }
};

// The three passes of a shape whose request is prepared; the masks' pixel (0, 0) lies over image pixel
// (left, top). 1 when the shape went in, 0 with the image unchanged.
int CommitShape(BLOCKSET *r, WRAPPERPARAM *w, int left, int top)
{
  MASKS m;
  const int fillMode = r->SolidFillMode;
  const bool filled = fillMode != 1;
  if (Smoothed(r) && r->Opacity == 255 && r->Shadow.On && filled &&
      !(m.Shadow = RequestMask(w, Grey(r->Shadow.Opacity), WRAPPER_NOCOLOUR)))
    return 0;
  if (r->LineThickness > 0 && !(m.Outline = RequestMask(w, WRAPPER_NOCOLOUR, Grey(r->Opacity)))) return 0;
  if (filled) {
    if (!(m.Fill = RequestMask(w, Grey(r->Opacity), WRAPPER_NOCOLOUR))) return 0;
    int width, height;
    if (fillMode == 0 && GetBitmapDimensions(m.Fill, &width, &height, nullptr, nullptr)) {
      RECT area = {0, 0, width, height};
      m.FillImage = GetFillImage(r, &area);
    }
  }
  BITMAPINFOHEADER *image = LockDib(r->Image);
  if (!image) return 0;
  // A shadow that cannot be blurred is left out: the shape itself still goes in.
  if (m.Shadow) CastShadow(image, left, top, &m.Shadow, &r->Shadow, r);
  if (m.Fill) {
    BITMAPINFOHEADER *fill = LockDib(m.Fill);
    BITMAPINFOHEADER *style = m.FillImage ? LockDib(m.FillImage) : nullptr;
    if (fill) BlendCoverageMask(image, fill, left, top, fillMode == 2 ? r->PaperColour : r->FillColour, style);
    if (style) UnlockDib(m.FillImage);
    if (fill) UnlockDib(m.Fill);
  }
  if (m.Outline) {
    BITMAPINFOHEADER *outline = LockDib(m.Outline);
    if (outline) BlendCoverageMask(image, outline, left, top, r->PaintColour);
    if (outline) UnlockDib(m.Outline);
  }
  UnlockDib(r->Image);
  return 1;
}

int InsetBox(HWND window, BLOCKSET *r, const RECT *rect, int command)
{
  if (!r || !r->Image || !rect) return 0;
  WaitCursor wait;
  WRAPPERPARAM w;
  PrepareRequest(&w, window, r, rect, command);
  w.ShapeRect = {WRAPPER_MARGIN, WRAPPER_MARGIN, RectWidth(rect) + WRAPPER_MARGIN, RectDepth(rect) + WRAPPER_MARGIN};
  w.OutlineWidth = r->LineThickness;
  return CommitShape(r, &w, rect->left - WRAPPER_MARGIN, rect->top - WRAPPER_MARGIN);
}

// The window's rectangle in image coordinates: document client coordinates unzoomed, plus the scroll.
RECT ImageRectOf(HWND tool, const BLOCKSET *r)
{
  HWND document = GetParent(tool);
  RECT rc;
  GetWindowRect(tool, &rc);
  ScreenToClientRect(document, &rc);
  UnZoomRect(r, &rc);
  OffsetRect(&rc, GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT));
  return rc;
}

typedef int (*DRAGINSET)(HWND, BLOCKSET *, TOOLPARAM *, const RECT *);

void CommitDrag(HWND tool, BLOCKSET *r, TOOLPARAM *t, DRAGINSET inset)
{
  if (!r) return;
  HWND document = GetParent(tool);
  if (r->ToolWindow == tool) r->ToolWindow = nullptr;
  RECT rc = ImageRectOf(tool, r);
  inset(tool, r, t, &rc);
  InvalidateRect(document, nullptr, FALSE);
  PostMessageA(document, UM_MODIFIED, 0, 0);
}

} // namespace

int InsetRectangle(HWND window, BLOCKSET *r, const RECT *rect) { return InsetBox(window, r, rect, WRAPPER_RECTANGLE); }
int InsetEllipse(HWND window, BLOCKSET *r, const RECT *rect) { return InsetBox(window, r, rect, WRAPPER_ELLIPSE); }

int InsetPolygon(HWND window, BLOCKSET *r, HGLOBAL pointList)
{
  if (!r || !r->Image || !pointList) return 0;
  WaitCursor wait;
  HGLOBAL copy = CopyPointList(pointList);
  if (!copy) return 0;
  HWND document = GetParent(window);
  const int sx = GetScrollPos(document, SB_HORZ), sy = GetScrollPos(document, SB_VERT);
  int result = 0;
  RECT frame;
  // The vertices in image units; the frame, moved by the scroll, is where the polygon lies in the image.
  UnZoomPolygon(r, copy);
  if (GetPolygonFrame(&frame, copy)) {
    OffsetRect(&frame, sx, sy);
    const int t = r->LineThickness > 0 ? r->LineThickness : 0;
    RECT rect = {frame.left - t, frame.top - t, frame.right + t, frame.bottom + t};
    NormalizePolygon(copy, t + WRAPPER_MARGIN, t + WRAPPER_MARGIN);
    BYTE *points = (BYTE *)GlobalLock(copy);
    if (points) {
      WRAPPERPARAM w;
      PrepareRequest(&w, window, r, &rect, WRAPPER_POLYGON);
      w.PolygonOutlineWidth = r->LineThickness;
      w.PointCount = *PointCount(points);
      w.Points = ListPoints(points);
      w.Reserved2 = rect;
      result = CommitShape(r, &w, rect.left - WRAPPER_MARGIN, rect.top - WRAPPER_MARGIN);
      GlobalUnlock(copy);
    }
  }
  GlobalFree(copy);
  return result;
}

int InsetLine(HWND window, BLOCKSET *r, TOOLPARAM *t, const RECT *rect)
{
  if (!r || !r->Image || !t || !rect) return 0;
  WRAPPERPARAM w;
  PrepareRequest(&w, window, r, rect, WRAPPER_LINE);
  w.X1 = t->LineStart.x;
  w.Y1 = t->LineStart.y;
  w.X2 = t->LineEnd.x;
  w.Y2 = t->LineEnd.y;
  w.LineWidth = r->LineThickness;
  w.LineCap = r->LineCap;
  w.LineColour = Grey(r->Opacity);
  HDIB mask = (HDIB)TNTRWRPR_proc(&w);
  if (!mask) return 0;
  BITMAPINFOHEADER *m = LockDib(mask), *image = m ? LockDib(r->Image) : nullptr;
  if (image) {
    const int x0 = rect->left - r->LineThickness / 2 - WRAPPER_MARGIN, y0 = rect->top - r->LineThickness / 2 - WRAPPER_MARGIN;
    BlendCoverageMask(image, m, x0, y0, r->PaintColour);
    UnlockDib(r->Image);
  }
  if (m) UnlockDib(mask);
  GlobalFree(mask);
  return image != nullptr;
}

void CommitLine(HWND tool, BLOCKSET *r, TOOLPARAM *t) { CommitDrag(tool, r, t, InsetLine); }
void CommitRectangle(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  CommitDrag(tool, r, t, [](HWND w, BLOCKSET *b, TOOLPARAM *, const RECT *rc) { return InsetRectangle(w, b, rc); });
}
void CommitEllipse(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  CommitDrag(tool, r, t, [](HWND w, BLOCKSET *b, TOOLPARAM *, const RECT *rc) { return InsetEllipse(w, b, rc); });
}
