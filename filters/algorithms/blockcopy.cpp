// Filter block copy and the release of a filter's selection mask.
#include "blockcopy.h"
#include "dib.h"

int DibBlt(BITMAPINFOHEADER *destination, int x, int y, const BITMAPINFOHEADER *source, int sourceX, int sourceY,
           int width, int height)
{
  for (int i = 0; i < height; i++)
    for (int j = 0; j < width; j++)
      PutDibPixel(destination, x + j, y + i, GetDibPixel(source, sourceX + j, sourceY + i));
  return 1;
}

void FilterFreeMasks(FILTERPARAM *param)
{
  if (param->NewMask) GlobalFree(param->NewMask);
  param->NewMask = 0;
}
