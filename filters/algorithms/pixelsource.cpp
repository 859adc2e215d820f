// Taking a source as true-colour or grey pixel bytes, widening it when it is neither.
#include "pixelsource.h"
#include "dibrows.h"
#include "truecolour.h"

// Widened unless the source is 24-bit, or greyToo is set and the type is grey: an 8-bit grey
// source without greyToo is widened.
bool FilterWidensPixels(unsigned bits, int imageType, bool greyToo)
{
  return !(bits == 24 || (greyToo && imageType == IMAGE_GREY));
}

bool FilterTakePixels(HDIB source, bool greyToo, PIXELSOURCE *pixels)
{
  *pixels = {};
  BITMAPINFOHEADER *bi = LockSoundDib(source);
  if (!bi) return false;
  const int bits = bi->biBitCount, type = GetImageType(0, bi);
  UnlockDib(source);
  // The source itself is read: step 3 for 24-bit, 1 for an 8-bit grey image.
  if (!FilterWidensPixels((unsigned)bits, type, greyToo)) {
    pixels->Image = source;
    pixels->Step = bits == 24 ? 3 : 1;
    return true;
  }
  // Image points at the copy, which Widened holds until FilterReleasePixels; a failed copy leaves
  // both 0 and returns false.
  pixels->Widened = FilterConvertToRGB(source, nullptr);
  pixels->Image = pixels->Widened;
  pixels->Step = 3;
  return pixels->Widened != 0;
}

void FilterReleasePixels(PIXELSOURCE *pixels)
{
  // Only the widened copy is freed; the source stays the caller's.
  if (pixels->Widened) GlobalFree(pixels->Widened);
  *pixels = {};
}
