// The shape selectors (magic wand and lasso): standing windows that cover the visible image until a shape
// is lifted, then shrink to the shape's box and float it as the rectangle selector floats its fragment; a
// press outside the shape commits it and starts afresh.
#pragma once
#include <windows.h>
#include "dib.h"
#include "toolparam.h"

struct BLOCKSET;

// The outline of a 1-bit shape mask: the shape's pixels that touch its outside, broken into dashes by
// gaps of 2 x 2 pixels every 4 pixels. A new 1-bit mask of the shape's size, or none.
HDIB FrameFromMask(HDIB shape);
// The shape of the area of like colour around image pixel (x, y) as a 1-bit mask of its bounding box
// (returned in *box, image coordinates, right and bottom exclusive), or none. The area is found at full
// strength whatever the document's opacity.
HDIB PointToMask(HWND window, BLOCKSET *record, TOOLPARAM *param, RECT *box, int x, int y);
// The area a closed polygon encloses (winding rule) as a 1-bit mask of its frame's size, the frame's
// top-left corner at the mask's origin; the list is only read. None for a polygon without area.
HDIB PolygonToMask(HWND window, HGLOBAL pointList);

// Lifts the area shape (a 1-bit mask of the box's size, which the record takes over) from box (image units
// relative to the scroll origin): the window moves over it, the fragment floats and the hole is filled
// unless Alt was held. Returns false (nothing lifted, the mask freed) when no fragment could be made.
bool LiftShape(HWND window, BLOCKSET *record, TOOLPARAM *param, HDIB shape, const RECT *box, bool pasteMode);

// How one shape selector starts and ends its gesture while no fragment floats.
struct SHAPESELECT {
  int Tool;
  int Cursor;
  void (*Press)(HWND window, BLOCKSET *record, TOOLPARAM *param, POINT point);
  void (*Move)(HWND window, BLOCKSET *record, TOOLPARAM *param, POINT point);
  // Returns false when nothing was lifted: the selector then starts afresh.
  bool (*Release)(HWND window, BLOCKSET *record, TOOLPARAM *param, POINT point);
};

// The window procedure of a shape selector; ends in the fragment's messages and DefaultToolProc.
LRESULT ShapeSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SHAPESELECT &kind);
