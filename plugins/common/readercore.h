// What the hand-written readers parse and decode with, free of the platform: the bytes of a file held in
// memory, the rows of the image being filled and the outcome codes. The Windows side (filedata.h,
// imagefile.h) reads the file and makes the image; the same parsers and decoders build natively for
// fuzzing.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include "diblayout.h"

typedef unsigned char BYTE;  // as the platform's headers define it

namespace plugin {

// Outcome of the last call of a plug-in; kept in the module, never returned to callers.
enum {
  ERR_NONE = 0, ERR_OPEN = 1, ERR_CORRUPT = 2, ERR_READ = 3, ERR_MEMORY = 4, ERR_UNSUPPORTED = 5,
  ERR_CREATE = 6, ERR_WRITE = 7, ERR_TOODEEP = 8
};
extern unsigned short error;

// The bytes of a file (or of its first part), and the size of the whole file on disk.
struct FILEDATA {
  BYTE *data;
  uint64_t size;   // bytes held in data
  uint64_t total;  // size of the whole file
};

// Read everything at once up to this size; larger files are refused as out of memory.
const uint64_t FILE_LIMIT = 0x7FFFFFFFull;

// Little-endian fields; the caller has checked that offset + width lies inside the buffer.
inline unsigned Get16(const BYTE *p) { return p[0] | (p[1] << 8); }
inline uint32_t Get32(const BYTE *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
inline void Put16(BYTE *p, unsigned v)
{
  p[0] = (BYTE)v;
  p[1] = (BYTE)(v >> 8);
}
inline void Put32(BYTE *p, uint32_t v)
{
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

// Bytes that hold the packed pixels of one row, without any padding.
inline uint64_t PixelBytes(uint64_t width, unsigned bits) { return (width * bits + 7) / 8; }

// True when [offset, offset + length) lies inside the bytes held.
inline bool HasBytes(const FILEDATA *file, uint64_t offset, uint64_t length)
{
  return offset <= file->size && length <= file->size - offset;
}

// The image a decoder fills: width x height pixels of depth 1, 4, 8 or 24 bits in rows stored bottom-up,
// each stride bytes long, as in a packed DIB.
struct PIXELROWS {
  BYTE *bits;
  size_t stride;
  uint32_t width, height;
  unsigned depth;
};

// Start of picture row y (0 = top row).
inline BYTE *PictureRow(const PIXELROWS *image, uint32_t y)
{
  return image->bits + image->stride * (size_t)(image->height - 1 - y);
}

// Writes a palette index, or a colour 0x00BBGGRR at 24 bits, into pixel (x, y) of the picture.
inline void PutPixel(const PIXELROWS *image, uint32_t x, uint32_t y, uint32_t value)
{
  PutRowValue(PictureRow(image, y), image->depth, (int32_t)x, value);
}

// The depth rule of the plug-ins: 1 stays 1, 2-4 give 4, 5-8 give 8, 9 and above give 24.
unsigned AdjustDIBits(unsigned bits);

// The 256-level grey ramp as an RGB triplet palette.
void MakeGreyPalette(BYTE *palette);

} // namespace plugin
