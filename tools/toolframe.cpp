// The tool framework: the standing and drag tool windows of a document, their commit on destroy, the
// document cursor, grid snapping and the default tool procedure.
#include <windowsx.h>
#include <initializer_list>
#include <stdio.h>
#include <stdlib.h>
#include "toolframe.h"
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "messages.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include "statusline.h"
#include "tooltable.h"
#include "undo.h"
#include "viewgeom.h"

// Creates the window of a tool as a child of the document.
static HWND CreateToolWindow(HWND document, const TOOLROW &row, int x, int y, int size)
{
  return CreateWindowExA(row.ExStyle, row.ClassName, "", WS_CHILD | WS_VISIBLE, x, y, size, size, document, nullptr,
                         hInst, nullptr);
}

int PrepareToolFunction(HWND document, int tool)
{
  ScopedBlockSet r(document);
  if (!r) return 0;
  // Whatever the document has goes first: destroying it commits it and clears ToolWindow.
  if (r->ToolWindow) {
    HWND old = r->ToolWindow;
    r->ToolWindow = nullptr;
    if (IsWindow(old)) DestroyWindow(old);
  }
  const TOOLROW *row = FindTool(tool);
  if (!row || row->Kind != ToolKind::Standing || !row->Procedure) return 1;
  HWND window = CreateToolWindow(document, *row, 0, 0, 1);
  if (!window) return 1;
  r->ToolWindow = window;
  SendMessageA(window, UM_UPDATE, 0, 0);
  return 1;
}

int BeginToolFunction(HWND document, int x, int y, int tool, WPARAM flags)
{
  ScopedBlockSet r(document);
  if (!r) {
    DoMessage(document, FetchString(IDS_BLOCKERROR));
    return 0;
  }
  const TOOLROW *row = FindTool(tool);
  if (!row) return 1;
  HWND pending = r->ToolWindow;
  if (row->Kind == ToolKind::Drag) {
    if (pending) {
      SendMessageA(pending, UM_UPDATE, 0, (LPARAM)flags);
      r->ToolWindow = nullptr;
      if (IsWindow(pending)) DestroyWindow(pending);
      return 1;
    }
    if (!row->Procedure) return 1;
    HWND window = CreateToolWindow(document, *row, x, y, 0);
    if (!window) return 1;
    r->ToolWindow = window;
    // A gesture that ends having changed nothing (a click without a drag) gives Undo back as it was.
    HGLOBAL kept = CreateGestureUndo(document, r);
    {
      ScopedToolParam t(window);
      if (t) t->KeptUndo = kept;
      else EndGestureUndo(document, nullptr, kept);
    }
    SendMessageA(window, UM_UPDATE, 0, (LPARAM)flags);
  } else if ((tool == TOOL_LASSO || tool == TOOL_WAND) && pending) {
    SendMessageA(pending, UM_UPDATE, 0, (LPARAM)flags);
    SendMessageA(pending, UM_RESTARTTOOL, 0, 0);
  }
  return 1;
}

// Lets go of every handle a record holds: images, bitmaps, the font, the point lists and the timer.
static void FreeToolHandles(HWND window, TOOLPARAM *t)
{
  if (t->TimerId) KillTimer(window, t->TimerId);
  t->TimerId = 0;
  for (HGLOBAL *h : {&t->SelectImage, &t->SelectDrawImage, &t->SelectMask, &t->Brush, &t->StrokeMask, &t->StrokeCopy,
                     &t->StrokeWork, &t->ReplacerCopy, &t->ReplacerMask, &t->SprayPattern, &t->SprayStamp,
                     &t->PointList, &t->ShapeMask, &t->FrameMask})
    if (*h) {
      GlobalFree(*h);
      *h = nullptr;
    }
  for (HBITMAP *b : {&t->SelectBackimage, &t->TextBackimage})
    if (*b) {
      DeleteObject(*b);
      *b = nullptr;
    }
  if (t->TextFont) DeleteObject(t->TextFont);
  t->TextFont = nullptr;
}

