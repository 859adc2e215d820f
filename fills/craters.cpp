// The craters texture: an elevation field bombarded with craters whose sizes follow an area law, shaded
// from the slope along each row, the foreground colour blended over the background by that slope. Every
// random number comes from the program's generator reseeded from the texture's first seed.
#include <math.h>
#include <string.h>
#include <algorithm>
#include <new>
#include <vector>
#include "dibrows.h"
#include "fillstyles.h"
#include "programrandom.h"

namespace {

const double kPi = 3.14159265358979323846;
const int kSlopeLimit = 52;
const int kLowest = 1000, kHighest = 64000, kLevel = 32767;
// The depth power a render takes (the dialog gives 0.5 to 4): within it a crater's depth stays finite.
const double kDepthLimit = 100;

struct CRATERFIELD {
  int W, H;
  std::vector<uint16_t> Elevation;
  uint16_t &At(int x, int y) { return Elevation[(size_t)y * W + x]; }
};

// The integer mean of the square of half-side a about (cx, cy), clipped to the field.
int SquareMean(CRATERFIELD &f, int cx, int cy, int a)
{
  const int x0 = std::max(0, cx - a), x1 = std::min(f.W - 1, cx + a);
  const int y0 = std::max(0, cy - a), y1 = std::min(f.H - 1, cy + a);
  int64_t sum = 0, count = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) sum += f.At(x, y), count++;
  return count ? (int)(sum / count) : 0;
}

void SmallCrater(CRATERFIELD &f, int cx, int cy, double g)
{
  const int avg = SquareMean(f, cx, cy, 1);
  const int t = g >= 1 ? ((ProgramRandom() >> 8) & 3) - 1 : 0;
  f.At(cx, cy) = (uint16_t)std::max(0, std::min(65535, avg + t));
}

// A floor sunk below the mean of the surroundings, a rim raised above it, and beyond the rim the old
// surface coming back, lifted by a falloff that ends at 1.5 times the rim's distance.
void LargeCrater(CRATERFIELD &f, int cx, int cy, double g, double depthPower)
{
  const double bias = sqrt(0.5);
  const int avg = SquareMean(f, cx, cy, (int)std::max(g / 3, 2.0));
  const int r = (int)g;
  const double depth = pow((double)r, depthPower);
  const int x0 = std::max(0, cx - r), x1 = std::min(f.W - 1, cx + r);
  const int y0 = std::max(0, cy - r), y1 = std::min(f.H - 1, cy + r);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      const double dy = (double)(cy - y) / r, dx = (double)(cx - x) / r;
      const double d = dx * dx + dy * dy, d2 = 2.25 * d;
      double z = std::max(d2 > 1 ? 0.0 : -10.0, bias - sqrt(fabs(1 - d2))) * depth;
      if (x == cx && y == cy && fabs(z) < 1) z = z >= 0 ? 1 : -1; // trunc(z) is 0
      const double roll = ((1 / (1 - std::min(d, 0.9))) * 0.09999999999999998 - 0.09999999999999998) * 1.1111111111111112;
      // Limited before it becomes an integer: a deep crater's value may lie far beyond the int range.
      const double e = (avg + z) * (1 - roll) + (f.At(x, y) + z) * roll;
      f.At(x, y) = (uint16_t)(e >= kHighest ? kHighest : e > kLowest ? (int)e : kLowest);
    }
}

// Bombards the field and shades the image from it; false when the working memory cannot be had (the image
// then keeps the background colour).
bool GenerateCraters(BITMAPINFOHEADER *bi, COLORREF fore, int64_t craters, double depthPower)
{
  try {
    CRATERFIELD f;
    f.W = bi->biWidth;
    f.H = bi->biHeight;
    f.Elevation.assign((size_t)f.W * f.H, kLevel);
    for (int64_t k = 0; k < craters; k++) {
      const int r1 = ProgramRandom(), r2 = ProgramRandom(), r3 = ProgramRandom();
      const int cx = (int)((double)r1 / PROGRAM_RANDOM_MAX * (f.W - 1));
      const int cy = (int)((double)r2 / PROGRAM_RANDOM_MAX * (f.H - 1));
      const double g = sqrt(1 / (kPi * (1 - 0.9999 * r3 / (double)PROGRAM_RANDOM_MAX)));
      if (g < 3) SmallCrater(f, cx, cy, g);
      else LargeCrater(f, cx, cy, g, depthPower);
    }
    BYTE map[2 * kSlopeLimit + 1];
    for (int i = -kSlopeLimit; i <= kSlopeLimit; i++) {
      const double s = pow(sin((kPi / 2) * abs(i) / kSlopeLimit), 0.5);
      map[i + kSlopeLimit] = (BYTE)(int)(i <= 0 ? 128 - 127 * s : 128 + 127 * s);
    }
    const int F[3] = {(int)(fore >> 16) & 0xFF, (int)(fore >> 8) & 0xFF, (int)fore & 0xFF}; // blue, green, red
    for (int y = 0; y < f.H; y++) {
      BYTE *p = StoredRow(bi, f.H - 1 - y);
      for (int x = 0; x + 1 < f.W; x++, p += 3) {
        const int slope = std::max(-kSlopeLimit, std::min(kSlopeLimit, (int)f.At(x + 1, y) - (int)f.At(x, y)));
        const int c = map[slope + kSlopeLimit];
        for (int k = 0; k < 3; k++) p[k] = (BYTE)(F[k] * c / 255 + p[k] * (255 - c) / 255);
      }
    }
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

} // namespace

HDIB CreateCraters2Colour(TEXTURE *t)
{
  int W, H;
  if (!FillImageSize(&t->Rect, &W, &H)) return 0;
  BITMAPINFOHEADER *bi;
  HDIB image = CreateFilledImage(W, H, t->BackColour, &bi);
  if (!image) return 0;
  ProgramSeed(t->SeedValue1);
  // A count from a group file outside the record's range is held to it, so that a render stays bounded.
  const int64_t craters = (int64_t)std::max(0, std::min((int)TEXTURE_CRATERS_MAXIMUM, (int)t->CreaterCount)) * 10;
  const double depthPower = std::max(-kDepthLimit, std::min(kDepthLimit, (double)t->CreaterDepth));
  GenerateCraters(bi, t->ForeColour1, craters, depthPower);
  UnlockDib(image);
  return image;
}
