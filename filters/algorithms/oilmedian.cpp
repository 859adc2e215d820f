// Oil Painting and Median.
#include "oilmedian.h"
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "convolution.h"
#include "dibrows.h"
#include "filterstart.h"
#include "slidingwindow.h"

int RedCompare(const void *a, const void *b) { return (int)(*(const uint32_t *)a & 255) - (int)(*(const uint32_t *)b & 255); }
int GreenCompare(const void *a, const void *b)
{
  return (int)((*(const uint32_t *)a >> 8) & 255) - (int)((*(const uint32_t *)b >> 8) & 255);
}
int BlueCompare(const void *a, const void *b)
{
  return (int)((*(const uint32_t *)a >> 16) & 255) - (int)((*(const uint32_t *)b >> 16) & 255);
}


namespace {

// The oil paint's working state: the level of every pixel of the image on its border of matte colour (rows
// from the top), the diamond's places in visiting order as steps in that plane, and the colours to write.
struct OILPAINT {
  int d, w, h, pw;
  std::vector<BYTE> level;
  std::vector<ptrdiff_t> places;
  const BITMAPINFOHEADER *bi;
  BYTE matte[3]; // blue, green, red

  // Whether the plane could be had.
  bool Set(const BITMAPINFOHEADER *source, int radius, COLORREF matteColour)
  {
    bi = source, d = radius, w = source->biWidth, h = source->biHeight, pw = w + 2 * d;
    matte[0] = GetBValue(matteColour), matte[1] = GetGValue(matteColour), matte[2] = GetRValue(matteColour);
    try {
      level.assign((size_t)pw * (h + 2 * d), (BYTE)OilPaintLevel(matte[2], matte[1], matte[0]));
    } catch (...) {
      return false;
    }
    for (int y = 0; y < h; y++) {
      const BYTE *p = PictureRow(bi, y);
      BYTE *l = &level[(size_t)(y + d) * pw + d];
      for (int x = 0; x < w; x++, p += 3) l[x] = (BYTE)OilPaintLevel(p[2], p[1], p[0]);
    }
    for (int k = 0; k < d; k++)
      for (int sign : {1, -1})
        for (int dx = -k; dx <= k; dx++) places.push_back((ptrdiff_t)sign * (d - k) * pw + dx);
    for (int dx = -d; dx <= d; dx++) places.push_back(dx);
    return true;
  }
  // The level plane at the pixel (x, y).
  const BYTE *Centre(int x, int y) const { return &level[(size_t)(y + d) * pw + (x + d)]; }
  // Writes the colour of the place at step from the centre of (x, y): the image's inside it, else the matte.
  void Write(BYTE *to, int x, int y, ptrdiff_t step) const
  {
    const ptrdiff_t at = (Centre(x, y) - level.data()) + step;
    const int wx = (int)(at % pw) - d, wy = (int)(at / pw) - d;
    const BYTE *from = wx >= 0 && wx < w && wy >= 0 && wy < h ? PictureRow(bi, wy) + 3 * wx : matte;
    to[0] = from[0], to[1] = from[1], to[2] = from[2];
  }
};

// The running counts of the diamond's levels, the number of levels at each count, and the highest count.
struct LEVELCOUNTS {
  std::vector<uint32_t> count, levelsAt;
  uint32_t most;
  void Reset(size_t places)
  {
    count.assign(256, 0);
    levelsAt.assign(places + 1, 0);
    levelsAt[0] = 256;
    most = 0;
  }
  void Add(int l)
  {
    const uint32_t c = ++count[l];
    levelsAt[c - 1]--, levelsAt[c]++;
    if (c > most) most = c;
  }
  void Remove(int l)
  {
    const uint32_t c = count[l]--;
    levelsAt[c]--, levelsAt[c - 1]++;
    if (c == most && !levelsAt[c]) most--;
  }
};

// The start of both forms: the result and the working state when the image is true colour, else what the
// filter returns (an unchanged copy, or 0).
HDIB BeginOilPaint(HDIB source, const FILTERPARAM *param, OILPAINT *o, BITMAPINFOHEADER **out, HDIB *refusal)
{
  BITMAPINFOHEADER *bi;
  int step;
  HDIB result = BeginFilterImage(source, param, false, false, &bi, out, &step, refusal);
  if (result && !o->Set(bi, FilterGetOptimalKernelWidth(param->OilpaintRadius * 0.01, 0.5), param->MatteColour))
    result = EndNewImage(source, result, false);
  return result;
}

} // namespace

