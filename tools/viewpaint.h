// Painting a document window's client area: the visible part of the image at the document's zoom.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Paints the part of the view inside the device context's clip box (the update region of a paint), with
// the grid shown as inverted dots when it is shown and active at 100 percent or more; returns 1.
int UpdateTaskWindow(HWND window, HDC dc, BLOCKSET *record);

// Paints the rectangle area (client coordinates) of the view of the locked image bi scrolled to the image
// point (sx, sy), at the record's zoom and with its grid; what lies outside the zoomed image is left
// alone. The client pixel (x, y) shows the image pixel (UnZoom(x + Zoom(sx)), UnZoom(y + Zoom(sy))): at
// 100 percent or more every image pixel is a block of exactly zoom x zoom screen pixels; below 100 percent
// the pixels shown do not depend on the scroll position, and a 1-bit image shows index 1 wherever a
// covered pixel holds it. The image is only read. Returns 1, or 0 when the image cannot be drawn or the
// working memory cannot be had.
int PaintViewRect(HDC dc, const BLOCKSET *record, const BITMAPINFOHEADER *bi, const RECT *area, int sx, int sy);