int DestroyToolParam(HWND window)
{
  TOOLPARAM *t = LockToolParam(window);
  if (!t) return 0;
  HWND document = GetParent(window);
  if (GetCapture() == window) ReleaseCapture();
  {
    ScopedBlockSet r(document);
    const TOOLROW *row = FindTool(t->Tool);
    if (row && row->Commit) row->Commit(window, r, t);
    if (r && r->ToolWindow == window) r->ToolWindow = nullptr;
    if (t->KeptUndo) EndGestureUndo(document, r, t->KeptUndo);
    t->KeptUndo = nullptr;
  }
  FreeToolHandles(window, t);
  UnlockToolParam(window);
  HGLOBAL block = DetachToolParam(window);
  if (block) GlobalFree(block);
  StatusText("");
  return 1;
}

int SetDocumentCursor(HWND, BLOCKSET *r, int tool)
{
  const TOOLROW *row = FindTool(tool);
  if (r && row && row->DocumentCursor) r->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(row->DocumentCursor));
  return 1;
}

int SnapCoordinate(int value, int spacing)
{
  if (spacing < 1) return value;
  int lo = value - value % spacing, hi = lo + spacing;
  return abs(value - lo) < abs(hi - value) ? lo : hi;
}

void SnapPoint(HWND window, POINT *p, BLOCKSET *r, TOOLPARAM *, int scrollX, int scrollY)
{
  if (!r || !r->GridActive || Zoom(r, 100) < 100) return;
  ScreenToClient(window, p);
  int ox = Zoom(r, scrollX), oy = Zoom(r, scrollY);
  // Spacings from the configuration are clamped; a record changed some other way must still not divide by 0.
  p->x = SnapCoordinate(p->x + ox, r->GridHorizontal > 0 ? Zoom(r, r->GridHorizontal) : 0) - ox;
  p->y = SnapCoordinate(p->y + oy, r->GridVertical > 0 ? Zoom(r, r->GridVertical) : 0) - oy;
  ClientToScreen(window, p);
}

