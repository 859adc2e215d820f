// Ordered dithers with the 8 x 8 Bayer matrix to three fixed palettes.
#include "dither.h"
#include "dibrows.h"
#include "palette.h"
#include <stdlib.h>

const BYTE bayerPattern[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

// The index of the pixel at (x, y), y from the top, with colour red, green, blue.
typedef unsigned (*BAYERRULE)(int x, int y, int red, int green, int blue);

static unsigned BlackAndWhite(int x, int y, int red, int green, int blue)
{
  int t = bayerPattern[y & 7][x & 7] * 4;
  return t < Luminance(red, green, blue);
}

static unsigned EightColours(int x, int y, int red, int green, int blue)
{
  int t = bayerPattern[y & 7][x & 7] * 4;
  return (t < red) | (t < green) << 1 | (t < blue) << 2;
}

// Each channel is pulled a quarter of the way towards the threshold, then cut to its 3-3-2 cell. This
// dither reads the matrix transposed: row x, column y.
static unsigned ColourCube(int x, int y, int red, int green, int blue)
{
  int t = bayerPattern[x & 7][y & 7] * 4;
  int r = Clamp255(red - ((red - t) >> 2)), g = Clamp255(green - ((green - t) >> 2));
  int b = Clamp255(blue - ((blue - t) >> 2));
  return (r & 0xE0) | ((g >> 3) & 0x1C) | ((b >> 6) & 3);
}

static HDIB BayerDither(HDIB image, int kind, int bits, BAYERRULE rule)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, kind);
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, palette, bits, &bi, &out);
  if (!result) return 0;
  LONG width = bi->biWidth, height = bi->biHeight;
  BYTE *colours = (BYTE *)AllocWork((uint64_t)width, 3);
  bool ok = colours != nullptr;
  for (LONG s = 0; ok && s < height; s++) {
    ReadRowColours(bi, StoredRow(bi, s), colours);
    BYTE *to = StoredRow(out, s);
    int y = height - 1 - s;
    for (LONG x = 0; x < width; x++) {
      const BYTE *c = colours + 3 * x;
      PutRowIndex(to, bits, x, rule(x, y, c[2], c[1], c[0]));
    }
  }
  free(colours);
  return EndNewImage(image, result, ok);
}

HDIB ConvertToBayerDither2(HDIB image) { return BayerDither(image, PALETTE_MONO, 1, BlackAndWhite); }
HDIB ConvertToBayerDither16(HDIB image) { return BayerDither(image, PALETTE_8, 4, EightColours); }
HDIB ConvertToBayerDither256(HDIB image) { return BayerDither(image, PALETTE_256, 8, ColourCube); }
