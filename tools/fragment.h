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
// The document's client area as its view shows it, without the selection window (the image with the
// lifted area's hole), rendered into a new bitmap; none when it cannot be made. It does not read the screen,
// so windows lying over the document (the tool box, a dialog) never get into it.
HBITMAP GetSelectBackimage(HWND document, BLOCKSET *record, TOOLPARAM *param);
// Renders the snapshot afresh after the view changed (zoom, scroll, size), so that the document never shows
// the view of a moment ago around the selection.
void RefreshSelectBackimage(HWND document, BLOCKSET *record, TOOLPARAM *param);
// XOR-draws the selector's dotted frame; drawing it twice erases it. 1.
int DrawSelectRect(HDC dc, const RECT *rect, BLOCKSET *record);

// The commit of the selectors: the fragment goes back into the image unless it was cut or cleared.
void CommitFragment(HWND tool, BLOCKSET *record, TOOLPARAM *param);
// Whether the document's tool window is a selector with a floating fragment.
bool SelectionFloats(BLOCKSET *record);
// Enables or grays Copy, Cut, Clear and Copy to, and brings the Filters menu up to date.
void UpdateSelectionCommands(BLOCKSET *record, bool floating);

// The place of a floating fragment. Its image position (ImagePos, from the scroll origin ScrollPos, both
// in image units) is exact and is kept through every zoom and scroll change while TPF_MOVED is set; the
// window's place in the document follows from it. Below 100 percent a window position cannot tell every
// image position apart, so the image position is never read back from the window but where the user moved
// the window.

// The window's top-left corner, in document client coordinates, for the fragment at image point image in a
// view scrolled to (sx, sy).
POINT FragmentWindowPoint(const BLOCKSET *record, POINT image, int sx, int sy);
// The fragment's image point: the recorded one while TPF_MOVED is set, else the one under the window's
// top-left corner window (document client coordinates) at the record's zoom.
POINT FragmentImagePoint(const BLOCKSET *record, const TOOLPARAM *param, POINT window, int sx, int sy);
// Records the place after the window came to rest at window (the end of a move, a paste): a window still
// where the recorded image position puts it keeps that position (a click on the fragment moves nothing);
// otherwise the position is the image point under the window. Sets TPF_MOVED.
void RecordFragmentPlace(const BLOCKSET *record, TOOLPARAM *param, POINT window, int sx, int sy);
// The view changed from oldViewMode (the record holds the new one) and to the scroll position (sx, sy): the
// fragment keeps its image position. Returns where its window goes and records the position for (sx, sy).
POINT FollowFragmentView(BLOCKSET *record, TOOLPARAM *param, POINT window, int oldViewMode, int sx, int sy);

// The points a selector keeps between messages: the creation point (document client coordinates), the
// press point and the last point handled (screen coordinates).
struct SELECTDRAG {
  POINT Creation, Press, Last;
};
extern SELECTDRAG selectdrag;

// After a lift: the window's place and the lifted area's image point image (image coordinates) are
// recorded, the document's snapshot taken and the fragment made to receive the mouse.
void FinishLift(HWND window, BLOCKSET *record, TOOLPARAM *param, POINT image);
// The shared messages of a window with a floating fragment; returns whether it handled the message, with
// its result in *result. The selector's own procedure handles the rest.
bool FragmentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
// The press on a floating fragment (the start of a move) and its end.
void PressFragment(HWND window, BLOCKSET *record, TOOLPARAM *param);
void ReleaseFragment(HWND window, BLOCKSET *record, TOOLPARAM *param);
// Shows "(%d,%d) - (%d,%d) [ %d,%d ]" with the fragment's image rectangle.
void ShowSelectionStatus(HWND window, BLOCKSET *record);
