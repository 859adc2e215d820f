// How the filters whose pixel code reads true-colour (and grey) pixel bytes take their source: a 24-bit
// image as true colour, an 8-bit image on the grey ramp as grey where the filter also works on grey, and
// any other image (1, 4 or 8-bit colour, 32-bit) widened to a 24-bit copy first (truecolour.h). The image's
// own depth and colour table decide, not the image type a record names: rows are never read at a width the
// image does not have (filterrows.h).
#pragma once
#include "dib.h"

struct PIXELSOURCE {
  HDIB Image;   // the image to read: the source itself, or Widened
  int Step;     // bytes per pixel of Image: 3 true colour, 1 grey
  HDIB Widened; // the 24-bit copy made for this run, or 0; freed by FilterReleasePixels
};

// Fills *pixels for a source; greyToo when the filter works on grey levels as well. False when the source
// is not a sound image or its widened copy cannot be made (nothing is then held).
bool FilterTakePixels(HDIB source, bool greyToo, PIXELSOURCE *pixels);
void FilterReleasePixels(PIXELSOURCE *pixels);

// Runs body(image, step) on the source taken as above and returns its result (0 when the source cannot be
// taken). The result is the body's: made from the widened copy, it is a 24-bit image.
template <class BODY> HDIB FilterOnPixels(HDIB source, bool greyToo, BODY body)
{
  PIXELSOURCE pixels;
  if (!FilterTakePixels(source, greyToo, &pixels)) return 0;
  HDIB result = body(pixels.Image, pixels.Step);
  FilterReleasePixels(&pixels);
  return result;
}
