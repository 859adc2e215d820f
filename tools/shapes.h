// The shape tools: the commit of lines, rectangles, ellipses and polygons through the drawing library's
// coverage masks, the Ctrl constraint of lines, and the drag shared by the line, rectangle and ellipse tools.
#pragma once
#include <windows.h>
#include "services.h" // GetLineAngle
#include "toolparam.h"

struct BLOCKSET;

// The margin the drawing library keeps around a figure on its canvas.
enum { WRAPPER_MARGIN = 4 };

// Puts a rectangle or an ellipse whose bounds are r (image coordinates) into the document image: shadow,
// fill and outline blended from the library's coverage masks. 1 when it was put in, 0 (image unchanged)
// when the document has no image or a mask could not be made.
int InsetRectangle(HWND window, BLOCKSET *record, const RECT *r);
int InsetEllipse(HWND window, BLOCKSET *record, const RECT *r);
// The polygon of a point list in the polygon window's client coordinates (the list is only read).
int InsetPolygon(HWND window, BLOCKSET *record, HGLOBAL pointList);
// The line of the record's LineStart and LineEnd (image pixels relative to r's top-left corner) in the
// window's rectangle r (image coordinates), blended in the paint colour.
int InsetLine(HWND window, BLOCKSET *record, TOOLPARAM *param, const RECT *r);

// Commits of the drag tools' windows: the window's rectangle in image coordinates to InsetLine,
// InsetRectangle or InsetEllipse.
void CommitLine(HWND tool, BLOCKSET *record, TOOLPARAM *param);
void CommitRectangle(HWND tool, BLOCKSET *record, TOOLPARAM *param);
void CommitEllipse(HWND tool, BLOCKSET *record, TOOLPARAM *param);

// The Ctrl constraint of a line from s to p (both in one frame): horizontal, vertical or 45 degrees. p is
// left alone when it differs from s in only one coordinate.
POINT ConstrainLine(POINT s, POINT p);
// The Ctrl constraint of a rectangle or ellipse: the larger offset on both axes, each with the sign of its
// own offset (0 counting as negative).
void ConstrainSquare(int *dx, int *dy);
