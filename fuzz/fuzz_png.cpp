// libFuzzer target for the PNG plug-in's reader around libpng: the input is a whole file, read as the
// header reader and as the image reader read it. Both must agree: the image reader accepts only what the
// header reader describes, with the same size, depth and colour table. A described image is one the
// plug-in's DIBs hold, and libpng delivers its rows in the DIB's own layout (2-bit rows, widened to 4 bits
// afterwards, the one exception); they are decoded into a zero-filled image of exactly its size, whose
// bounds the sanitizers watch.
//
// Before the file is read, the harness writes the right CRC into every chunk it can find, so that mutated
// chunks reach the code that interprets them rather than the CRC check alone.
#include <stdlib.h>
#include <string.h>
#include <vector>
#include <zlib.h>
#include "pngcore.h"

// Images larger than this are described but not decoded, so that a run stays within its memory.
static const uint64_t DECODE_LIMIT = 1u << 20;

struct DESCRIPTION {
  uint32_t width, height;
  unsigned depth, pixelbits;
  size_t rowbytes;
  BYTE palette[PALETTE_BYTES];
  bool decode;               // the image reader's run: decode the rows too
  std::vector<BYTE> pixels;  // the image, kept here as the plug-in keeps its DIB: a failure jumps past Read
};

static int Read(PNGDECODER *d)
{
  if (!DescribeImage(d)) return 0;
  DESCRIPTION *r = (DESCRIPTION *)d->context;
  r->width = d->width;
  r->height = d->height;
  r->depth = d->depth;
  r->pixelbits = d->pixelbits;
  r->rowbytes = png_get_rowbytes(d->png, d->info);
  memcpy(r->palette, d->palette, sizeof r->palette);
  if (r->width < 1 || r->width > 65535 || r->height < 1 || r->height > 65535) abort();
  if (r->depth != plugin::AdjustDIBits(r->pixelbits)) abort();
  if (r->pixelbits != r->depth && !(r->pixelbits == 2 && r->depth == 4)) abort();
  if (r->rowbytes != plugin::PixelBytes(r->width, r->pixelbits)) abort();
  const uint64_t stride = DibStride64(r->width, r->depth);
  if (!r->decode || stride * r->height > DECODE_LIMIT) return 1;

  r->pixels.assign((size_t)(stride * r->height), 0);
  plugin::PIXELROWS rows = {r->pixels.data(), (size_t)stride, r->width, r->height, r->depth};
  return DecodeRows(d, &rows);
}

static bool Run(std::vector<BYTE> &bytes, DESCRIPTION *r)
{
  FILE *file = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!file) return false;
  const int ok = RunDecoder(file, Read, r);
  fclose(file);
  if (!ok && plugin::error == plugin::ERR_NONE) abort();  // a refusal always says why
  return ok != 0;
}

static void FixChunkCrcs(std::vector<BYTE> &b)
{
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = (uint32_t)b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
    if (length > b.size() - at - 12) break;
    const uLong crc = crc32(0, b.data() + at + 4, 4 + length);
    BYTE *p = b.data() + at + 8 + length;
    p[0] = (BYTE)(crc >> 24), p[1] = (BYTE)(crc >> 16), p[2] = (BYTE)(crc >> 8), p[3] = (BYTE)crc;
    at += 12 + (size_t)length;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size == 0) return 0;
  std::vector<BYTE> bytes(data, data + size);
  FixChunkCrcs(bytes);
  DESCRIPTION header = {}, image = {};
  image.decode = true;
  const bool described = Run(bytes, &header);
  const bool read = Run(bytes, &image);
  if (read) {
    if (!described || header.width != image.width || header.height != image.height || header.depth != image.depth ||
        memcmp(header.palette, image.palette, sizeof header.palette) != 0)
      abort();
  }
  return 0;
}
