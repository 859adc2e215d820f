// Widening to true colour.
#include "truecolour.h"
#include "convert.h"
#include "dibrows.h"

HDIB FilterConvertToRGB(HDIB source, FILTERPARAM *)
{
  return ConvertToTrueColour(source);
}

HDIB FilterTrueColourSource(HDIB source, HDIB *widened)
{
  *widened = 0;
  BITMAPINFOHEADER *bi = LockSoundDib(source);
  if (!bi) return 0;
  const bool wide = bi->biBitCount == 24;
  UnlockDib(source);
  if (wide) return source;
  return *widened = FilterConvertToRGB(source, nullptr);
}
