// Decoding the run-length coded pixels of PCX files into images of 1, 4, 8 or 24 bits.
#include <stdlib.h>
#include <string.h>
#include "pcxfile.h"

using namespace plugin;

namespace {

// Decodes the coded bytes one scan line (all its planes) at a time. A run may go on into the next line;
// one that would pass the end of the picture, or coded data that ends early, makes the file corrupt.
struct LINEDECODER {
  const FILEDATA *file;
  uint64_t at, end;
  bool runLength;
  unsigned pending;  // bytes of the current run not yet delivered
  BYTE value;
  uint64_t left;     // decoded bytes of the picture still to come
};

bool DecodeLine(LINEDECODER *s, BYTE *line, size_t size)
{
  if (size > s->left) return false;
  s->left -= size;
  const BYTE *d = s->file->data;
  size_t filled = 0;
  while (filled < size) {
    if (!s->pending) {
      if (s->at >= s->end) return false;
      BYTE b = d[s->at++];
      if (s->runLength && (b & 0xC0) == 0xC0) {
        if (s->at >= s->end) return false;
        s->pending = b & 0x3F;
        s->value = d[s->at++];
        if (s->pending > size - filled + s->left) return false;
        continue;
      }
      s->pending = 1;
      s->value = b;
    }
    size_t n = s->pending < size - filled ? s->pending : size - filled;
    memset(line + filled, s->value, n);
    filled += n;
    s->pending -= (unsigned)n;
  }
  return true;
}

// Puts one decoded scan line into picture row y.
void StoreLine(const PCXHEADER *h, const BYTE *line, const PIXELROWS *image, uint32_t y)
{
  BYTE *row = PictureRow(image, y);
  const BYTE *plane[4];
  for (unsigned p = 0; p < h->planes; p++) plane[p] = line + (size_t)p * h->lineBytes;
  if (h->planes == 1 && h->bits != 2) {
    // 1-, 4- and 8-bit packed pixels are laid out as in a DIB row.
    memcpy(row, line, (size_t)PixelBytes(h->width, h->bits));
  } else if (h->bits == 2) {
    for (uint32_t x = 0; x < h->width; x++)
      PutPixel(image, x, y, (line[x / 4] >> (6 - 2 * (x % 4))) & 3);
  } else if (h->bits == 1) {
    for (uint32_t x = 0; x < h->width; x++) {
      uint32_t v = 0;
      for (unsigned p = 0; p < h->planes; p++)
        if (plane[p][x / 8] & (0x80 >> (x % 8))) v |= 1 << p;
      PutPixel(image, x, y, v);
    }
  } else {
    // Red, green and blue planes (a fourth, alpha, is left out).
    for (uint32_t x = 0; x < h->width; x++) {
      row[3 * x] = plane[2][x];
      row[3 * x + 1] = plane[1][x];
      row[3 * x + 2] = plane[0][x];
    }
  }
}

} // namespace

bool DecodePcxPixels(const FILEDATA *file, const PCXHEADER *h, const PIXELROWS *image)
{
  size_t lineSize = (size_t)h->lineBytes * h->planes;
  BYTE *line = (BYTE *)malloc(lineSize);
  if (!line) {
    error = ERR_MEMORY;
    return false;
  }
  LINEDECODER s = {file, PCX_HEADER, h->dataEnd, h->runLength, 0, 0, (uint64_t)lineSize * h->height};
  bool ok = true;
  for (uint32_t y = 0; ok && y < h->height; y++) {
    ok = DecodeLine(&s, line, lineSize);
    if (ok) StoreLine(h, line, image, y);
  }
  free(line);
  return ok;
}
