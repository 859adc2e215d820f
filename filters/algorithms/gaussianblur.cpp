// The Gaussian blur and the unsharp mask.
//
// Every output byte is a sum of kernel[k] x source byte taken in ascending k, in doubles, and then rounded
// by the rule of its region. The fast path keeps exactly that order for each byte and only works on many
// bytes at once (neighbouring bytes of a row, a strip of columns of neighbouring rows), so it equals the
// per-pixel form bit for bit; the library is built without contracted multiply-adds for the same reason.
#include "gaussianblur.h"
#include "dibrows.h"
#include "filterrows.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <vector>

int FilterGetBlurKernel(int width, double sigma, double **kernel)
{
  if (width <= 0) width = 3;
  double *k = (double *)calloc((size_t)width, sizeof(double));
  *kernel = k;
  if (!k) return 0;
  const double spread = 18 * sigma * sigma; // the Gaussian sampled at thirds of a tap: 2 x 3 x 3
  if (!(sigma > 0) || !(spread > 0)) {
    k[width / 2] = 1.0; // no spread: the unit kernel, a plain copy (a zero sigma would make every tap NaN)
    return width;
  }
  const int64_t bias = 3 * (int64_t)width / 2;
  for (int64_t i = -bias; i <= bias; i++) {
    const int64_t entry = (i + bias) / 3;
    if (entry < width) k[entry] += exp(-((double)i * (double)i) / spread); // an even width has no last third
  }
  double sum = 0;
  for (int j = 0; j < width; j++) sum += k[j];
  for (int j = 0; j < width; j++) k[j] /= sum;
  return width;
}

namespace {

// How a sum of the taps becomes a byte: inside a line the full kernel sums to 1 and the sum is rounded;
// at its ends the taps that fall inside are normalised by their weight. On a line shorter than the kernel
// that weight can be far below 1, so the rounding half is added after the division and the value held to
// a byte (adding it before, as at the ends, would push a flat 255 past 256).
enum { SPAN_MIDDLE, SPAN_EDGE, SPAN_SHORT };

inline int FinishByte(int mode, double sum, double weight)
{
  if (mode == SPAN_MIDDLE) return (int)(sum + 0.5);
  if (mode == SPAN_EDGE) return (int)((sum + 0.5) / weight);
  const double v = sum / weight + 0.5;
  return v <= 0 ? 0 : v >= 255 ? 255 : (int)v;
}

// The taps of pixel x of a line of count pixels that fall inside it, and how its sum is finished.
struct Taps {
  int k0, k1, mode;
  double weight;
};

Taps TapsAt(const double *kernel, int width, int x, int count)
{
  const int half = width / 2;
  Taps t;
  t.k0 = std::max(0, half - x);
  t.k1 = std::min(width - 1, count - 1 - x + half);
  t.mode = width > count ? SPAN_SHORT : (t.k0 == 0 && t.k1 == width - 1) ? SPAN_MIDDLE : SPAN_EDGE;
  t.weight = 0;
  for (int k = t.k0; k <= t.k1; k++) t.weight += kernel[k];
  return t;
}

// One line of count pixels of step bytes each, every byte on its own, pixel by pixel.
void BlurLine(const double *kernel, int width, const BYTE *source, BYTE *destination, int count, int step)
{
  const int half = width / 2;
  for (int x = 0; x < count; x++) {
    const Taps t = TapsAt(kernel, width, x, count);
    for (int c = 0; c < step; c++) {
      double sum = 0;
      for (int k = t.k0; k <= t.k1; k++) sum += kernel[k] * source[(x - half + k) * step + c];
      destination[x * step + c] = (BYTE)FinishByte(t.mode, sum, t.weight);
    }
  }
}

// The fast path's unit: count output bytes, byte i from the sum over k of kernel[k] x base[offset[k] + i].
// Sixteen bytes at a time in four vectors of four doubles; each lane adds its products in the order the
// per-pixel form does.
typedef double v4d __attribute__((vector_size(32)));
typedef int32_t v4i __attribute__((vector_size(16)));

inline __attribute__((always_inline)) v4d LoadV(const double *p)
{
  v4d v;
  memcpy(&v, p, sizeof v);
  return v;
}

template <int MODE>
inline __attribute__((always_inline)) void StoreV(v4d sum, double weight, BYTE *out)
{
  const v4d w = {weight, weight, weight, weight}, half = {0.5, 0.5, 0.5, 0.5};
  v4d v;
  if (MODE == SPAN_MIDDLE) {
    v = sum + half;
  } else if (MODE == SPAN_EDGE) {
    v = (sum + half) / w;
  } else {
    const v4d zero = {0, 0, 0, 0}, top = {255, 255, 255, 255};
    v = sum / w + half;
    v = v < zero ? zero : v;
    v = v > top ? top : v;
  }
  // Every rule above yields 0 to 255 before truncation, so the low byte is the whole value.
  const v4i b = __builtin_convertvector(v, v4i);
  for (int j = 0; j < 4; j++) out[j] = (BYTE)b[j];
}

template <int MODE>
inline __attribute__((always_inline)) void SpanBody(const double *base, const ptrdiff_t *offset, int k0, int k1,
                                                    const double *kernel, double weight, int count, BYTE *out)
{
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    v4d a0 = {}, a1 = {}, a2 = {}, a3 = {};
    for (int k = k0; k <= k1; k++) {
      const double *p = base + offset[k] + i;
      const v4d w = {kernel[k], kernel[k], kernel[k], kernel[k]};
      a0 += w * LoadV(p);
      a1 += w * LoadV(p + 4);
      a2 += w * LoadV(p + 8);
      a3 += w * LoadV(p + 12);
    }
    StoreV<MODE>(a0, weight, out + i);
    StoreV<MODE>(a1, weight, out + i + 4);
    StoreV<MODE>(a2, weight, out + i + 8);
    StoreV<MODE>(a3, weight, out + i + 12);
  }
  for (; i < count; i++) {
    double sum = 0;
    for (int k = k0; k <= k1; k++) sum += kernel[k] * base[offset[k] + i];
    out[i] = (BYTE)FinishByte(MODE, sum, weight);
  }
}

