// Water Drops and Waves.
#include "waves.h"
#include "dibrows.h"
#include "programrandom.h"
#include "rowwalk.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

HDIB FilterWaterDropsSeeded(HDIB source, FILTERPARAM *param, uint32_t seed)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  // Offsets run from -h to a - 1 - h: an aperture of 5 gives -2 .. 2, and one of 4 gives -2 .. 1.
  const int a = param->WaterDropsAperture, h = a >> 1;
  const PICTURE from = PictureOf(bi), to = PictureOf(out);
  // Two draws per pixel, in row order, so the same seed, size and aperture give the same image
  // again.
  ProgramSeed(seed);
  for (int y = 0; y < from.height; y++)
    for (int x = 0; x < from.width; x++) {
      int rx = 0, ry = 0;
      if (a != 0) {
        rx = ProgramRandomLong() % a;
        ry = ProgramRandomLong() % a;
      }
      int32_t value = GetPicturePixel(from, x + rx - h, y + ry - h);
      // A place outside the picture reads NOPIXEL; the pixel then keeps its own value.
      if (value == NOPIXEL) value = GetPicturePixel(from, x, y);
      PutPicturePixel(to, x, y, value);
    }
  return EndNewImage(source, result, true);
}

HDIB FilterWaterDrops(HDIB source, FILTERPARAM *param)
{
  return FilterWaterDropsSeeded(source, param, (uint32_t)time(nullptr));
}

int32_t *MakeWaveTable(int amplitude, int frequency, int count)
{
  // At least one entry is asked for, so a count of 0 still gets a table.
  int32_t *table = (int32_t *)AllocWork(count > 0 ? (uint64_t)count : 1, sizeof(int32_t));
  if (!table) return nullptr;
  // Each step is frequency x 0.1 radians, and the cast truncates towards zero: amplitude 10,
  // frequency 5 and i = 3 give sin(1.5) x 10 = 9.97, so 9.
  for (int i = 0; i < count; i++) table[i] = (int32_t)(sin(i * frequency * 0.1) * amplitude);
  return table;
}

HDIB ImposeVerticalWaveFilter(HDIB source, int amplitude, int frequency)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  const unsigned depth = bi->biBitCount;
  int32_t *table = MakeWaveTable(amplitude, frequency, h);
  if (!table) return EndNewImage(source, result, false);
  for (int y = 0; y < h; y++) {
    const BYTE *from = PictureRow(bi, y);
    BYTE *to = PictureRow(out, y);
    // Pixel x shows pixel x + shift: the columns whose source lies outside the row keep their own pixels.
    const int64_t shift = table[y];
    // Worked example, width 10: a shift of 3 gives pixels 0 .. 6 from 3 .. 9 while 7 .. 9 keep
    // their own; a shift of -2 gives pixels 2 .. 9 from 0 .. 7. A shift of the width or more
    // leaves first >= last, so nothing moves.
    const int64_t first = shift < 0 ? -shift : 0, last = shift > 0 ? w - shift : w;  // moved: first .. last - 1
    // Whole-byte depths copy the row, then move one span with memcpy; packed depths of under a
    // byte go pixel by pixel.
    if (depth % 8 == 0) {
      const size_t bytes = depth / 8;
      memcpy(to, from, RowBytes(bi));
      if (first < last) memcpy(to + first * bytes, from + (first + shift) * bytes, (size_t)(last - first) * bytes);
    } else {
      for (int x = 0; x < w; x++) {
        const bool moved = x >= first && x < last;
        PutRowIndex(to, depth, x, GetRowValue(from, depth, moved ? (int32_t)(x + shift) : x));
      }
    }
  }
  free(table);
  return EndNewImage(source, result, true);
}

// The columns shifted: pixel (x, y) takes (x, y + table[width - 1 - x]), or keeps its own when that lies
// outside, which is the row shift of the picture turned a quarter turn anticlockwise, turned back.
static HDIB ImposeHorizontalWaveFilter(HDIB source, int amplitude, int frequency)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const PICTURE from = PictureOf(bi), to = PictureOf(out);
  int32_t *table = MakeWaveTable(amplitude, frequency, from.width);
  if (!table) return EndNewImage(source, result, false);
  for (int y = 0; y < from.height; y++)
    for (int x = 0; x < from.width; x++) {
      // Added in 64 bits, so a large table entry cannot overflow before the range test.
      const int64_t sy = y + (int64_t)table[from.width - 1 - x];
      PutPicturePixel(to, x, y, GetPicturePixel(from, x, sy >= 0 && sy < from.height ? (int)sy : y));
    }
  free(table);
  return EndNewImage(source, result, true);
}

HDIB FilterWaves(HDIB source, FILTERPARAM *param)
{
  if (param->WaveHorizontal) return ImposeHorizontalWaveFilter(source, param->WaveIntensity, param->WaveFrequency);
  return ImposeVerticalWaveFilter(source, param->WaveIntensity, param->WaveFrequency);
}
