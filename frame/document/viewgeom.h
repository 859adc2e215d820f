// View geometry of a document: zoom levels, image and screen coordinates, scroll bars, window fit and the
// limit rectangle of the tools. Scroll positions count image pixels.
#pragma once
#include <windows.h>
#include <stdint.h>

struct BLOCKSET;

#define VIEWMODE_COUNT 11
#define VIEWMODE_ACTUAL 5 // 100 percent
extern const int32_t viewmodetable[VIEWMODE_COUNT];

int32_t Zoom(const BLOCKSET *record, int32_t value);
int32_t UnZoom(const BLOCKSET *record, int32_t value);
void ZoomRect(const BLOCKSET *record, RECT *rect);
void UnZoomRect(const BLOCKSET *record, RECT *rect);
void UnZoomPoint(const BLOCKSET *record, POINT *point);

int32_t RectWidth(const RECT *rect);
int32_t RectDepth(const RECT *rect);
void NormalizeRect(RECT *rect);
void CopyPoint(POINT *destination, const POINT *source);
void ScreenToClientRect(HWND window, RECT *rect);

// Sizes a document window to show its whole zoomed image, at most the MDI client's size (its position
// kept, so it may reach past the client).
int SetBrowserSize(HWND window, BLOCKSET *record);
// FitTaskWindow when the setting AutoAdjustTaskWindow is on; 0 when it is off or there is no image.
int AdjustTaskWindow(HWND window, BLOCKSET *record);
// Sizes a document window to show its whole zoomed image, held within the MDI client from its present
// position, and at least 128 pixels each way; 0 when there is no image.
int FitTaskWindow(HWND window, BLOCKSET *record);
int SetScrollBars(HWND window, BLOCKSET *record, int x, int y);
int GetScrollBars(HWND window, BLOCKSET *record, int *x, int *y);
// Move a document's scroll bar (WM_HSCROLL, WM_VSCROLL) or a dialog's scroll bar control (SB_CTL) for one
// scroll message, within the bar's range: lines of 1, pages of an eighth of the range's maximum, the thumb;
// a dialog's bar also goes to the ends of its range for Home and End. 1 when the position changed.
int HandleScrollMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int HandleDlgScrollMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
int GetLimitRect(HWND window, BLOCKSET *record, RECT *rect);
int GetImageRect(HWND window, BLOCKSET *record, RECT *rect);
int SetImageRegion(HWND window, BLOCKSET *record);