#define SPAN_DISPATCH                                                                              \
  if (mode == SPAN_MIDDLE) SpanBody<SPAN_MIDDLE>(base, offset, k0, k1, kernel, weight, count, out);  \
  else if (mode == SPAN_EDGE) SpanBody<SPAN_EDGE>(base, offset, k0, k1, kernel, weight, count, out); \
  else SpanBody<SPAN_SHORT>(base, offset, k0, k1, kernel, weight, count, out);

typedef void (*SPANFUNCTION)(const double *, const ptrdiff_t *, int, int, const double *, double, int, int, BYTE *);

void SpanPlain(const double *base, const ptrdiff_t *offset, int k0, int k1, const double *kernel, double weight,
               int mode, int count, BYTE *out)
{
  SPAN_DISPATCH
}

// The same code in 256-bit registers where the processor has them (chosen at run time: the programs are
// built for the x86-64 baseline). No fused multiply-add is enabled, so the results are the same.
__attribute__((target("avx2"))) void SpanWide(const double *base, const ptrdiff_t *offset, int k0, int k1,
                                               const double *kernel, double weight, int mode, int count, BYTE *out)
{
  SPAN_DISPATCH
}

SPANFUNCTION PickSpan()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? SpanWide : SpanPlain;
}

// A blur run: the locked source, its locked copy (the result), the kernel and the bytes per pixel (0: the
// image type is not one the blur works on, the copy is the result).
struct BlurRun {
  HDIB source = 0, result = 0;
  BITMAPINFOHEADER *bi = nullptr, *out = nullptr;
  double *kernel = nullptr;
  int width = 0, step = 0;
};

