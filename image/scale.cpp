// Percent scaling on packed rows: linear interpolation to enlarge, box averages to reduce.
#include "scale.h"
#include "imageutil.h"
#include "rowwalk.h"
#include <immintrin.h>
#include <stdlib.h>
#include <string.h>

// Exact truncating division of small products by a divisor d below 65536: for x <= 255 x d,
// x / d == (x * (2^40 / d + 1)) >> 40.
static inline uint64_t Reciprocal(uint32_t d) { return (1ull << 40) / d + 1; }
static const uint32_t kReciprocalLimit = 65536;

// The same in 32 bits, for the vector forms: for x <= 255 x d with d at most 181, x / d ==
// (x * (2^23 / d + 1)) >> 23 (the error x / 2^23 stays below 1 / d, and the product below 2^31). 0 for a
// larger divisor, which the vector forms leave to the plain ones.
static const uint32_t kNarrowLimit = 182;
static inline uint32_t NarrowReciprocal(uint32_t d) { return d < kNarrowLimit ? (1u << 23) / d + 1 : 0; }

// One result position along an axis: floor(a x source[left] / span) + floor(b x source[right] / span).
// A plain copy of source[right] is a = 0, b = span = 1.
struct BLEND {
  int32_t left, right;
  uint32_t a, b, span;
  uint64_t ma, mb;  // a and b times the reciprocal of span, when span is below the limit
  uint32_t na, nb;  // a and b times the narrow reciprocal of span (both 0 when span is too large for it)
};

static void SetBlend(BLEND &p, int64_t left, int64_t right, uint32_t a, uint32_t b, uint32_t span)
{
  p.left = (int32_t)left;
  p.right = (int32_t)right;
  p.a = a;
  p.b = b;
  p.span = span;
  uint64_t m = span < kReciprocalLimit ? Reciprocal(span) : 0;
  p.ma = a * m;
  p.mb = b * m;
  p.na = a * NarrowReciprocal(span);
  p.nb = b * NarrowReciprocal(span);
}

static inline unsigned ApplyBlend(const BLEND &p, unsigned l, unsigned r)
{
  if (p.span < kReciprocalLimit) return (unsigned)(((l * p.ma) >> 40) + ((r * p.mb) >> 40));
  return (unsigned)((uint64_t)p.a * l / p.span + (uint64_t)p.b * r / p.span);
}

// The blends that enlarge n source positions to N (N >= n >= 1). Source position p lands on
// t = p x percent / 100; the positions between two landings blend their neighbours, starting one step
// into the blend and ending on the right one; every position after the last landing repeats the last
// source position, so that each result position is written.
static void PlanEnlarge(BLEND *plan, int64_t n, int64_t N, int percent)
{
  SetBlend(plan[0], 0, 0, 0, 1, 1);
  int64_t last = 0;
  for (int64_t p = 1; p < n; p++) {
    int64_t t = p * percent / 100;
    int64_t span = t - last;
    for (int64_t k = 0; k < span && last + k < N; k++)
      SetBlend(plan[last + k], p - 1, p, (uint32_t)(span - k - 1), (uint32_t)(k + 1), (uint32_t)span);
    if (t < N) SetBlend(plan[t], p, p, 0, 1, 1);
    last = t;
  }
  for (int64_t q = last + 1; q < N; q++) SetBlend(plan[q], n - 1, n - 1, 0, 1, 1);
  SetBlend(plan[N - 1], n - 1, n - 1, 0, 1, 1);
}

// One result position of a reduction: the average of count source positions from first.
struct BOX {
  int32_t first, count;
  uint64_t reciprocal;
  uint32_t narrow;  // the narrow reciprocal of count (of 1 when it is 0)
};

static void PlanReduce(BOX *plan, int64_t n, int64_t N, int percent)
{
  int64_t last = 0;
  for (int64_t j = 0; j < N; j++) {
    int64_t end = (j + 1) * 100 / percent;
    int64_t stop = end - 1 < n - 1 ? end - 1 : n - 1;
    int64_t count = stop >= last ? stop - last + 1 : 0;
    plan[j].first = (int32_t)last;
    plan[j].count = (int32_t)count;
    plan[j].reciprocal = Reciprocal(count ? (uint32_t)count : 1);  // nothing summed divides by 1
    plan[j].narrow = NarrowReciprocal(count ? (uint32_t)count : 1);
    last = end;
  }
}

