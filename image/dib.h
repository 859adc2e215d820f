// Packed device-independent bitmaps in movable global memory: the one image type of the program.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "diblayout.h"

typedef HGLOBAL HDIB;

// Image types kept by documents.
enum { IMAGE_TRUECOLOUR = 0, IMAGE_GREY = 1, IMAGE_PALETTED = 2, IMAGE_MONO = 3, IMAGE_NONE = 4 };

extern const BYTE masktable[8];

inline BYTE *DibPixels(BITMAPINFOHEADER *bi)
{
  return (BYTE *)bi + bi->biSize + 4 * DibTableEntries(bi->biBitCount);
}
inline const BYTE *DibPixels(const BITMAPINFOHEADER *bi)
{
  return (const BYTE *)bi + bi->biSize + 4 * DibTableEntries(bi->biBitCount);
}
inline RGBQUAD *DibColourTable(BITMAPINFOHEADER *bi) { return (RGBQUAD *)((BYTE *)bi + bi->biSize); }
inline const RGBQUAD *DibColourTable(const BITMAPINFOHEADER *bi)
{
  return (const RGBQUAD *)((const BYTE *)bi + bi->biSize);
}

// Total block size of a packed DIB, or 0 when it would not fit in 32 bits.
DWORD DibBlockSize(int64_t width, int64_t height, unsigned depth);

// Writes a packed DIB header and colour table (from an RGB triplet palette, or black) at bi.
void FillDibHeader(BITMAPINFOHEADER *bi, LONG width, LONG height, unsigned depth, const BYTE *palette,
                   bool withPixels);

unsigned AdjustDIBits(unsigned bits);
HDIB CreateDib(int width, int height, const BYTE *palette, int bits);
int32_t GetDibPixel(const BITMAPINFOHEADER *bi, int x, int y);
void PutDibPixel(BITMAPINFOHEADER *bi, int x, int y, int32_t value);
int GetDibPalette(const BITMAPINFOHEADER *bi, BYTE *palette);
int PutDibPalette(BITMAPINFOHEADER *bi, const BYTE *palette);
int GetBitmapDimensions(HDIB image, int *width, int *height, int *bits, BYTE *palette);
int GetImageType(HDIB image, const BITMAPINFOHEADER *bi);

// Locks an image as a header pointer (null when the handle is 0 or cannot be locked).
inline BITMAPINFOHEADER *LockDib(HDIB image)
{
  return image ? (BITMAPINFOHEADER *)GlobalLock(image) : nullptr;
}
inline void UnlockDib(HDIB image) { GlobalUnlock(image); }
