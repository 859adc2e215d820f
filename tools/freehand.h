// The freehand tools (eraser, soft brush, airbrush; the pen and the selective undo brush join later): their
// brush masks built from the document's settings, the stroke from press to release, stamping along the
// mouse path, and the colour pick of the right button.
#pragma once
#include <windows.h>
#include "brushmask.h"
#include "toolparam.h"

struct BLOCKSET;

// The soft brush mask of the document's current tool (eraser, airbrush, selective undo or brush settings)
// in the given levels; paletted and mono documents always get a hard mask. Returns a new mask, or 0.
HDIB CreateSoftBrush(const BLOCKSET *record, COLORREF background, COLORREF foreground, int hard);
// The pen nib of the document's settings. Returns a new mask, or 0.
HDIB CreateHardBrush(const BLOCKSET *record, COLORREF background, COLORREF foreground);

// Stamps the record's locked mask centred at (x, y) (visible-image units) and draws the changed square on
// the tool window's device context. 0 when a stroke image is missing.
int DrawSoftBrush(HDC dc, int x, int y, BLOCKSET *record, TOOLPARAM *param, COLORREF colour);
// Stamps along the segment, both ends included; returns 1.
int DrawSoftBrushLine(HDC dc, BLOCKSET *record, TOOLPARAM *param, int x1, int y1, int x2, int y2, COLORREF colour);

// Ends an open stroke: unlocks and frees its images, kills the timer, tells the document its image changed
// and releases the capture. Harmless when no stroke is open (the document is still told).
void CloseStroke(HWND tool, TOOLPARAM *param);
// The commit of the freehand tools when their window goes: an open stroke is kept as painted and closed.
void CommitStroke(HWND tool, BLOCKSET *record, TOOLPARAM *param);

// The window procedure shared by the freehand tools; it ends in DefaultToolProc.
LRESULT FreehandToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Frees the tool's mask and builds it again from the document's settings, locked for the open stroke when
// forStroke is set; false (and no mask) when that fails.
bool RebuildToolMask(BLOCKSET *record, TOOLPARAM *param, bool forStroke);

// The airbrush's own steps (airbrush.cpp): its press restarts the mask at softness 1 and starts the timer.
bool PrepareAirbrushMask(HWND tool, BLOCKSET *record, TOOLPARAM *param);
void StartAirbrushTimer(HWND tool, BLOCKSET *record, TOOLPARAM *param);
