// How the filters whose pixel code reads true-colour (and grey) pixel bytes take their source: a 24-bit
// image as true colour, an 8-bit image on the grey ramp as grey where the filter also works on grey, and
// any other image (1, 4 or 8-bit colour, 32-bit) widened to a 24-bit copy first (truecolour.h). The image's
// own depth and colour table decide, not the image type a record names: rows are never read at a width the
// image does not have (filterrows.h).
#pragma once
#include "dib.h"
#include "filtersize.h"

struct PIXELSOURCE {
  HDIB Image;   // the image to read: the source itself, or Widened
  int Step;     // bytes per pixel of Image: 3 true colour, 1 grey
  HDIB Widened; // the 24-bit copy made for this run, or 0; freed by FilterReleasePixels
};

// Whether a source of bits per pixel and image type is widened to a 24-bit copy; greyToo when the filter
// works on grey levels as well.
bool FilterWidensPixels(unsigned bits, int imageType, bool greyToo);

// Fills *pixels for a source; greyToo as above. False when the source is not a sound image or its widened
// copy cannot be made (nothing is then held).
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

// The images FilterOnPixels makes and frees on a w x h source of bits per pixel and image type, written down
// in run (filtersize.h) in the same order: the widened copy when the source is widened, held while
// body(depth) writes down the images the body makes from pixels of that depth (24 for the copy, else the
// source's own bits), then freed.
template <class BODY>
void FilterOnPixelsImages(int w, int h, unsigned bits, int imageType, bool greyToo, FILTERIMAGES *run, BODY body)
{
  const bool widened = FilterWidensPixels(bits, imageType, greyToo);
  if (widened) FilterMakeImage(run, w, h, 24);
  body(widened ? 24u : bits);
  if (widened) FilterFreeImage(run, w, h, 24);
}
