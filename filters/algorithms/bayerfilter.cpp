// The Bayer Dither filter.
#include "bayerfilter.h"
#include "dither.h"
#include "pixelsource.h"

HDIB FilterBayer(HDIB source, FILTERPARAM *param)
{
  HDIB (*const dithers[])(HDIB) = {ConvertToBayerDither2, ConvertToBayerDither16, ConvertToBayerDither256};
  const int type = param->BayerType == 0 || param->BayerType == 1 ? param->BayerType : 2;
  // The dithers never change their image, so a true-colour source is dithered as it is, with no copy.
  return FilterOnPixels(source, false, [&](HDIB image, int) { return dithers[type](image); });
}
