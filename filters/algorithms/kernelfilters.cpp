// Average and Edge Enhancement through the image library's 5 x 5 convolution.
#include "kernelfilters.h"
#include "convolve.h"
#include "pixelsource.h"

namespace {

// Every kernel filter runs through here with KERNEL_CLAMPNEGATIVE, so a negative weighted sum
// always becomes 0; the lambda's int argument is ignored.
HDIB ImposeKernel(HDIB source, const KERNEL *kernel)
{
  return FilterOnPixels(source, true, [&](HDIB image, int) { return ImposeKernelFilter(image, kernel, KERNEL_CLAMPNEGATIVE); });
}

} // namespace

HDIB FilterAverage(HDIB source, FILTERPARAM *param)
{
  return ImposeKernel(source, param->AverageWide ? &AverageWideKernel : &AverageKernel);
}

HDIB FilterEnhanceEdgeImage(HDIB source, FILTERPARAM *param)
{
  // Any EdgeEnhanceLevel other than 1 or 2, negative or too large included, falls through to the
  // light kernel.
  const KERNEL *kernel = param->EdgeEnhanceLevel == 1 ? &EdgeEnhanceMediumKernel
                         : param->EdgeEnhanceLevel == 2 ? &EdgeEnhanceHeavyKernel
                                                        : &EdgeEnhanceLightKernel;
  return ImposeKernel(source, kernel);
}