HDIB FilterOilPaint(HDIB source, FILTERPARAM *param)
{
  OILPAINT o;
  BITMAPINFOHEADER *out;
  HDIB refusal, result = BeginOilPaint(source, param, &o, &out, &refusal);
  if (!result) return refusal;
  // The pixel at which the highest count was first reached in visiting order is where the level of that
  // count that comes to its last place first has its last place: for each level of the highest count,
  // its last place is where its running count reaches it. Walking the places backwards, the winner is
  // the last of those levels to be met. The counts themselves slide with the diamond along the row: the
  // places of its left edge leave, those beyond its right edge come in.
  std::vector<ptrdiff_t> leaving, coming; // steps from the diamond's new centre, one pixel to the right
  const int d = o.d;
  for (int dy = -d; dy <= d; dy++) {
    const int across = d - (dy < 0 ? -dy : dy);
    leaving.push_back((ptrdiff_t)dy * o.pw - across - 1);
    coming.push_back((ptrdiff_t)dy * o.pw + across);
  }
  const ptrdiff_t *places = o.places.data();
  const int visits = (int)o.places.size();
  LEVELCOUNTS counts;
  std::vector<uint32_t> metAt(256, 0);
  uint32_t pixel = 0;
  for (int y = 0; y < o.h; y++) {
    BYTE *to = PictureRow(out, y);
    counts.Reset(o.places.size());
    const BYTE *centre = o.Centre(0, y);
    for (int i = 0; i < visits; i++) counts.Add(centre[places[i]]);
    for (int x = 0; x < o.w; x++, to += 3, centre++) {
      if (x)
        for (size_t k = 0; k < leaving.size(); k++) {
          counts.Remove(centre[leaving[k]]);
          counts.Add(centre[coming[k]]);
        }
      const uint32_t most = counts.most, levels = counts.levelsAt[most];
      pixel++;
      uint32_t met = 0;
      int i = visits - 1;
      for (;; i--) {
        const int l = centre[places[i]];
        if (counts.count[l] != most || metAt[l] == pixel) continue;
        metAt[l] = pixel;
        if (++met == levels) break;
      }
      o.Write(to, x, y, places[i]);
    }
  }
  return EndNewImage(source, result, true);
}

HDIB FilterOilPaintPerPixel(HDIB source, FILTERPARAM *param)
{
  OILPAINT o;
  BITMAPINFOHEADER *out;
  HDIB refusal, result = BeginOilPaint(source, param, &o, &out, &refusal);
  if (!result) return refusal;
  uint32_t counter[256];
  for (int y = 0; y < o.h; y++)
    for (int x = 0; x < o.w; x++) {
      memset(counter, 0, sizeof counter);
      const BYTE *centre = o.Centre(x, y);
      uint32_t best = 0;
      ptrdiff_t winner = 0;
      for (ptrdiff_t place : o.places) {
        const uint32_t c = ++counter[centre[place]];
        if (c > best) best = c, winner = place;
      }
      o.Write(PictureRow(out, y) + 3 * x, x, y, winner);
    }
  return EndNewImage(source, result, true);
}

HDIB FilterMedian(HDIB source, FILTERPARAM *param)
{
  const int n = FilterGetOptimalKernelWidth(param->MedianRadius * 0.01, 0.5), rank = n * n / 2;
  BITMAPINFOHEADER *bi, *out;
  HDIB refusal, result = BeginWindowFilter(source, param, n, &bi, &out, &refusal);
  if (!result) return refusal;
  SlideSquareWindow(bi, out, n, [rank](CHANNELHISTOGRAM &h) { return h.AtRank(rank); });
  return EndNewImage(source, result, true);
}

HDIB FilterMedianPerPixel(HDIB source, FILTERPARAM *param)
{
  const int n = FilterGetOptimalKernelWidth(param->MedianRadius * 0.01, 0.5), half = n / 2, m = n * n / 2;
  BITMAPINFOHEADER *bi, *out;
  HDIB refusal, result = BeginWindowFilter(source, param, n, &bi, &out, &refusal);
  if (!result) return refusal;
  const int w = bi->biWidth, h = bi->biHeight;
  std::vector<uint32_t> window((size_t)n * n);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      size_t i = 0;
      for (int k = 0; k < n; k++)
        for (int l = 0; l < n; l++) {
          const int sx = x - half + l, sy = y - half + k;
          window[i++] = (uint32_t)GetDibPixel(bi, sx < 0 ? 0 : sx >= w ? w - 1 : sx, sy < 0 ? 0 : sy >= h ? h - 1 : sy);
        }
      qsort(window.data(), window.size(), sizeof(uint32_t), RedCompare);
      uint32_t value = window[m] & 0xFF;
      qsort(window.data(), window.size(), sizeof(uint32_t), GreenCompare);
      value |= window[m] & 0xFF00;
      qsort(window.data(), window.size(), sizeof(uint32_t), BlueCompare);
      value |= window[m] & 0xFF0000;
      PutDibPixel(out, x, y, (int32_t)value);
    }
  return EndNewImage(source, result, true);
}
