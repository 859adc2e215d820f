// The freehand tools (eraser, soft brush, airbrush, pen, spray can and selective undo brush): their masks
// built from the document's settings, the stroke from press to release, stamping along the mouse path, and
// the colour pick of the right button. The shared procedure takes each tool's differences from its row;
// the spray can and the selective undo brush add their own stamps (spraycan.cpp, localundo.cpp).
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

// The stroke images of the tool record as stamping reads them.
STROKEIMAGES StrokeOf(const BLOCKSET *record, const TOOLPARAM *param);
// Draws the work image of a stamp centred at (x, y) (visible-image units) on the tool window, zoomed, only
// where it lies over the image.
void ShowStamp(HDC dc, BLOCKSET *record, const STROKEIMAGES &stroke, int x, int y);
// The last images a stroke opens: the work image of the stamp's size with the image's depth and palette,
// and the document image, both locked into the stroke fields; false when one cannot be made.
bool OpenStrokeWork(BLOCKSET *record, TOOLPARAM *param, int width, int height);
// A handle's block locked as the stroke fields keep it; the lock given back (the pointer cleared); a handle
// freed and cleared.
BYTE *LockStrokeBits(HGLOBAL handle);
void UnlockStrokeBits(BYTE *&bits);
void FreeStrokeImage(HGLOBAL &handle);

// Ends an open stroke: unlocks and frees its images, kills the timer, tells the document its image changed
// and releases the capture. Harmless when no stroke is open (the document is still told).
void CloseStroke(HWND tool, TOOLPARAM *param);
// The commit of the freehand tools when their window goes: an open stroke is kept as painted and closed.
void CommitStroke(HWND tool, BLOCKSET *record, TOOLPARAM *param);

// A tick of the timer of a tool that goes on painting while the button is held (airbrush, spray can):
// whether it is the open stroke's own tick with the pointer still within motion pixels of anchor (the tool
// window's client coordinates), *pointer then being where the pointer is. A pointer out of reach stops the
// timer: for the rest of the stroke only moves paint.
bool HeldStillTick(HWND tool, TOOLPARAM *param, UINT id, POINT anchor, int motion, POINT *pointer);
// Stops the stroke's timer.
void StopStrokeTimer(HWND tool, TOOLPARAM *param);

// The window procedure shared by the freehand tools; it ends in DefaultToolProc.
LRESULT FreehandToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Frees the tool's mask and builds it again from the document's settings, locked for the open stroke when
// forStroke is set; false (and no mask) when that fails.
bool RebuildToolMask(BLOCKSET *record, TOOLPARAM *param, bool forStroke);

// The mask tools' part of opening a stroke, after the coverage map and the copy: the mask locked, the work
// image of its size and the document image locked; false when one cannot be made.
bool OpenMaskStroke(HWND tool, BLOCKSET *record, TOOLPARAM *param);

// The spray can's own steps (spraycan.cpp): its disc of positions at attach and on settings changes, its
// working list and work image at the press, its stamps, and its timer.
bool BuildSprayPattern(BLOCKSET *record, TOOLPARAM *param);
bool OpenSprayStroke(HWND tool, BLOCKSET *record, TOOLPARAM *param);
// Renders one stamp from the working list and blends it centred at (x, y); 0 when a stroke image is missing
// or the stamp cannot be rendered.
int DrawSpraycan(HDC dc, int x, int y, BLOCKSET *record, TOOLPARAM *param, COLORREF colour);
// Stamps along the segment with a full working list at every point; returns 1.
int DrawSpraycanLine(HDC dc, BLOCKSET *record, TOOLPARAM *param, int x1, int y1, int x2, int y2, COLORREF colour);
void StartSprayTimer(HWND tool, BLOCKSET *record, TOOLPARAM *param);

// The selective undo brush's own steps (localundo.cpp): the undo image locked for the stroke (false when
// it cannot be), and stamps that blend the image towards it; they take the colour of the other tools'
// stamps but do not use it. A stamp returns 0 when a stroke image is missing or the undo image differs from
// the image in size or depth.
bool OpenUndoStroke(HWND tool, BLOCKSET *record, TOOLPARAM *param);
int DrawUndo(HDC dc, int x, int y, BLOCKSET *record, TOOLPARAM *param, COLORREF unused = 0);
int DrawUndoLine(HDC dc, BLOCKSET *record, TOOLPARAM *param, int x1, int y1, int x2, int y2, COLORREF unused = 0);

// The airbrush's own steps (airbrush.cpp): its press restarts the mask at softness 1 and starts the timer.
bool PrepareAirbrushMask(HWND tool, BLOCKSET *record, TOOLPARAM *param);
void StartAirbrushTimer(HWND tool, BLOCKSET *record, TOOLPARAM *param);
