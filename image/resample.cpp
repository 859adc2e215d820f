// Filtered resampling: two passes of normalised contribution lists over flat arrays of pixels.
#include "resample.h"
#include "rowwalk.h"
#include "scale.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

static const double kPi = 3.141592653589793;
static const double kTwoPi = 6.283185307179586;

static double TriangleKernel(double t)
{
  if (t < 0) t = -t;
  return t < 1.0 ? 1.0 - t : 0.0;
}

static double BlackmanKernel(double t)
{
  if (fabs(t) > 1.0) return 0.0;
  return 0.42 + 0.5 * cos(kPi * t) + 0.08 * cos(kTwoPi * t);
}

static double GaussianKernel(double t)
{
  if (fabs(t) > 1.25) return 0.0;
  return sqrt(2.0 / kPi) * exp(-2.0 * t * t);
}

static double QuadraticKernel(double t)
{
  if (t < -1.5) return 0.0;
  if (t < -0.5) return 0.5 * (t + 1.5) * (t + 1.5);
  if (t < 0.5) return 0.75 - t * t;
  if (t < 1.5) return 0.5 * (t - 1.5) * (t - 1.5);
  return 0.0;
}

static double SplitTriangleKernel(double t)
{
  if (t < -1.0) return 0.0;
  if (t < 0.0) return t + 1.0;
  if (t < 1.0) return 1.0 - t;
  return 0.0;
}

const RESAMPLEKERNEL resamplekernels[6] = {
    {0.0, nullptr},        {1.0, TriangleKernel},  {1.0, BlackmanKernel},
    {1.25, GaussianKernel}, {1.5, QuadraticKernel}, {1.0, SplitTriangleKernel},
};

int ResampleKernel = 1;

// The contribution lists of one pass: list i covers source positions first[i] to first[i] + count[i] - 1
// with the weights from weights[offset[i]].
struct CONTRIBUTIONS {
  int32_t *first, *count;
  size_t *offset;
  double *weights;
};

static void FreeContributions(CONTRIBUTIONS &cl)
{
  free(cl.first);
  free(cl.count);
  free(cl.offset);
  free(cl.weights);
  memset(&cl, 0, sizeof cl);
}

static bool BuildContributions(CONTRIBUTIONS &cl, int64_t nOut, int64_t nIn, const RESAMPLEKERNEL &kernel)
{
  memset(&cl, 0, sizeof cl);
  const double s = (double)nOut / (double)nIn;
  const double width = s >= 1.0 ? kernel.Support : kernel.Support / s;
  const double f = s >= 1.0 ? 1.0 : s;
  const int64_t perList = 2 * (int64_t)ceil(width) + 3;  // the most a list can hold
  cl.first = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  cl.count = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  cl.offset = (size_t *)AllocWork((uint64_t)nOut, sizeof(size_t));
  cl.weights = (double *)AllocWork((uint64_t)nOut * (uint64_t)perList, sizeof(double));
  if (!cl.first || !cl.count || !cl.offset || !cl.weights) {
    FreeContributions(cl);
    return false;
  }
  size_t at = 0;
  for (int64_t i = 0; i < nOut; i++) {
    double centre = (double)i / s;
    double lo = floor(centre - width), hi = ceil(centre + width);
    int64_t left = lo < 0 ? 0 : (int64_t)lo;
    int64_t right = hi >= (double)(nIn - 1) ? nIn - 1 : (int64_t)hi;
    if (right - left + 1 > perList) right = left + perList - 1;
    double sum = 0.0;
    double *w = cl.weights + at;
    for (int64_t j = left; j <= right; j++) {
      w[j - left] = f * kernel.Function(f * (centre - (double)j));
      sum += w[j - left];
    }
    if (sum > 0.0)
      for (int64_t j = left; j <= right; j++) w[j - left] /= sum;
    // Contributors of weight 0 at either end add nothing: leave them out of the list.
    int64_t skip = 0;
    while (left + skip <= right && w[skip] == 0.0) skip++;
    if (skip) memmove(w, w + skip, (size_t)(right - left + 1 - skip) * sizeof(double));
    left += skip;
    while (right >= left && w[right - left] == 0.0) right--;
    cl.first[i] = (int32_t)left;
    cl.count[i] = (int32_t)(right >= left ? right - left + 1 : 0);
    cl.offset[i] = at;
    at += (size_t)cl.count[i];
  }
  return true;
}

// Pixels travel as three bytes, red, green and blue: the channels of the colour value 0x00BBGGRR.
static const int kPixel = 3;

// The horizontal pass: each row of width nIn becomes a row of width nOut.
static void ResampleRows(const BYTE *src, BYTE *dst, int64_t rows, int64_t nIn, int64_t nOut,
                         const CONTRIBUTIONS &cl)
{
  for (int64_t r = 0; r < rows; r++) {
    const BYTE *in = src + (size_t)(r * nIn) * kPixel;
    BYTE *out = dst + (size_t)(r * nOut) * kPixel;
    for (int64_t i = 0; i < nOut; i++, out += kPixel) {
      const BYTE *p = in + (size_t)cl.first[i] * kPixel;
      const double *w = cl.weights + cl.offset[i];
      int red = 0, green = 0, blue = 0;
      for (int32_t k = 0; k < cl.count[i]; k++, p += kPixel) {
        red += (int)(p[0] * w[k]);
        green += (int)(p[1] * w[k]);
        blue += (int)(p[2] * w[k]);
      }
      out[0] = (BYTE)Clamp255(red);
      out[1] = (BYTE)Clamp255(green);
      out[2] = (BYTE)Clamp255(blue);
    }
  }
}

