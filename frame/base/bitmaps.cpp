// Drawing bitmap resources: in their own palette, and transparently through a mask in their lower half.
#include "ownerdraw.h"
#include "globals.h"
#include "services.h"
#include "dib.h"
#include <stdlib.h>

// A device-dependent copy of the packed DIB at header, or null.
static HBITMAP MakeBitmap(HDC dc, const BITMAPINFOHEADER *header)
{
  // CBM_INIT copies the pixels into the new bitmap at once. DIB_RGB_COLORS reads the colour table
  // as RGB values, converted through the palette currently selected in dc.
  return CreateDIBitmap(dc, header, CBM_INIT, DibPixels(header), (const BITMAPINFO *)header, DIB_RGB_COLORS);
}

// A logical palette of the DIB's colour table for 5 to 8 bits per pixel, or null.
static HPALETTE MakeTablePalette(const BITMAPINFOHEADER *header)
{
  // Only 5- to 8-bit images get a palette. Mono, 4-bit and true-colour resources are drawn with
  // the device's current colours.
  if (header->biBitCount < 5 || header->biBitCount > 8) return nullptr;
  // The table is read in full for the bit depth: 8 bits gives 256 entries starting right after the
  // header.
  int entries = 1 << header->biBitCount;
  LOGPALETTE *logical = (LOGPALETTE *)calloc(1, sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
  if (!logical) return nullptr;
  logical->palVersion = 0x300;
  logical->palNumEntries = (WORD)entries;
  const RGBQUAD *table = (const RGBQUAD *)((const BYTE *)header + header->biSize);
  for (int i = 0; i < entries; i++) {
    logical->palPalEntry[i].peRed = table[i].rgbRed;
    logical->palPalEntry[i].peGreen = table[i].rgbGreen;
    logical->palPalEntry[i].peBlue = table[i].rgbBlue;
    logical->palPalEntry[i].peFlags = 0;
  }
  HPALETTE palette = CreatePalette(logical);
  // CreatePalette keeps its own copy of the entries, so the block is freed at once.
  free(logical);
  return palette;
}

HGLOBAL LoadProgramResource(int id, LPCSTR type)
{
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(id), type);
  // Returns null when the resource is missing, and DrawImage and DrawImageWithMask then draw
  // nothing.
  return found ? LoadResource(hInst, found) : nullptr;
}

void DrawImage(HDC dc, int x, int y, HGLOBAL resource, DWORD rop)
{
  const BITMAPINFOHEADER *header = resource ? (const BITMAPINFOHEADER *)LockResource(resource) : nullptr;
  if (!header) return;
  HPALETTE palette = MakeTablePalette(header);
  HPALETTE oldPalette = nullptr;
  if (palette) {
    // The palette is realized before the bitmap is made so that the conversion maps the image's
    // colours through it.
    oldPalette = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  HBITMAP bitmap = MakeBitmap(dc, header);
  if (bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP old = (HBITMAP)SelectObject(memory, bitmap);
    // The absolute height also covers top-down DIBs, whose biHeight is negative.
    BitBlt(dc, x, y, header->biWidth, abs(header->biHeight), memory, 0, 0, rop);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  if (palette) {
    // The old palette goes back into dc before the new one is deleted, since a palette still
    // selected into a DC must not be deleted.
    SelectPalette(dc, oldPalette, FALSE);
    DeleteObject(palette);
  }
}

void DrawImageWithMask(HDC dc, int x, int y, HGLOBAL resource)
{
  const BITMAPINFOHEADER *header = resource ? (const BITMAPINFOHEADER *)LockResource(resource) : nullptr;
  if (!header) return;
  HBITMAP bitmap = MakeBitmap(dc, header);
  if (!bitmap) return;
  // The upper half of the bitmap rows holds the image and the lower half the mask. A 64-row
  // resource draws 32 rows, with the mask starting at row 32. With an odd height such as 33, the
  // last row is never used.
  int width = header->biWidth, half = abs(header->biHeight) / 2;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP old = (HBITMAP)SelectObject(memory, bitmap);
  // The mask is combined with AND first: white leaves the screen as it is, and black clears it.
  // The image is then combined with XOR, putting its colours onto the cleared pixels while its
  // black areas leave the screen untouched.
  BitBlt(dc, x, y, width, half, memory, 0, half, SRCAND);
  BitBlt(dc, x, y, width, half, memory, 0, 0, SRCINVERT);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}
