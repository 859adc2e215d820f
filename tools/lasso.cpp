// The lasso: an outline drawn with the button held, closed at the release, lifts the area it encloses.
#include "blockset.h"
#include "pointlist.h"
#include "resource.h"
#include "shapeselect.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "tooltable.h"
#include "viewgeom.h"

// Draws with R2_NOT, so drawing the same segment a second time restores the pixels underneath. The
// previous ROP and pen are put back afterwards, and the function always returns 1.
int DrawLassoSelectLine(HWND, HDC dc, const POINT *from, const POINT *to, BLOCKSET *)
{
  int rop = SetROP2(dc, R2_NOT);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, from->x, from->y, nullptr);
  LineTo(dc, to->x, to->y);
  SelectObject(dc, pen);
  SetROP2(dc, rop);
  return 1;
}

static void Press(HWND, BLOCKSET *, TOOLPARAM *t, POINT p)
{
  // Any list left from an earlier outline is freed first. The press point becomes the first
  // vertex. If it cannot be stored, the list stays null.
  if (t->PointList) GlobalFree(t->PointList);
  t->PointList = nullptr;
  t->VertexPoint = t->FirstPoint = p;
  AddPointToList(&t->PointList, &p);
}

// Each move adds a vertex on whole image pixels and inverts the new segment.
static void Move(HWND window, BLOCKSET *r, TOOLPARAM *t, POINT p)
{
  // UnZoom followed by Zoom rounds the pointer to a whole image pixel in window units.
  p = {Zoom(r, UnZoom(r, p.x)), Zoom(r, UnZoom(r, p.y))};
  // A move that lands on the last vertex adds nothing, so no zero-length segment is stored or
  // inverted.
  if (p.x == t->VertexPoint.x && p.y == t->VertexPoint.y) return;
  AddPointToList(&t->PointList, &p);
  HDC dc = GetDC(window);
  DrawLassoSelectLine(window, dc, &t->VertexPoint, &p, r);
  ReleaseDC(window, dc);
  t->VertexPoint = p;
}

static bool Release(HWND window, BLOCKSET *r, TOOLPARAM *t, POINT p)
{
  AddPointToList(&t->PointList, &p);
  t->VertexPoint = p;
  // Closes the outline by appending the first point, unless the release already landed on it.
  if (p.x != t->FirstPoint.x || p.y != t->FirstPoint.y) AddPointToList(&t->PointList, &t->FirstPoint);
  RECT limit, frame;
  GetLimitRect(window, r, &limit);
  // Points are clamped to the limit rectangle in window units, before the frame is measured and
  // before they are converted to image units.
  LimitPolygon(t->PointList, &limit);
  if (!GetPolygonFrame(&frame, t->PointList)) return false;
  UnZoomPolygon(r, t->PointList);
  HDIB shape = PolygonToMask(window, t->PointList);
  if (!shape) return false; // an outline without area lifts nothing
  RECT box = frame;
  UnZoomRect(r, &box);
  int w, h;
  GetBitmapDimensions(shape, &w, &h, nullptr, nullptr);
  // Right and bottom come from the mask's size, because the frame's right and bottom are the
  // largest coordinates themselves.
  box.right = box.left + w;
  box.bottom = box.top + h;
  return LiftShape(window, r, t, shape, &box, true);
}

static const SHAPESELECT lasso = {TOOL_LASSO, IDC_CURSOR_LASSO, Press, Move, Release};

LRESULT CALLBACK LassoSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ShapeSelectProc(window, message, wParam, lParam, lasso);
}
