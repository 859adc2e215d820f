// Row walking for the geometry functions (convolution, scaling, resampling, rotation, flood fill), on top
// of the stored-row helpers of dibrows.h.
#pragma once
#include "dibrows.h"
#include <limits.h>

// Start of picture row y (0 = top row).
inline BYTE *PictureRow(BITMAPINFOHEADER *bi, int64_t y)
{
  return DibPixels(bi) + RowBytes(bi) * (size_t)(bi->biHeight - 1 - y);
}
inline const BYTE *PictureRow(const BITMAPINFOHEADER *bi, int64_t y)
{
  return DibPixels(bi) + RowBytes(bi) * (size_t)(bi->biHeight - 1 - y);
}

// Bytes per pixel of the depths that are walked byte by byte: 1 (8 bits), 3 (24) and 4 (32); 0 otherwise.
inline int PackedPixelBytes(const BITMAPINFOHEADER *bi)
{
  switch (bi->biBitCount) {
  case 8: return 1;
  case 24: return 3;
  case 32: return 4;
  default: return 0;
  }
}

// Whether a size computed in 64 bits can be the width or height of an image.
inline bool FitsImageSide(int64_t side) { return side >= 0 && side <= INT_MAX; }
