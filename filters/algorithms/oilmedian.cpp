// Oil Painting and Median.
#include "oilmedian.h"
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "dibrows.h"
#include "filterstart.h"
#include "kernelwidth.h"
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


HDIB FilterOilPaint(HDIB source, FILTERPARAM *param)
{
  const int d = FilterGetOptimalKernelWidth(param->OilpaintRadius * 0.01, 0.5);
  BITMAPINFOHEADER *bi, *out;
  int step;
  HDIB copy, result = BeginFilterImage(source, param, false, false, &bi, &out, &step, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight, pw = w + 2 * d, ph = h + 2 * d;
  // The level of every pixel of the image on its border of matte colour, rows from the top.
  BYTE *level = (BYTE *)AllocWork((uint64_t)pw * ph, 1);
  if (!level) return EndNewImage(source, result, false);
  const COLORREF matte = param->MatteColour;
  memset(level, OilPaintLevel(GetRValue(matte), GetGValue(matte), GetBValue(matte)), (size_t)pw * ph);
  for (int y = 0; y < h; y++) {
    const BYTE *p = PictureRow(bi, y);
    BYTE *l = level + (size_t)(y + d) * pw + d;
    for (int x = 0; x < w; x++, p += 3) l[x] = (BYTE)OilPaintLevel(p[2], p[1], p[0]);
  }
  // The diamond's places in visiting order, as steps from the pixel in the level plane.
  std::vector<ptrdiff_t> diamond;
  for (int k = 0; k < d; k++)
    for (int sign : {1, -1})
      for (int dx = -k; dx <= k; dx++) diamond.push_back((ptrdiff_t)sign * (d - k) * pw + dx);
  for (int dx = -d; dx <= d; dx++) diamond.push_back(dx);
  const ptrdiff_t *places = diamond.data();
  const size_t visits = diamond.size();
  uint16_t counter[256] = {};
  const BYTE matteBytes[3] = {GetBValue(matte), GetGValue(matte), GetRValue(matte)};
  for (int y = 0; y < h; y++) {
    BYTE *to = PictureRow(out, y);
    for (int x = 0; x < w; x++, to += 3) {
      const BYTE *centre = level + (size_t)(y + d) * pw + (x + d);
      unsigned best = 0;
      ptrdiff_t winner = 0;
      for (size_t i = 0; i < visits; i++) {
        const unsigned c = ++counter[centre[places[i]]];
        if (c > best) best = c, winner = places[i];
      }
      for (size_t i = 0; i < visits; i++) counter[centre[places[i]]] = 0;
      // The winning place back in image coordinates: inside the image its colour, on the border the matte.
      const ptrdiff_t at = (centre - level) + winner;
      const int wx = (int)(at % pw) - d, wy = (int)(at / pw) - d;
      const BYTE *from = wx >= 0 && wx < w && wy >= 0 && wy < h ? PictureRow(bi, wy) + 3 * wx : matteBytes;
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
  }
  free(level);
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
