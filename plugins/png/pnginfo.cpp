// PNGGetFileInformation: the header of the image the reader would return, without its pixels.
#include "pngcodec.h"

static int MakeHeader(PNGDECODER *d)
{
  if (!DescribeImage(d)) return 0;
  d->image = plugin::CreateDibHeader(d->width, d->height, d->palette, d->depth);
  if (!d->image) plugin::error = plugin::ERR_MEMORY;
  return d->image != nullptr;
}

HDIB WINAPI PNGGetFileInformation(LPCSTR path)
{
  return RunDecoder(path, MakeHeader);
}
