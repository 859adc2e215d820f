// Small fixtures for the geometry tests: images built from a value per pixel, and reading them back.
#pragma once
#include "dibtest.h"
#include "palette.h"
#include <string.h>
#include <functional>
#include <vector>

// A new image of the given depth whose pixel (x, y), y from the top, is value(x, y). Images of 8 bits
// take the grey ramp when grey is set, otherwise the test palette.
inline HDIB MakeImage(int w, int h, int bits, const std::function<int32_t(int, int)> &value, bool grey = false)
{
  BYTE palette[PALETTE_BYTES];
  if (grey) GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  else MakeTestPalette(palette);
  HDIB image = CreateDib(w, h, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) PutDibPixel(bi, x, y, value(x, y));
  UnlockDib(image);
  return image;
}

// An image given row by row from the top.
inline HDIB MakeRows(int w, int h, int bits, const std::vector<int32_t> &values, bool grey = false)
{
  return MakeImage(w, h, bits, [&](int x, int y) { return values[(size_t)y * w + x]; }, grey);
}

// Every pixel of an image, row by row from the top.
inline std::vector<int32_t> PixelsOf(const BITMAPINFOHEADER *bi)
{
  std::vector<int32_t> v;
  for (int y = 0; y < bi->biHeight; y++)
    for (int x = 0; x < bi->biWidth; x++) v.push_back(GetDibPixel(bi, x, y));
  return v;
}
inline std::vector<int32_t> PixelsOf(HDIB image)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  std::vector<int32_t> v = PixelsOf(bi);
  UnlockDib(image);
  return v;
}

// A deterministic pseudo-random value per pixel.
inline uint32_t Noise(int x, int y, uint32_t seed = 1)
{
  uint32_t v = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
  v = (v ^ (v >> 13)) * 1274126177u;
  return v ^ (v >> 16);
}

// Whether two images have the same header, colour table and pixel bytes.
inline bool SameBlock(HDIB a, HDIB b)
{
  if (!a || !b) return false;
  BITMAPINFOHEADER *pa = LockDib(a), *pb = LockDib(b);
  DWORD size = DibBlockSize(pa->biWidth, pa->biHeight, pa->biBitCount);
  bool same = memcmp(pa, pb, sizeof *pa) == 0 && memcmp(pa, pb, size) == 0;
  UnlockDib(a);
  UnlockDib(b);
  return same;
}
