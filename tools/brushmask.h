// Brush masks of the freehand tools and stamping them into an image: plain functions on packed DIBs.
// A mask is an 8-bit image with the grey palette whose pixel value is a coverage level (0 nothing, 255 full);
// the tools build theirs with level 0 around and the document opacity inside. During one stroke a coverage
// map of the image's size remembers the strongest level each pixel has had, and a pixel is painted again
// only when a stamp covers it more strongly, always blending from the image as it was at the press.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"

// The largest brush size any setting allows, and the two-pixel margin around the shape of every mask.
enum { BRUSH_SIZE_MAX = 64, BRUSH_MARGIN = 2 };

// Shapes of a brush setting.
enum { BRUSH_ROUND = 0, BRUSH_SQUARE = 1 };

// A soft or hard brush mask of side size + 4: sizes up to 3 give a size-by-size square whatever the shape;
// a hard mask is the filled square or disc; a soft one rises in one-pixel rings from the edge inwards (more
// rings the lower the softness, 1 to 100) and is then blurred. background and foreground are greys (their
// low byte is the level). Returns a new mask, or 0.
HDIB MakeBrushMask(int size, int softness, int shape, bool hard, COLORREF background, COLORREF foreground);

// The soft mask before its blur: one-pixel rings rising from the background at the edge to the
// foreground inside, the centre pixel at the foreground. Returns a new mask, or 0.
HDIB MakeSoftRings(int size, int softness, int shape, COLORREF background, COLORREF foreground);

// The number of rings of a soft mask of that size and softness (sizes from 4).
int SoftBrushRings(int size, int softness);

// The airbrush's masks, which harden as it is held still. Where the soft mask's ring count falls with the
// softness (sizes from 20) they are the soft masks; below that size the soft mask is the same at every
// softness, so the ramp narrows evenly instead, from the soft mask's at softness 1 to half the radius (at
// most 8 bands) at softness 100. The ring count, and the blurred mask as MakeBrushMask makes a soft one.
int AirbrushRings(int size, int softness);
HDIB MakeAirbrushMask(int size, int softness, int shape, COLORREF background, COLORREF foreground);

// The pen nib: a square or disc of side size + 4, flattened by flat percent (0 to 99) and turned by angle
// degrees anticlockwise (a round nib without flattening is never turned); a turned nib grows to hold its
// corners, which take the background level. Returns a new mask, or 0.
HDIB MakeNibMask(int size, int shape, int flat, int angle, COLORREF background, COLORREF foreground);

// What one stroke works on, every image locked by the caller. Stamp positions are in image units from the
// top-left corner of the visible part; Scroll is the scroll position of the view at the press.
struct STROKEIMAGES {
  BITMAPINFOHEADER *Image;          // the image painted into
  const BITMAPINFOHEADER *Brush;    // the mask
  BITMAPINFOHEADER *Coverage;       // 8 bits, the image's size, 0 at the press
  const BITMAPINFOHEADER *Copy;     // the image as it was at the press
  BITMAPINFOHEADER *Work;           // the mask's size, the image's depth and palette
  POINT Scroll;
  bool Indexed;                     // a paletted or mono image: hard stamping of the colour, no blending
};

// The part of a stamp at (x, y) that lies in the image, in stamp (mask) coordinates; empty when none.
RECT StampClip(const STROKEIMAGES &stroke, int x, int y);

// Stamps the mask centred at (x, y) in the colour (a colour value of the image: 0x00BBGGRR, a grey level or
// an index) and leaves the pixels under it in the work image. Only pixels inside the image are read or
// written. Returns 0 when an image is missing, else 1.
int StampBrush(const STROKEIMAGES &stroke, int x, int y, COLORREF colour);

// Stamps the mask centred at (x, y) under the coverage rule on every image type (Indexed is not read),
// blending each newly covered pixel from the copy towards colour, or, when source is given (an image of
// the image's size and depth: the undo image), towards source's pixel at the same place. Paletted and mono
// images blend their entries' colours and take the nearest entry; the full level writes the value itself.
// Leaves the pixels under the mask in the work image. Returns 0 when an image is missing or the source
// differs from the image in size or depth (nothing is touched then), else 1.
int StampBlend(const STROKEIMAGES &stroke, int x, int y, COLORREF colour, const BITMAPINFOHEADER *source = nullptr);

// Whether two images have the same width, height and depth.
bool SameLayout(const BITMAPINFOHEADER *a, const BITMAPINFOHEADER *b);

// Calls stamp(x, y) at every point of the segment from (x1, y1) to (x2, y2), both ends included, stepping
// one pixel along the major axis; the segment and its reverse give the same points.
template <typename F> void StepSegment(int x1, int y1, int x2, int y2, F stamp)
{
  if (x1 == x2) {
    int step = y2 >= y1 ? 1 : -1;
    for (int y = y1;; y += step) {
      stamp(x1, y);
      if (y == y2) break;
    }
    return;
  }
  if (y1 == y2) {
    int step = x2 >= x1 ? 1 : -1;
    for (int x = x1;; x += step) {
      stamp(x, y1);
      if (x == x2) break;
    }
    return;
  }
  int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
  bool xMajor = dx >= dy;
  // Start at the end with the smaller major coordinate.
  if ((xMajor && x2 < x1) || (!xMajor && y2 < y1)) {
    int t = x1; x1 = x2; x2 = t;
    t = y1; y1 = y2; y2 = t;
  }
  int major = xMajor ? dx : dy, minorLength = xMajor ? dy : dx;
  int minorStep = xMajor ? (y2 >= y1 ? 1 : -1) : (x2 >= x1 ? 1 : -1);
  int minor = xMajor ? y1 : x1, error = 0;
  for (int k = 0; k <= major; k++) {
    if (error >= major) {
      error -= major;
      minor += minorStep;
    }
    if (xMajor) stamp(x1 + k, minor);
    else stamp(minor, y1 + k);
    error += minorLength;
  }
}
