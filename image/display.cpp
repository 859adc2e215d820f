// Palette objects for the palette manager, the screen depth and blitting images to a device context.
#include "palette.h"
#include <stdlib.h>
#include <string.h>

static LOGPALETTE *AllocLogPalette(int count)
{
  // LOGPALETTE already holds one entry, so this allocates one more than count, and at least one
  // even when count is 0 or less.
  LOGPALETTE *lp = (LOGPALETTE *)calloc(1, sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count > 0 ? count : 1));
  if (lp) {
    // 0x300 is the version the palette manager expects in a logical palette.
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)count;
  }
  return lp;
}

static void FillLogPalette(LOGPALETTE *lp, const BYTE *palette, int count)
{
  // palette must hold 3 * count bytes of red, green, blue triplets.
  for (int i = 0; i < count; i++) {
    lp->palPalEntry[i].peRed = palette[3 * i];
    lp->palPalEntry[i].peGreen = palette[3 * i + 1];
    lp->palPalEntry[i].peBlue = palette[3 * i + 2];
    lp->palPalEntry[i].peFlags = 0;
  }
}

HPALETTE CreatePaletteEx(const BYTE *palette, int count)
{
  LOGPALETTE *lp = AllocLogPalette(count);
  if (!lp) return nullptr;
  FillLogPalette(lp, palette, count);
  HPALETTE result = CreatePalette(lp);
  free(lp);
  return result;
}

int RealizeWindowPalette(HDC dc, PALSTATE *state, const BYTE *palette, int count)
{
  memset(state, 0, sizeof *state);
  // Over 256 entries the call returns 1 with state zeroed and no palette selected, so
  // UnrealizeWindowPalette then does nothing.
  if (count > 256) return 1;
  // Counts are rounded up: 5 becomes 16, 100 becomes 256, while 0 and 1 stay, so the caller's
  // palette must hold that many triplets.
  if (count >= 2 && count <= 16) count = 16;
  else if (count >= 17) count = 256;
  state->LogPalette = AllocLogPalette(count);
  // 0 is returned only when the allocation fails.
  if (!state->LogPalette) return 0;
  FillLogPalette(state->LogPalette, palette, count);
  state->Palette = CreatePalette(state->LogPalette);
  if (state->Palette) {
    // The previous palette is kept in state so UnrealizeWindowPalette can select it back.
    state->OldPalette = SelectPalette(dc, state->Palette, FALSE);
    RealizePalette(dc);
  }
  return 1;
}

void UnrealizeWindowPalette(HDC dc, PALSTATE *state)
{
  // The old palette is selected back before the window palette is deleted, since a GDI object
  // should not be deleted while selected into a DC; zeroing state makes a second call harmless.
  if (dc && state->OldPalette) SelectPalette(dc, state->OldPalette, FALSE);
  if (state->Palette) DeleteObject(state->Palette);
  free(state->LogPalette);
  memset(state, 0, sizeof *state);
}

int GetDisplayBits()
{
  HDC dc = GetDC(nullptr);
  // Colour depth is planes times bits per plane.
  int bits = (WORD)(GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL));
  ReleaseDC(nullptr, dc);
  // Any depth above 8 is reported as 24, so a 32-bit screen gives 24.
  return bits <= 8 ? bits : 24;
}

void DrawBitmap(HDC dc, int x, int y, HDIB image, DWORD rop)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return;
  HPALETTE palette = nullptr, old = nullptr;
  // Paletted images get a realized logical palette, so the device can match their table colours.
  if (bi->biBitCount <= 8) {
    BYTE triplets[PALETTE_BYTES];
    int n = GetDibPalette(bi, triplets);
    palette = CreatePaletteEx(triplets, n);
    if (palette) {
      old = SelectPalette(dc, palette, FALSE);
      RealizePalette(dc);
    }
  }
  // The header pointer also serves as the BITMAPINFO because the colour table follows the header
  // directly in the packed block.
  HBITMAP bitmap = CreateDIBitmap(dc, bi, CBM_INIT, DibPixels(bi), (BITMAPINFO *)bi, DIB_RGB_COLORS);
  if (bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    if (memory) {
      HGDIOBJ previous = SelectObject(memory, bitmap);
      BitBlt(dc, x, y, bi->biWidth, bi->biHeight, memory, 0, 0, rop);
      // The bitmap is deselected before the memory DC and bitmap are deleted.
      SelectObject(memory, previous);
      DeleteDC(memory);
    }
    DeleteObject(bitmap);
  }
  // The previous palette is selected back before the temporary one is deleted.
  if (old) SelectPalette(dc, old, FALSE);
  if (palette) DeleteObject(palette);
  UnlockDib(image);
}
