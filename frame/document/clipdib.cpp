// Clipboard DIBs of other programs: their headers checked against their blocks, their rows brought to the
// program's own depths.
#include <string.h>
#include "clipdib.h"

namespace {

// Compression codes of an information header.
enum { CLIP_RGB = 0, CLIP_BITFIELDS = 3 };
// The 40-byte information header; its masks follow it, or lie inside the larger headers at this offset.
const uint32_t INFOHEADER = 40;

uint32_t Get16(const uint8_t *p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// The 40-byte header, its bit-field extensions (52 and 56 bytes) and versions 4 and 5.
bool KnownHeaderSize(uint32_t size)
{
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool KnownBits(unsigned bits)
{
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

bool ParseClipboardDib(const uint8_t *data, size_t size, CLIPDIB *dib)
{
  memset(dib, 0, sizeof *dib);
  if (!data || size < INFOHEADER) return false;
  const uint32_t headerSize = Get32(data);
  if (!KnownHeaderSize(headerSize) || headerSize > size) return false;
  const int32_t width = (int32_t)Get32(data + 4), height = (int32_t)Get32(data + 8);
  const unsigned planes = Get16(data + 12), bits = Get16(data + 14);
  const uint32_t compression = Get32(data + 16), used = Get32(data + 32);
  if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) return false;
  const int64_t rows = height < 0 ? -(int64_t)height : height;
  if (width > 65535 || rows > 65535) return false;
  const bool fields = compression == CLIP_BITFIELDS;
  if (!(compression == CLIP_RGB || (fields && (bits == 16 || bits == 32))) || !KnownBits(bits)) return false;

  // Colour masks: in the larger headers, or in three double words after a 40-byte header.
  uint64_t offset = headerSize;
  uint32_t masks[3];
  if (fields) {
    uint64_t at = headerSize >= 52 ? INFOHEADER : offset;
    if (at + 12 > size) return false;
    for (int i = 0; i < 3; i++) masks[i] = Get32(data + at + 4 * i);
    if (headerSize < 52) offset += 12;
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else {
    masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }
  if (bits == 16 || bits == 32) {
    for (int i = 0; i < 3; i++) {
      if (!ChannelMaskUsable(masks[i], bits)) return false;
      dib->channels[i] = MakeChannelMask(masks[i]);
    }
  }

  // Colour table: biClrUsed entries (0 meaning all of them) for 8 bits or fewer; none used above.
  const unsigned full = DibTableEntries(bits);
  const uint64_t entries = bits <= 8 ? (used ? used : full) : used;
  if ((bits <= 8 && entries > full) || entries > 256) return false;
  const uint8_t *table = data + offset;
  offset += 4 * entries;
  const uint64_t stride = DibStride64((uint64_t)width, bits);
  if (offset > size || stride * (uint64_t)rows > size - offset) return false;

  for (unsigned i = 0; i < full && i < entries; i++) {
    dib->palette[3 * i] = table[4 * i + 2];
    dib->palette[3 * i + 1] = table[4 * i + 1];
    dib->palette[3 * i + 2] = table[4 * i];
  }
  dib->width = (uint32_t)width;
  dib->height = (uint32_t)rows;
  dib->topDown = height < 0;
  dib->bits = bits;
  dib->depth = bits <= 8 ? bits : 24;
  dib->pixels = offset;
  dib->stride = stride;
  return true;
}

void ConvertClipboardRows(const uint8_t *data, const CLIPDIB *dib, uint8_t *rows, size_t toStride)
{
  const uint64_t rowBytes = DibStride64(dib->width, dib->depth);
  for (uint32_t y = 0; y < dib->height; y++) {
    // Our rows are bottom-up; a negative height stores the source top-down.
    const uint8_t *from = data + dib->pixels + dib->stride * (dib->topDown ? dib->height - 1 - y : y);
    uint8_t *row = rows + toStride * (size_t)y;
    if (dib->bits <= 8 || dib->bits == 24) {
      memcpy(row, from, (size_t)rowBytes);
      continue;
    }
    for (uint32_t x = 0; x < dib->width; x++) {
      const uint32_t pixel = dib->bits == 16 ? Get16(from + 2 * (size_t)x) : Get32(from + 4 * (size_t)x);
      row[3 * (size_t)x] = ChannelValue(dib->channels[2], pixel);
      row[3 * (size_t)x + 1] = ChannelValue(dib->channels[1], pixel);
      row[3 * (size_t)x + 2] = ChannelValue(dib->channels[0], pixel);
    }
  }
}
