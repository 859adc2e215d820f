// Add Noise.
#include "addnoise.h"
#include <math.h>
#include "dibrows.h"
#include "filterstart.h"
#include "programrandom.h"

namespace {

const double kPi = 3.14159265358979323846;

// A draw from 0 to 1 in steps of 1/32767.
double Draw() { return (ProgramRandom() & 0x7FFF) * 0.00003051850947599719; }

} // namespace

int FilterGenerateNoise(int level, int type)
{
  const double L = level;
  double a = Draw();
  // A zero draw becomes 1 so that no branch takes log(0); under the Gaussian default that draw
  // gives the level itself.
  if (a == 0) a = 1;
  double value;
  switch (type) {
  case NOISE_MULTIPLICATIVE: {
    // This is Box-Muller with a spread of half the level: at level 100, one standard deviation is
    // 50.
    const double s = a > 0.00001 ? sqrt(-2 * log(a)) : 255;
    const double b = Draw();
    value = L + L * 0.5 * s * cos(2 * kPi * b);
    break;
  }
  // About 5% of draws go to 0 and about 5% go to 255.
  case NOISE_IMPULSE: value = a < 0.05 ? 0 : a >= 0.95 ? 255 : L; break;
  case NOISE_LAPLACIAN:
    // Laplacian with scale 10: a = 0.75 gives L + 6.9, and a = 0.25 gives L - 6.9.
    if (a > 0.5) {
      const double c = 1 - a;
      value = c > 0.000005 ? L - 10 * log(2 * c) : L + 255;
    } else value = a > 0.00001 ? L + 10 * log(2 * a) : L - 255;
    break;
  case NOISE_POISSON: {
    int n = 0;
    // Further draws are counted until their product falls to exp(-0.05 L). That count is Poisson
    // with mean L / 20, so 20 n has mean L; level 0 always gives 0.
    const double limit = exp(-0.05 * L);
    while (limit < a) {
      a *= Draw();
      n++;
    }
    value = 20.0 * n;
    break;
  }
  default: {
    const double b = Draw();
    const double r = sqrt(-2 * log(a));
    // These are two independent normals: at level 100 the spread is sqrt(40^2 + 20^2), about 45.
    value = L + 4 * sqrt(L) * r * cos(2 * kPi * b) + 20 * r * sin(2 * kPi * b);
    break;
  }
  }
  return value < 0 ? 0 : value > 255 ? 255 : (int)(value + 0.5);
}

HDIB FilterAddNoise(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int step;
  HDIB copy, result = BeginFilterImage(source, param, true, false, &bi, &out, &step, &copy);
  if (!result) return copy;
  const int level = param->NoiseLevel, type = param->NoiseType, half = level / 2;
  const bool colour = step == 3 && param->NoiseColour;
  const size_t count = (size_t)bi->biWidth * step;
  for (LONG s = 0; s < bi->biHeight; s++) {
    const BYTE *in = StoredRow(bi, s);
    BYTE *to = StoredRow(out, s);
    for (size_t i = 0; i < count; i += step) {
      // The sample is taken less half the level: at level 100, a sample of 130 moves the byte by
      // +80.
      int d = FilterGenerateNoise(level, type) - half;
      for (int c = 0; c < step; c++) {
        if (c && colour) d = FilterGenerateNoise(level, type) - half;
        to[i + c] = (BYTE)Clamp255(in[i + c] + d);
      }
    }
  }
  return EndNewImage(source, result, true);
}
