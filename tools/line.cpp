// The line tool: a drag from the press to the release with an inverted preview line, committed through the
// drawing library in the paint colour; Ctrl holds it horizontal, vertical or at 45 degrees.
#include <math.h>
#include <stdlib.h>
#include "blockset.h"
#include "shapedrag.h"
#include "shapes.h"
#include "toolprocs.h"
#include "tooltable.h"
#include "viewgeom.h"

POINT ConstrainLine(POINT s, POINT p)
{
  if (p.x == s.x || p.y == s.y) return p;
  const int a = GetLineAngle(s, p);
  const LONG l = labs(s.x - p.x) > labs(s.y - p.y) ? labs(s.x - p.x) : labs(s.y - p.y);
  // Sectors of the pseudo-angle: horizontal, the four diagonals and vertical.
  if (a < 30 || (a >= 150 && a < 210) || a >= 330) return {p.x, s.y};
  if ((a >= 60 && a < 120) || (a >= 240 && a < 300)) return {s.x, p.y};
  if (a < 60) return {s.x + l, s.y - l};
  if (a < 150) return {s.x - l, s.y - l};
  if (a < 240) return {s.x - l, s.y + l};
  return {s.x + l, s.y + l};
}

// Inverts the line between the two corners of the client area that the direction from the press to e
// picks, and records them in image pixels as the line's ends.
static void UpdateLine(HWND window, HDC dc, BLOCKSET *r, TOOLPARAM *t, POINT e)
{
  const POINT s = t->LastPoint;
  const LONG ax = labs(s.x - e.x), ay = labs(s.y - e.y);
  POINT from, to;
  if (e.x >= s.x && e.y >= s.y) from = {0, 0}, to = {ax, ay};
  else if (e.x > s.x) from = {0, ay}, to = {ax, 0};
  else if (e.y < s.y) from = {ax, ay}, to = {0, 0};
  else from = {ax, 0}, to = {0, ay};
  int rop = SetROP2(dc, R2_NOT);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  SelectObject(dc, pen);
  SetROP2(dc, rop);
  t->LineStart = {UnZoom(r, from.x), UnZoom(r, from.y)};
  t->LineEnd = {UnZoom(r, to.x), UnZoom(r, to.y)};
}

static void ConstrainLineOffset(POINT s, POINT p, int *dx, int *dy)
{
  POINT c = ConstrainLine(s, p);
  *dx = c.x - s.x;
  *dy = c.y - s.y;
}

static const SHAPEDRAG linedrag = {TOOL_LINE, true, UpdateLine, ConstrainLineOffset};

LRESULT CALLBACK LineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ShapeDragProc(window, message, wParam, lParam, linedrag);
}
