// 5 x 5 kernel convolution on packed rows, each pixel normalised by the weights that fall inside the image.
#include "convolve.h"
#include "rowwalk.h"
#include <stdlib.h>
#include <string.h>

// Kernels whose non-zero weights are a 3 x 3 core.
#define CORE3(a, b, c, d, e, f, g, h, i) {0, 0, 0, 0, 0, 0, a, b, c, 0, 0, d, e, f, 0, 0, g, h, i, 0, 0, 0, 0, 0, 0}

const KERNEL AntialiasKernel2 = {CORE3(1, 2, 1, 2, 15, 2, 1, 2, 1), 27, 0};
const KERNEL BlurrKernel = {CORE3(1, 2, 1, 2, 2, 2, 1, 2, 1), 14, 0};
const KERNEL AverageKernel = {CORE3(1, 1, 1, 1, 1, 1, 1, 1, 1), 9, 0};
const KERNEL AverageWideKernel = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                  25, 0};
const KERNEL EdgeEnhanceLightKernel = {CORE3(-1, -1, -1, -1, 13, -1, -1, -1, -1), 7, 0};
const KERNEL EdgeEnhanceMediumKernel = {CORE3(0, -1, 0, -1, 5, -1, 0, -1, 0), 1, 0};
const KERNEL EdgeEnhanceHeavyKernel = {CORE3(-1, -1, -1, -1, 9, -1, -1, -1, -1), 5, 0};

// One non-zero weight: its row and column offsets (-2 to 2) and its byte offset in the source.
struct TAP {
  int dy, dx, weight;
  ptrdiff_t offset;
};

// Everything one call needs: the taps, the geometry and the table that turns interior sums into results.
struct CONVOLUTION {
  TAP taps[25];
  int count;
  int flags, bias, divisor;
  int width, height, bpp;
  size_t stride;
  int rowFirst, rowLast, colFirst, colLast;  // pixels whose taps all lie inside the image
  int interiorTotal;
  int lutLow;                                // smallest interior sum
  BYTE *lut;                                 // result of every interior sum, or null
  bool narrow;                               // interior sums fit in 16 bits
};

// The result of a weighted sum: clamping, the division (by the divisor when the weights sum to 0) and
// the bias.
static inline int FinishSum(const CONVOLUTION &cv, int sum, int total)
{
  if (total == 0) total = cv.divisor;
  if ((cv.flags & KERNEL_CLAMPNEGATIVE) && sum < 0) sum = 0;
  return Clamp255(sum / total + cv.bias);
}

// One channel of one pixel with every tap tested against the image edges.
static int EdgePixel(const CONVOLUTION &cv, const BYTE *rows, int x, int sy, int channel)
{
  int sum = 0, total = 0;
  for (int k = 0; k < cv.count; k++) {
    const TAP &t = cv.taps[k];
    int xx = x + t.dx, yy = sy + t.dy;
    if (xx < 0 || xx >= cv.width || yy < 0 || yy >= cv.height) continue;
    sum += t.weight * rows[(size_t)yy * cv.stride + (size_t)xx * cv.bpp + channel];
    total += t.weight;
  }
  return FinishSum(cv, sum, total);
}

static void EdgePixels(const CONVOLUTION &cv, const BYTE *src, BYTE *dst, int sy, int x0, int x1)
{
  const int channels = cv.bpp == 4 ? 3 : cv.bpp;
  for (int x = x0; x < x1; x++)
    for (int c = 0; c < channels; c++)
      dst[(size_t)sy * cv.stride + (size_t)x * cv.bpp + c] = (BYTE)EdgePixel(cv, src, x, sy, c);
}

// Weighted sums of one interior run of bytes, one tap at a time so that the loops vectorise.
template <typename ACC>
static void SumRun(const CONVOLUTION &cv, const BYTE *at, size_t n, ACC *acc)
{
  memset(acc, 0, n * sizeof(ACC));
  for (int k = 0; k < cv.count; k++) {
    const BYTE *s = at + cv.taps[k].offset;
    const ACC w = (ACC)cv.taps[k].weight;
    if (w == 1)
      for (size_t i = 0; i < n; i++) acc[i] = (ACC)(acc[i] + s[i]);
    else if (w == -1)
      for (size_t i = 0; i < n; i++) acc[i] = (ACC)(acc[i] - s[i]);
    else
      for (size_t i = 0; i < n; i++) acc[i] = (ACC)(acc[i] + w * (ACC)s[i]);
  }
}

