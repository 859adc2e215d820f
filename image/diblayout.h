// The layout of packed-DIB pixels, free of the platform: row sizes, colour-table sizes and how pixel
// values are coded in a stored row. The image library, the format plug-ins and the native builds of the
// file readers (fuzzing) share it.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Colour value meaning "no pixel": read outside an image, ignored when written.
#define NOPIXEL (-1)

// An RGB triplet palette: 256 entries of red, green, blue.
#define PALETTE_BYTES 768

// Bytes per stored row, padded to 4 bytes, and the colour-table entries of a depth.
inline uint32_t DibStride(uint32_t width, uint32_t bits) { return (uint32_t)((((uint64_t)width * bits + 31) / 32) * 4); }
inline uint64_t DibStride64(uint64_t width, uint64_t bits) { return ((width * bits + 31) / 32) * 4; }
inline unsigned DibTableEntries(unsigned bits) { return bits <= 8 ? (1u << bits) : 0; }

// Bytes of a packed DIB with a 40-byte header, the full colour table of its depth and its rows; 0 for a
// negative size, or one past what a 32-bit block size and signed offsets can safely describe.
inline uint32_t DibBlockBytes(int64_t width, int64_t height, unsigned depth)
{
  if (width < 0 || height < 0) return 0;
  uint64_t size = 40 + 4ull * DibTableEntries(depth) + DibStride64((uint64_t)width, depth) * (uint64_t)height;
  return size > 0x7FFFFFFFull ? 0 : (uint32_t)size;
}

// The bit of pixel x in its byte of a 1-bit row.
inline uint8_t MonoBit(int32_t x) { return (uint8_t)(0x80 >> (x & 7)); }

// Writes palette index into pixel x of a stored row of a 1, 4 or 8-bit image.
inline void PutRowIndex(uint8_t *row, unsigned depth, int32_t x, unsigned index)
{
  if (depth == 8) {
    row[x] = (uint8_t)index;
  } else if (depth == 4) {
    uint8_t *p = row + (x >> 1);
    if (x & 1) *p = (uint8_t)((*p & 0xF0) | (index & 0x0F));
    else *p = (uint8_t)((*p & 0x0F) | ((index & 0x0F) << 4));
  } else if (depth == 1) {
    if (index) row[x >> 3] |= MonoBit(x);
    else row[x >> 3] &= (uint8_t)~MonoBit(x);
  }
}

// Reads the value of pixel x of a stored row as GetDibPixel does, but a 32-bit pixel of four 255 bytes
// reads as 0xFFFFFFFF and is meant as a colour: pair it with PutRowValue, never with PutDibPixel.
inline uint32_t GetRowValue(const uint8_t *row, unsigned depth, int32_t x)
{
  const uint8_t *p;
  switch (depth) {
  case 1: return (row[x >> 3] & MonoBit(x)) ? 1 : 0;
  case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
  case 8: return row[x];
  case 24: p = row + 3 * (size_t)x; return p[2] | (p[1] << 8) | ((uint32_t)p[0] << 16);
  case 32: p = row + 4 * (size_t)x; return p[2] | (p[1] << 8) | ((uint32_t)p[0] << 16) | ((uint32_t)p[3] << 24);
  }
  return (uint32_t)NOPIXEL;  // a depth the library does not read
}

// Writes a colour value into pixel x of a stored row as PutDibPixel does, every value a colour.
inline void PutRowValue(uint8_t *row, unsigned depth, int32_t x, uint32_t value)
{
  uint8_t *p;
  switch (depth) {
  case 1:
  case 4:
  case 8:
    PutRowIndex(row, depth, x, depth == 1 ? (value != 0) : value);
    break;
  case 24:
  case 32:
    p = row + depth / 8 * (size_t)x;
    p[0] = (uint8_t)(value >> 16);
    p[1] = (uint8_t)(value >> 8);
    p[2] = (uint8_t)value;
    if (depth == 32) p[3] = (uint8_t)(value >> 24);
    break;
  }
}
