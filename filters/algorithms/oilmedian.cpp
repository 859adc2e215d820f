// Oil Painting and Median.
#include "oilmedian.h"
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "dibrows.h"
#include "filterrows.h"
#include "imageutil.h"
#include "kernelwidth.h"
#include "rowwalk.h"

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

// Whether a locked source is one these filters read: true colour on a 24-bit image.
bool IsTrueColour(HDIB source, const FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi = LockSoundDib(source);
  if (!bi) return false;
  const bool ok = FilterPixelBytes(param->ImageType, bi) == 3;
  UnlockDib(source);
  return ok;
}

// Picture rows of the window around row y, clamped to the image: rows[k] is row y - half + k.
void WindowRows(const BITMAPINFOHEADER *bi, int y, int n, const BYTE **rows)
{
  for (int k = 0; k < n; k++) {
    int r = y - n / 2 + k;
    r = r < 0 ? 0 : r >= bi->biHeight ? bi->biHeight - 1 : r;
    rows[k] = PictureRow(bi, r);
  }
}

// The running median of one channel over a sliding histogram: med is the value at the rank, below the
// count of window values less than med.
struct RUNNINGMEDIAN {
  uint16_t count[256];
  int med, below;
  void Add(int v)
  {
    count[v]++;
    below += v < med;
  }
  void Remove(int v)
  {
    count[v]--;
    below -= v < med;
  }
  // Moves med to the value at rank (0-based) among the values held.
  void Settle(int rank)
  {
    while (below > rank) below -= count[--med];
    while (below + count[med] <= rank) below += count[med++];
  }
};

} // namespace

HDIB FilterOilPaint(HDIB source, FILTERPARAM *param)
{
  if (!IsTrueColour(source, param)) return DuplicateObject(source);
  const int d = FilterGetOptimalKernelWidth(param->OilpaintRadius * 0.01, 0.5);
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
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
  if (!IsTrueColour(source, param)) return DuplicateObject(source);
  const int n = FilterGetOptimalKernelWidth(param->MedianRadius * 0.01, 0.5), half = n / 2, rank = n * n / 2;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  if (w < n || h < n) return EndNewImage(source, result, false);
  std::vector<const BYTE *> rows(n);
  std::vector<int> column(w + n); // picture column of window column i - half, clamped, in bytes
  for (int i = 0; i < w + n; i++) {
    const int c = i - half;
    column[i] = 3 * (c < 0 ? 0 : c >= w ? w - 1 : c);
  }
  RUNNINGMEDIAN channel[3];
  for (int y = 0; y < h; y++) {
    WindowRows(bi, y, n, rows.data());
    for (RUNNINGMEDIAN &m : channel) {
      memset(m.count, 0, sizeof m.count);
      m.med = 0, m.below = 0;
    }
    for (int k = 0; k < n; k++)
      for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) channel[c].Add(rows[k][column[i] + c]);
    BYTE *to = PictureRow(out, y);
    for (int x = 0;; x++) {
      for (int c = 0; c < 3; c++) {
        channel[c].Settle(rank);
        to[3 * x + c] = (BYTE)channel[c].med;
      }
      if (x + 1 == w) break;
      // The window moves right: its left column leaves, the next column on the right comes in.
      const int leaving = column[x], coming = column[x + n];
      for (int k = 0; k < n; k++)
        for (int c = 0; c < 3; c++) {
          channel[c].Remove(rows[k][leaving + c]);
          channel[c].Add(rows[k][coming + c]);
        }
    }
  }
  return EndNewImage(source, result, true);
}

HDIB FilterMedianPerPixel(HDIB source, FILTERPARAM *param)
{
  if (!IsTrueColour(source, param)) return DuplicateObject(source);
  const int n = FilterGetOptimalKernelWidth(param->MedianRadius * 0.01, 0.5), half = n / 2, m = n * n / 2;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  if (w < n || h < n) return EndNewImage(source, result, false);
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
