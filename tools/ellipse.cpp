// The ellipse tool: a drag over the ellipse's box with an inverted outline, committed with its outline, fill
// and shadow; Ctrl makes it a circle.
#include "shapedrag.h"
#include "shapes.h"
#include "toolprocs.h"
#include "tooltable.h"

static void UpdateEllipse(HWND window, HDC dc, BLOCKSET *, TOOLPARAM *, POINT) { InvertFigure(window, dc, Ellipse); }

static void ConstrainOffset(POINT, POINT, int *dx, int *dy) { ConstrainSquare(dx, dy); }

static const SHAPEDRAG ellipsedrag = {TOOL_ELLIPSE, false, UpdateEllipse, ConstrainOffset};

LRESULT CALLBACK EllipseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ShapeDragProc(window, message, wParam, lParam, ellipsedrag);
}
