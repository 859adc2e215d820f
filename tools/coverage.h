// Blending coverage masks into an image: the rule every shape, line, fill and text commit shares. Plain
// pixel code on locked packed DIBs, free of windows and of the document record.
#pragma once
#include <windows.h>
#include "dib.h"

// Blends colour values into one image. True-colour and grey images blend the three low bytes of the
// colour value: new = old x (255 - a) / 255 + colour x a / 255 per byte, both quotients truncated. On
// paletted and mono images the values are palette indices: a full coverage writes the index itself, a
// partial one blends the two entries' colours and writes the nearest entry of the image's colour table.
class CoverageBlend {
public:
  explicit CoverageBlend(BITMAPINFOHEADER *image);
  // Blends colour into pixel (x, y) with coverage a (0 to 255); a = 0 and pixels outside the image are
  // left alone.
  void Pixel(int x, int y, COLORREF colour, unsigned a);
  // The value of old (a value of this image) blended towards colour with coverage a (0 to 255), by the
  // rule above; the image itself is not touched.
  int32_t Mixed(int32_t old, COLORREF colour, unsigned a);

private:
  BITMAPINFOHEADER *image_;
  bool indexed_;
  int entries_;
  BYTE palette_[PALETTE_BYTES];
  // The last partial blend of an indexed image, which runs of equal pixels repeat.
  int32_t lastOld_ = -1, lastResult_ = 0;
  COLORREF lastColour_ = 0;
  unsigned lastA_ = 0;
};

// Blends a coverage mask (the low byte of each pixel is the coverage) whose pixel (0, 0) lies over image
// pixel (left, top). The colour of mask pixel (j, i) is the fill image's pixel (j, i) when a fill image is
// given and that pixel exists, else colour. Returns 1, or 0 for a missing image or mask.
int BlendCoverageMask(BITMAPINFOHEADER *image, const BITMAPINFOHEADER *mask, int left, int top, COLORREF colour,
                      const BITMAPINFOHEADER *fill = nullptr);
