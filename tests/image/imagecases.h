// Fixtures for the conversion, dithering and quantizer tests: small images of every depth built from
// lists of colour values, and a repeatable random source.
#pragma once
#include "dibtest.h"
#include <stdint.h>
#include <vector>

// The depths the pixel functions read and write.
static const int everyDepth[] = {1, 4, 8, 24, 32};

// A value for a pixel of the given depth, from a running number.
inline int32_t SampleValue(int bits, uint32_t n)
{
  switch (bits) {
  case 1: return n & 1;
  case 4: return n % 16;
  case 8: return n % 256;
  case 24: return (int32_t)((n * 2654435761u) & 0xFFFFFF);
  default: return (int32_t)(n * 2654435761u) == -1 ? 0 : (int32_t)(n * 2654435761u);
  }
}

// Writes a 32-bit pixel's four bytes as they stand, -1 (opaque white) included.
inline void PutRaw32(BITMAPINFOHEADER *bi, int x, int y, uint32_t value)
{
  BYTE *row = DibPixels(bi) + (size_t)DibStride(bi->biWidth, 32) * (bi->biHeight - 1 - y);
  BYTE *p = row + 4 * x;
  p[0] = (BYTE)(value >> 16);
  p[1] = (BYTE)(value >> 8);
  p[2] = (BYTE)value;
  p[3] = (BYTE)(value >> 24);
}

// A width x height image of depth bits whose pixels are values, row by row from the top.
inline HDIB MakeImage(int width, int height, int bits, const std::vector<uint32_t> &values,
                      const BYTE *palette = nullptr)
{
  BYTE own[PALETTE_BYTES];
  if (!palette) {
    MakeTestPalette(own);
    palette = own;
  }
  HDIB image = CreateDib(width, height, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      uint32_t v = values[(size_t)y * width + x];
      if (bits == 32) PutRaw32(bi, x, y, v);
      else PutDibPixel(bi, x, y, (int32_t)v);
    }
  UnlockDib(image);
  return image;
}

// An image of depth bits filled with distinct running values.
inline HDIB MakeSampleImage(int width, int height, int bits, const BYTE *palette = nullptr)
{
  std::vector<uint32_t> values((size_t)width * height);
  for (size_t i = 0; i < values.size(); i++) values[i] = (uint32_t)SampleValue(bits, (uint32_t)i * 7 + 3);
  return MakeImage(width, height, bits, values, palette);
}

// Red, green and blue of a pixel: the palette entry at 8 bits or less, the colour bytes above.
inline void PixelColour(const BITMAPINFOHEADER *bi, int x, int y, int *rgb)
{
  if (bi->biBitCount <= 8) {
    const RGBQUAD &q = ((const RGBQUAD *)(bi + 1))[GetDibPixel(bi, x, y)];
    rgb[0] = q.rgbRed;
    rgb[1] = q.rgbGreen;
    rgb[2] = q.rgbBlue;
  } else {
    uint32_t v = (uint32_t)GetDibPixel(bi, x, y);
    rgb[0] = v & 0xFF;
    rgb[1] = (v >> 8) & 0xFF;
    rgb[2] = (v >> 16) & 0xFF;
  }
}

// A small repeatable random source.
struct TestRandom {
  uint32_t state;
  explicit TestRandom(uint32_t seed) : state(seed) {}
  uint32_t Next()
  {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return (int)(Next() % (uint32_t)n); }
};

// Sets every byte of a palette at random.
inline void RandomPalette(TestRandom &random, BYTE *palette)
{
  for (int i = 0; i < PALETTE_BYTES; i++) palette[i] = (BYTE)random.Below(256);
}

// A random image of depth bits.
inline HDIB RandomImage(TestRandom &random, int width, int height, int bits, const BYTE *palette = nullptr)
{
  std::vector<uint32_t> values((size_t)width * height);
  for (auto &v : values) v = (uint32_t)SampleValue(bits, random.Next());
  return MakeImage(width, height, bits, values, palette);
}
