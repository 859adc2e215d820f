// The growable point list of the lasso and the polygon tool: a block of movable, zero-initialised global
// memory holding a signed 32-bit count n and then n POINTs; and the functions that measure and move it.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Appends a point, creating the list in *list when there is none. Returns the new count, or 0 when memory
// failed (the list, if any, keeps its earlier points).
int AddPointToList(HGLOBAL *list, const POINT *point);
// The count and points of a locked list.
inline LONG *PointCount(void *block) { return (LONG *)block; }
inline POINT *ListPoints(void *block) { return (POINT *)((BYTE *)block + sizeof(LONG)); }
// A copy of a list, or 0.
HGLOBAL CopyPointList(HGLOBAL list);

// Clamps every x into [left, right] and every y into [top, bottom]; 0 for an empty rectangle or a list
// that cannot be locked, else 1.
int LimitPolygon(HGLOBAL list, const RECT *rect);
// Moves the points so that the smallest x and y become 0, then adds (x, y) to every point; 1, or 0 when the
// list cannot be locked.
int NormalizePolygon(HGLOBAL list, int x, int y);
// The smallest and largest x and y of the points (right and bottom are the largest coordinates themselves);
// an empty list gives (1000000, 1000000, 0, 0). 1, or 0 when the list cannot be locked.
int GetPolygonFrame(RECT *frame, HGLOBAL list);
// Converts every point from window to image units of the document's zoom; 1, or 0.
int UnZoomPolygon(const BLOCKSET *record, HGLOBAL list);
