// Square convolution in doubles, and the Emboss and Sharpen kernels.
//
// Each output byte is the sum of kernel entry x source byte over the kernel's entries in their stored order,
// in doubles. The row loop works on many output bytes at once, but each lane adds its own products in
// exactly that order, so the result equals the plain per-pixel sum bit for bit (the library is built
// without contracted multiply-adds). Entries of 0 are left out: adding a product of 0 changes no sum.
#include "convolution.h"
#include "dibrows.h"
#include "pixelsource.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

int FilterGetOptimalKernelWidth(double radius, double sigma)
{
  if (radius > 0) return 2 * (int)ceil(radius) + 1;
  const double spread = 2 * sigma * sigma;
  for (int w = 5;; w += 2) {
    double n = 0;
    for (int u = -(w / 2); u <= w / 2; u++) n += exp(-(u * u) / spread);
    const double t = exp(-((w / 2) * (w / 2)) / spread) / n;
    // Not above 0 also when t is not a number (a zero sigma): the loop always ends, at the latest once the
    // window is wide enough for 1 / w to fall below 1 / 255.
    if (!((int)(255 * t) > 0)) return w - 2;
  }
}

namespace {

typedef double v4d __attribute__((vector_size(32)));
typedef int32_t v4i __attribute__((vector_size(16)));

// The byte of a finished sum: divided by the kernel's sum when it is neither 0 nor 1, 0 below 0 (or not a
// number), 255 above 255, else rounded half up.
inline int FinishSum(double sum, bool divide, double norm)
{
  const double v = divide ? sum / norm : sum;
  if (!(v >= 0)) return 0;
  if (v > 255) return 255;
  return (int)(v + 0.5);
}

inline __attribute__((always_inline)) v4d LoadV(const double *p)
{
  v4d v;
  memcpy(&v, p, sizeof v);
  return v;
}

inline __attribute__((always_inline)) void StoreV(v4d v, bool divide, double norm, BYTE *out)
{
  const v4d zero = {0, 0, 0, 0}, top = {255, 255, 255, 255}, half = {0.5, 0.5, 0.5, 0.5};
  if (divide) v = v / (v4d){norm, norm, norm, norm};
  v = v >= zero ? v : zero; // a lane that is not a number fails the test and becomes 0
  v = v > top ? top : v;
  const v4i b = __builtin_convertvector(v + half, v4i);
  for (int j = 0; j < 4; j++) out[j] = (BYTE)b[j];
}

// count output bytes: byte i from the sum over k of weight[k] x tap[k][i]. Sixteen bytes at a time in four
// vectors of four doubles.
inline __attribute__((always_inline)) void SpanBody(const double *const *tap, const double *weight, int taps,
                                                    bool divide, double norm, int count, BYTE *out)
{
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    v4d a0 = {}, a1 = {}, a2 = {}, a3 = {};
    for (int k = 0; k < taps; k++) {
      const double *p = tap[k] + i;
      const v4d w = {weight[k], weight[k], weight[k], weight[k]};
      a0 += w * LoadV(p);
      a1 += w * LoadV(p + 4);
      a2 += w * LoadV(p + 8);
      a3 += w * LoadV(p + 12);
    }
    StoreV(a0, divide, norm, out + i);
    StoreV(a1, divide, norm, out + i + 4);
    StoreV(a2, divide, norm, out + i + 8);
    StoreV(a3, divide, norm, out + i + 12);
  }
  for (; i < count; i++) {
    double sum = 0;
    for (int k = 0; k < taps; k++) sum += weight[k] * tap[k][i];
    out[i] = (BYTE)FinishSum(sum, divide, norm);
  }
}

typedef void (*SPANFUNCTION)(const double *const *, const double *, int, bool, double, int, BYTE *);

void SpanPlain(const double *const *tap, const double *weight, int taps, bool divide, double norm, int count,
               BYTE *out)
{
  SpanBody(tap, weight, taps, divide, norm, count, out);
}

// The same code in 256-bit registers where the processor has them (chosen at run time: the programs are
// built for the x86-64 baseline). No fused multiply-add is enabled, so the results are the same.
__attribute__((target("avx2"))) void SpanWide(const double *const *tap, const double *weight, int taps,
                                               bool divide, double norm, int count, BYTE *out)
{
  SpanBody(tap, weight, taps, divide, norm, count, out);
}

SPANFUNCTION PickSpan()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? SpanWide : SpanPlain;
}

// One tap: a kernel entry that is not 0, the row offset v (stored rows, up as displayed) and the column
// offset u of the pixel it weighs.
struct TAP {
  double weight;
  int v, u;
};

