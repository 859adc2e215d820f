// Images of pseudo-random pixels of any size, for filters whose results depend on neighbourhoods: every
// byte value turns up next to every other, which smooth fixtures do not give.
#pragma once
#include <stdint.h>
#include "filterfixtures.h"

// A width x height image of the fixture's type and colour table whose pixels are drawn from a fixed
// sequence of the seed (true colour: every channel; other depths: indices within the table).
inline HDIB MakeNoise(const FIXTURE &f, int width, int height, uint32_t seed = 1)
{
  HDIB image = MakeFixture(f, width, height);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t r = seed >> 8;
      PutDibPixel(bi, x, y, f.Bits == 24 ? (int32_t)(r & 0xFFFFFF) : (int32_t)(r & ((1u << f.Bits) - 1)));
    }
  UnlockDib(image);
  return image;
}

// An image of one colour value (an index below 24 bits) of the fixture's type and colour table.
inline HDIB MakeFlat(const FIXTURE &f, int width, int height, int32_t value)
{
  HDIB image = MakeFixture(f, width, height);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, value);
  UnlockDib(image);
  return image;
}

// The fixtures of an image type's own (true colour and grey, the first two fixtures).
inline const FIXTURE &TrueColourFixture() { return fixtures[0]; }
inline const FIXTURE &GreyFixture() { return fixtures[1]; }