// The vertical pass, walked a result row at a time: each result row sums whole source rows, each
// through a table of its weight's truncated products.
static bool ResampleColumns(const BYTE *src, BYTE *dst, int64_t width, int64_t nOut, const CONTRIBUTIONS &cl)
{
  const size_t bytes = (size_t)width * kPixel;
  int products[256];
  int32_t *sums = (int32_t *)AllocWork(bytes, sizeof(int32_t));
  if (!sums) return false;
  for (int64_t i = 0; i < nOut; i++) {
    memset(sums, 0, bytes * sizeof(int32_t));
    const double *w = cl.weights + cl.offset[i];
    for (int32_t k = 0; k < cl.count[i]; k++) {
      const BYTE *row = src + (size_t)(cl.first[i] + k) * bytes;
      for (int v = 0; v < 256; v++) products[v] = (int)(v * w[k]);
      for (size_t b = 0; b < bytes; b++) sums[b] += products[row[b]];
    }
    BYTE *out = dst + (size_t)i * bytes;
    for (size_t b = 0; b < bytes; b++) out[b] = (BYTE)Clamp255(sums[b]);
  }
  free(sums);
  return true;
}

static void ReadPixels(const BITMAPINFOHEADER *bi, BYTE *pixels)
{
  const int64_t w = bi->biWidth, h = bi->biHeight;
  const int bpp = bi->biBitCount == 24 ? 3 : bi->biBitCount == 32 ? 4 : 0;
  for (int64_t y = 0; y < h; y++) {
    BYTE *out = pixels + (size_t)(y * w) * kPixel;
    if (bpp) {
      const BYTE *in = PictureRow(bi, y);
      for (int64_t x = 0; x < w; x++, in += bpp, out += kPixel) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      }
    } else {
      for (int64_t x = 0; x < w; x++, out += kPixel) {
        uint32_t v = (uint32_t)GetDibPixel(bi, (int)x, (int)y);
        out[0] = (BYTE)v;
        out[1] = (BYTE)(v >> 8);
        out[2] = (BYTE)(v >> 16);
      }
    }
  }
}

static void WritePixels(BITMAPINFOHEADER *bi, const BYTE *pixels)
{
  const int64_t w = bi->biWidth, h = bi->biHeight;
  const int bpp = bi->biBitCount == 24 ? 3 : bi->biBitCount == 32 ? 4 : 0;
  for (int64_t y = 0; y < h; y++) {
    const BYTE *in = pixels + (size_t)(y * w) * kPixel;
    if (bpp) {
      BYTE *out = PictureRow(bi, y);
      for (int64_t x = 0; x < w; x++, in += kPixel, out += bpp) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        if (bpp == 4) out[3] = 0;
      }
    } else {
      for (int64_t x = 0; x < w; x++, in += kPixel) PutDibPixel(bi, (int)x, (int)y, in[0] | (in[1] << 8) | (in[2] << 16));
    }
  }
}

// Resamples a w x h array into a W x H array through an intermediate W x h array.
static bool ResampleArray(const BYTE *src, BYTE *dst, int64_t w, int64_t h, int64_t W, int64_t H,
                          const RESAMPLEKERNEL &kernel)
{
  BYTE *across = (BYTE *)AllocWork((uint64_t)W * (uint64_t)h, kPixel);
  if (!across) return false;
  bool ok = true;
  CONTRIBUTIONS cl;
  if (W == w) {
    memcpy(across, src, (size_t)(W * h) * kPixel);
  } else if (W > 0 && h > 0) {
    ok = BuildContributions(cl, W, w, kernel);
    if (ok) ResampleRows(src, across, h, w, W, cl);
    FreeContributions(cl);
  }
  if (ok) {
    if (H == h) {
      memcpy(dst, across, (size_t)(W * H) * kPixel);
    } else if (H > 0 && W > 0) {
      ok = BuildContributions(cl, H, h, kernel);
      if (ok) ok = ResampleColumns(across, dst, W, H, cl);
      FreeContributions(cl);
    }
  }
  free(across);
  return ok;
}

HDIB COMMONScaleDibFilter(HDIB image, int xPercent, int yPercent, int kernel)
{
  if (kernel < 0 || kernel > 5 || xPercent < 1 || yPercent < 1) return 0;
  ResampleKernel = kernel;
  if (kernel == RESAMPLE_NONE) return COMMONScaleDib(image, xPercent, yPercent);
  int w, h;
  if (!GetBitmapDimensions(image, &w, &h, nullptr, nullptr)) return 0;
  double width = floor(w * (double)xPercent * 0.01 + 0.5), height = floor(h * (double)yPercent * 0.01 + 0.5);
  if (width > INT_MAX || height > INT_MAX) return 0;
  const int64_t W = (int64_t)width, H = (int64_t)height;
  BITMAPINFOHEADER *bi, *ri;
  HDIB result = BeginNewImage(image, (int)W, (int)H, nullptr, 0, &bi, &ri);
  if (!result) return 0;
  BYTE *src = (BYTE *)AllocWork((uint64_t)w * (uint64_t)h, kPixel);
  BYTE *dst = (BYTE *)AllocWork((uint64_t)W * (uint64_t)H, kPixel);
  bool ok = src && dst;
  if (ok) {
    ReadPixels(bi, src);
    ok = ResampleArray(src, dst, w, h, W, H, resamplekernels[kernel]);
    if (ok) WritePixels(ri, dst);
  }
  free(src);
  free(dst);
  return EndNewImage(image, result, ok);
}
