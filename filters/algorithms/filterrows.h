// The depth guard of the filters that walk pixel bytes: a filter reads its source's rows only as the width
// the image really has, whatever image type its record names.
#pragma once
#include "dib.h"

// Bytes per pixel a filter working on true-colour or grey pixel bytes reads from a source of bits per pixel
// (or a locked source) it is told is of imageType: 3 for true colour on a 24-bit image, 1 for grey on an
// 8-bit one. 0 for any other pair (a paletted or mono type, or a type whose depth the image does not have):
// the filter must then not read the rows as pixel bytes at all, and returns an unchanged copy or refuses.
inline int FilterPixelBytesOfDepth(int imageType, unsigned bits)
{
  if (imageType == IMAGE_TRUECOLOUR && bits == 24) return 3;
  if (imageType == IMAGE_GREY && bits == 8) return 1;
  return 0;
}
inline int FilterPixelBytes(int imageType, const BITMAPINFOHEADER *bi)
{
  return FilterPixelBytesOfDepth(imageType, bi->biBitCount);
}
