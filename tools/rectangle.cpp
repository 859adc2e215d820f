// The rectangle tool: a drag over the rectangle's box with an inverted outline, committed with its outline,
// fill and shadow; Ctrl makes it a square.
#include "shapedrag.h"
#include "shapes.h"
#include "toolprocs.h"
#include "tooltable.h"

static void UpdateRectangle(HWND window, HDC dc, BLOCKSET *, TOOLPARAM *, POINT) { InvertFigure(window, dc, Rectangle); }

static void ConstrainOffset(POINT, POINT, int *dx, int *dy) { ConstrainSquare(dx, dy); }

static const SHAPEDRAG rectangledrag = {TOOL_RECTANGLE, false, UpdateRectangle, ConstrainOffset};

LRESULT CALLBACK RectangleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ShapeDragProc(window, message, wParam, lParam, rectangledrag);
}

void ConstrainSquare(int *dx, int *dy)
{
  const int ax = *dx < 0 ? -*dx : *dx, ay = *dy < 0 ? -*dy : *dy;
  const int l = ax > ay ? ax : ay;
  *dx = *dx > 0 ? l : -l;
  *dy = *dy > 0 ? l : -l;
}
