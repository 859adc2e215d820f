// Creating packed DIBs and reading and writing their pixels, rows counted from the top.
#include "dib.h"
#include "rowwalk.h"
#include <string.h>

// Entry i is the bit 0x80 >> i, so pixel 0 of a byte is its most significant bit.
const BYTE masktable[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// Rounds a bit count up to a depth a DIB can have: 2 gives 4, 16 gives 24, and 0 or anything above
// 24 gives 32.
unsigned AdjustDIBits(unsigned bits)
{
  if (bits == 1) return 1;
  if (bits >= 2 && bits <= 4) return 4;
  if (bits >= 5 && bits <= 8) return 8;
  if (bits >= 9 && bits <= 24) return 24;
  return 32;
}

HDIB CreateDib(int width, int height, const BYTE *palette, int bits)
{
  unsigned depth = AdjustDIBits((unsigned)bits);
  DWORD size = DibBlockSize(width, height, depth);
  if (!size) return 0;
  // Zero-initialised, so every pixel starts as value 0.
  HDIB image = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!image) return 0;
  BITMAPINFOHEADER *bi = LockDib(image);
  // If the lock fails, the block is freed so that nothing leaks.
  if (!bi) {
    GlobalFree(image);
    return 0;
  }
  FillDibHeader(bi, width, height, depth, palette, true);
  UnlockDib(image);
  return image;
}

int32_t GetDibPixel(const BITMAPINFOHEADER *bi, int x, int y)
{
  // A coordinate outside the image reads as NOPIXEL; y counts rows from the top.
  if (x < 0 || x >= bi->biWidth || y < 0 || y >= bi->biHeight) return NOPIXEL;
  return (int32_t)GetRowValue(PictureRow(bi, y), bi->biBitCount, x);
}

void PutDibPixel(BITMAPINFOHEADER *bi, int x, int y, int32_t value)
{
  // NOPIXEL and coordinates outside the image are ignored, so a NOPIXEL read can be written back
  // without effect.
  if (value == NOPIXEL || x < 0 || x >= bi->biWidth || y < 0 || y >= bi->biHeight) return;
  PutRowValue(PictureRow(bi, y), bi->biBitCount, x, (uint32_t)value);
}

int GetDibPalette(const BITMAPINFOHEADER *bi, BYTE *palette)
{
  // The whole palette is cleared first, so unused entries, and images deeper than 8 bits, give
  // zeros.
  memset(palette, 0, PALETTE_BYTES);
  if (bi->biBitCount > 8) return 0;
  unsigned n = DibTableEntries(bi->biBitCount);
  const RGBQUAD *table = DibColourTable(bi);
  for (unsigned i = 0; i < n; i++) {
    palette[3 * i] = table[i].rgbRed;
    palette[3 * i + 1] = table[i].rgbGreen;
    palette[3 * i + 2] = table[i].rgbBlue;
  }
  return (int)n;
}

int PutDibPalette(BITMAPINFOHEADER *bi, const BYTE *palette)
{
  if (bi->biBitCount > 8) return 0;
  unsigned n = DibTableEntries(bi->biBitCount);
  RGBQUAD *table = DibColourTable(bi);
  for (unsigned i = 0; i < n; i++) {
    table[i].rgbRed = palette[3 * i];
    table[i].rgbGreen = palette[3 * i + 1];
    table[i].rgbBlue = palette[3 * i + 2];
    // The reserved byte is always written as 0.
    table[i].rgbReserved = 0;
  }
  return (int)n;
}

int GetBitmapDimensions(HDIB image, int *width, int *height, int *bits, BYTE *palette)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  // Null output pointers are skipped; 0 means the image could not be locked.
  if (!bi) return 0;
  if (width) *width = bi->biWidth;
  if (height) *height = bi->biHeight;
  if (bits) *bits = bi->biBitCount;
  if (palette) GetDibPalette(bi, palette);
  UnlockDib(image);
  return 1;
}
