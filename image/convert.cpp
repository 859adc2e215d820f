// Image type conversions. The loops walk the stored rows of source and result: every depth gives the
// colour value the pixel functions would read, except that a 32-bit pixel always counts by its colour
// bytes (four 255 bytes are opaque white, not "no pixel").
#include "convert.h"
#include "dibrows.h"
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

// Remembers the platform's answers for colours already asked, so each distinct colour costs one call.
struct NEARESTMEMO {
  enum { SIZE = 1 << 14 };
  uint32_t key[SIZE];  // colour | 1 << 24 once filled
  BYTE index[SIZE];
};

static unsigned AskNearest(HPALETTE hp, int n, int red, int green, int blue)
{
  UINT i = GetNearestPaletteIndex(hp, RGB(red, green, blue));
  return i < (UINT)n ? i : 0;
}

static unsigned MemoNearest(NEARESTMEMO *memo, HPALETTE hp, int n, const BYTE *bgr)
{
  uint32_t colour = bgr[0] | (bgr[1] << 8) | ((uint32_t)bgr[2] << 16) | (1u << 24);
  uint32_t slot = (colour * 2654435761u) >> (32 - 14);
  if (memo->key[slot] != colour) {
    memo->key[slot] = colour;
    memo->index[slot] = (BYTE)AskNearest(hp, n, bgr[2], bgr[1], bgr[0]);
  }
  return memo->index[slot];
}

// The shared procedure of the 8, 4 and 1-bit conversions against a palette of n entries.
static HDIB ConvertToPaletted(HDIB image, const BYTE *palette, int depth)
{
  if (!palette) return 0;
  int n = 1 << depth;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, palette, depth, &bi, &out);
  if (!result) return 0;
  HPALETTE hp = CreatePaletteEx(palette, n);
  LONG width = bi->biWidth;
  BYTE *colours = (BYTE *)AllocWork((uint64_t)width, 3);
  NEARESTMEMO *memo = (NEARESTMEMO *)AllocWork(1, sizeof(NEARESTMEMO));
  bool ok = hp && colours && memo;
  unsigned bits = bi->biBitCount;
  if (ok && bits <= 8) {
    // Paletted sources: each colour-table entry is looked up once.
    BYTE own[PALETTE_BYTES], map[256] = {};
    int entries = GetDibPalette(bi, own);
    for (int i = 0; i < entries; i++) map[i] = (BYTE)AskNearest(hp, n, own[3 * i], own[3 * i + 1], own[3 * i + 2]);
    for (LONG s = 0; s < bi->biHeight; s++) {
      ReadRowIndices(bi, StoredRow(bi, s), colours);
      BYTE *to = StoredRow(out, s);
      for (LONG x = 0; x < width; x++) PutRowIndex(to, depth, x, map[colours[x]]);
    }
  } else if (ok) {
    for (LONG s = 0; s < bi->biHeight; s++) {
      ReadRowColours(bi, StoredRow(bi, s), colours);
      BYTE *to = StoredRow(out, s);
      for (LONG x = 0; x < width; x++) PutRowIndex(to, depth, x, MemoNearest(memo, hp, n, colours + 3 * x));
    }
  }
  free(memo);
  free(colours);
  if (hp) DeleteObject(hp);
  return EndNewImage(image, result, ok);
}

HDIB ConvertToEightBit(HDIB image, const BYTE *palette) { return ConvertToPaletted(image, palette, 8); }
HDIB ConvertToFourBit(HDIB image, const BYTE *palette) { return ConvertToPaletted(image, palette, 4); }
HDIB ConvertToMono(HDIB image, const BYTE *palette) { return ConvertToPaletted(image, palette, 1); }
