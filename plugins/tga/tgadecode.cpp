// Decoding the pixels of TGA files: colour-mapped images keep their indices (a map of at most 2 or 16
// entries gives a 1- or 4-bit image), true colour becomes 24-bit, grey becomes 8-bit grey.
#include "tgafile.h"

using namespace plugin;

namespace {

// Hands out the stored pixels one at a time, plain or from run-length packets. Packets may continue on
// the next row; one that would pass the last pixel of the picture makes the file corrupt.
struct PIXELSTREAM {
  const FILEDATA *file;
  uint64_t at;
  unsigned bytes;
  bool runLength;
  uint64_t left;       // pixels of the picture still to come
  unsigned packet;     // pixels left in the current packet
  bool repeat;         // the current packet repeats one pixel
  const BYTE *pixel;
};

bool NextPixel(PIXELSTREAM *s)
{
  if (!s->left) return false;
  if (!s->runLength) {
    s->pixel = s->file->data + s->at;
    s->at += s->bytes;
    s->left--;
    return true;
  }
  if (!s->packet) {
    if (!HasBytes(s->file, s->at, 1)) return false;
    unsigned head = s->file->data[s->at++];
    s->packet = (head & 0x7F) + 1;
    s->repeat = (head & 0x80) != 0;
    if (s->packet > s->left) return false;
    if (s->repeat) {
      if (!HasBytes(s->file, s->at, s->bytes)) return false;
      s->pixel = s->file->data + s->at;
      s->at += s->bytes;
    }
  }
  if (!s->repeat) {
    if (!HasBytes(s->file, s->at, s->bytes)) return false;
    s->pixel = s->file->data + s->at;
    s->at += s->bytes;
  }
  s->packet--;
  s->left--;
  return true;
}

} // namespace

bool DecodeTgaPixels(const FILEDATA *file, const TGAHEADER *h, const PIXELROWS *image)
{
  PIXELSTREAM s = {file, h->offset, h->pixelBytes, h->runLength, (uint64_t)h->width * h->height, 0, false, nullptr};
  for (uint32_t r = 0; r < h->height; r++) {
    uint32_t y = h->topDown ? r : h->height - 1 - r;
    for (uint32_t c = 0; c < h->width; c++) {
      uint32_t x = h->rightToLeft ? h->width - 1 - c : c;
      if (!NextPixel(&s)) return false;
      uint32_t value;
      if (h->kind == TGA_MAPPED) {
        value = s.pixel[0];
        if (value < h->firstIndex || value >= h->indexLimit) return false;
      } else if (h->kind == TGA_GREY) {
        value = s.pixel[0];
      } else {
        BYTE bgr[3];
        TgaColour(s.pixel, h->pixelBits, bgr);
        value = bgr[2] | (bgr[1] << 8) | ((uint32_t)bgr[0] << 16);
      }
      PutPixel(image, x, y, value);
    }
  }
  return true;
}
