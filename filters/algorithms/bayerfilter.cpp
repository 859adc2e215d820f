// The Bayer Dither filter.
#include "bayerfilter.h"
#include "dither.h"
#include "pixelsource.h"

namespace {

// The dithers by FILTERPARAM.BayerType, with the depth of the image each makes.
struct BAYERDITHER {
  HDIB (*Dither)(HDIB image);
  unsigned Bits;
};
const BAYERDITHER dithers[] = {{ConvertToBayerDither2, 1}, {ConvertToBayerDither16, 4}, {ConvertToBayerDither256, 8}};

const BAYERDITHER &DitherOf(const FILTERPARAM *param)
{
  return dithers[param->BayerType == 0 || param->BayerType == 1 ? param->BayerType : 2];
}

// The dithers read true colours: a grey source is widened like a paletted one.
const bool kGreyToo = false;

} // namespace

HDIB FilterBayer(HDIB source, FILTERPARAM *param)
{
  const BAYERDITHER &dither = DitherOf(param);
  // The dithers never change their image, so a true-colour source is dithered as it is, with no copy.
  return FilterOnPixels(source, kGreyToo, [&](HDIB image, int) { return dither.Dither(image); });
}

void FilterBayerImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  const unsigned ditherBits = DitherOf(param).Bits;
  FilterOnPixelsImages(w, h, bits, param->ImageType, kGreyToo, run,
                       [&](unsigned) { FilterMakeImage(run, w, h, ditherBits); });
}