// The source of an axis pass, locked and checked, and its result.
struct AXISPASS {
  HDIB source, result;
  BITMAPINFOHEADER *si, *ri;
  int bpp;
  void *plan;
};

// Locks the source, refuses depths that are not walked byte by byte and sizes that do not fit, and makes
// the result and a plan of count entries of size bytes.
static bool BeginPass(AXISPASS &ps, HDIB image, int percent, bool horizontal, bool enlarge, size_t entry)
{
  memset(&ps, 0, sizeof ps);
  if (enlarge ? percent < 100 : (percent < 1 || percent > 99)) return false;
  ps.source = image;
  ps.si = LockSoundDib(image);
  if (!ps.si) return false;
  ps.bpp = PackedPixelBytes(ps.si);
  int64_t w = ps.si->biWidth, h = ps.si->biHeight;
  int64_t n = horizontal ? w : h;
  int64_t N = n * percent / 100;
  if (!ps.bpp || !FitsImageSide(N)) return false;
  ps.result = CreateDibLike(ps.si, (int)(horizontal ? N : w), (int)(horizontal ? h : N));
  ps.ri = ps.result ? LockDib(ps.result) : nullptr;
  ps.plan = ps.ri ? AllocWork((uint64_t)N, entry) : nullptr;
  return ps.plan != nullptr;
}

// Releases what a pass holds; returns the result on success, else frees it and returns 0.
static HDIB EndPass(AXISPASS &ps, bool ok)
{
  free(ps.plan);
  if (ps.ri) UnlockDib(ps.result);
  if (!ok && ps.result) {
    GlobalFree(ps.result);
    ps.result = 0;
  }
  if (ps.si) UnlockDib(ps.source);
  return ps.result;
}

HDIB ScaleUpHorizontal(HDIB image, int percent)
{
  AXISPASS ps;
  if (!BeginPass(ps, image, percent, true, true, sizeof(BLEND))) return EndPass(ps, false);
  const int64_t n = ps.si->biWidth, N = ps.ri->biWidth, rows = ps.si->biHeight;
  const int bpp = ps.bpp;
  BLEND *plan = (BLEND *)ps.plan;
  if (n > 0 && N > 0) {
    PlanEnlarge(plan, n, N, percent);
    for (int64_t r = 0; r < rows; r++) {
      const BYTE *src = StoredRow(ps.si, (LONG)r);
      BYTE *dst = StoredRow(ps.ri, (LONG)r);
      for (int64_t j = 0; j < N; j++, dst += bpp) {
        const BLEND &p = plan[j];
        const BYTE *l = src + (size_t)p.left * bpp, *rr = src + (size_t)p.right * bpp;
        for (int c = 0; c < bpp; c++) dst[c] = (BYTE)ApplyBlend(p, l[c], rr[c]);
      }
    }
  }
  return EndPass(ps, true);
}

HDIB ScaleUpVertical(HDIB image, int percent)
{
  AXISPASS ps;
  if (!BeginPass(ps, image, percent, false, true, sizeof(BLEND))) return EndPass(ps, false);
  const int64_t n = ps.si->biHeight, N = ps.ri->biHeight;
  const size_t bytes = (size_t)ps.si->biWidth * ps.bpp;
  BLEND *plan = (BLEND *)ps.plan;
  if (n > 0 && N > 0) {
    PlanEnlarge(plan, n, N, percent);
    BYTE tableA[256], tableB[256];
    for (int64_t y = 0; y < N; y++) {
      const BLEND &p = plan[y];
      // One blend serves the whole row: its two products for every byte value.
      for (unsigned v = 0; v < 256; v++) {
        tableA[v] = (BYTE)((uint64_t)p.a * v / p.span);
        tableB[v] = (BYTE)((uint64_t)p.b * v / p.span);
      }
      const BYTE *l = PictureRow(ps.si, p.left), *r = PictureRow(ps.si, p.right);
      BYTE *dst = PictureRow(ps.ri, y);
      for (size_t i = 0; i < bytes; i++) dst[i] = (BYTE)(tableA[l[i]] + tableB[r[i]]);
    }
  }
  return EndPass(ps, true);
}

