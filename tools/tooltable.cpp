// The tool table and the registration of the tool window classes.
#include <iterator>
#include "tooltable.h"
#include "frameres.h"
#include "fragment.h"
#include "freehand.h"
#include "resource.h"
#include "shapes.h"
#include "text.h"
#include "toolframe.h"
#include "toolprocs.h"

// RegisterToolClasses registers each name as a window class, and UnregisterToolClasses removes it
// through the same pointer. The names must differ from one another: a second RegisterClassA under
// an existing name fails, and registration stops and returns 0.
const char rectselectclass[] = "KorvintBresnolixPaintRectSelect";
const char lassoclass[] = "KorvintBresnolixPaintLasso";
const char wandclass[] = "KorvintBresnolixPaintWand";
const char replacerclass[] = "KorvintBresnolixPaintReplacer";
const char eraserclass[] = "KorvintBresnolixPaintEraser";
const char eyedropperclass[] = "KorvintBresnolixPaintEyedropper";
const char zoomclass[] = "KorvintBresnolixPaintZoom";
const char penclass[] = "KorvintBresnolixPaintPen";
const char brushclass[] = "KorvintBresnolixPaintBrush";
const char spraycanclass[] = "KorvintBresnolixPaintSpraycan";
const char airbrushclass[] = "KorvintBresnolixPaintAirbrush";
const char lineclass[] = "KorvintBresnolixPaintLine";
const char rectangleclass[] = "KorvintBresnolixPaintRectangle";
const char ellipseclass[] = "KorvintBresnolixPaintEllipse";
const char polygonclass[] = "KorvintBresnolixPaintPolygon";
const char bucketclass[] = "KorvintBresnolixPaintBucket";
const char textclass[] = "KorvintBresnolixPaintText";
const char localundoclass[] = "KorvintBresnolixPaintLocalUndo";

// These short aliases keep each table row on one line; they fill the Kind column.
static const ToolKind S = ToolKind::Standing, D = ToolKind::Drag;

// FindTool returns &tooltable[number], so the row at index i must carry Number i, and the rows
// must stay in enum order. For example, tooltable[TOOL_LINE] is entry 11: a drag tool with ExStyle
// 0 whose document cursor is IDC_CURSOR_LINE.
const TOOLROW tooltable[TOOL_COUNT] = {
    {TOOL_RECTSELECT, rectselectclass, RectSelectProc, 0, D, IDS_TOOLNAMES + 0, IDC_CURSOR_SELECT, 0, WS_EX_TRANSPARENT, CommitFragment},
    {TOOL_LASSO, lassoclass, LassoSelectProc, IDC_CURSOR_LASSO, S, IDS_TOOLNAMES + 1, IDC_CURSOR_LASSO, 0, WS_EX_TRANSPARENT, CommitFragment},
    {TOOL_WAND, wandclass, WandSelectProc, IDC_CURSOR_WAND, S, IDS_TOOLNAMES + 2, IDC_CURSOR_WAND, 0, WS_EX_TRANSPARENT, CommitFragment},
    {TOOL_REPLACER, replacerclass, ReplacerProc, IDC_CURSOR_REPLACER, S, IDS_TOOLNAMES + 3, 0, 0, WS_EX_TRANSPARENT, CommitReplacer},
    {TOOL_ERASER, eraserclass, EraserProc, IDC_CURSOR_ERASER, S, IDS_TOOLNAMES + 4, 0, 0, WS_EX_TRANSPARENT, CommitStroke},
    {TOOL_EYEDROPPER, eyedropperclass, EyedropperProc, IDC_CURSOR_EYEDROPPER, S, IDS_TOOLNAMES + 5, 0, 0, WS_EX_TRANSPARENT, nullptr},
    {TOOL_ZOOM, zoomclass, ZoomProc, IDC_CURSOR_ZOOM, S, IDS_TOOLNAMES + 6, 0, 0, WS_EX_TRANSPARENT, nullptr},
    {TOOL_PEN, penclass, PenProc, IDC_CURSOR_PEN, S, IDS_TOOLNAMES + 7, 0, 0, WS_EX_TRANSPARENT, CommitStroke},
    {TOOL_BRUSH, brushclass, BrushProc, IDC_CURSOR_BRUSH, S, IDS_TOOLNAMES + 8, 0, 0, WS_EX_TRANSPARENT, CommitStroke},
    {TOOL_SPRAYCAN, spraycanclass, SpraycanProc, IDC_CURSOR_SPRAYCAN, S, IDS_TOOLNAMES + 9, 0, 0, WS_EX_TRANSPARENT, CommitStroke},
    {TOOL_AIRBRUSH, airbrushclass, AirbrushProc, IDC_CURSOR_AIRBRUSH, S, IDS_TOOLNAMES + 10, 0, 0, WS_EX_TRANSPARENT, CommitStroke},
    {TOOL_LINE, lineclass, LineProc, IDC_CURSOR_LINE, D, IDS_TOOLNAMES + 11, IDC_CURSOR_LINE, 0, 0, CommitLine},
    {TOOL_RECTANGLE, rectangleclass, RectangleProc, 0, D, IDS_TOOLNAMES + 12, IDC_CURSOR_RECTANGLE, 0, 0, CommitRectangle},
    {TOOL_ELLIPSE, ellipseclass, EllipseProc, 0, D, IDS_TOOLNAMES + 13, IDC_CURSOR_ELLIPSE, 0, 0, CommitEllipse},
    {TOOL_POLYGON, polygonclass, PolygonProc, IDC_CURSOR_POLYGON, S, IDS_TOOLNAMES + 14, 0, CS_DBLCLKS, WS_EX_TRANSPARENT, nullptr},
    {TOOL_BUCKET, bucketclass, BucketProc, IDC_CURSOR_BUCKET, S, IDS_TOOLNAMES + 15, 0, 0, WS_EX_TRANSPARENT, nullptr},
    {TOOL_TEXT, textclass, TextProc, IDC_CURSOR_TEXT, D, IDS_TOOLNAMES + 16, IDC_CURSOR_TEXT, 0, WS_EX_TRANSPARENT, CommitText},
    {TOOL_LOCALUNDO, localundoclass, LocalUndoProc, IDC_CURSOR_LOCALUNDO, S, IDS_TOOLNAMES + 17, 0, CS_DBLCLKS, WS_EX_TRANSPARENT, CommitStroke},
};

