// Error diffusion and remapping. Both diffusions walk the stored rows, bottom row of the picture first,
// each from left to right, so the diffused error goes to the row above in the picture.
#include "dither.h"
#include "dibrows.h"
#include "imagesettings.h"
#include "nearest.h"
#include "palette.h"
#include <stdlib.h>
#include <string.h>

// Adds a share of error to a cell of the grey work image, held to 0 to 255.
static inline void AddShare(BYTE *cell, int share) { *cell = (BYTE)Clamp255(*cell + share); }

// Transfer of grey levels by the brightness and contrast settings.
static void MakeTransfer(int *transfer)
{
  // A contrast of 128 would divide by 0; it takes the steepest finite slope, that of a divisor of 1.
  int divisor = 256 - 2 * DitherContrast;
  if (divisor == 0) divisor = 1;
  double slope = 256.0 / divisor;
  double v = DitherBrightness - DitherContrast;
  for (int h = 0; h < 256; h++, v += slope) transfer[h] = v > 254 ? 254 : v < 1 ? 1 : (int)v;
}

static bool DiffuseMono(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out)
{
  LONG width = bi->biWidth, height = bi->biHeight;
  BYTE *work = (BYTE *)AllocWork((uint64_t)width * (uint64_t)height, 1);
  if (!work) return false;
  int transfer[256];
  MakeTransfer(transfer);
  BYTE entryLevel[256];
  EntryLevels(bi, entryLevel);
  int lowest = 255, highest = 0;
  for (LONG s = 0; s < height; s++) {
    BYTE *level = work + (size_t)s * (size_t)width;
    ReadRowLevels(bi, StoredRow(bi, s), entryLevel, level);
    for (LONG x = 0; x < width; x++) {
      if (level[x] < lowest) lowest = level[x];
      if (level[x] > highest) highest = level[x];
    }
  }
  // The threshold splits the image's own range of levels. An image of one level has no range to split:
  // it is held against the middle of the scale, so black stays black and white stays white.
  int threshold = highest == lowest ? 127 : (highest + lowest) >> 1;
  for (LONG s = 0; s < height; s++) {
    BYTE *row = work + (size_t)s * (size_t)width;
    BYTE *next = s + 1 < height ? row + width : nullptr;
    BYTE *to = StoredRow(out, s);
    for (LONG x = 0; x < width; x++) {
      int u = transfer[row[x]], error;
      if (u > threshold) {
        to[x >> 3] |= masktable[x & 7];
        error = u - highest;
      } else {
        error = u - lowest;
      }
      int e = error >> 4;
      if (next) {
        if (x + 1 < width) AddShare(next + x + 1, e);
        if (x >= 2) AddShare(next + x - 1, 3 * e);
        AddShare(next + x, 5 * e);
      }
      if (x + 1 < width) AddShare(row + x + 1, 7 * e);
    }
  }
  free(work);
  return true;
}

static bool DiffuseColour(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, const BYTE *palette, int count)
{
  LONG width = bi->biWidth, height = bi->biHeight;
  unsigned depth = out->biBitCount;
  int *thisRow = (int *)AllocWork((uint64_t)width * 3, sizeof(int));
  int *nextRow = (int *)AllocWork((uint64_t)width * 3, sizeof(int));
  BYTE *colours = (BYTE *)AllocWork((uint64_t)width, 3);
  NEARESTSEARCH *search = CreateNearestSearch(palette, count);
  bool ok = thisRow && nextRow && colours && search;
  for (LONG s = 0; ok && s < height; s++) {
    bool hasNext = s + 1 < height;
    ReadRowColours(bi, StoredRow(bi, s), colours);
    for (LONG x = 0; x < width; x++) {
      thisRow[3 * x] += colours[3 * x + 2];
      thisRow[3 * x + 1] += colours[3 * x + 1];
      thisRow[3 * x + 2] += colours[3 * x];
    }
    BYTE *to = StoredRow(out, s);
    for (LONG x = 0; x < width; x++) {
      int *here = thisRow + 3 * x;
      for (int c = 0; c < 3; c++) here[c] = Clamp255(here[c]);
      int index = FindNearestColour(search, here[0], here[1], here[2]);
      if (index < 0) {
        ok = false;
        break;
      }
      PutRowIndex(to, depth, x, (unsigned)index);
      for (int c = 0; c < 3; c++) {
        int error = here[c] - palette[3 * index + c];
        if (x + 1 < width) here[3 + c] += (7 * error) >> 4;
        if (hasNext) {
          int *below = nextRow + 3 * x + c;
          if (x >= 2) below[-3] += (3 * error) >> 4;
          if (x + 1 < width) below[3] += error >> 4;
          below[0] += (5 * error) >> 4;
        }
      }
    }
    int *t = thisRow;
    thisRow = nextRow;
    nextRow = t;
    memset(nextRow, 0, (size_t)width * 3 * sizeof(int));
  }
  DestroyNearestSearch(search);
  free(colours);
  free(nextRow);
  free(thisRow);
  return ok;
}