HDIB ScaleDownHorizontal(HDIB image, int percent)
{
  AXISPASS ps;
  if (!BeginPass(ps, image, percent, true, false, sizeof(BOX))) return EndPass(ps, false);
  const int64_t n = ps.si->biWidth, N = ps.ri->biWidth, rows = ps.si->biHeight;
  const int bpp = ps.bpp;
  BOX *plan = (BOX *)ps.plan;
  PlanReduce(plan, n, N, percent);
  for (int64_t r = 0; r < rows; r++) {
    const BYTE *src = StoredRow(ps.si, (LONG)r);
    BYTE *dst = StoredRow(ps.ri, (LONG)r);
    for (int64_t j = 0; j < N; j++, dst += bpp) {
      const BOX &b = plan[j];
      const BYTE *s = src + (size_t)b.first * bpp;
      for (int c = 0; c < bpp; c++) {
        uint64_t sum = 0;
        for (int32_t k = 0; k < b.count; k++) sum += s[(size_t)k * bpp + c];
        dst[c] = (BYTE)((sum * b.reciprocal) >> 40);
      }
    }
  }
  return EndPass(ps, true);
}

HDIB ScaleDownVertical(HDIB image, int percent)
{
  AXISPASS ps;
  if (!BeginPass(ps, image, percent, false, false, sizeof(BOX))) return EndPass(ps, false);
  const int64_t n = ps.si->biHeight, N = ps.ri->biHeight;
  const size_t bytes = (size_t)ps.si->biWidth * ps.bpp;
  BOX *plan = (BOX *)ps.plan;
  PlanReduce(plan, n, N, percent);
  uint32_t *sums = (uint32_t *)AllocWork(bytes, sizeof(uint32_t));
  if (!sums) return EndPass(ps, false);
  for (int64_t y = 0; y < N; y++) {
    const BOX &b = plan[y];
    memset(sums, 0, bytes * sizeof(uint32_t));
    for (int32_t k = 0; k < b.count; k++) {
      const BYTE *src = PictureRow(ps.si, b.first + k);
      for (size_t i = 0; i < bytes; i++) sums[i] += src[i];
    }
    BYTE *dst = PictureRow(ps.ri, y);
    for (size_t i = 0; i < bytes; i++) dst[i] = (BYTE)((sums[i] * b.reciprocal) >> 40);
  }
  free(sums);
  return EndPass(ps, true);
}

// One axis at one percentage: enlarge above 100, reduce below, copy at 100.
static HDIB ScaleAxis(HDIB image, int percent, bool horizontal)
{
  if (percent == 100) return DuplicateObject(image);
  if (percent > 100) return horizontal ? ScaleUpHorizontal(image, percent) : ScaleUpVertical(image, percent);
  return horizontal ? ScaleDownHorizontal(image, percent) : ScaleDownVertical(image, percent);
}

// How one axis of COMMONScaleDib goes: copied, enlarged by blends or reduced by boxes, with its plan.
struct AXIS {
  int64_t n, N;    // source and result positions
  int percent;
  BLEND *blends;   // enlarging
  BOX *boxes;      // reducing
};

static bool PlanAxis(AXIS &a, int64_t n, int percent)
{
  a = {n, percent == 100 ? n : n * percent / 100, percent, nullptr, nullptr};
  if (!FitsImageSide(a.N)) return false;
  if (percent > 100 && a.N > 0 && n > 0) {
    a.blends = (BLEND *)AllocWork((uint64_t)a.N, sizeof(BLEND));
    if (!a.blends) return false;
    PlanEnlarge(a.blends, n, a.N, percent);
  } else if (percent < 100) {
    a.boxes = (BOX *)AllocWork((uint64_t)a.N + 1, sizeof(BOX));
    if (!a.boxes) return false;
    PlanReduce(a.boxes, n, a.N, percent);
  }
  return true;
}

// One source row scaled across into out: the rows of the horizontal pass, made one at a time.
template <int BPP> static void ScaleRowAcross(const BYTE *src, BYTE *out, const AXIS &a)
{
  if (a.blends) {
    for (int64_t j = 0; j < a.N; j++, out += BPP) {
      const BLEND &p = a.blends[j];
      const BYTE *l = src + (size_t)p.left * BPP, *r = src + (size_t)p.right * BPP;
      for (int c = 0; c < BPP; c++) out[c] = (BYTE)ApplyBlend(p, l[c], r[c]);
    }
  } else if (a.boxes) {
    for (int64_t j = 0; j < a.N; j++, out += BPP) {
      const BOX &b = a.boxes[j];
      const BYTE *s = src + (size_t)b.first * BPP;
      for (int c = 0; c < BPP; c++) {
        uint64_t sum = 0;
        for (int32_t k = 0; k < b.count; k++) sum += s[(size_t)k * BPP + c];
        out[c] = (BYTE)((sum * b.reciprocal) >> 40);
      }
    }
  } else {
    memcpy(out, src, (size_t)a.N * BPP);
  }
}

