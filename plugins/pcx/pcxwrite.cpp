// Writing packed DIBs as run-length coded PCX files (version 5): 1-bit images as one plane, 4-bit images
// as four 1-bit planes with the colours in the header, 8-bit images with the 256-colour palette at the
// end, 24-bit images as red, green and blue planes.
#include <stdlib.h>
#include <string.h>
#include "pcxfile.h"
#include "rowwalk.h"
#include "imagefile.h"

using namespace plugin;

namespace {

// Codes one plane of one row; runs stop at its end. Returns the number of coded bytes.
size_t CodePlane(const BYTE *plane, size_t size, BYTE *coded)
{
  size_t n = 0;
  for (size_t i = 0; i < size;) {
    BYTE value = plane[i];
    size_t run = 1;
    while (i + run < size && run < 63 && plane[i + run] == value) run++;
    if (run > 1 || (value & 0xC0) == 0xC0) coded[n++] = (BYTE)(0xC0 | run);
    coded[n++] = value;
    i += run;
  }
  return n;
}

// Fills the planes of picture row y, each `lineBytes` long and zero-padded.
void SplitRow(const BITMAPINFOHEADER *bi, uint32_t y, unsigned planes, size_t lineBytes, BYTE *line)
{
  uint32_t width = (uint32_t)bi->biWidth;
  const BYTE *row = PictureRow(bi, y);
  memset(line, 0, lineBytes * planes);
  if (bi->biBitCount == 4) {
    for (uint32_t x = 0; x < width; x++) {
      int32_t v = GetDibPixel(bi, (int)x, (int)y);
      for (unsigned p = 0; p < 4; p++)
        if (v & (1 << p)) line[p * lineBytes + x / 8] |= (BYTE)(0x80 >> (x % 8));
    }
  } else if (bi->biBitCount == 24) {
    for (uint32_t x = 0; x < width; x++) {
      line[x] = row[3 * x + 2];
      line[lineBytes + x] = row[3 * x + 1];
      line[2 * lineBytes + x] = row[3 * x];
    }
  } else {
    memcpy(line, row, (size_t)PixelBytes(width, bi->biBitCount));
    // Bits past the last pixel of a 1-bit row are not the picture's: keep them clear.
    if (bi->biBitCount == 1 && (width & 7)) line[width / 8] &= (BYTE)(0xFF00 >> (width & 7));
  }
}

} // namespace

WORD WINAPI PCXWriteGraphicFile(LPCSTR path, HDIB image)
{
  error = ERR_NONE;
  BITMAPINFOHEADER *bi = LockWritableImage(image, 65535);
  if (!bi) return 0;
  uint32_t width = (uint32_t)bi->biWidth, height = (uint32_t)bi->biHeight;
  unsigned depth = bi->biBitCount;
  unsigned bits = depth == 24 ? 8 : depth == 4 ? 1 : depth;
  unsigned planes = depth == 24 ? 3 : depth == 4 ? 4 : 1;
  uint64_t lineBytes = (PixelBytes(width, bits) + 1) & ~1ull;  // even, as readers expect

  BYTE head[PCX_HEADER] = {0x0A, 5, 1, (BYTE)bits};
  Put16(head + 8, width - 1);
  Put16(head + 10, height - 1);
  Put16(head + 12, 72);
  Put16(head + 14, 72);
  const RGBQUAD *colours = DibColourTable(bi);
  for (unsigned i = 0; i < 16 && depth <= 4 && i < DibTableEntries(depth); i++) {
    head[16 + 3 * i] = colours[i].rgbRed;
    head[17 + 3 * i] = colours[i].rgbGreen;
    head[18 + 3 * i] = colours[i].rgbBlue;
  }
  head[65] = (BYTE)planes;
  Put16(head + 66, (unsigned)lineBytes);
  Put16(head + 68, 1);

  size_t lineSize = (size_t)lineBytes * planes;
  // A coded plane is at most twice its size.
  BYTE *line = (BYTE *)malloc(lineSize), *coded = (BYTE *)malloc(2 * (size_t)lineBytes);
  FILE *out = (line && coded) ? CreateOutputFile(path) : nullptr;
  if (!out) {
    if (!line || !coded) error = ERR_MEMORY;
    free(line);
    free(coded);
    UnlockDib(image);
    return 0;
  }
  bool ok = fwrite(head, 1, sizeof head, out) == sizeof head;
  for (uint32_t y = 0; ok && y < height; y++) {
    SplitRow(bi, y, planes, (size_t)lineBytes, line);
    for (unsigned p = 0; ok && p < planes; p++) {
      size_t n = CodePlane(line + p * (size_t)lineBytes, (size_t)lineBytes, coded);
      ok = fwrite(coded, 1, n, out) == n;
    }
  }
  if (ok && depth == 8) {
    BYTE palette[PCX_PALETTE] = {12};
    for (unsigned i = 0; i < 256; i++) {
      palette[1 + 3 * i] = colours[i].rgbRed;
      palette[2 + 3 * i] = colours[i].rgbGreen;
      palette[3 + 3 * i] = colours[i].rgbBlue;
    }
    ok = fwrite(palette, 1, sizeof palette, out) == sizeof palette;
  }
  free(line);
  free(coded);
  UnlockDib(image);
  if (!FinishWrittenFile(out, path, ok)) {
    error = ERR_WRITE;
    return 0;
  }
  return 1;
}
