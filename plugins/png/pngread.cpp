// PNGReadGraphicFile: decodes a PNG file straight into a new packed DIB.
#include <stdlib.h>
#include "pngcodec.h"

// A 2-bit paletted row arrives packed four pixels a byte at the start of its 4-bit DIB row; spread
// it to two pixels a byte, from the end backwards so that no pixel is overwritten before it is read.
static void SpreadTwoBitRow(BYTE *row, DWORD width)
{
  for (DWORD i = (width + 1) / 2; i-- > 0;) {
    DWORD x = 2 * i;
    BYTE left = (BYTE)((row[x >> 2] >> (6 - 2 * (x & 3))) & 3);
    BYTE right = 0;
    if (x + 1 < width) right = (BYTE)((row[(x + 1) >> 2] >> (6 - 2 * ((x + 1) & 3))) & 3);
    row[i] = (BYTE)((left << 4) | right);
  }
}

static int DecodeImage(PNGDECODER *d)
{
  if (!DescribeImage(d)) return 0;
  d->image = plugin::CreateDib(d->width, d->height, d->palette, d->depth);
  if (d->image) d->bi = LockDib(d->image);
  if (!d->bi) {
    plugin::error = plugin::ERR_MEMORY;
    return 0;
  }
  d->rows = (png_bytepp)malloc(d->height * sizeof(png_bytep));
  if (!d->rows) {
    plugin::error = plugin::ERR_MEMORY;
    return 0;
  }
  // PNG rows run top-down, DIB rows bottom-up.
  size_t stride = DibStride(d->width, d->depth);
  BYTE *pixels = DibPixels(d->bi);
  for (DWORD y = 0; y < d->height; y++) d->rows[y] = pixels + (size_t)(d->height - 1 - y) * stride;

  png_read_image(d->png, d->rows);
  // The rest of the file must be sound too: damage after the image data fails the read.
  png_read_end(d->png, d->info);

  if (d->pixelbits == 2) {
    for (DWORD y = 0; y < d->height; y++) SpreadTwoBitRow(d->rows[y], d->width);
  }
  return 1;
}

HDIB WINAPI PNGReadGraphicFile(LPCSTR path)
{
  return RunDecoder(path, DecodeImage);
}