// Four channel bytes (a pixel and what follows it) as four 32-bit lanes.
inline __attribute__((target("avx2"), always_inline)) __m128i Lanes(const BYTE *p)
{
  int32_t v;
  memcpy(&v, p, 4);
  return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
}

// Four 32-bit lanes of values up to 255 back to four bytes.
inline __attribute__((target("avx2"), always_inline)) int32_t Bytes(__m128i lanes)
{
  const __m128i words = _mm_packus_epi32(lanes, lanes);
  return _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
}

// ScaleRowAcross of a 24 or 32-bit row with the channels of a pixel in one vector and the narrow
// reciprocals. A pixel is read and written as four bytes, so the result positions that read the source's
// last pixel, and the last result position, are left to the plain form, as are blends and boxes too large
// for the narrow reciprocal.
template <int BPP>
__attribute__((target("avx2"))) static void ScaleRowAcrossWide(const BYTE *src, BYTE *out, const AXIS &a)
{
  int64_t j = 0;
  if (a.blends) {
    for (; j + 1 < a.N; j++, out += BPP) {
      const BLEND &p = a.blends[j];
      if (p.right + 1 >= a.n || (p.na | p.nb) == 0) break;
      const __m128i l = _mm_srli_epi32(_mm_mullo_epi32(Lanes(src + (size_t)p.left * BPP), _mm_set1_epi32((int)p.na)), 23);
      const __m128i r = _mm_srli_epi32(_mm_mullo_epi32(Lanes(src + (size_t)p.right * BPP), _mm_set1_epi32((int)p.nb)), 23);
      const int32_t pixel = Bytes(_mm_add_epi32(l, r));
      memcpy(out, &pixel, 4);
    }
  } else if (a.boxes) {
    for (; j + 1 < a.N; j++, out += BPP) {
      const BOX &b = a.boxes[j];
      if (b.first + b.count >= a.n || b.narrow == 0) break;
      const BYTE *s = src + (size_t)b.first * BPP;
      __m128i sum = _mm_setzero_si128();
      for (int32_t k = 0; k < b.count; k++) sum = _mm_add_epi32(sum, Lanes(s + (size_t)k * BPP));
      const int32_t pixel = Bytes(_mm_srli_epi32(_mm_mullo_epi32(sum, _mm_set1_epi32((int)b.narrow)), 23));
      memcpy(out, &pixel, 4);
    }
  }
  AXIS rest = a;
  rest.N -= j;
  if (rest.blends) rest.blends += j;
  if (rest.boxes) rest.boxes += j;
  ScaleRowAcross<BPP>(src, out, rest);
}

// One result row of the vertical pass's blend of rows l and r: bytes channel bytes, floor(a x l / span) +
// floor(b x r / span) each, through the plan's narrow products (na, nb) eight bytes at a time.
__attribute__((target("avx2"))) static void BlendRowsWide(const BYTE *l, const BYTE *r, BYTE *out, size_t bytes,
                                                          uint32_t na, uint32_t nb)
{
  const __m256i va = _mm256_set1_epi32((int)na), vb = _mm256_set1_epi32((int)nb);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    const __m256i x = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)(l + i)));
    const __m256i y = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)(r + i)));
    const __m256i v = _mm256_add_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(x, va), 23),
                                       _mm256_srli_epi32(_mm256_mullo_epi32(y, vb), 23));
    const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storel_epi64((__m128i *)(out + i), _mm_packus_epi16(words, words));
  }
  for (; i < bytes; i++) out[i] = (BYTE)(((l[i] * na) >> 23) + ((r[i] * nb) >> 23));
}