// The classes are registered in this order and unregistered in the reverse one.
static const int registrationorder[TOOL_COUNT] = {
    TOOL_RECTSELECT, TOOL_EYEDROPPER, TOOL_ELLIPSE, TOOL_RECTANGLE, TOOL_BUCKET, TOOL_TEXT,
    TOOL_LINE, TOOL_ZOOM, TOOL_AIRBRUSH, TOOL_BRUSH, TOOL_ERASER, TOOL_PEN,
    TOOL_REPLACER, TOOL_SPRAYCAN, TOOL_LASSO, TOOL_WAND, TOOL_POLYGON, TOOL_LOCALUNDO};

// Numbers outside 0..TOOL_COUNT-1 give null, so TOOL_NONE (-1) and 18 both yield no row.
const TOOLROW *FindTool(int number)
{
  return number >= 0 && number < TOOL_COUNT ? &tooltable[number] : nullptr;
}

// Every row in the table has a procedure, so this is true for 0..17 and false for any other
// number.
bool ToolBuilt(int number)
{
  const TOOLROW *row = FindTool(number);
  return row && row->Procedure;
}

// Registration follows registrationorder, not the table order. The first failure returns 0, and
// the classes registered before it remain registered.
int RegisterToolClasses(HINSTANCE instance)
{
  for (int number : registrationorder) {
    const TOOLROW &row = tooltable[number];
    WNDCLASSA wc = {};
    // CS_HREDRAW | CS_VREDRAW make a resized tool window repaint whole. ClassStyle adds CS_DBLCLKS
    // only for the polygon and local-undo rows.
    wc.style = CS_HREDRAW | CS_VREDRAW | row.ClassStyle;
    // A row with no procedure still registers, using the shared default procedure.
    wc.lpfnWndProc = row.Procedure ? row.Procedure : DefaultToolProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROGRAM));
    // A ClassCursor of 0 gives the system arrow. The rectangle select, rectangle and ellipse rows
    // take this path.
    wc.hCursor = row.ClassCursor ? LoadCursorA(instance, MAKEINTRESOURCEA(row.ClassCursor)) : LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = row.ClassName;
    // RegisterClassA returns 0 on failure, for instance when the name is already registered. The
    // loop then stops at once.
    if (!RegisterClassA(&wc)) return 0;
  }
  return 1;
}

void UnregisterToolClasses(HINSTANCE instance)
{
  // The loop walks registrationorder backwards, i from 17 down to 0. The cast to int lets i reach
  // -1 and end the loop.
  for (int i = (int)std::size(registrationorder) - 1; i >= 0; i--)
    UnregisterClassA(tooltable[registrationorder[i]].ClassName, instance);
}
