// Standard palettes and the nearest-colour search.
#include "palette.h"
#include <string.h>

// The cube levels: level4 spaces 0 to 255 evenly in steps of 85, while level8 steps by 36 but ends
// at 255 rather than 252.
static const BYTE level4[4] = {0, 85, 170, 255};
static const BYTE level8[8] = {0, 36, 72, 108, 144, 180, 216, 255};

static void SetEntry(BYTE *palette, int i, int r, int g, int b)
{
  palette[3 * i] = (BYTE)r;
  palette[3 * i + 1] = (BYTE)g;
  palette[3 * i + 2] = (BYTE)b;
}

// Copies the 256 triplets of one of the palette resources; leaves the palette black on failure.
static void LoadPaletteResource(BYTE *palette, const char *name)
{
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name, (LPCSTR)RT_RCDATA);
  // A resource shorter than the 85 skipped bytes plus PALETTE_BYTES is ignored, leaving the zeroed
  // palette that GetDefaultPalette set up.
  if (!found || SizeofResource(module, found) < 85 + PALETTE_BYTES) return;
  HGLOBAL loaded = LoadResource(module, found);
  const BYTE *data = loaded ? (const BYTE *)LockResource(loaded) : nullptr;
  if (data) memcpy(palette, data + 85, PALETTE_BYTES);
  if (loaded) FreeResource(loaded);
}

// One row of the standard-palette table: the kind, its entry count, the bits per pixel it is
// stored in, and the filler that writes its entries.
struct PALETTEKIND {
  int kind, entries, bits;
  void (*fill)(BYTE *palette);
};

static void FillMono(BYTE *p)
{
  // Entry 0 is already black from the memset in GetDefaultPalette.
  SetEntry(p, 1, 255, 255, 255);
}
static void FillEight(BYTE *p)
{
  // Index bit 0 selects red, bit 1 green and bit 2 blue, so for example i = 6 gives (0, 255, 255).
  for (int i = 0; i < 8; i++) SetEntry(p, i, (i & 1) ? 255 : 0, (i & 2) ? 255 : 0, (i & 4) ? 255 : 0);
}
static void FillSixteen(BYTE *p)
{
  static const BYTE table[16][3] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
      {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  memcpy(p, table, sizeof table);
}
static void Fill32(BYTE *p)
{
  // Index 8r + 2g + b, so for example r = 2, g = 1, b = 1 gives entry 19 = (170, 85, 255).
  for (int r = 0; r < 4; r++)
    for (int g = 0; g < 4; g++)
      for (int b = 0; b < 2; b++) SetEntry(p, 8 * r + 2 * g + b, level4[r], level4[g], b ? 255 : 0);
}
static void Fill64(BYTE *p)
{
  for (int r = 0; r < 4; r++)
    for (int g = 0; g < 4; g++)
      for (int b = 0; b < 4; b++) SetEntry(p, 16 * r + 4 * g + b, level4[r], level4[g], level4[b]);
}
static void Fill128(BYTE *p)
{
  for (int r = 0; r < 4; r++)
    for (int g = 0; g < 8; g++)
      for (int b = 0; b < 4; b++) SetEntry(p, 32 * r + 4 * g + b, level4[r], level8[g], level4[b]);
}
static void Fill332(BYTE *p)
{
  // Index 32r + 4g + b covers 0 to 255 exactly once.
  for (int r = 0; r < 8; r++)
    for (int g = 0; g < 8; g++)
      for (int b = 0; b < 4; b++) SetEntry(p, 32 * r + 4 * g + b, level8[r], level8[g], level4[b]);
}
static void FillGrey(BYTE *p)
{
  for (int i = 0; i < 256; i++) SetEntry(p, i, i, i, i);
}
static void Fill216(BYTE *p) { LoadPaletteResource(p, "Palette216"); }
static void Fill256G(BYTE *p) { LoadPaletteResource(p, "Palette256G"); }

static const PALETTEKIND palettekinds[] = {
    {PALETTE_MONO, 2, 1, FillMono},    {PALETTE_8, 8, 3, FillEight},       {PALETTE_16, 16, 4, FillSixteen},
    {PALETTE_32, 32, 5, Fill32},       {PALETTE_64, 64, 6, Fill64},        {PALETTE_128, 128, 7, Fill128},
    {PALETTE_216, 216, 8, Fill216},    {PALETTE_256G, 256, 8, Fill256G},   {PALETTE_GREY, 256, 8, FillGrey},
};
// PALETTE_256 and any unlisted kind fall back to this 3-3-2 cube.
static const PALETTEKIND cube332 = {PALETTE_256, 256, 8, Fill332};

int GetDefaultPalette(BYTE *palette, int *bits, int kind)
{
  // Either pointer may be null; the entry count is returned in every case.
  const PALETTEKIND *row = &cube332;
  for (const PALETTEKIND &k : palettekinds)
    if (k.kind == kind) row = &k;
  if (bits) *bits = row->bits;
  if (palette) {
    memset(palette, 0, PALETTE_BYTES);
    row->fill(palette);
  }
  return row->entries;
}

int FindPaletteColour(int red, int green, int blue, const BYTE *palette, int count)
{
  for (int i = 0; i < count; i++)
    if (palette[3 * i] == red && palette[3 * i + 1] == green && palette[3 * i + 2] == blue) return i;
  // The largest possible distance is 9 × 255² = 585225, below 1000000, so entry 0 is always taken
  // first; when count is 0 the result is 0.
  int32_t best = 1000000;
  int result = 0;
  for (int i = 0; i < count; i++) {
    int32_t d = ColourDistance(red - palette[3 * i], green - palette[3 * i + 1], blue - palette[3 * i + 2]);
    if (d < best) {
      best = d;
      result = i;
      if (d == 0) break;
    }
  }
  return result;
}

BYTE *CreateColourBlend(BYTE *buffer, COLORREF first, COLORREF second, int count)
{
  int start[3], step[3];
  for (int c = 0; c < 3; c++) {
    // Channel 0 is the low byte of the COLORREF (red), so the buffer receives red, green, blue
    // triplets.
    int a = (first >> (8 * c)) & 0xFF, b = (second >> (8 * c)) & 0xFF;
    start[c] = a * 1000;
    // The ×1000 step is truncated and i stops at count − 1, so the second colour itself is not
    // reached; 0 to 255 over 2 entries gives 0 and 127.
    step[c] = count > 0 ? (b * 1000 - a * 1000) / count : 0;
  }
  for (int i = 0; i < count; i++)
    for (int c = 0; c < 3; c++) *buffer++ = (BYTE)((start[c] + i * step[c]) / 1000);
  return buffer;
}

int GetImageType(HDIB image, const BITMAPINFOHEADER *bi)
{
  if (image) {
    bi = LockDib(image);
    if (!bi) return IMAGE_NONE;
  }
  int type;
  int bits = bi->biBitCount;
  if (bits > 8) type = IMAGE_TRUECOLOUR;
  else if (bits == 1) type = IMAGE_MONO;
  else {
    BYTE ramp[PALETTE_BYTES], own[PALETTE_BYTES];
    GetDefaultPalette(ramp, nullptr, PALETTE_GREY);
    GetDibPalette(bi, own);
    // Only an 8-bit image whose palette equals the grey ramp counts as grey; other depths of 2 to
    // 8 bits are paletted.
    type = (bits == 8 && memcmp(ramp, own, PALETTE_BYTES) == 0) ? IMAGE_GREY : IMAGE_PALETTED;
  }
  if (image) UnlockDib(image);
  return type;
}
