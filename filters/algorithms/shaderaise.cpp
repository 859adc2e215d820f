// Shade and Raise.
#include "shaderaise.h"
#include "dibrows.h"
#include "pixelsource.h"
#include <math.h>
#include <stdint.h>
#include <string.h>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
const double kOver255 = 0.00392156862745098; // 1 / 255 as the filters write it

// The intensity level of a stored 24-bit pixel (blue, green, red).
inline int Intensity(const BYTE *p) { return (9798 * p[2] + 19235 * p[1] + 3735 * p[0]) >> 15; }

// The three rows (as displayed) of the window of row y of an image of h rows: the row above, the middle
// row and the row below. The top and bottom rows take the window of the row next to them; an image of
// fewer than three rows has no such window, and a missing neighbour is the row itself.
void ShadeWindow(int y, int h, int *above, int *middle, int *below)
{
  if (h >= 3) {
    *middle = y < 1 ? 1 : y > h - 2 ? h - 2 : y;
    *above = *middle - 1;
    *below = *middle + 1;
  } else {
    *middle = y;
    *above = y > 0 ? y - 1 : y;
    *below = y < h - 1 ? y + 1 : y;
  }
}

HDIB ShadePixels(HDIB image, const FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  const double azimuth = param->ShadeAzimuth * kPi * (1.0 / 180), elevation = param->ShadeElevation * kPi * (1.0 / 180);
  const double lx = 255 * cos(azimuth) * cos(elevation), ly = 255 * sin(azimuth) * cos(elevation),
               lz = 255 * sin(elevation);
  const bool coloured = param->ShadeLevel != 0;
  // Intensity rows in three slots, row k in slot k mod 3 (a window's rows are different rows, or the same).
  std::vector<int> levels, across, down;
  int cached[3] = {-1, -1, -1};
  try {
    levels.resize(3 * (size_t)w);
    across.resize(w);
    down.resize(w);
  } catch (const std::bad_alloc &) {
    return EndNewImage(image, result, false);
  }
  auto levelRow = [&](int k) {
    int *row = levels.data() + (size_t)(k % 3) * w;
    if (cached[k % 3] != k) {
      const BYTE *in = StoredRow(bi, h - 1 - k);
      for (int x = 0; x < w; x++) row[x] = Intensity(in + 3 * (size_t)x);
      cached[k % 3] = k;
    }
    return row;
  };
  for (int y = 0; y < h; y++) {
    int a, m, b;
    ShadeWindow(y, h, &a, &m, &b);
    const int *above = levelRow(a), *mid = levelRow(m), *below = levelRow(b);
    // nx is the left column's sum less the right one's; ny the upper row's three less the lower row's.
    for (int x = 0; x < w; x++) {
      across[x] = above[x] + mid[x] + below[x];
      down[x] = above[x] - below[x];
    }
    const BYTE *in = StoredRow(bi, h - 1 - m);
    BYTE *to = StoredRow(out, h - 1 - y);
    for (int x = 0; x < w; x++) {
      // A single column is its own neighbour on both sides.
      const int left = x > 0 ? x - 1 : w > 1 ? x + 1 : x, right = x < w - 1 ? x + 1 : w > 1 ? x - 1 : x;
      const int nx = across[left] - across[right], ny = down[left] + down[x] + down[right];
      double s;
      if (nx == 0 && ny == 0) {
        s = lz;
      } else {
        s = 0;
        const double d = nx * lx + ny * ly + 510 * lz;
        const double length = (double)(nx * nx + ny * ny + 510 * 510);
        if (d > 0 && length > 1e-7) s = d / sqrt(length);
      }
      BYTE *p = to + 3 * (size_t)x;
      if (coloured) {
        const BYTE *q = in + 3 * (size_t)x;
        for (int c = 0; c < 3; c++) p[c] = (BYTE)(int)((int)(q[c] * s) * kOver255);
      } else {
        p[0] = p[1] = p[2] = (BYTE)(int)s;
      }
    }
  }
  return EndNewImage(image, result, true);
}

// The four treatments of the bevel, each a map of a channel byte: highlight and accent mix towards the
// light tone, shadow and trough towards the dark one.
enum { HIGHLIGHT, ACCENT, SHADOW, TROUGH, UNCHANGED };

HDIB RaisePixels(HDIB image, int step, const FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  memcpy(DibPixels(out), DibPixels(bi), RowBytes(bi) * (size_t)h);
  const int light = param->RaiseRaise ? 255 : 0, dark = 255 - light;
  BYTE maps[4][256];
  const struct {
    int tone, k;
  } mixes[4] = {{light, 190}, {light, 135}, {dark, 190}, {dark, 135}};
  for (int t = 0; t < 4; t++)
    for (int v = 0; v < 256; v++)
      maps[t][v] = (BYTE)(int)((v * mixes[t].k + mixes[t].tone * (255 - mixes[t].k)) * kOver255 + 0.5);
  // Each range of a row runs from where the one before it stopped, up to its own end (never past the row).
  auto treat = [&](int y, const int64_t ends[3], const int kinds[3]) {
    BYTE *row = StoredRow(out, h - 1 - y);
    int64_t x = 0;
    for (int r = 0; r < 3; r++) {
      const int64_t end = r == 2 ? w : ends[r] < w ? ends[r] : w;
      if (kinds[r] != UNCHANGED)
        for (; x < end; x++)
          for (int c = 0; c < step; c++) row[x * step + c] = maps[kinds[r]][row[x * step + c]];
      else if (x < end)
        x = end;
    }
  };
  const int64_t bevel = (int64_t)(w < h ? w : h) * param->RaiseSize / 100;
  int y = 0;
  for (; y < h && y < bevel; y++) { // the top band: its corners split along the diagonals
    const int64_t ends[3] = {y, (int64_t)w - y, w};
    const int kinds[3] = {HIGHLIGHT, ACCENT, SHADOW};
    treat(y, ends, kinds);
  }
  for (; y < h && y < h - bevel; y++) {
    const int64_t ends[3] = {bevel, (int64_t)w - bevel, w};
    const int kinds[3] = {HIGHLIGHT, UNCHANGED, SHADOW};
    treat(y, ends, kinds);
  }
  for (; y < h; y++) { // the bottom band
    const int64_t ends[3] = {(int64_t)h - y, (int64_t)w + y - h, w};
    const int kinds[3] = {HIGHLIGHT, TROUGH, SHADOW};
    treat(y, ends, kinds);
  }
  return EndNewImage(image, result, true);
}

} // namespace

HDIB FilterShade(HDIB source, FILTERPARAM *param)
{
  return FilterOnPixels(source, false, [&](HDIB image, int) { return ShadePixels(image, param); });
}

HDIB FilterRaise(HDIB source, FILTERPARAM *param)
{
  return FilterOnPixels(source, true, [&](HDIB image, int step) { return RaisePixels(image, step, param); });
}
