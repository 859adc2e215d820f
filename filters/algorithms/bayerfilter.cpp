// The Bayer Dither filter.
#include "bayerfilter.h"
#include "dither.h"
#include "truecolour.h"

HDIB FilterBayer(HDIB source, FILTERPARAM *param)
{
  // The dithers never change their image, so a true-colour source is dithered as it is, with no copy.
  HDIB widened;
  HDIB image = FilterTrueColourSource(source, &widened);
  if (!image) return 0;
  HDIB (*const dithers[])(HDIB) = {ConvertToBayerDither2, ConvertToBayerDither16, ConvertToBayerDither256};
  const int type = param->BayerType == 0 || param->BayerType == 1 ? param->BayerType : 2;
  HDIB result = dithers[type](image);
  if (widened) GlobalFree(widened);
  return result;
}
