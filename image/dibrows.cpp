// Checking, decoding and writing the stored rows of packed DIBs.
#include "dibrows.h"
#include "palette.h"
#include <stdlib.h>
#include <string.h>

bool IsDibSound(HDIB image, const BITMAPINFOHEADER *bi)
{
  // Only a 40-byte header is accepted, the size DibBlockBytes and DibPixels assume when they place
  // the colour table and rows.
  if (!bi || bi->biSize != sizeof(BITMAPINFOHEADER)) return false;
  if (!IsPixelDepth(bi->biBitCount) || bi->biWidth < 0 || bi->biHeight < 0) return false;
  // A size too big for 32 bits comes back as 0 and is refused. The block may be larger than
  // needed, so only a shortfall fails.
  DWORD needed = DibBlockSize(bi->biWidth, bi->biHeight, bi->biBitCount);
  return needed != 0 && GlobalSize(image) >= needed;
}

BITMAPINFOHEADER *LockSoundDib(HDIB image)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  // A failed check unlocks at once so the caller never holds a lock on a null result; a null from
  // LockDib needs no unlock.
  if (bi && !IsDibSound(image, bi)) {
    UnlockDib(image);
    return nullptr;
  }
  return bi;
}

HDIB CreateDibLike(const BITMAPINFOHEADER *bi, int width, int height)
{
  BYTE palette[PALETTE_BYTES];
  // The source's palette, as GetDibPalette reads it, is copied into triplets so CreateDib can
  // write it into the new block with the same depth.
  GetDibPalette(bi, palette);
  return CreateDib(width, height, palette, bi->biBitCount);
}

static HDIB BeginImage(HDIB image, bool sameSize, int width, int height, const BYTE *palette, int bits,
                       BITMAPINFOHEADER **bi, BITMAPINFOHEADER **out)
{
  *bi = LockSoundDib(image);
  if (!*bi) return 0;
  if (sameSize) {
    width = (*bi)->biWidth;
    height = (*bi)->biHeight;
  }
  // Only a null palette together with bits 0 copies the source's depth and palette; any other mix
  // goes to CreateDib as given.
  HDIB result = !palette && !bits ? CreateDibLike(*bi, width, height) : CreateDib(width, height, palette, bits);
  *out = LockDib(result);
  // On failure the result is freed and the source unlocked, so nothing stays locked or allocated;
  // *bi still holds the pointer, but its lock is gone.
  if (!*out) {
    if (result) GlobalFree(result);
    UnlockDib(image);
    return 0;
  }
  return result;
}

HDIB BeginNewImage(HDIB image, int width, int height, const BYTE *palette, int bits, BITMAPINFOHEADER **bi,
                   BITMAPINFOHEADER **out)
{
  return BeginImage(image, false, width, height, palette, bits, bi, out);
}

HDIB BeginSameSizeImage(HDIB image, const BYTE *palette, int bits, BITMAPINFOHEADER **bi, BITMAPINFOHEADER **out)
{
  return BeginImage(image, true, 0, 0, palette, bits, bi, out);
}

HDIB EndNewImage(HDIB image, HDIB result, bool ok)
{
  // Both blocks are unlocked before the result is either handed back or freed.
  UnlockDib(result);
  UnlockDib(image);
  if (ok) return result;
  GlobalFree(result);
  return 0;
}

void ReadRowIndices(const BITMAPINFOHEADER *bi, const BYTE *row, BYTE *indices)
{
  LONG width = bi->biWidth;
  switch (bi->biBitCount) {
  case 8:
    memcpy(indices, row, (size_t)width);
    break;
  case 4:
    // Even pixels take the high nibble: x = 3 reads byte 1, low nibble.
    for (LONG x = 0; x < width; x++) indices[x] = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    break;
  case 1:
    // Pixel x sits in byte x >> 3 and is tested against masktable[x & 7].
    for (LONG x = 0; x < width; x++) indices[x] = (row[x >> 3] & masktable[x & 7]) ? 1 : 0;
    break;
  }
}

void ReadRowColours(const BITMAPINFOHEADER *bi, const BYTE *row, BYTE *bgr)
{
  LONG width = bi->biWidth;
  unsigned bits = bi->biBitCount;
  if (bits == 24) {
    // Stored 24-bit pixels are already blue, green, red, so the row is copied whole.
    memcpy(bgr, row, (size_t)width * 3);
  } else if (bits == 32) {
    for (LONG x = 0; x < width; x++, row += 4, bgr += 3) {
      bgr[0] = row[0];
      bgr[1] = row[1];
      bgr[2] = row[2];
    }
  } else if (bits <= 8) {
    const RGBQUAD *table = DibColourTable(bi);
    for (LONG x = 0; x < width; x++, bgr += 3) {
      unsigned i;
      if (bits == 8) i = row[x];
      else if (bits == 4) i = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
      else i = (row[x >> 3] & masktable[x & 7]) ? 1 : 0;
      // Colour-table entries are written out in the same blue, green, red order as the deeper
      // depths.
      bgr[0] = table[i].rgbBlue;
      bgr[1] = table[i].rgbGreen;
      bgr[2] = table[i].rgbRed;
    }
  }
}

void EntryLevels(const BITMAPINFOHEADER *bi, BYTE *level)
{
  BYTE palette[PALETTE_BYTES];
  int n = GetDibPalette(bi, palette);
  // Zeroing first leaves every entry past the n that GetDibPalette returns at level 0.
  memset(level, 0, 256);
  for (int i = 0; i < n; i++) level[i] = (BYTE)Luminance(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

// Per-channel luminance shares, so that a level is three look-ups and two additions.
struct LUMINANCETABLES {
  BYTE red[256], green[256], blue[256];
};

static LUMINANCETABLES MakeLuminanceTables()
{
  LUMINANCETABLES t;
  for (int c = 0; c < 256; c++) {
    t.red[c] = (BYTE)Luminance(c, 0, 0);
    t.green[c] = (BYTE)Luminance(0, c, 0);
    t.blue[c] = (BYTE)Luminance(0, 0, c);
  }
  return t;
}

void ReadRowLevels(const BITMAPINFOHEADER *bi, const BYTE *row, const BYTE *entryLevel, BYTE *level)
{
  // The tables are built once, on the first call, and kept for every later call.
  static const LUMINANCETABLES t = MakeLuminanceTables();
  LONG width = bi->biWidth;
  unsigned bits = bi->biBitCount;
  if (bits == 24 || bits == 32) {
    size_t step = bits / 8;
    // Stored bytes run blue, green, red, so row[2] is the red channel.
    for (LONG x = 0; x < width; x++, row += step) level[x] = (BYTE)(t.red[row[2]] + t.green[row[1]] + t.blue[row[0]]);
  } else {
    // The indices are written into level first and then replaced in place by their entry levels,
    // so level must hold width bytes.
    ReadRowIndices(bi, row, level);
    for (LONG x = 0; x < width; x++) level[x] = entryLevel[level[x]];
  }
}

void *AllocWork(uint64_t count, uint64_t size)
{
  // The limit is checked by division so the product cannot overflow 64 bits. Example: size 12
  // allows at most 178956970 elements, so a count of 200000000 gives null.
  if (size && count > (uint64_t)0x7FFFFFFF / size) return nullptr;
  uint64_t bytes = count * size;
  // A request of zero bytes still asks for one, so success always returns a non-null buffer.
  return calloc(1, bytes ? (size_t)bytes : 1);
}
