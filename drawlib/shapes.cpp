// Lines, ellipses, rectangles and polygons, each rendered into a canvas just large enough to hold it.
#include "canvas.h"

static_assert(sizeof(GpPoint) == sizeof(POINT), "the polygon's points go to GDI+ as they are");

// Opens the canvas of a shape with the smoothing the request asks for.
static bool OpenShapeCanvas(CANVAS *canvas, int64_t width, int64_t height, int32_t antialias)
{
  if (!IsCanvasSize(width, height) || !OpenCanvas(canvas, (int)width, (int)height)) return false;
  GdipSetSmoothingMode(canvas->Graphics, antialias ? SmoothingModeHighQuality : SmoothingModeNone);
  return true;
}

// The width and height of the request's Rect; false for a reversed one.
static bool GetRectSize(const WRAPPERPARAM *param, int64_t *width, int64_t *height)
{
  *width = (int64_t)param->Rect.right - param->Rect.left;
  *height = (int64_t)param->Rect.bottom - param->Rect.top;
  return *width >= 0 && *height >= 0;
}

static GpPen *CreateShapePen(COLORREF colour, int32_t width)
{
  GpPen *pen = nullptr;
  if (GdipCreatePen1(ColourToArgb(colour), (REAL)width, UnitWorld, &pen) != Ok) return nullptr;
  return pen;
}

static GpSolidFill *CreateShapeBrush(COLORREF colour)
{
  GpSolidFill *brush = nullptr;
  if (GdipCreateSolidFill(ColourToArgb(colour), &brush) != Ok) return nullptr;
  return brush;
}

INT_PTR RenderLine(WRAPPERPARAM *param)
{
  int64_t width, height;
  if (!GetRectSize(param, &width, &height) || param->LineWidth < 0) return 0;
  int64_t half = param->LineWidth / 2;
  CANVAS canvas;
  if (!OpenShapeCanvas(&canvas, width + 2 * half + 8, height + 2 * half + 8, param->Antialias)) return 0;

  // Only the difference of the end points matters: they may come in any frame common to both.
  int64_t minX = param->X1 < param->X2 ? param->X1 : param->X2;
  int64_t minY = param->Y1 < param->Y2 ? param->Y1 : param->Y2;
  GpPen *pen = CreateShapePen(param->LineColour, param->LineWidth);
  if (pen) {
    LineCap cap = param->LineCap == 0 ? LineCapRound : LineCapFlat;
    GdipSetPenStartCap(pen, cap);
    GdipSetPenEndCap(pen, cap);
    GdipDrawLine(canvas.Graphics, pen, (REAL)(param->X1 - minX + half + 4), (REAL)(param->Y1 - minY + half + 4),
                 (REAL)(param->X2 - minX + half + 4), (REAL)(param->Y2 - minY + half + 4));
    GdipDeletePen(pen);
  }
  return (INT_PTR)CloseCanvas(&canvas);
}

// The two figures drawn in the shape rectangle: an outline and a fill of the same shape.
struct FIGUREROW {
  GpStatus(WINGDIPAPI *Outline)(GpGraphics *, GpPen *, REAL, REAL, REAL, REAL);
  GpStatus(WINGDIPAPI *Fill)(GpGraphics *, GpBrush *, REAL, REAL, REAL, REAL);
};

static const FIGUREROW ellipseFigure = {GdipDrawEllipse, GdipFillEllipse};
static const FIGUREROW rectangleFigure = {GdipDrawRectangle, GdipFillRectangle};

// The outline's outer edge lies on the canvas rectangle (4, 4, w + 4, h + 4); the fill covers the inner
// half of the outline.
static INT_PTR RenderFigure(WRAPPERPARAM *param, const FIGUREROW &figure)
{
  int64_t width, height;
  if (!GetRectSize(param, &width, &height) || param->OutlineWidth < 0) return 0;
  CANVAS canvas;
  if (!OpenShapeCanvas(&canvas, width + 8, height + 8, param->Antialias)) return 0;

  REAL at = (REAL)(param->OutlineWidth / 2 + 4);
  REAL shapeWidth = (REAL)(width - param->OutlineWidth), shapeHeight = (REAL)(height - param->OutlineWidth);
  if (param->OutlineColour != WRAPPER_NOCOLOUR) {
    GpPen *pen = CreateShapePen(param->OutlineColour, param->OutlineWidth);
    if (pen) {
      figure.Outline(canvas.Graphics, pen, at, at, shapeWidth, shapeHeight);
      GdipDeletePen(pen);
    }
  }
  if (param->FillColour != WRAPPER_NOCOLOUR) {
    GpSolidFill *brush = CreateShapeBrush(param->FillColour);
    if (brush) {
      figure.Fill(canvas.Graphics, brush, at, at, shapeWidth, shapeHeight);
      GdipDeleteBrush(brush);
    }
  }
  return (INT_PTR)CloseCanvas(&canvas);
}

INT_PTR RenderEllipse(WRAPPERPARAM *param) { return RenderFigure(param, ellipseFigure); }

INT_PTR RenderRectangle(WRAPPERPARAM *param) { return RenderFigure(param, rectangleFigure); }

INT_PTR RenderPolygon(WRAPPERPARAM *param)
{
  int64_t width, height;
  if (!GetRectSize(param, &width, &height) || param->PolygonOutlineWidth < 0) return 0;
  if (param->PointCount <= 0 || !param->Points) return 0;
  CANVAS canvas;
  if (!OpenShapeCanvas(&canvas, width + 8, height + 8, param->Antialias)) return 0;

  // POINT and the integer point of GDI+ are the same two 32-bit coordinates; the points are canvas
  // coordinates already.
  const GpPoint *points = (const GpPoint *)param->Points;
  if (param->PolygonOutlineColour != WRAPPER_NOCOLOUR) {
    GpPen *pen = CreateShapePen(param->PolygonOutlineColour, param->PolygonOutlineWidth);
    if (pen) {
      GdipSetPenLineJoin(pen, LineJoinRound);
      GdipSetPenStartCap(pen, LineCapRound);
      GdipSetPenEndCap(pen, LineCapRound);
      GdipDrawPolygonI(canvas.Graphics, pen, points, param->PointCount);
      GdipDeletePen(pen);
    }
  }
  if (param->PolygonFillColour != WRAPPER_NOCOLOUR) {
    GpSolidFill *brush = CreateShapeBrush(param->PolygonFillColour);
    if (brush) {
      GdipFillPolygonI(canvas.Graphics, brush, points, param->PointCount, FillModeAlternate);
      GdipDeleteBrush(brush);
    }
  }
  return (INT_PTR)CloseCanvas(&canvas);
}
