// Rows and pixels addressed from the top of the picture, for the pixel functions and the geometry
// functions (convolution, scaling, resampling, rotation, flood fill), on top of the stored-row helpers of
// dibrows.h.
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

// A locked image's pixels addressed from the top, read and written exactly as GetDibPixel and PutDibPixel
// do, but without a call per pixel at 24 and 8 bits (the depths of most documents and masks). The
// geometry is held apart from the header, so that loops writing pixels need not read the header again.
// Writing through it needs a writable image.
struct PICTURE {
  const BITMAPINFOHEADER *bi;
  BYTE *bits;
  size_t stride;
  int width, height;
  unsigned depth;
};

inline PICTURE PictureOf(const BITMAPINFOHEADER *bi)
{
  return {bi, (BYTE *)DibPixels(bi), RowBytes(bi), (int)bi->biWidth, (int)bi->biHeight, bi->biBitCount};
}

inline int32_t GetPicturePixel(const PICTURE &p, int x, int y)
{
  if (x < 0 || x >= p.width || y < 0 || y >= p.height) return NOPIXEL;
  const BYTE *row = p.bits + p.stride * (size_t)(p.height - 1 - y);
  if (p.depth == 24) return (int32_t)GetRowValue(row, 24, x);
  if (p.depth == 8) return row[x];
  return GetDibPixel(p.bi, x, y);
}

inline void PutPicturePixel(const PICTURE &p, int x, int y, int32_t value)
{
  if (value == NOPIXEL || x < 0 || x >= p.width || y < 0 || y >= p.height) return;
  BYTE *row = p.bits + p.stride * (size_t)(p.height - 1 - y);
  if (p.depth == 24) PutRowValue(row, 24, x, (uint32_t)value);
  else if (p.depth == 8) row[x] = (BYTE)value;
  else PutDibPixel((BITMAPINFOHEADER *)p.bi, x, y, value);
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
