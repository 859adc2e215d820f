// The width of a Gaussian window.
#include "kernelwidth.h"
#include <math.h>

int FilterGetOptimalKernelWidth(double radius, double sigma)
{
  if (radius > 0) return (int)(2 * ceil(radius) + 1);
  // A window past a few thousand taps is no window: a sigma that is not a sound number stops here.
  for (int w = 5; w < 4096; w += 2) {
    double n = 0;
    for (int u = -(w / 2); u <= w / 2; u++) n += exp(-(u * u) / (2 * sigma * sigma));
    const double t = exp(-((w / 2) * (w / 2)) / (2 * sigma * sigma)) / n;
    if (!((int)(255 * t) > 0)) return w - 2;
  }
  return 3;
}
