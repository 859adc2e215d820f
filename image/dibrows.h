// Whole-image loops of the image library walk the stored rows of a packed DIB directly. These helpers
// address, decode and write those rows; every size is computed in 64 bits first.
#pragma once
#include "dib.h"
#include <stddef.h>

// Bytes per stored row, without 32-bit overflow (a sound image's rows always fit in its block).
inline size_t RowBytes(const BITMAPINFOHEADER *bi)
{
  return (size_t)DibStride64((uint64_t)bi->biWidth, bi->biBitCount);
}

// Stored row s: 0 is the bottom row of the picture.
inline BYTE *StoredRow(BITMAPINFOHEADER *bi, LONG s) { return DibPixels(bi) + RowBytes(bi) * (size_t)s; }
inline const BYTE *StoredRow(const BITMAPINFOHEADER *bi, LONG s)
{
  return DibPixels(bi) + RowBytes(bi) * (size_t)s;
}

// A value held to the range of one channel, 0 to 255.
inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Whether the library reads this depth pixel by pixel.
inline bool IsPixelDepth(unsigned bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Whether a locked image is one the library can work on: a 40-byte header, a depth of 1, 4, 8, 24 or 32
// bits, no negative size, and a block that really holds the colour table and every row the header claims.
bool IsDibSound(HDIB image, const BITMAPINFOHEADER *bi);

// Locks an image and checks it with IsDibSound; null (and unlocked) when either fails.
BITMAPINFOHEADER *LockSoundDib(HDIB image);

// A new zero-filled image of the depth and palette of a locked image, or 0.
HDIB CreateDibLike(const BITMAPINFOHEADER *bi, int width, int height);

// Starts a function that makes a new image out of image: locks image (which must be sound) into *bi,
// makes a width x height result of depth AdjustDIBits(bits) with palette and locks it into *out. A null
// palette with bits 0 gives the result the source's own depth and palette. Returns the result, or 0 with
// nothing left locked or allocated.
HDIB BeginNewImage(HDIB image, int width, int height, const BYTE *palette, int bits, BITMAPINFOHEADER **bi,
                   BITMAPINFOHEADER **out);

// The same for a result of the source's own width and height.
HDIB BeginSameSizeImage(HDIB image, const BYTE *palette, int bits, BITMAPINFOHEADER **bi, BITMAPINFOHEADER **out);

// Ends it: unlocks both images and returns the result, or frees it and returns 0 when ok is false.
HDIB EndNewImage(HDIB image, HDIB result, bool ok);

// Decodes the palette indices of one stored row of a 1, 4 or 8-bit image, one byte per pixel.
void ReadRowIndices(const BITMAPINFOHEADER *bi, const BYTE *row, BYTE *indices);

// Decodes one stored row into blue, green, red triplets: paletted pixels through the colour table,
// 24 and 32-bit pixels from their own colour bytes (the fourth byte of a 32-bit pixel is dropped).
void ReadRowColours(const BITMAPINFOHEADER *bi, const BYTE *row, BYTE *bgr);

// The luminance of each of the 256 colour-table entries of a 1, 4 or 8-bit image (0 past its table, and
// for deeper images).
void EntryLevels(const BITMAPINFOHEADER *bi, BYTE *level);

// Decodes one stored row into the luminance of each pixel: paletted pixels through the levels of their
// entries (from EntryLevels), 24 and 32-bit pixels from their colour bytes.
void ReadRowLevels(const BITMAPINFOHEADER *bi, const BYTE *row, const BYTE *entryLevel, BYTE *level);

// A working buffer of count elements of size bytes (zero-filled), or null when it cannot be had or its
// size does not fit; released with free.
void *AllocWork(uint64_t count, uint64_t size);
