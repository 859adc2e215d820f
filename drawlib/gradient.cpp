// Two-colour gradients: linear, elliptical and rectangular.
#include "canvas.h"

// Linear: across a rectangle one pixel larger than the image at each corner, at the angle scaled to it.
static void FillLinear(GpGraphics *graphics, const WRAPPERPARAM *param)
{
  RectF area(-1, -1, (REAL)param->GradientWidth + 1, (REAL)param->GradientHeight + 1);
  GpLineGradient *brush = nullptr;
  if (GdipCreateLineBrushFromRectWithAngle(&area, ColourToArgb(param->GradientColour1),
                                           ColourToArgb(param->GradientColour2), (REAL)param->GradientAngle, TRUE,
                                           WrapModeTile, &brush) != Ok)
    return;
  GdipFillRectangle(graphics, brush, area.X, area.Y, area.Width, area.Height);
  GdipDeleteBrush(brush);
}

// A path gradient from the centre colour at the (offset) centre to the surround colour on the path.
static void FillPath(GpGraphics *graphics, const WRAPPERPARAM *param, GpPath *path)
{
  GpPathGradient *brush = nullptr;
  if (GdipCreatePathGradientFromPath(path, &brush) != Ok) return;
  GdipSetPathGradientCenterColor(brush, ColourToArgb(param->GradientColour1));
  ARGB surround = ColourToArgb(param->GradientColour2);
  INT count = 1;
  GdipSetPathGradientSurroundColorsWithCount(brush, &surround, &count);
  double halfWidth = param->GradientWidth / 2.0, halfHeight = param->GradientHeight / 2.0;
  PointF centre((REAL)(int64_t)(halfWidth + halfWidth * param->GradientCenterX / 100),
                (REAL)(int64_t)(halfHeight + halfHeight * param->GradientCenterY / 100));
  GdipSetPathGradientCenterPoint(brush, &centre);
  GdipFillPath(graphics, brush, path);
  GdipDeleteBrush(brush);
}

// The path figures: the ellipse inscribed in the image, whose corners take the surround colour, or the
// image's own rectangle.
struct PATHROW {
  GpStatus(WINGDIPAPI *AddFigure)(GpPath *, REAL, REAL, REAL, REAL);
  bool ClearToSurround;
};

static void FillPathFigure(GpGraphics *graphics, const WRAPPERPARAM *param, const PATHROW &row)
{
  GpPath *path = nullptr;
  if (GdipCreatePath(FillModeAlternate, &path) != Ok) return;
  row.AddFigure(path, 0, 0, (REAL)param->GradientWidth, (REAL)param->GradientHeight);
  if (row.ClearToSurround) GdipGraphicsClear(graphics, ColourToArgb(param->GradientColour2));
  FillPath(graphics, param, path);
  GdipDeletePath(path);
}

static void FillElliptical(GpGraphics *graphics, const WRAPPERPARAM *param)
{
  FillPathFigure(graphics, param, {GdipAddPathEllipse, true});
}

static void FillRectangular(GpGraphics *graphics, const WRAPPERPARAM *param)
{
  FillPathFigure(graphics, param, {GdipAddPathRectangle, false});
}

// By GradientType; any other type leaves the canvas black.
static void (*const gradientFills[])(GpGraphics *, const WRAPPERPARAM *) = {FillLinear, FillElliptical,
                                                                             FillRectangular};

INT_PTR RenderGradient(WRAPPERPARAM *param)
{
  CANVAS canvas;
  if (!OpenCanvas(&canvas, param->GradientWidth, param->GradientHeight)) return 0;
  if (param->GradientType >= 0 && param->GradientType < (int32_t)(sizeof gradientFills / sizeof gradientFills[0]))
    gradientFills[param->GradientType](canvas.Graphics, param);
  return (INT_PTR)CloseCanvas(&canvas);
}
