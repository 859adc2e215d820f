// The polygon tool: each click adds a vertex, an inverted rubber line follows the pointer from the last
// one, and a double click ends the polygon and commits it with its outline, fill and shadow; Ctrl holds
// the rubber line horizontal, vertical or diagonal; a right click takes the paint colour from the image.
#include <windowsx.h>
#include <stdio.h>
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "pointlist.h"
#include "shapes.h"
#include "statusline.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "tooltable.h"
#include "undo.h"
#include "viewgeom.h"

int DrawLassoSelectLine(HWND window, HDC dc, const POINT *from, const POINT *to, BLOCKSET *record);

static void InvertLine(HWND window, BLOCKSET *r, POINT from, POINT to)
{
  HDC dc = GetDC(window);
  DrawLassoSelectLine(window, dc, &from, &to, r);
  ReleaseDC(window, dc);
}

static void OnAttach(HWND window)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!r || !t) return;
  RefitToolWindow(window, r);
  t->Tool = TOOL_POLYGON;
}

static void OnLButtonDown(HWND window, BOOL, int x, int y, UINT keys)
{
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  POINT p = {x, y};
  ClientToScreen(window, &p);
  SnapPoint(window, &p, r, t.get(), GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT));
  ScreenToClient(window, &p);
  if ((keys & MK_CONTROL) && t->PointList) p = t->RubberPoint;
  t->LastPoint = p;
  if (!t->PointList) {
    CreateUndo(document, r);
    t->VertexPoint = p;
    if (!AddPointToList(&t->PointList, &p)) return;
  } else {
    InvertLine(window, r, t->VertexPoint, t->RubberPoint);
    t->VertexPoint = p;
    AddPointToList(&t->PointList, &p);
    InvertLine(window, r, t->PreviousPoint, t->VertexPoint);
  }
  t->FirstPoint = t->VertexPoint;
  t->PreviousPoint = t->RubberPoint = p;
  SetCapture(window);
}

static void OnMouseMove(HWND window, int x, int y, UINT keys)
{
  SetFocus(window);
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!r || !t) return;
  if (t->PointList) {
    POINT p = {x, y};
    if ((keys & MK_CONTROL) && p.x != t->LastPoint.x && p.y != t->VertexPoint.y) p = ConstrainLine(t->VertexPoint, p);
    if (p.x != t->LastPoint.x || p.y != t->LastPoint.y) {
      InvertLine(window, r, t->VertexPoint, t->RubberPoint);
      t->RubberPoint = p;
      InvertLine(window, r, t->VertexPoint, t->RubberPoint);
    }
  }
  ShowToolCoordinates(window, r, x, y);
}

// The double click ends the polygon: its own point is the last vertex unless it is the one just added.
static void OnDoubleClick(HWND window, BOOL, int x, int y, UINT)
{
  HWND document = GetParent(window);
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t || !t->PointList) return;
    POINT p = {x, y};
    if (p.x != t->VertexPoint.x || p.y != t->VertexPoint.y) {
      t->VertexPoint = p;
      AddPointToList(&t->PointList, &p);
    }
    InsetPolygon(window, r, t->PointList);
    GlobalFree(t->PointList);
    t->PointList = nullptr;
  }
  PostMessageA(document, UM_MODIFIED, 0, 0);
  InvalidateRect(document, nullptr, FALSE);
  if (GetCapture() == window) ReleaseCapture();
}

// The right button takes the paint colour from the image under it.
static void OnRButtonDown(HWND window, BOOL, int x, int y, UINT)
{
  HWND document = GetParent(window), tool = nullptr;
  int32_t picked = NOPIXEL;
  {
    ScopedBlockSet r(document);
    if (!r || !r->Image) return;
    POINT p = ToolImagePoint(window, r, x, y);
    BITMAPINFOHEADER *bi = LockDib(r->Image);
    if (!bi) return;
    int32_t value = GetDibPixel(bi, p.x, p.y);
    UnlockDib(r->Image);
    if (value != NOPIXEL) picked = (int32_t)(r->PaintColour = AdjustPixel(r, (COLORREF)value));
    tool = r->ToolWindow;
  }
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
  if (tool) SendMessageA(tool, UM_COLOURCHANGED, 1, (LPARAM)picked);
  if (hwndsettings) SendMessageA(hwndsettings, UM_COLOURCHANGED, 1, (LPARAM)picked);
}

LRESULT CALLBACK PolygonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown);
    HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
    HANDLE_MSG(window, WM_LBUTTONDBLCLK, OnDoubleClick);
    HANDLE_MSG(window, WM_RBUTTONDOWN, OnRButtonDown);
  case WM_LBUTTONUP: return 0; // the mouse stays captured until the double click
  case UM_UPDATE: OnAttach(window); return 0;
  default: return DefaultToolProc(window, message, wParam, lParam);
  }
}
