// The magic wand: a click lifts the area of like colour under it as a floating shape.
#include "blockset.h"
#include "resource.h"
#include "shapeselect.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "tooltable.h"
#include "viewgeom.h"

static void Press(HWND, BLOCKSET *, TOOLPARAM *, POINT) {}

static bool Release(HWND window, BLOCKSET *r, TOOLPARAM *t, POINT p)
{
  const POINT seed = ToolImagePoint(window, r, p.x, p.y);
  RECT box;
  HDIB shape = PointToMask(window, r, t, &box, seed.x, seed.y);
  if (!shape) return false;
  HWND document = GetParent(window);
  OffsetRect(&box, -GetScrollPos(document, SB_HORZ), -GetScrollPos(document, SB_VERT));
  // The wand's fragment is its shape alone, whatever the paste mode.
  return LiftShape(window, r, t, shape, &box, false);
}

static const SHAPESELECT wand = {TOOL_WAND, IDC_CURSOR_WAND, Press, nullptr, Release};

LRESULT CALLBACK WandSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ShapeSelectProc(window, message, wParam, lParam, wand);
}