bool BeginBlur(HDIB source, const FILTERPARAM *param, BlurRun *run)
{
  if (param->GaussianRadius > BLUR_RADIUS_LIMIT) return false;
  // The tenths are scaled in extended precision, as the remembered settings always were.
  const double radius = (double)((long double)param->GaussianRadius * (long double)0.1);
  const double sigma = (double)((long double)param->GaussianSigma * (long double)0.1);
  run->source = source;
  run->result = BeginSameSizeImage(source, nullptr, 0, &run->bi, &run->out);
  if (!run->result) return false;
  memcpy(DibPixels(run->out), DibPixels(run->bi), RowBytes(run->bi) * (size_t)run->bi->biHeight);
  run->width = FilterGetBlurKernel(2 * (int)ceil(radius) + 1, sigma, &run->kernel);
  if (!run->width) {
    EndNewImage(source, run->result, false);
    return false;
  }
  // The type says how to read the rows; an image whose depth disagrees is copied, never overrun.
  run->step = FilterPixelBytes(param->ImageType, run->bi);
  return true;
}

HDIB EndBlur(BlurRun *run, bool ok)
{
  free(run->kernel);
  return EndNewImage(run->source, run->result, ok);
}

// Rows: each stored row of the source blurred into the same row of the result.
void BlurRows(const BlurRun &run, SPANFUNCTION span, std::vector<double> &line, std::vector<ptrdiff_t> &offset)
{
  const int W = run.bi->biWidth, H = run.bi->biHeight, step = run.step, half = run.width / 2;
  for (int k = 0; k < run.width; k++) offset[k] = (ptrdiff_t)(k - half) * step;
  for (int s = 0; s < H; s++) {
    const BYTE *in = StoredRow(run.bi, s);
    BYTE *to = StoredRow(run.out, s);
    for (int j = 0; j < W * step; j++) line[j] = in[j];
    const int middle0 = run.width > W ? W : half, middle1 = run.width > W ? W : W - half;
    for (int x = 0; x < W; x++) {
      if (x == middle0 && middle1 > middle0) {
        span(line.data() + (size_t)x * step, offset.data(), 0, run.width - 1, run.kernel, 1.0, SPAN_MIDDLE,
             (middle1 - middle0) * step, to + (size_t)x * step);
        x = middle1 - 1;
        continue;
      }
      const Taps t = TapsAt(run.kernel, run.width, x, W);
      span(line.data() + (size_t)x * step, offset.data(), t.k0, t.k1, run.kernel, t.weight, t.mode, step,
           to + (size_t)x * step);
    }
  }
}

// Columns: strips of neighbouring columns, top to bottom, through a ring of the rows the kernel reaches.
// A row is read into the ring before its own output is written, so the pass works in place.
void BlurColumns(const BlurRun &run, SPANFUNCTION span, std::vector<double> &ring, std::vector<ptrdiff_t> &offset,
                 int strip)
{
  const int W = run.bi->biWidth, H = run.bi->biHeight, half = run.width / 2;
  const int bytes = W * run.step;
  for (int c0 = 0; c0 < bytes; c0 += strip) {
    const int n = std::min(strip, bytes - c0);
    int next = 0; // first top-down row not yet in the ring
    for (int t = 0; t < H; t++) {
      for (; next <= std::min(H - 1, t + half); next++) {
        const BYTE *in = StoredRow(run.out, H - 1 - next) + c0;
        double *slot = ring.data() + (size_t)(next % run.width) * strip;
        for (int j = 0; j < n; j++) slot[j] = in[j];
      }
      const Taps taps = TapsAt(run.kernel, run.width, t, H);
      for (int k = taps.k0; k <= taps.k1; k++) offset[k] = (ptrdiff_t)((t - half + k) % run.width) * strip;
      span(ring.data(), offset.data(), taps.k0, taps.k1, run.kernel, taps.weight, taps.mode, n,
           StoredRow(run.out, H - 1 - t) + c0);
    }
  }
}

const int kStripBytes = 512; // doubles per ring row: the ring of a wide kernel stays in the second-level cache

} // namespace

