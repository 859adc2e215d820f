// Image type conversions. The loops walk the stored rows of source and result: every depth gives the
// colour value the pixel functions would read, except that a 32-bit pixel always counts by its colour
// bytes (four 255 bytes are opaque white, not "no pixel").
#include "convert.h"
#include "dibrows.h"
#include "nearest.h"
#include "palette.h"
#include <stdlib.h>
#include <string.h>

HDIB ConvertToTrueColour(HDIB image)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 24, &bi, &out);
  if (!result) return 0;
  for (LONG s = 0; s < bi->biHeight; s++) ReadRowColours(bi, StoredRow(bi, s), StoredRow(out, s));
  return EndNewImage(image, result, true);
}

HDIB ConvertToGrey(HDIB image)
{
  BYTE ramp[PALETTE_BYTES];
  GetDefaultPalette(ramp, nullptr, PALETTE_GREY);
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, ramp, 8, &bi, &out);
  if (!result) return 0;
  BYTE entryLevel[256];
  EntryLevels(bi, entryLevel);
  for (LONG s = 0; s < bi->biHeight; s++) ReadRowLevels(bi, StoredRow(bi, s), entryLevel, StoredRow(out, s));
  return EndNewImage(image, result, true);
}

// The shared procedure of the 8, 4 and 1-bit conversions against a palette of n entries. Each colour takes
// the entry the platform's palette manager would name for it (least sum of squared channel differences,
// lowest index on ties), found by the library's cell search with that rule instead of one system call per
// colour, which took seconds on a photograph.
static HDIB ConvertToPaletted(HDIB image, const BYTE *palette, int depth)
{
  if (!palette) return 0;
  int n = 1 << depth;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, palette, depth, &bi, &out);
  if (!result) return 0;
  NEARESTSEARCH *search = CreateNearestSearch(palette, n, NEAREST_PLAIN);
  LONG width = bi->biWidth;
  BYTE *colours = (BYTE *)AllocWork((uint64_t)width, 3);
  bool ok = search && colours;
  unsigned bits = bi->biBitCount;
  if (ok && bits <= 8) {
    // Paletted sources: each colour-table entry is looked up once.
    BYTE own[PALETTE_BYTES], map[256] = {};
    int entries = GetDibPalette(bi, own);
    for (int i = 0; i < entries && ok; i++) {
      int index = FindNearestColour(search, own[3 * i], own[3 * i + 1], own[3 * i + 2]);
      ok = index >= 0;
      map[i] = (BYTE)index;
    }
    for (LONG s = 0; ok && s < bi->biHeight; s++) {
      ReadRowIndices(bi, StoredRow(bi, s), colours);
      BYTE *to = StoredRow(out, s);
      for (LONG x = 0; x < width; x++) PutRowIndex(to, depth, x, map[colours[x]]);
    }
  } else if (ok) {
    for (LONG s = 0; ok && s < bi->biHeight; s++) {
      ReadRowColours(bi, StoredRow(bi, s), colours);
      BYTE *to = StoredRow(out, s);
      for (LONG x = 0; x < width && ok; x++) {
        const BYTE *c = colours + 3 * x; // blue, green, red
        int index = FindNearestColour(search, c[2], c[1], c[0]);
        ok = index >= 0;
        PutRowIndex(to, depth, x, (unsigned)index);
      }
    }
  }
  free(colours);
  DestroyNearestSearch(search);
  return EndNewImage(image, result, ok);
}

HDIB ConvertToEightBit(HDIB image, const BYTE *palette) { return ConvertToPaletted(image, palette, 8); }
HDIB ConvertToFourBit(HDIB image, const BYTE *palette) { return ConvertToPaletted(image, palette, 4); }
HDIB ConvertToMono(HDIB image, const BYTE *palette) { return ConvertToPaletted(image, palette, 1); }
