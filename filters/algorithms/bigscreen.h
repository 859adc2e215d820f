// Big Screen, and the DIB section it draws with: a new 24-bit packed DIB paired with a GDI DIB section in a
// memory device context, so that GDI can draw shapes whose pixels are then copied into the DIB. Big Screen
// turns a true-colour image into a grid of round, soft-edged dots, each of its cell's average colour, on the
// matte colour, like a screen of lamps.
#pragma once
#include <windows.h>
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

struct DIB_SECTION {
  HDIB Dib;                   // the 24-bit image made with the section
  BITMAPINFOHEADER *Header;   // Dib, locked
  HBITMAP Bitmap;             // the DIB section
  HGDIOBJ OldObject;          // what the section replaced in the memory context
  void *Bits;                 // the section's pixels
  HDC MemoryDC;               // the memory context holding the section, one logical unit a pixel
  HDC ScreenDC;               // the screen context the memory context was made from
};

// Flags of UpdateDibSection and DestroyDibSection.
enum {
  DIBSECTION_KEEPDIB = 1,    // DestroyDibSection leaves the DIB to the caller (unlocked)
  DIBSECTION_TODIB = 2,      // the section's pixels into the DIB, after GDI has finished drawing
  DIBSECTION_TOSECTION = 4   // the DIB's pixels into the section
};

// Makes the DIB of width x height and its section in a memory context; 1 on success, 0 (with everything
// released) on failure. The window is not used.
int CreateDibSection(HWND window, int width, int height, DIB_SECTION *section);
// Copies pixels between the DIB and the section: DIBSECTION_TODIB first, then DIBSECTION_TOSECTION. 1.
int UpdateDibSection(DIB_SECTION *section, int flags);
// Copies the section's pixels into the DIB and releases everything, the DIB too unless DIBSECTION_KEEPDIB.
// 1.
int DestroyDibSection(DIB_SECTION *section, int flags);

// The dot of a cell of s pixels: a 2s x 2s square of s filled circles from black at the corners to white in
// the middle, drawn by GDI and reduced to s x s (per-axis percent scaling through FilterResizeImage, the
// caller's record unchanged), as a new 24-bit image whose pixels' low bytes are the dot's levels; or 0.
HDIB MakeBigScreenDot(int s, const FILTERPARAM *param);

// The filter of the filter table: cells of FILTERPARAM.BigscreenSize pixels centred on the image, each
// shown as the dot in its average colour over FILTERPARAM.MatteColour (the dot's level the weight of the
// average). 0 for a cell size below 1.
HDIB FilterBigScreen(HDIB source, FILTERPARAM *param);
// The images FilterBigScreen makes and frees for a w x h source of bits per pixel with the record, written
// down in run (a DIB section as the packed DIB it is made from): the dot's drawing and reduction, then the
// result beside the dot.
void FilterBigScreenImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