void RefitToolWindow(HWND tool, BLOCKSET *r)
{
  RECT limit;
  GetLimitRect(tool, r, &limit);
  SetWindowPos(tool, nullptr, 0, 0, limit.right - limit.left, limit.bottom - limit.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ToolRectInDocument(HWND tool)
{
  RECT rc;
  GetWindowRect(tool, &rc);
  ScreenToClientRect(GetParent(tool), &rc);
  return rc;
}

RECT MoveToolWindow(HWND tool, int x, int y)
{
  RECT old = ToolRectInDocument(tool);
  SetWindowPos(tool, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOCOPYBITS | SWP_NOACTIVATE);
  RECT now = ToolRectInDocument(tool);
  HRGN a = CreateRectRgnIndirect(&old), b = CreateRectRgnIndirect(&now);
  CombineRgn(a, a, b, RGN_XOR);
  InvalidateRgn(GetParent(tool), a, FALSE);
  DeleteObject(a);
  DeleteObject(b);
  return now;
}

void AlignToImagePixels(HWND tool, bool size)
{
  ScopedBlockSet r(GetParent(tool));
  if (!r || Zoom(r, 100) <= 100) return;
  RECT rc = ToolRectInDocument(tool);
  int a = size ? rc.right - rc.left : rc.left, b = size ? rc.bottom - rc.top : rc.top;
  int aa = Zoom(r, UnZoom(r, a)), bb = Zoom(r, UnZoom(r, b));
  if (aa == a && bb == b) return;
  if (size) SetWindowPos(tool, nullptr, 0, 0, aa, bb, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  else SetWindowPos(tool, nullptr, aa, bb, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT ToolImagePoint(HWND tool, BLOCKSET *r, int x, int y)
{
  HWND document = GetParent(tool);
  POINT p = {UnZoom(r, x) + GetScrollPos(document, SB_HORZ), UnZoom(r, y) + GetScrollPos(document, SB_VERT)};
  return p;
}

void ShowToolCoordinates(HWND tool, BLOCKSET *r, int x, int y)
{
  POINT p = ToolImagePoint(tool, r, x, y);
  char text[64];
  snprintf(text, sizeof text, "(%d,%d)", (int)p.x, (int)p.y);
  StatusText(text);
  // The tool window covers the visible image: told when the mouse leaves it, the default procedure clears
  // the position, which would otherwise stay as if the mouse were still there.
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, tool, 0};
  TrackMouseEvent(&track);
}

// The mouse left the image; while a drag holds the mouse the tool's own texts stay.
static void OnMouseLeave(HWND window)
{
  if (GetCapture() != window) StatusText("");
}

void ToolTeardown(HWND tool, HWND owner, int stringId)
{
  DoMessage(owner, FetchString(stringId ? stringId : IDS_MEMORYERROR));
  if (IsWindow(tool)) DestroyWindow(tool);
  // Posted, so that a tool change in progress finishes before the fallback to the rectangle selector.
  if (hwndtoolbox) PostMessageA(hwndtoolbox, WM_COMMAND, TOOL_RECTSELECT, 0);
}

// The tool number of a window by its class, for WM_CREATE, before the record exists.
static int ToolOfWindow(HWND window)
{
  char name[64];
  if (!GetClassNameA(window, name, sizeof name)) return TOOL_NONE;
  for (const TOOLROW &row : tooltable)
    if (!lstrcmpiA(name, row.ClassName)) return row.Number;
  return TOOL_NONE;
}

static bool IsStanding(HWND window)
{
  const TOOLROW *row = FindTool(ToolOfWindow(window));
  return row && row->Kind == ToolKind::Standing;
}

static BOOL OnCreate(HWND window, LPCREATESTRUCT)
{
  SetNewToolParam(window, ToolOfWindow(window));
  return TRUE;
}

static void OnDestroy(HWND window) { DestroyToolParam(window); }

// UM_UPDATE, UM_DOCUMENTSIZED, UM_DOCUMENTSCROLLED and UM_ZOOMCHANGED: a standing tool covers the visible
// image again.
static void OnRefit(HWND window, bool attach)
{
  if (!IsStanding(window)) return;
  ScopedBlockSet r(GetParent(window));
  if (!r) return;
  RefitToolWindow(window, r);
  if (!attach) return;
  ScopedToolParam t(window);
  if (t) t->Tool = ToolOfWindow(window);
}

static HBRUSH OnCtlColour(HWND window, HDC dc, HWND control, int) { return HandleCtlColour(window, dc, control); }

// The mouse is no longer the tool's, however its drag ended (released, cancelled by a command, or the window
// destroyed while the button was held): the document, clipped to its image for the drag, is whole again.
static void OnCaptureChanged(HWND window)
{
  HWND document = GetParent(window);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!region || GetWindowRgn(document, region) != ERROR) SetWindowRgn(document, nullptr, TRUE);
  if (region) DeleteObject(region);
}

LRESULT CALLBACK DefaultToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_CREATE, OnCreate);
    HANDLE_MSG(window, WM_DESTROY, OnDestroy);
    HANDLE_MSG(window, WM_CTLCOLORMSGBOX, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORBTN, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORDLG, OnCtlColour);
    HANDLE_MSG(window, WM_CTLCOLORSTATIC, OnCtlColour);
  case WM_MOUSELEAVE: OnMouseLeave(window); return 0;
  case WM_CAPTURECHANGED: OnCaptureChanged(window); return 0;
  case UM_UPDATE: OnRefit(window, true); return 0;
  case UM_DOCUMENTSIZED:
  case UM_DOCUMENTSCROLLED:
  case UM_ZOOMCHANGED: OnRefit(window, false); return 0;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}
