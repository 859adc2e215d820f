// Inside the drawing library: the GDI+ canvas every rendering command draws on, and its conversion into a
// packed DIB for the caller.
#pragma once
#include <windows.h>
#include <objidl.h> // GDI+ needs the COM types that a lean windows.h leaves out
#include <gdiplus.h>
#include "dib.h"
#include "wrapper.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// A 24-bit GDI+ bitmap with a graphics object on it, cleared to opaque black.
struct CANVAS {
  GpBitmap *Bitmap;
  GpGraphics *Graphics;
};

// The opaque GDI+ colour of a COLORREF 0x00BBGGRR, with the given alpha.
ARGB ColourToArgb(COLORREF colour, BYTE alpha = 255);

// Whether a canvas of width x height can be made and turned into a packed DIB (both positive, and every
// buffer of it addressable); the sizes come in 64 bits so that the sums that make them cannot wrap.
bool IsCanvasSize(int64_t width, int64_t height);

// Opens a canvas (GDI+ must be running); false, with nothing left allocated, when it cannot be made.
bool OpenCanvas(CANVAS *canvas, int width, int height);

// Flushes the drawing, turns the bitmap into a new 24-bit packed DIB and frees the canvas. The DIB, or 0.
HDIB CloseCanvas(CANVAS *canvas);

// Frees the canvas without making an image.
void DiscardCanvas(CANVAS *canvas);

// Whether WRAPPER_INIT has started GDI+ and no matching WRAPPER_DEINIT has stopped it yet.
bool IsGdiplusRunning();

// The commands, by their table in entry.cpp.
INT_PTR StartGdiplus(WRAPPERPARAM *param);
INT_PTR StopGdiplus(WRAPPERPARAM *param);
INT_PTR RenderLine(WRAPPERPARAM *param);
INT_PTR RenderEllipse(WRAPPERPARAM *param);
INT_PTR RenderRectangle(WRAPPERPARAM *param);
INT_PTR RenderPolygon(WRAPPERPARAM *param);
INT_PTR RenderText(WRAPPERPARAM *param);
INT_PTR RenderGradient(WRAPPERPARAM *param);
