// PNGReadGraphicFile: decodes a PNG file straight into a new packed DIB.
#include "pngcodec.h"

static int DecodeImage(PNGDECODER *d)
{
  if (!DescribeImage(d)) return 0;
  PNGIMAGE *made = (PNGIMAGE *)d->context;
  made->image = plugin::CreateDib(d->width, d->height, d->palette, d->depth);
  if (made->image) made->bi = LockDib(made->image);
  // made.bi stays null when CreateDib fails, so both failures end here; DecodeFile then unlocks
  // and frees any image already made.
  if (!made->bi) {
    plugin::error = plugin::ERR_MEMORY;
    return 0;
  }
  // libpng writes straight into the locked DIB's pixels, at the depth DescribeImage chose.
  plugin::PIXELROWS rows = {DibPixels(made->bi), DibStride(d->width, d->depth), d->width, d->height, d->depth};
  return DecodeRows(d, &rows);
}

HDIB WINAPI PNGReadGraphicFile(LPCSTR path)
{
  return DecodeFile(path, DecodeImage);
}
