// The eighteen painting tools, one row each: number, window class, procedure, cursors, kind, name string
// and commit. The classes are registered from it, the tool box draws its buttons from it, and the
// framework switches, starts and commits tool windows by it.
#pragma once
#include <windows.h>
#include "toolparam.h"

struct BLOCKSET;

enum {
  TOOL_RECTSELECT = 0, TOOL_LASSO = 1, TOOL_WAND = 2, TOOL_REPLACER = 3, TOOL_ERASER = 4,
  TOOL_EYEDROPPER = 5, TOOL_ZOOM = 6, TOOL_PEN = 7, TOOL_BRUSH = 8, TOOL_SPRAYCAN = 9, TOOL_AIRBRUSH = 10,
  TOOL_LINE = 11, TOOL_RECTANGLE = 12, TOOL_ELLIPSE = 13, TOOL_POLYGON = 14, TOOL_BUCKET = 15,
  TOOL_TEXT = 16, TOOL_LOCALUNDO = 17, TOOL_COUNT = 18, TOOL_NONE = -1
};

// A standing tool keeps a window over the visible image while it is current; a drag tool gets one at a
// press on the document and loses it when the gesture is committed.
enum class ToolKind { Standing, Drag };

// Writes a tool's pending work into the document image as its window is destroyed. The record may be null
// when the document cannot be locked; the commit must then only let go of what it holds.
typedef void (*TOOLCOMMIT)(HWND tool, BLOCKSET *record, TOOLPARAM *param);

struct TOOLROW {
  int Number;
  const char *ClassName;  // one of the class-name globals below
  WNDPROC Procedure;      // null: the tool comes with a later part; its button stays grayed
  int ClassCursor;        // cursor resource of the class, 0 for the system arrow
  ToolKind Kind;
  int StringId;           // its name, for the tool tip: 3900 + number
  int DocumentCursor;     // cursor the document shows while the tool is current, 0 to keep the last one
  UINT ClassStyle;        // added to CS_HREDRAW | CS_VREDRAW
  DWORD ExStyle;          // extended style of the tool's window
  TOOLCOMMIT Commit;      // null: nothing pending to write
};

extern const char rectselectclass[], lassoclass[], wandclass[], replacerclass[], eraserclass[],
    eyedropperclass[], zoomclass[], penclass[], brushclass[], spraycanclass[], airbrushclass[], lineclass[],
    rectangleclass[], ellipseclass[], polygonclass[], bucketclass[], textclass[], localundoclass[];

extern const TOOLROW tooltable[TOOL_COUNT];

// The row of a tool number, or null.
const TOOLROW *FindTool(int number);
// Whether the tool number has a working window procedure in this build.
bool ToolBuilt(int number);

// Registers the eighteen classes (1), or stops at the first that fails (0).
int RegisterToolClasses(HINSTANCE instance);
void UnregisterToolClasses(HINSTANCE instance);