// The vertical pass's box, a source row at a time (the rows of the horizontal pass are made one by one):
// each row's bytes added to the sums, eight at a time; then each sum divided through the narrow reciprocal.
__attribute__((target("avx2"))) static void AddRowWide(uint32_t *sums, const BYTE *row, size_t bytes, bool first)
{
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    const __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)(row + i)));
    __m256i *at = (__m256i *)(sums + i);
    _mm256_storeu_si256(at, first ? v : _mm256_add_epi32(_mm256_loadu_si256(at), v));
  }
  for (; i < bytes; i++) sums[i] = first ? row[i] : sums[i] + row[i];
}

__attribute__((target("avx2"))) static void DivideRowWide(const uint32_t *sums, BYTE *out, size_t bytes, uint32_t narrow)
{
  const __m256i m = _mm256_set1_epi32((int)narrow);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    const __m256i v = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_loadu_si256((const __m256i *)(sums + i)), m), 23);
    const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storel_epi64((__m128i *)(out + i), _mm_packus_epi16(words, words));
  }
  for (; i < bytes; i++) out[i] = (BYTE)((sums[i] * narrow) >> 23);
}

// Whether this processor has the vector instructions of the wide forms.
static bool HasWideVectors()
{
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}

// The rows of the horizontal pass as the vertical pass asks for them: each made once, the last few kept
// (the vertical pass walks them in order, each result row reading at most the rows of one box or two
// neighbours).
struct ACROSSROWS {
  const BITMAPINFOHEADER *source;
  const AXIS *across;
  void (*scale)(const BYTE *src, BYTE *out, const AXIS &a);
  BYTE *buffer;        // kept rows, each of bytes
  size_t bytes;
  int64_t kept[2];     // source rows in the two places, -1 for none
  int next;

  const BYTE *Row(int64_t r)
  {
    for (int i = 0; i < 2; i++)
      if (kept[i] == r) return buffer + i * bytes;
    BYTE *place = buffer + next * bytes;
    scale(PictureRow(source, r), place, *across);
    kept[next] = r;
    next ^= 1;
    return place;
  }
};

// COMMONScaleDib of an 8, 24 or 32-bit image in one walk down the result's rows: each row of the
// horizontal pass is made as the vertical pass needs it, so the image scaled across alone is never held.
// Every value is the one the two passes give.
template <int BPP> static HDIB ScaleBothAxes(HDIB image, int xPercent, int yPercent, bool wide)
{
  BITMAPINFOHEADER *si = LockSoundDib(image);
  if (!si) return 0;
  AXIS across, down;
  const int64_t w = si->biWidth, h = si->biHeight;
  bool ok = PlanAxis(across, w, xPercent) && PlanAxis(down, h, yPercent);
  HDIB result = ok ? CreateDibLike(si, (int)across.N, (int)down.N) : 0;
  BITMAPINFOHEADER *ri = result ? LockDib(result) : nullptr;
  const size_t bytes = (size_t)across.N * BPP;
  // A pixel of one byte gains nothing from a vector of its channels.
  ACROSSROWS rows = {si, &across, wide && BPP > 1 ? ScaleRowAcrossWide<BPP> : ScaleRowAcross<BPP>, nullptr, bytes,
                     {-1, -1}, 0};
  rows.buffer = ri ? (BYTE *)AllocWork(2 * (uint64_t)bytes + 1, 1) : nullptr;
  uint32_t *sums = down.boxes && rows.buffer ? (uint32_t *)AllocWork(bytes + 1, sizeof(uint32_t)) : nullptr;
  ok = rows.buffer && (!down.boxes || sums);
  if (ok && across.N > 0) {
    BYTE tableA[256], tableB[256];
    for (int64_t y = 0; y < down.N; y++) {
      BYTE *dst = PictureRow(ri, y);
      if (down.blends && wide && (down.blends[y].na | down.blends[y].nb)) {
        const BLEND &p = down.blends[y];
        const BYTE *l = rows.Row(p.left), *r = rows.Row(p.right);
        BlendRowsWide(l, r, dst, bytes, p.na, p.nb);
      } else if (down.boxes && wide && down.boxes[y].narrow) {
        const BOX &b = down.boxes[y];
        if (!b.count) memset(sums, 0, bytes * sizeof(uint32_t));
        for (int32_t k = 0; k < b.count; k++) AddRowWide(sums, rows.Row(b.first + k), bytes, k == 0);
        DivideRowWide(sums, dst, bytes, b.narrow);
      } else if (down.blends) {
        const BLEND &p = down.blends[y];
        // One blend serves the whole row: its two products for every byte value.
        for (unsigned v = 0; v < 256; v++) {
          tableA[v] = (BYTE)((uint64_t)p.a * v / p.span);
          tableB[v] = (BYTE)((uint64_t)p.b * v / p.span);
        }
        const BYTE *l = rows.Row(p.left), *r = rows.Row(p.right);
        for (size_t i = 0; i < bytes; i++) dst[i] = (BYTE)(tableA[l[i]] + tableB[r[i]]);
      } else if (down.boxes) {
        const BOX &b = down.boxes[y];
        memset(sums, 0, bytes * sizeof(uint32_t));
        for (int32_t k = 0; k < b.count; k++) {
          const BYTE *src = rows.Row(b.first + k);
          for (size_t i = 0; i < bytes; i++) sums[i] += src[i];
        }
        for (size_t i = 0; i < bytes; i++) dst[i] = (BYTE)((sums[i] * b.reciprocal) >> 40);
      } else {
        memcpy(dst, rows.Row(y), bytes);
      }
    }
  }
  free(sums);
  free(rows.buffer);
  free(across.blends);
  free(across.boxes);
  free(down.blends);
  free(down.boxes);
  if (ri) UnlockDib(result);
  if (!ok && result) {
    GlobalFree(result);
    result = 0;
  }
  UnlockDib(image);
  return result;
}

