// Painting a document window's client area: the visible part of the image at the document's zoom.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Paints the image in bands of at most 100 image rows, with the grid shown as inverted dots when it is
// shown and active at 100 percent or more; returns 1.
int UpdateTaskWindow(HWND window, HDC dc, BLOCKSET *record);
