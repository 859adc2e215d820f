// Standard palettes, nearest-colour search, palette objects and drawing images on a device context.
#pragma once
#include "dib.h"

// The kinds of standard palette the program asks for.
enum {
  PALETTE_MONO = 0, PALETTE_8 = 2, PALETTE_16 = 3, PALETTE_32 = 4, PALETTE_64 = 5, PALETTE_128 = 6,
  PALETTE_216 = 7, PALETTE_256 = 8, PALETTE_256G = 9, PALETTE_GREY = 10
};

struct PALSTATE {
  HPALETTE Palette;
  HPALETTE OldPalette;
  LOGPALETTE *LogPalette;
};

int GetDefaultPalette(BYTE *palette, int *bits, int kind);
int FindPaletteColour(int red, int green, int blue, const BYTE *palette, int count);
HPALETTE CreatePaletteEx(const BYTE *palette, int count);
BYTE *CreateColourBlend(BYTE *buffer, COLORREF first, COLORREF second, int count);
int RealizeWindowPalette(HDC dc, PALSTATE *state, const BYTE *palette, int count);
void UnrealizeWindowPalette(HDC dc, PALSTATE *state);
int GetDisplayBits();
void DrawBitmap(HDC dc, int x, int y, HDIB image, DWORD rop);

// The weighted distance between two colours by their channel differences, which the nearest-colour
// searches minimise.
inline int32_t ColourDistance(int dr, int dg, int db) { return 3 * dr * dr + 4 * dg * dg + 2 * db * db; }

// Luminance of a colour, as the grey conversion, the dithers, the quantizer and the rotation background
// measure it: each weighted product is divided by 100 on its own and truncated, so white gives 254.
inline int Luminance(int red, int green, int blue)
{
  return red * 30 / 100 + green * 59 / 100 + blue * 11 / 100;
}
