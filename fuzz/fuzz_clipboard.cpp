// libFuzzer target for the check of other programs' clipboard images: the input is the clipboard's whole
// block (any header version, bit fields, colour tables, sizes that lie). A DIB accepted describes an image
// the program can make, with every stored row inside the block; its rows are then converted into a
// zero-filled image of exactly that size, whose bounds the sanitizers watch, and the pixels are checked:
// rows of 1, 4, 8 and 24 bits arrive unchanged, and a masked channel whose bits are all set or all clear
// becomes 255 or 0.
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "clipdib.h"

// Images larger than this are checked but not converted, so that a run stays within its memory.
static const uint64_t CONVERT_LIMIT = 1u << 20;

static uint32_t StoredPixel(const uint8_t *row, unsigned bits, uint32_t x)
{
  const uint8_t *p = row + (size_t)x * bits / 8;
  uint32_t v = p[0] | (p[1] << 8);
  if (bits == 32) v |= (p[2] << 16) | ((uint32_t)p[3] << 24);
  return v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  // Exactly the bytes held, so that the sanitizer sees a read past them.
  std::vector<uint8_t> block(data, data + size);
  CLIPDIB dib;
  if (!ParseClipboardDib(block.data(), size, &dib)) return 0;

  if (dib.width < 1 || dib.width > 65535 || dib.height < 1 || dib.height > 65535) abort();
  const unsigned bits = dib.bits;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) abort();
  if (dib.depth != (bits <= 8 ? bits : 24u)) abort();
  if (dib.stride != DibStride64(dib.width, bits)) abort();
  if (dib.pixels > size || dib.stride * dib.height > size - dib.pixels) abort();

  const uint64_t stride = DibStride64(dib.width, dib.depth);
  if (stride * dib.height > CONVERT_LIMIT) return 0;
  std::vector<uint8_t> rows((size_t)(stride * dib.height));
  ConvertClipboardRows(block.data(), &dib, rows.data(), (size_t)stride);

  for (uint32_t y = 0; y < dib.height; y++) {
    const uint8_t *from = block.data() + dib.pixels + dib.stride * (dib.topDown ? dib.height - 1 - y : y);
    const uint8_t *to = rows.data() + stride * y;
    if (bits <= 8 || bits == 24) {
      if (memcmp(from, to, (size_t)stride) != 0) abort();
      continue;
    }
    for (uint32_t x = 0; x < dib.width; x++) {
      const uint32_t pixel = StoredPixel(from, bits, x);
      for (int k = 0; k < 3; k++) {
        const uint32_t mask = dib.channels[k].mask;
        const uint8_t value = to[3 * (size_t)x + 2 - k];
        if (mask && (pixel & mask) == mask && value != 255) abort();
        if ((pixel & mask) == 0 && value != 0) abort();
      }
    }
  }
  return 0;
}