static HDIB ScaleDib(HDIB image, int xPercent, int yPercent, bool wide)
{
  if (xPercent < 1 || yPercent < 1) return 0;
  if (xPercent == 100 && yPercent == 100) return DuplicateObject(image);
  int bits;
  if (GetBitmapDimensions(image, nullptr, nullptr, &bits, nullptr)) {
    if (bits == 24) return ScaleBothAxes<3>(image, xPercent, yPercent, wide);
    if (bits == 8) return ScaleBothAxes<1>(image, xPercent, yPercent, wide);
    if (bits == 32) return ScaleBothAxes<4>(image, xPercent, yPercent, wide);
  }
  // Depths the passes refuse: one of them gives 0 (a copy only when both axes are at 100).
  HDIB across = ScaleAxis(image, xPercent, true);
  if (!across) return 0;
  HDIB result = ScaleAxis(across, yPercent, false);
  GlobalFree(across);
  return result;
}

HDIB COMMONScaleDib(HDIB image, int xPercent, int yPercent) { return ScaleDib(image, xPercent, yPercent, HasWideVectors()); }

HDIB COMMONScaleDibPlain(HDIB image, int xPercent, int yPercent) { return ScaleDib(image, xPercent, yPercent, false); }

// Nearest-pixel map of N result positions: the truncated running sum of the step 1 / (percent x 0.01).
static void NearestMap(int32_t *map, int64_t N, int percent)
{
  double step = 1.0 / (percent * 0.01), sum = 0.0;
  for (int64_t i = 0; i < N; i++, sum += step) map[i] = (int32_t)sum;
}

HDIB ResizeDib(HDIB image, int percent)
{
  int width, height;
  if (!GetBitmapDimensions(image, &width, &height, nullptr, nullptr)) return 0;
  if (percent < 1) return 0;
  int type = GetImageType(image, nullptr);
  if (type == IMAGE_TRUECOLOUR || type == IMAGE_GREY) return COMMONScaleDib(image, percent, percent);
  int64_t W = (int64_t)width * percent / 100, H = (int64_t)height * percent / 100;
  if (!FitsImageSide(W) || !FitsImageSide(H)) return 0;
  BITMAPINFOHEADER *bi, *ri;
  HDIB result = BeginNewImage(image, (int)W, (int)H, nullptr, 0, &bi, &ri);
  if (!result) return 0;
  int32_t *columns = (int32_t *)AllocWork((uint64_t)W, sizeof(int32_t));
  int32_t *rows = (int32_t *)AllocWork((uint64_t)H, sizeof(int32_t));
  const bool ok = columns && rows;
  if (ok) {
    NearestMap(columns, W, percent);
    NearestMap(rows, H, percent);
    for (int64_t y = 0; y < H; y++)
      for (int64_t x = 0; x < W; x++)
        PutDibPixel(ri, (int)x, (int)y, GetDibPixel(bi, columns[x], rows[y]));
  }
  free(columns);
  free(rows);
  return EndNewImage(image, result, ok);
}