// The rows of out made from the rows of bi against the first 2^bits entries of palette.
typedef bool (*REDUCTION)(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, const BYTE *palette, int bits);

static HDIB ReduceImage(HDIB image, const BYTE *palette, int bits, REDUCTION reduce)
{
  if (!palette || bits < 1 || bits > 8) return 0;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, palette, bits, &bi, &out);
  if (!result) return 0;
  return EndNewImage(image, result, reduce(bi, out, palette, bits));
}

static bool DiffuseRows(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, const BYTE *palette, int bits)
{
  if (bi->biBitCount == 1) return false;
  if (bits == 1) return DiffuseMono(bi, out);
  return DiffuseColour(bi, out, palette, 1 << bits);
}

HDIB DitherDib(HDIB image, const BYTE *palette, int bits, int reserved)
{
  (void)reserved;
  return ReduceImage(image, palette, bits, DiffuseRows);
}

static bool RemapRows(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, const BYTE *palette, int bits)
{
  int count = 1 << bits;
  unsigned depth = out->biBitCount, source = bi->biBitCount;
  LONG width = bi->biWidth;
  // Paletted sources go through a map of their colour-table entries, worked out once.
  BYTE map[256] = {};
  if (source <= 8) {
    BYTE own[PALETTE_BYTES];
    int entries = GetDibPalette(bi, own);
    int white = FindPaletteColour(255, 255, 255, palette, count);
    int black = FindPaletteColour(0, 0, 0, palette, count);
    for (int i = 0; i < entries; i++) {
      const BYTE *e = own + 3 * i;
      if (source == 1) map[i] = (BYTE)(depth == 1 ? i : i ? white : black);
      else if (depth == 1) map[i] = Luminance(e[0], e[1], e[2]) > 128;
      else map[i] = (BYTE)FindPaletteColour(e[0], e[1], e[2], palette, count);
    }
  }
  BYTE *colours = (BYTE *)AllocWork((uint64_t)width, 3);
  NEARESTSEARCH *search = source > 8 && depth > 1 ? CreateNearestSearch(palette, count) : nullptr;
  bool ok = colours && (source <= 8 || depth == 1 || search);
  for (LONG s = 0; ok && s < bi->biHeight; s++) {
    BYTE *to = StoredRow(out, s);
    if (source <= 8) {
      ReadRowIndices(bi, StoredRow(bi, s), colours);
      for (LONG x = 0; x < width; x++) PutRowIndex(to, depth, x, map[colours[x]]);
      continue;
    }
    ReadRowColours(bi, StoredRow(bi, s), colours);
    for (LONG x = 0; x < width; x++) {
      const BYTE *c = colours + 3 * x;
      int index = depth == 1 ? Luminance(c[2], c[1], c[0]) > 128 : FindNearestColour(search, c[2], c[1], c[0]);
      if (index < 0) {
        ok = false;
        break;
      }
      PutRowIndex(to, depth, x, (unsigned)index);
    }
  }
  DestroyNearestSearch(search);
  free(colours);
  return ok;
}

HDIB RemapDib(HDIB image, const BYTE *palette, int bits, int reserved)
{
  (void)reserved;
  return ReduceImage(image, palette, bits, RemapRows);
}
