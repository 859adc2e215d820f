// Decoding the pixels of BMP files: 1-, 4- and 8-bit images keep their depth (2-bit ones become 4-bit),
// 16-, 24- and 32-bit images become 24-bit.
#include <string.h>
#include "bmpfile.h"
#include "channelmask.h"

using namespace plugin;

namespace {

bool Corrupt()
{
  error = ERR_CORRUPT;
  return false;
}

// True when every index of a stored row is inside the colour table.
bool IndicesInRange(const BYTE *row, uint32_t width, unsigned bits, unsigned colours)
{
  if (colours >= (1u << bits)) return true;
  for (uint32_t x = 0; x < width; x++) {
    unsigned shift = 8 - bits - (x * bits) % 8;
    unsigned v = (row[x * bits / 8] >> shift) & ((1u << bits) - 1);
    if (v >= colours) return false;
  }
  return true;
}

void MaskedRow(const BMPHEADER *h, const BYTE *src, BYTE *dst)
{
  const CHANNELMASK r = MakeChannelMask(h->masks[0]);
  const CHANNELMASK g = MakeChannelMask(h->masks[1]);
  const CHANNELMASK b = MakeChannelMask(h->masks[2]);
  unsigned step = h->bits / 8;
  for (uint32_t x = 0; x < h->width; x++, src += step, dst += 3) {
    uint32_t pixel = step == 2 ? Get16(src) : Get32(src);
    dst[0] = ChannelValue(b, pixel);
    dst[1] = ChannelValue(g, pixel);
    dst[2] = ChannelValue(r, pixel);
  }
}

bool ReadUncompressed(const FILEDATA *file, const BMPHEADER *h, const PIXELROWS *image)
{
  uint64_t stride = DibStride64(h->width, h->bits);
  for (uint32_t r = 0; r < h->height; r++) {
    const BYTE *src = file->data + h->offset + stride * r;
    uint32_t y = h->topDown ? r : h->height - 1 - r;
    BYTE *dst = PictureRow(image, y);
    if (h->bits <= 8 && !IndicesInRange(src, h->width, h->bits, h->colours)) return Corrupt();
    switch (h->bits) {
    case 2:
      for (uint32_t x = 0; x < h->width; x++) PutPixel(image, x, y, (src[x / 4] >> (6 - 2 * (x % 4))) & 3);
      break;
    case 16:
    case 32:
      MaskedRow(h, src, dst);
      break;
    default:  // 1, 4, 8 and 24 bits are stored exactly as in a DIB
      memcpy(dst, src, (size_t)PixelBytes(h->width, h->bits));
      break;
    }
  }
  return true;
}

// Run-length coded 8- and 4-bit pixels. Rows start at the bottom; a run or literal that would pass the end
// of its row, or a jump past the picture, makes the file corrupt. Skipped pixels keep index 0.
bool ReadRunLength(const FILEDATA *file, const BMPHEADER *h, const PIXELROWS *image)
{
  const BYTE *d = file->data;
  uint64_t p = h->offset, end = file->size;
  uint32_t x = 0, line = 0;
  bool four = h->compression == BMP_RLE4;
  for (;;) {
    if (end - p < 2) return line >= h->height ? true : Corrupt();
    unsigned count = d[p], value = d[p + 1];
    p += 2;
    if (count) {
      if (line >= h->height || count > h->width - x) return Corrupt();
      for (unsigned i = 0; i < count; i++, x++) {
        unsigned v = four ? ((i & 1) ? value & 15 : value >> 4) : value;
        if (v >= h->colours) return Corrupt();
        PutPixel(image, x, h->height - 1 - line, v);
      }
    } else if (value == 0) {
      x = 0;
      if (++line > h->height) return Corrupt();
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (end - p < 2) return Corrupt();
      x += d[p];
      line += d[p + 1];
      p += 2;
      if (x > h->width || line > h->height) return Corrupt();
    } else {
      uint64_t bytes = four ? (value + 1) / 2 : value;
      if (line >= h->height || value > h->width - x || !HasBytes(file, p, bytes)) return Corrupt();
      for (unsigned i = 0; i < value; i++, x++) {
        unsigned v = four ? ((i & 1) ? d[p + i / 2] & 15 : d[p + i / 2] >> 4) : d[p + i];
        if (v >= h->colours) return Corrupt();
        PutPixel(image, x, h->height - 1 - line, v);
      }
      p += bytes + (bytes & 1);
      if (p > end) p = end;
    }
  }
}

} // namespace

bool DecodeBmpPixels(const FILEDATA *file, const BMPHEADER *h, const PIXELROWS *image)
{
  if (h->compression == BMP_RLE8 || h->compression == BMP_RLE4) return ReadRunLength(file, h, image);
  return ReadUncompressed(file, h, image);
}
