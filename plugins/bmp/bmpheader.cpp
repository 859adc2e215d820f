// The headers of BMP files: Windows information headers (40 bytes and the larger kinds with colour
// masks), OS/2 core headers (12 bytes) and OS/2 2.x headers (16 or 64 bytes).
#include <string.h>
#include "bmpfile.h"
#include "channelmask.h"

using namespace plugin;

static const unsigned FILEHEADER = 14;

static bool Corrupt()
{
  error = ERR_CORRUPT;
  return false;
}

static bool KnownHeaderSize(uint32_t size)
{
  static const uint32_t sizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
  for (uint32_t s : sizes)
    if (s == size) return true;
  return false;
}

static bool ReadMasks(const FILEDATA *file, uint64_t at, BMPHEADER *h)
{
  if (!HasBytes(file, at, 12)) return false;
  for (int i = 0; i < 3; i++) h->masks[i] = Get32(file->data + at + 4 * i);
  return true;
}

static void DefaultMasks(BMPHEADER *h)
{
  if (h->bits == 16) {
    h->masks[0] = 0x7C00;
    h->masks[1] = 0x03E0;
    h->masks[2] = 0x001F;
  } else {
    h->masks[0] = 0xFF0000;
    h->masks[1] = 0x00FF00;
    h->masks[2] = 0x0000FF;
  }
}

static bool CompressionFits(const BMPHEADER *h, uint32_t headerSize)
{
  switch (h->compression) {
  case BMP_RGB:
    return h->bits == 1 || h->bits == 2 || h->bits == 4 || h->bits == 8 || h->bits == 16 || h->bits == 24 ||
           h->bits == 32;
  case BMP_RLE8:
    return h->bits == 8 && !h->topDown;
  case BMP_RLE4:
    return h->bits == 4 && !h->topDown;
  case BMP_BITFIELDS:
    // In an OS/2 2.x header, 3 means Huffman-coded, which is not read.
    return (h->bits == 16 || h->bits == 32) && headerSize != 16 && headerSize != 64;
  default:
    return false;
  }
}

bool ParseBmpHeader(const FILEDATA *file, BMPHEADER *h)
{
  memset(h, 0, sizeof *h);
  const BYTE *d = file->data;
  if (!HasBytes(file, 0, FILEHEADER + 12) || d[0] != 'B' || d[1] != 'M') return Corrupt();
  uint32_t headerSize = Get32(d + FILEHEADER);
  if (!KnownHeaderSize(headerSize) || !HasBytes(file, FILEHEADER, headerSize)) return Corrupt();
  const BYTE *ih = d + FILEHEADER;
  int64_t width, height;
  uint32_t used = 0;
  unsigned entrySize = 4;
  if (headerSize == 12) {
    width = Get16(ih + 4);
    height = Get16(ih + 6);
    h->bits = Get16(ih + 10);
    entrySize = 3;
  } else {
    width = (int32_t)Get32(ih + 4);
    height = (int32_t)Get32(ih + 8);
    h->bits = Get16(ih + 14);
    if (headerSize >= 20) h->compression = Get32(ih + 16);
    if (headerSize >= 36) used = Get32(ih + 32);
  }
  if (height < 0) {
    h->topDown = true;
    height = -height;
  }
  if (width < 1 || width > 65535 || height < 1 || height > 65535) return Corrupt();
  h->width = (uint32_t)width;
  h->height = (uint32_t)height;
  if (!CompressionFits(h, headerSize)) return Corrupt();

  // Colour masks sit inside the larger headers, or after a 40-byte one.
  uint64_t table = FILEHEADER + headerSize;
  if (h->compression == BMP_BITFIELDS) {
    uint64_t at = headerSize >= 52 ? FILEHEADER + 40 : table;
    if (!ReadMasks(file, at, h)) return Corrupt();
    if (headerSize == 40) table += 12;
  } else if (h->bits == 16 || h->bits == 32) {
    DefaultMasks(h);
  }
  for (int i = 0; i < 3; i++)
    if (!ChannelMaskUsable(h->masks[i], h->bits)) return Corrupt();

  if (h->bits <= 8) {
    unsigned most = 1u << h->bits;
    h->colours = (used && used < most) ? used : most;
    if (!HasBytes(file, table, (uint64_t)h->colours * entrySize)) return Corrupt();
    for (unsigned i = 0; i < h->colours; i++) {
      const BYTE *e = d + table + (uint64_t)i * entrySize;
      h->palette[3 * i] = e[2];
      h->palette[3 * i + 1] = e[1];
      h->palette[3 * i + 2] = e[0];
    }
    table += (uint64_t)h->colours * entrySize;
  }

  // Some writers leave the pixel offset 0: the pixels then follow the colour table.
  uint32_t offset = Get32(d + 10);
  h->offset = offset ? offset : table;
  if (h->offset > file->total) return Corrupt();
  if (h->compression == BMP_RGB || h->compression == BMP_BITFIELDS) {
    // Every row but the last must be complete with its padding; the last needs only its pixels.
    uint64_t stride = DibStride64(h->width, h->bits);
    uint64_t need = stride * (h->height - 1) + PixelBytes(h->width, h->bits);
    if (need > file->total - h->offset) return Corrupt();
  }
  h->depth = plugin::AdjustDIBits(h->bits);
  return true;
}
