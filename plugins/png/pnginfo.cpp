// PNGGetFileInformation: the header of the image the reader would return, without its pixels.
#include "pngcodec.h"

static int MakeHeader(PNGDECODER *d)
{
  if (!DescribeImage(d)) return 0;
  PNGIMAGE *made = (PNGIMAGE *)d->context;
  made->image = plugin::CreateDibHeader(d->width, d->height, d->palette, d->depth);
  if (!made->image) plugin::error = plugin::ERR_MEMORY;
  return made->image != nullptr;
}

HDIB WINAPI PNGGetFileInformation(LPCSTR path)
{
  return DecodeFile(path, MakeHeader);
}
