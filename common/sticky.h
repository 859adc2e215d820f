// Window placement kept across runs in the StickyWindowLeft, StickyWindowTop, StickyWindowRight and
// StickyWindowBottom settings (-1: not recorded).
#pragma once
#include <windows.h>

// Records the window's rectangle, limited to the screen; returns 1, or 0 when the window is maximized or
// its rectangle cannot be read (the settings are left alone).
int GetStickyWindows(HWND window);

// Where a window recorded at `recorded` goes in the work area `area` (both in screen coordinates): a
// rectangle that lies within the area stays as it is; the part of one that reaches past an edge of the area
// is cut off; the result is at least 620 by 460 (at most the area's size) and is moved into the area. Any
// values, a damaged file's included, give a rectangle within the area.
RECT PlaceStickyRect(const RECT &recorded, const RECT &area);

// Moves and sizes the window to the recorded rectangle placed in the work area of the screen
// (PlaceStickyRect); returns the result of the move, or 0 when nothing is recorded.
int SetStickyWindows(HWND window);
