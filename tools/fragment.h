// Floating fragments of the selectors (rectangle, lasso, wand): their masks, painting them over the
// document, putting them back into the image, and the window behaviour the three selectors share once a
// fragment floats (moving, nudging, following the view, the context menu, the commit).
#pragma once
#include <windows.h>
#include "dib.h"
#include "toolparam.h"

struct BLOCKSET;

// 1 when a fragment pixel is see-through under the document's paste mode, else 0.
int IsTransparentPixel(int32_t pixel, const BLOCKSET *record, int bits, int imageType);
// Rebuilds SelectMask for SelectImage from the paste mode and the ShapeMask; 1 when it made a mask.
int CreateSelectMasks(HDC dc, TOOLPARAM *param, const BLOCKSET *record);
// Paints the fragment with its marked outline into the selector window; 1 when it drew.
int UpdateSelectRectFrame(HWND window, HDC dc, BLOCKSET *record, TOOLPARAM *param);
// Puts fragment into image with its top-left corner at (rect->left, rect->top) through mask (none: every
// pixel), blended at opacity on images of more than 8 bits. The fragment is only read. 1, or 0 (image
// unchanged) for missing data or a failed depth conversion.
int InsetBitmap(HDIB image, HDIB fragment, const RECT *rect, int opacity, HDIB mask);
// Sets every pixel of rect (image coordinates) to colour; 1, or 0 for a missing argument or failed lock.
int InsetSolidRectangle(HDIB image, COLORREF colour, const RECT *rect);
// Sets every image pixel (left + x, top + y) whose mask pixel (x, y) is set to colour; 1 or 0.
int InsetSolidMask(HDIB image, COLORREF colour, const RECT *rect, HDIB mask);
// A copy of the document's client area as the screen shows it, or none.
HBITMAP GetSelectBackimage(HWND document, BLOCKSET *record, TOOLPARAM *param);
// XOR-draws the selector's dotted frame; drawing it twice erases it. 1.
int DrawSelectRect(HDC dc, const RECT *rect, BLOCKSET *record);

// The commit of the selectors: the fragment goes back into the image unless it was cut or cleared.
void CommitFragment(HWND tool, BLOCKSET *record, TOOLPARAM *param);
// Whether the document's tool window is a selector with a floating fragment.
bool SelectionFloats(BLOCKSET *record);
// Enables or grays Copy, Cut, Clear and Copy to, and brings the Filters menu up to date.
void UpdateSelectionCommands(BLOCKSET *record, bool floating);

// The points a selector keeps between messages: the creation point (document client coordinates), the
// press point and the last point handled (screen coordinates).
struct SELECTDRAG {
  POINT Creation, Press, Last;
};
extern SELECTDRAG selectdrag;

// After a lift: the window's place is recorded, the document's snapshot taken and the fragment made to
// receive the mouse.
void FinishLift(HWND window, BLOCKSET *record, TOOLPARAM *param);
// The shared messages of a window with a floating fragment; returns whether it handled the message, with
// its result in *result. The selector's own procedure handles the rest.
bool FragmentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
// The press on a floating fragment (the start of a move) and its end.
void PressFragment(HWND window, BLOCKSET *record, TOOLPARAM *param);
void ReleaseFragment(HWND window, BLOCKSET *record, TOOLPARAM *param);
// Shows "(%d,%d) - (%d,%d) [ %d,%d ]" with the fragment's image rectangle.
void ShowSelectionStatus(HWND window, BLOCKSET *record);
