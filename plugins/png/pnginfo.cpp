// PNGGetFileInformation: the header of the image the reader would return, without its pixels.
#include <setjmp.h>
#include "pngcodec.h"

static HDIB MakeHeader(PNGDECODER *d)
{
  if (!DescribeImage(d)) return nullptr;
  HDIB header = plugin::CreateDibHeader(d->width, d->height, d->depth <= 8 ? d->palette : nullptr, d->depth);
  if (!header) plugin::error = plugin::ERR_MEMORY;
  return header;
}

HDIB WINAPI PNGGetFileInformation(LPCSTR path)
{
  PNGDECODER d;
  plugin::error = plugin::ERR_NONE;
  if (!OpenDecoder(&d, path)) return nullptr;
  if (setjmp(png_jmpbuf(d.png))) {
    plugin::error = plugin::ERR_CORRUPT;
    CloseDecoder(&d);
    return nullptr;
  }
  HDIB header = MakeHeader(&d);
  CloseDecoder(&d);
  if (header) plugin::error = plugin::ERR_NONE;
  return header;
}