void FilterBlurScanlineRGB(const double *kernel, int width, const BYTE *source, BYTE *destination, int columns)
{
  BlurLine(kernel, width, source, destination, columns, 3);
}

void FilterBlurScanlineGrey(const double *kernel, int width, const BYTE *source, BYTE *destination, int columns)
{
  BlurLine(kernel, width, source, destination, columns, 1);
}

HDIB FilterGaussianBlur(HDIB source, FILTERPARAM *param)
{
  BlurRun run;
  if (!BeginBlur(source, param, &run)) return 0;
  if (!run.step || !run.bi->biWidth || !run.bi->biHeight) return EndBlur(&run, true);
  static const SPANFUNCTION span = PickSpan();
  const int W = run.bi->biWidth;
  std::vector<double> line, ring;
  std::vector<ptrdiff_t> offset;
  try {
    line.resize((size_t)W * run.step);
    ring.resize((size_t)run.width * kStripBytes);
    offset.resize((size_t)run.width);
  } catch (const std::bad_alloc &) {
    return EndBlur(&run, false);
  }
  BlurRows(run, span, line, offset);
  BlurColumns(run, span, ring, offset, kStripBytes);
  return EndBlur(&run, true);
}

HDIB FilterGaussianBlurPerPixel(HDIB source, FILTERPARAM *param)
{
  BlurRun run;
  if (!BeginBlur(source, param, &run)) return 0;
  if (!run.step) return EndBlur(&run, true);
  const int W = run.bi->biWidth, H = run.bi->biHeight, step = run.step;
  for (int s = 0; s < H; s++) BlurLine(run.kernel, run.width, StoredRow(run.bi, s), StoredRow(run.out, s), W, step);
  std::vector<BYTE> gathered, blurred;
  try {
    gathered.resize((size_t)H * step);
    blurred.resize((size_t)H * step);
  } catch (const std::bad_alloc &) {
    return EndBlur(&run, false);
  }
  for (int x = 0; x < W; x++) {
    for (int t = 0; t < H; t++) memcpy(&gathered[(size_t)t * step], StoredRow(run.out, H - 1 - t) + x * step, step);
    BlurLine(run.kernel, run.width, gathered.data(), blurred.data(), H, step);
    for (int t = 0; t < H; t++) memcpy(StoredRow(run.out, H - 1 - t) + x * step, &blurred[(size_t)t * step], step);
  }
  return EndBlur(&run, true);
}

HDIB FilterUnsharpMaskImage(HDIB source, FILTERPARAM *param)
{
  const double amount = (double)((long double)param->UnsharpAmount * (long double)0.1);
  const double threshold = (double)((long double)param->UnsharpThreshold * (long double)0.1);
  HDIB blurred = FilterGaussianBlur(source, param);
  if (!blurred) return 0;
  BITMAPINFOHEADER *bi = LockSoundDib(source), *out = bi ? LockDib(blurred) : nullptr;
  if (!out) {
    if (bi) UnlockDib(source);
    GlobalFree(blurred);
    return 0;
  }
  const int step = FilterPixelBytes(param->ImageType, bi);
  if (step) {
    // Each result byte depends only on the source byte and its blur: one table of every pair.
    std::vector<BYTE> table(256 * 256);
    const double limit = 255 * threshold;
    for (int s = 0; s < 256; s++)
      for (int b = 0; b < 256; b++) {
        const double d = (double)s - (double)b;
        const double value = fabs(2 * d) < limit ? (double)s : s + d * amount;
        table[s * 256 + b] = value < 0 ? 0 : value > 255 ? 255 : (BYTE)(int)(value + 0.5);
      }
    const int bytes = bi->biWidth * step;
    for (LONG r = 0; r < bi->biHeight; r++) {
      const BYTE *in = StoredRow(bi, r);
      BYTE *to = StoredRow(out, r);
      for (int j = 0; j < bytes; j++) to[j] = table[in[j] * 256 + to[j]];
    }
  }
  UnlockDib(blurred);
  UnlockDib(source);
  return blurred;
}