HDIB ConvolvePixels(HDIB image, int step, int width, const double *kernel)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int W = bi->biWidth, H = bi->biHeight, half = width / 2;
  if (width < 1 || width % 2 == 0 || W < width || H < width) return EndNewImage(image, result, false);
  double norm = 0;
  std::vector<TAP> taps;
  std::vector<double> weights, ring;
  std::vector<const double *> tapRow;
  const size_t line = (size_t)(W + 2 * half) * step; // a row with half pixels wrapped in on either side
  try {
    for (int v = -half, i = 0; v <= half; v++)
      for (int u = -half; u <= half; u++, i++) {
        norm += kernel[i];
        if (kernel[i] != 0) taps.push_back({kernel[i], v, u});
      }
    for (const TAP &t : taps) weights.push_back(t.weight);
    tapRow.resize(taps.size());
    ring.resize(line * width);
  } catch (const std::bad_alloc &) {
    return EndNewImage(image, result, false);
  }
  const bool divide = norm != 0 && norm != 1;
  static const SPANFUNCTION span = PickSpan();
  // The ring holds the rows the kernel reaches, row q (stored order, wrapped) in slot q mod width.
  auto slot = [&](int q) { return ring.data() + line * (size_t)(((q % width) + width) % width); };
  int next = -half; // the next row to bring into the ring
  for (int y = 0; y < H; y++) {
    for (; next <= y + half; next++) {
      // The kernel is no wider than the image, so a row wraps at most once: its last half pixels, the
      // row, its first half pixels.
      const BYTE *in = StoredRow(bi, ((next % H) + H) % H);
      double *to = slot(next);
      const size_t edge = (size_t)half * step, body = (size_t)W * step;
      for (size_t j = 0; j < edge; j++) to[j] = in[body - edge + j];
      for (size_t j = 0; j < body; j++) to[edge + j] = in[j];
      for (size_t j = 0; j < edge; j++) to[edge + body + j] = in[j];
    }
    for (size_t k = 0; k < taps.size(); k++) tapRow[k] = slot(y + taps[k].v) + (size_t)(taps[k].u + half) * step;
    span(tapRow.data(), weights.data(), (int)taps.size(), divide, norm, W * step, StoredRow(out, y));
  }
  return EndNewImage(image, result, true);
}

// A width x width kernel of the Gaussian exp(-(u² + v²) / sigma²), entry by entry in the kernel's order;
// null when it cannot be had. The caller frees it.
double *GaussianKernel(int width, double sigma)
{
  if (width < 1) return nullptr;
  double *kernel = (double *)AllocWork((uint64_t)width * (uint64_t)width, sizeof(double));
  if (!kernel) return nullptr;
  const int half = width / 2;
  for (int v = -half, i = 0; v <= half; v++)
    for (int u = -half; u <= half; u++, i++) kernel[i] = exp(-(double)(u * u + v * v) / (sigma * sigma));
  return kernel;
}

} // namespace

HDIB FilterConvolveImage(HDIB source, int width, const double *kernel, FILTERPARAM *)
{
  if (!kernel) return 0;
  return FilterOnPixels(source, true, [&](HDIB image, int step) { return ConvolvePixels(image, step, width, kernel); });
}

HDIB FilterEmbossImage(HDIB source, FILTERPARAM *param)
{
  const int width = param->EmbossWidth + (param->EmbossWidth % 2 == 0 ? 1 : 0);
  double *kernel = GaussianKernel(width, param->EmbossSigma * 0.1);
  if (!kernel) return 0;
  const int half = width / 2;
  for (int v = -half, i = 0; v <= half; v++)
    for (int u = -half; u <= half; u++, i++) kernel[i] = u == -v ? 0 : kernel[i] * (u < 0 || v < 0 ? -8 : 8);
  HDIB result = FilterConvolveImage(source, width, kernel, param);
  free(kernel);
  return result;
}

HDIB FilterSharpenImage(HDIB source, FILTERPARAM *param)
{
  const int width = param->SharpenWidth + (param->SharpenWidth % 2 == 0 ? 1 : 0);
  double *kernel = GaussianKernel(width, param->SharpenSigma * 0.1);
  if (!kernel) return 0;
  double sum = 0;
  for (int i = 0; i < width * width; i++) sum += kernel[i];
  kernel[width * width / 2] = -2 * sum;
  HDIB result = FilterConvolveImage(source, width, kernel, param);
  free(kernel);
  return result;
}