template <typename ACC>
static void InteriorRun(const CONVOLUTION &cv, const BYTE *at, BYTE *out, size_t n, ACC *acc)
{
  SumRun(cv, at, n, acc);
  if (cv.lut) {
    const BYTE *lut = cv.lut - cv.lutLow;
    for (size_t i = 0; i < n; i++) out[i] = lut[acc[i]];
  } else {
    for (size_t i = 0; i < n; i++) out[i] = (BYTE)FinishSum(cv, (int)acc[i], cv.interiorTotal);
  }
}

static bool PrepareTaps(CONVOLUTION &cv, const KERNEL *kernel)
{
  int dyMin = 0, dyMax = 0, dxMin = 0, dxMax = 0, low = 0, high = 0;
  cv.count = 0;
  cv.interiorTotal = 0;
  for (int r = 0; r < 5; r++)
    for (int c = 0; c < 5; c++) {
      int w = kernel->Weights[5 * r + c];
      if (!w) continue;
      TAP &t = cv.taps[cv.count++];
      t.dy = r - 2;
      t.dx = c - 2;
      t.weight = w;
      t.offset = (ptrdiff_t)t.dy * (ptrdiff_t)cv.stride + (ptrdiff_t)t.dx * cv.bpp;
      if (t.dy < dyMin) dyMin = t.dy;
      if (t.dy > dyMax) dyMax = t.dy;
      if (t.dx < dxMin) dxMin = t.dx;
      if (t.dx > dxMax) dxMax = t.dx;
      cv.interiorTotal += w;
      (w < 0 ? low : high) += 255 * w;
    }
  cv.rowFirst = -dyMin;
  cv.rowLast = cv.height - 1 - dyMax;
  cv.colFirst = -dxMin;
  cv.colLast = cv.width - 1 - dxMax;
  cv.narrow = high - low <= 32767 && high <= 32767 && low >= -32767;
  // A table of the results of every possible interior sum replaces the division in the inner loop.
  cv.lut = nullptr;
  cv.lutLow = low;
  if (high - low < (1 << 20)) {
    cv.lut = (BYTE *)malloc((size_t)(high - low + 1));
    if (!cv.lut) return false;
    for (int s = low; s <= high; s++) cv.lut[s - low] = (BYTE)FinishSum(cv, s, cv.interiorTotal);
  }
  return true;
}

HDIB ImposeKernelFilter(HDIB image, const KERNEL *kernel, int flags)
{
  if (!kernel) return 0;
  BITMAPINFOHEADER *bi, *ri;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &ri);
  if (!result) return 0;
  CONVOLUTION cv = {};
  cv.bpp = PackedPixelBytes(bi);
  cv.width = bi->biWidth;
  cv.height = bi->biHeight;
  cv.stride = RowBytes(bi);
  cv.flags = flags;
  cv.bias = kernel->Bias;
  cv.divisor = kernel->Divisor ? kernel->Divisor : 1;  // a zero divisor would divide by zero
  void *acc = nullptr;
  bool ok = cv.bpp && PrepareTaps(cv, kernel);
  const size_t rowPixels = cv.colLast >= cv.colFirst ? (size_t)(cv.colLast - cv.colFirst + 1) : 0;
  if (ok && rowPixels) {
    acc = malloc(rowPixels * cv.bpp * (cv.narrow ? sizeof(int16_t) : sizeof(int32_t)));
    ok = acc != nullptr;
  }
  if (!ok) {
    free(cv.lut);
    return EndNewImage(image, result, false);
  }
  const BYTE *src = DibPixels(bi);
  BYTE *dst = DibPixels(ri);
  for (int sy = 0; sy < cv.height; sy++) {
    if (sy < cv.rowFirst || sy > cv.rowLast || !rowPixels) {
      EdgePixels(cv, src, dst, sy, 0, cv.width);
    } else {
      EdgePixels(cv, src, dst, sy, 0, cv.colFirst);
      size_t start = (size_t)sy * cv.stride + (size_t)cv.colFirst * cv.bpp;
      if (cv.narrow)
        InteriorRun(cv, src + start, dst + start, rowPixels * cv.bpp, (int16_t *)acc);
      else
        InteriorRun(cv, src + start, dst + start, rowPixels * cv.bpp, (int32_t *)acc);
      EdgePixels(cv, src, dst, sy, cv.colLast + 1, cv.width);
    }
    if (cv.bpp == 4)  // the fourth byte of a 32-bit pixel is kept as it was
      for (int x = 0; x < cv.width; x++)
        dst[(size_t)sy * cv.stride + 4 * (size_t)x + 3] = src[(size_t)sy * cv.stride + 4 * (size_t)x + 3];
  }
  free(cv.lut);
  free(acc);
  return EndNewImage(image, result, true);
}
