// What every tool window shares: switching the standing tool window of a document, starting and ending a
// drag tool at a press, the commit of a tool window when it is destroyed, the document cursor per tool,
// snapping to the document grid, and the default tool procedure that each tool's procedure ends in.
#pragma once
#include <windows.h>
#include "toolparam.h"

struct BLOCKSET;

// Makes tool the document's tool window: destroys the window the document has (committing it), then
// creates the tool's standing window over the visible image; a drag tool gets none until a press. Calling
// it again with the same tool gives the same result. Returns 0 when the document cannot be locked, else 1.
int PrepareToolFunction(HWND document, int tool);

// A left press on the document at (x, y) in client coordinates with the press's wParam (and the Edit
// command bits above it): ends a pending drag gesture, or starts one. Returns 0 when the document cannot
// be locked (after the message), else 1.
int BeginToolFunction(HWND document, int x, int y, int tool, WPARAM flags);

// Commits the tool window's pending work by its tool's row, lets go of everything the record holds and
// frees it. Returns 0 when the window has no record, else 1.
int DestroyToolParam(HWND window);

// Sets the document's cursor for the tools that have one; returns 1.
int SetDocumentCursor(HWND document, BLOCKSET *record, int tool);

// Moves a point in screen coordinates of window to the nearest grid point of the document, when the grid
// is active and the zoom is 100 percent or more; a spacing below 1 leaves that axis alone.
void SnapPoint(HWND window, POINT *point, BLOCKSET *record, TOOLPARAM *param, int scrollX, int scrollY);
// The same on one coordinate in zoomed pixels with the zoomed grid spacing: the nearer grid line, a tie
// going to the higher one.
int SnapCoordinate(int value, int spacing);

// Places a standing tool window at (0, 0) of its document with the size of the visible image.
void RefitToolWindow(HWND tool, BLOCKSET *record);

// A tool window's rectangle in its document's client coordinates.
RECT ToolRectInDocument(HWND tool);
// Moves a floating window (a fragment, a text box) of the document to (x, y) without redrawing it, and has
// the document repaint what was covered by exactly one of its old and new places. Returns the new place.
RECT MoveToolWindow(HWND tool, int x, int y);
// Above 100 percent a drag tool's window stays on whole image pixels: its position (or size) is moved to
// the nearest whole zoomed pixel at or below (WM_MOVE, WM_SIZE).
void AlignToImagePixels(HWND tool, bool size);

// The image pixel under a point of a standing tool window.
POINT ToolImagePoint(HWND tool, BLOCKSET *record, int x, int y);

// Shows "(x,y)" for the image pixel under a point of the tool window in the status bar, until the mouse
// leaves the tool window (DefaultToolProc then clears it).
void ShowToolCoordinates(HWND tool, BLOCKSET *record, int x, int y);

// After a failure: "Memory error", or the string of that id when one is given (owned by owner), then the
// tool window goes and the rectangle selector becomes the current tool. The caller must hold no lock of the
// window's record.
void ToolTeardown(HWND tool, HWND owner, int stringId = 0);

// The window procedure every tool procedure ends in: the record at WM_CREATE and WM_DESTROY, attaching
// and refitting on UM_UPDATE, UM_DOCUMENTSIZED, UM_DOCUMENTSCROLLED and UM_ZOOMCHANGED, the control
// colours; the rest to DefWindowProc. Also the procedure of the tools this build does not have yet.
LRESULT CALLBACK DefaultToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
