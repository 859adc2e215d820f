// Filtered resampling: two passes of normalised contribution lists over rows of three-byte pixels.
#include "resample.h"
#include "rowwalk.h"
#include "scale.h"
#include <immintrin.h>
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

// Pixels travel as three channel bytes. A 24-bit image is read and written in its own rows (blue, green,
// red: every channel is resampled alone, so their order does not matter); other depths go through an array
// of red, green and blue bytes, the channels of their colour values 0x00BBGGRR.
static const int kPixel = 3;

// Rows of three-byte pixels: row r starts at Base + r x Step (a negative step walks a bottom-up DIB from
// its top row).
struct ROWS {
  BYTE *Base;
  ptrdiff_t Step;
  BYTE *Row(int64_t r) const { return Base + (ptrdiff_t)r * Step; }
};

// The products (int)(v x weight) of every byte value v for each weight of the distinct lists of a pass.
// Result positions often share their list (every position of a 50 percent reduction away from the
// edges, every other one of a doubling), and then the products of each distinct list are worked out once;
// a product read from them is the very product the double arithmetic gives.
struct PRODUCTS {
  int32_t *List;     // per result position: its distinct list
  size_t *Offset;    // per distinct list: where its count x 256 products start
  uint16_t *Table;
};

static void FreeProducts(PRODUCTS &pr)
{
  free(pr.List);
  free(pr.Offset);
  free(pr.Table);
  memset(&pr, 0, sizeof pr);
}

// The distinct lists of cl, each looked for among the last few found (repeating lists come in short
// cycles); false, with nothing allocated, when the lists hardly repeat and the products are better worked
// out as they are needed.
static bool BuildProducts(PRODUCTS &pr, const CONTRIBUTIONS &cl, int64_t nOut)
{
  const int kRecent = 8;
  memset(&pr, 0, sizeof pr);
  pr.List = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  int32_t *firstOf = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));  // a position of each distinct list
  int64_t distinct = 0, entries = 0;
  if (pr.List && firstOf)
    for (int64_t i = 0; i < nOut; i++) {
      int32_t found = -1;
      for (int64_t d = distinct - 1; d >= 0 && d >= distinct - kRecent && found < 0; d--) {
        const int32_t j = firstOf[d];
        if (cl.count[j] == cl.count[i] &&
            memcmp(cl.weights + cl.offset[j], cl.weights + cl.offset[i], sizeof(double) * (size_t)cl.count[i]) == 0)
          found = (int32_t)d;
      }
      if (found < 0) {
        firstOf[distinct] = (int32_t)i;
        found = (int32_t)distinct++;
        entries += cl.count[i];
      }
      pr.List[i] = found;
    }
  // Worth it when the tables are much smaller than the work they save.
  const bool worth = pr.List && firstOf && distinct * 16 <= nOut;
  pr.Offset = worth ? (size_t *)AllocWork((uint64_t)distinct, sizeof(size_t)) : nullptr;
  pr.Table = pr.Offset ? (uint16_t *)AllocWork((uint64_t)entries * 256, sizeof(uint16_t)) : nullptr;
  if (!pr.Table) {
    free(firstOf);
    FreeProducts(pr);
    return false;
  }
  size_t at = 0;
  for (int64_t d = 0; d < distinct; d++) {
    const int32_t j = firstOf[d];
    const double *w = cl.weights + cl.offset[j];
    pr.Offset[d] = at;
    for (int32_t k = 0; k < cl.count[j]; k++, at += 256)
      for (int v = 0; v < 256; v++) pr.Table[at + v] = (uint16_t)(int)(v * w[k]);
  }
  free(firstOf);
  return true;
}

// One row of the horizontal pass: nOut pixels, each the clamped sum over its contributors of (int)(channel
// x weight), channel by channel.
static void RowSpanPlain(const BYTE *in, BYTE *out, int64_t nOut, const CONTRIBUTIONS &cl, const PRODUCTS *pr)
{
  for (int64_t i = 0; i < nOut; i++, out += kPixel) {
    const BYTE *p = in + (size_t)cl.first[i] * kPixel;
    const int32_t n = cl.count[i];
    int c0 = 0, c1 = 0, c2 = 0;
    if (pr) {
      const uint16_t *t = pr->Table + pr->Offset[pr->List[i]];
      for (int32_t k = 0; k < n; k++, p += kPixel, t += 256) {
        c0 += t[p[0]];
        c1 += t[p[1]];
        c2 += t[p[2]];
      }
    } else {
      const double *w = cl.weights + cl.offset[i];
      for (int32_t k = 0; k < n; k++, p += kPixel) {
        c0 += (int)(p[0] * w[k]);
        c1 += (int)(p[1] * w[k]);
        c2 += (int)(p[2] * w[k]);
      }
    }
    out[0] = (BYTE)Clamp255(c0);
    out[1] = (BYTE)Clamp255(c1);
    out[2] = (BYTE)Clamp255(c2);
  }
}

// A single-precision weight whose truncated products (int)(v x weight) of every byte value v equal those of
// the double weight w; false when no float near w gives all 256 of them (the products are then taken in double
// precision).
static bool ExactFloatWeight(double w, float *out)
{
  const float nearest = (float)w;
  const float candidates[] = {nearest, nextafterf(nearest, 2.0f), nextafterf(nearest, -2.0f)};
  for (float f : candidates) {
    int v = 0;
    while (v < 256 && (int)((float)v * f) == (int)(v * w)) v++;
    if (v == 256) {
      *out = f;
      return true;
    }
  }
  return false;
}

// Whether two positions of a pass share their list: the same count and the same weights.
static bool SameList(const CONTRIBUTIONS &cl, int64_t i, int64_t j)
{
  return cl.count[i] == cl.count[j] &&
         memcmp(cl.weights + cl.offset[i], cl.weights + cl.offset[j], sizeof(double) * (size_t)cl.count[i]) == 0;
}

// Whether every product (int)(v x w) of a byte value v is 0 (the largest, of 255, is).
static bool ZeroProducts(double w)
{
  return (int)(255 * w) == 0;
}

// The horizontal pass's weights in single precision, two taps to a vector of eight floats: taps k and k + 1
// of a list as {w_k, w_k, w_k, 0, w_k+1, w_k+1, w_k+1, 0} (an odd last tap is paired with a weight of 0), the
// taps at either end whose products are all 0 left out. Slot[i] is the position's vectors (positions sharing
// their list with one of the two before share them), or -1 where a weight has no exact float.
struct PAIRWEIGHTS {
  int32_t *Slot;
  int32_t *Skip;   // per slot: the taps left out before its first vector
  int32_t *Count;  // per slot: its vectors
  int32_t *Taps;   // per slot: its taps (those of weight 0 in the last vector aside)
  int32_t *Run;    // per position: the positions from it on that share its list a source pixel pair apart
  float *Weights;  // per slot: Pairs x 8 floats
  int32_t Pairs;   // the most pairs of a list
};

static void FreePairWeights(PAIRWEIGHTS &pw)
{
  free(pw.Slot);
  free(pw.Skip);
  free(pw.Count);
  free(pw.Taps);
  free(pw.Run);
  free(pw.Weights);
  memset(&pw, 0, sizeof pw);
}

static bool BuildPairWeights(PAIRWEIGHTS &pw, const CONTRIBUTIONS &cl, int64_t nOut)
{
  memset(&pw, 0, sizeof pw);
  int32_t most = 0;
  for (int64_t i = 0; i < nOut; i++)
    if (cl.count[i] > most) most = cl.count[i];
  pw.Pairs = (most + 1) / 2;
  pw.Slot = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  pw.Skip = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  pw.Count = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  pw.Taps = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  pw.Run = (int32_t *)AllocWork((uint64_t)nOut, sizeof(int32_t));
  pw.Weights = (float *)AllocWork((uint64_t)nOut * (uint64_t)(pw.Pairs > 0 ? pw.Pairs : 1), 8 * sizeof(float));
  if (!pw.Slot || !pw.Skip || !pw.Count || !pw.Taps || !pw.Run || !pw.Weights) {
    FreePairWeights(pw);
    return false;
  }
  int32_t slots = 0;
  for (int64_t i = 0; i < nOut; i++) {
    if (i >= 1 && SameList(cl, i, i - 1)) pw.Slot[i] = pw.Slot[i - 1];
    else if (i >= 2 && SameList(cl, i, i - 2)) pw.Slot[i] = pw.Slot[i - 2];
    else {
      float *v = pw.Weights + (size_t)slots * (size_t)pw.Pairs * 8;
      const double *w = cl.weights + cl.offset[i];
      int32_t start = 0, end = cl.count[i];
      while (start < end && ZeroProducts(w[start])) start++;
      while (end > start && ZeroProducts(w[end - 1])) end--;
      bool exact = true;
      memset(v, 0, (size_t)pw.Pairs * 8 * sizeof(float));
      for (int32_t k = start; k < end && exact; k++) {
        float f = 0.0f;
        exact = ExactFloatWeight(w[k], &f);
        float *lanes = v + ((k - start) / 2) * 8 + ((k - start) % 2) * 4;
        lanes[0] = lanes[1] = lanes[2] = f;
      }
      pw.Skip[slots] = start;
      pw.Count[slots] = (end - start + 1) / 2;
      pw.Taps[slots] = end - start;
      pw.Slot[i] = exact ? slots++ : -1;
    }
  }
  for (int64_t i = nOut - 1; i >= 0; i--)
    pw.Run[i] = i + 1 < nOut && pw.Slot[i] >= 0 && pw.Slot[i + 1] == pw.Slot[i] && cl.first[i + 1] == cl.first[i] + 2
                    ? pw.Run[i + 1] + 1
                    : 1;
  return true;
}

// Eight pixels of the horizontal pass that share their list, each a source pixel pair after the one before
// (a halving), as 24 channel bytes: three vectors of eight channels, each channel's byte of every tap picked
// from the source, multiplied in single precision and truncated as the other forms do. Reads 46 bytes from
// the first pixel of the last tap.
__attribute__((target("avx2"))) static void EightPixelsHalved(const BYTE *p, const float *w, int32_t taps, BYTE *out)
{
  // Channel byte j of the eight pixels lies 6 x (j / 3) + j % 3 bytes on from the tap's byte of the first:
  // each half vector's four from an 8-byte load at the first of them.
  static const int offsets[6] = {0, 7, 14, 24, 31, 38};
  const __m256i pick[3] = {_mm256_setr_epi32(0xFFFFFF00, 0xFFFFFF01, 0xFFFFFF02, 0xFFFFFF06, 0xFFFFFF00, 0xFFFFFF01,
                                              0xFFFFFF05, 0xFFFFFF06),
                           _mm256_setr_epi32(0xFFFFFF00, 0xFFFFFF04, 0xFFFFFF05, 0xFFFFFF06, 0xFFFFFF00, 0xFFFFFF01,
                                              0xFFFFFF02, 0xFFFFFF06),
                           _mm256_setr_epi32(0xFFFFFF00, 0xFFFFFF01, 0xFFFFFF05, 0xFFFFFF06, 0xFFFFFF00, 0xFFFFFF04,
                                              0xFFFFFF05, 0xFFFFFF06)};
  __m256i acc[3] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
  for (int32_t t = 0; t < taps; t++, p += kPixel) {
    const __m256 weight = _mm256_set1_ps(w[(t / 2) * 8 + (t % 2) * 4]);
    for (int v = 0; v < 3; v++) {
      const __m128i lo = _mm_loadl_epi64((const __m128i *)(p + offsets[2 * v]));
      const __m128i hi = _mm_loadl_epi64((const __m128i *)(p + offsets[2 * v + 1]));
      const __m256i bytes = _mm256_shuffle_epi8(_mm256_set_m128i(hi, lo), pick[v]);
      acc[v] = _mm256_add_epi32(acc[v], _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(bytes), weight)));
    }
  }
  // Saturating packs clamp to 0 to 255 (the 256-bit packs work within halves: put the halves back in order).
  const __m256i first = _mm256_permute4x64_epi64(_mm256_packus_epi32(acc[0], acc[1]), 0xD8);
  const __m256i last = _mm256_permute4x64_epi64(_mm256_packus_epi32(acc[2], acc[2]), 0xD8);
  _mm_storeu_si128((__m128i *)out, _mm_packus_epi16(_mm256_castsi256_si128(first), _mm256_extracti128_si256(first, 1)));
  _mm_storel_epi64((__m128i *)(out + 16), _mm_packus_epi16(_mm256_castsi256_si128(last), _mm256_castsi256_si128(last)));
}

// One pixel of the horizontal pass with two taps to a vector of single-precision products, truncated as the
// plain form truncates its double ones (the weights are exact for every byte value). Reads 8 bytes from each
// pair's first tap.
__attribute__((target("avx2"))) static inline __m128i PixelPairs(const BYTE *p, const float *w, int32_t pairs)
{
  // Bytes 0 to 2 of the first tap to the low four lanes, bytes 3 to 5 (the second tap) to the high four; the
  // fourth lane of each is multiplied by 0.
  const __m256i pick = _mm256_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1,
                                        3, -1, -1, -1, 4, -1, -1, -1, 5, -1, -1, -1, 6, -1, -1, -1);
  __m256i acc = _mm256_setzero_si256();
  for (int32_t j = 0; j < pairs; j++, p += 2 * kPixel, w += 8) {
    int64_t bytes;
    memcpy(&bytes, p, 8);
    const __m256i v = _mm256_shuffle_epi8(_mm256_set1_epi64x(bytes), pick);
    acc = _mm256_add_epi32(acc, _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(v), _mm256_loadu_ps(w))));
  }
  return _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
}

// The same with the three channels of a pixel in one vector: runs of a halving eight pixels at a time, other
// positions whose weights are exact in single precision two taps to a vector, the rest in double precision,
// each product truncated. A pixel is read and written as four bytes, the fourth its neighbour's, so the
// pixels whose fourth byte would lie beyond the row are left to the plain form.
__attribute__((target("avx2"))) static void RowSpanWide(const BYTE *in, BYTE *out, int64_t nOut,
                                                        const CONTRIBUTIONS &cl, const PAIRWEIGHTS *pw)
{
  // The last source pixel, and the last result pixel, have no fourth byte of their own row.
  const int64_t inLimit = nOut > 0 ? cl.first[nOut - 1] + cl.count[nOut - 1] : 0;
  int64_t i = 0;
  for (; i + 1 < nOut; i++, out += kPixel) {
    // Eight pixels of a halving at once, while their reads stay within the row.
    for (int32_t s; pw && (s = pw->Slot[i]) >= 0 && pw->Run[i] >= 8 && pw->Taps[s] > 0 &&
                    (cl.first[i] + pw->Skip[s] + pw->Taps[s] - 1 + 14) * kPixel + 4 <= inLimit * kPixel;
         i += 8, out += 8 * kPixel)
      EightPixelsHalved(in + (size_t)(cl.first[i] + pw->Skip[s]) * kPixel,
                        pw->Weights + (size_t)s * (size_t)pw->Pairs * 8, pw->Taps[s], out);
    if (i + 1 >= nOut) break;
    const int32_t slot = pw ? pw->Slot[i] : -1;
    if (cl.first[i] + cl.count[i] >= inLimit) break;
    const BYTE *p = in + (size_t)cl.first[i] * kPixel;
    __m128i acc;
    // The pairs read up to 2 bytes past the pixel after their last tap.
    if (slot >= 0 && (cl.first[i] + pw->Skip[slot] + 2 * (int64_t)pw->Count[slot]) * kPixel + 2 <= inLimit * kPixel) {
      acc = PixelPairs(p + (size_t)pw->Skip[slot] * kPixel, pw->Weights + (size_t)slot * (size_t)pw->Pairs * 8,
                       pw->Count[slot]);
    } else {
      const double *w = cl.weights + cl.offset[i];
      acc = _mm_setzero_si128();
      for (int32_t k = 0; k < cl.count[i]; k++, p += kPixel) {
        int32_t bytes;
        memcpy(&bytes, p, 4);
        const __m256d v = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
        acc = _mm_add_epi32(acc, _mm256_cvttpd_epi32(_mm256_mul_pd(v, _mm256_set1_pd(w[k]))));
      }
    }
    const __m128i words = _mm_packus_epi32(acc, acc);
    const int32_t pixel = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    memcpy(out, &pixel, 4);
  }
  CONTRIBUTIONS rest = cl;
  rest.first += i;
  rest.count += i;
  rest.offset += i;
  RowSpanPlain(in, out, nOut - i, rest, nullptr);
}

// Whether this processor has the vector instructions of the wide forms.
static bool HasWideVectors()
{
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}

// The horizontal pass: rows of width nIn become rows of width nOut, one at a time.
struct ACROSSPASS {
  CONTRIBUTIONS cl;
  PRODUCTS pr;
  PAIRWEIGHTS pw;
  int64_t nOut;
  bool wide, tables, pairs;

  bool Begin(int64_t nOutput, int64_t nIn, const RESAMPLEKERNEL &kernel, bool vectors)
  {
    nOut = nOutput;
    wide = vectors;
    tables = pairs = false;
    if (!BuildContributions(cl, nOut, nIn, kernel)) return false;
    tables = !wide && BuildProducts(pr, cl, nOut);
    pairs = wide && BuildPairWeights(pw, cl, nOut);
    return true;
  }
  void Row(const BYTE *in, BYTE *out) const
  {
    if (wide) RowSpanWide(in, out, nOut, cl, pairs ? &pw : nullptr);
    else RowSpanPlain(in, out, nOut, cl, tables ? &pr : nullptr);
  }
  void End()
  {
    if (tables) FreeProducts(pr);
    if (pairs) FreePairWeights(pw);
    FreeContributions(cl);
  }
};

// The rows the vertical pass reads: the source's own where the width stays, else the rows of the horizontal
// pass, made in order as the vertical pass first needs them and kept in a ring of the last Ring of them.
struct ACROSSROWS {
  ROWS Source;
  const ACROSSPASS *Across;  // 0: the source's rows as they are
  BYTE *Ring;
  int64_t Size;               // rows in the ring
  size_t Bytes;               // of a row
  int64_t Made;               // rows made so far

  const BYTE *Row(int64_t r)
  {
    if (!Across) return Source.Row(r);
    for (; Made <= r; Made++) Across->Row(Source.Row(Made), Ring + (size_t)(Made % Size) * Bytes);
    return Ring + (size_t)(r % Size) * Bytes;
  }
};

// The ring rows the vertical pass needs: at each result row, from its first source row to the last row made.
static int64_t RingRows(const CONTRIBUTIONS &cl, int64_t nOut)
{
  int64_t made = 0, most = 1;
  for (int64_t i = 0; i < nOut; i++) {
    if (cl.count[i] <= 0) continue;
    if (cl.first[i] + cl.count[i] > made) made = cl.first[i] + cl.count[i];
    if (made - cl.first[i] > most) most = made - cl.first[i];
  }
  return most;
}

// One result row of the vertical pass: bytes channel bytes, each the clamped sum over the taps of
// (int)(byte x weight) of the same byte of each tap's row.
typedef void (*COLUMNSPAN)(const BYTE *const *taps, const double *weights, int32_t count, BYTE *out, size_t bytes,
                           int32_t *sums);

static void ColumnSpanPlain(const BYTE *const *taps, const double *weights, int32_t count, BYTE *out, size_t bytes,
                            int32_t *sums)
{
  int products[256];
  memset(sums, 0, bytes * sizeof(int32_t));
  for (int32_t k = 0; k < count; k++) {
    const BYTE *row = taps[k];
    // One weight serves the whole row: its product for every byte value.
    for (int v = 0; v < 256; v++) products[v] = (int)(v * weights[k]);
    for (size_t b = 0; b < bytes; b++) sums[b] += products[row[b]];
  }
  for (size_t b = 0; b < bytes; b++) out[b] = (BYTE)Clamp255(sums[b]);
}

// The same eight bytes at a time: each product in double precision, truncated, as the plain form takes it
// from its table.
__attribute__((target("avx2"))) static void ColumnSpanWide(const BYTE *const *taps, const double *weights,
                                                           int32_t count, BYTE *out, size_t bytes, int32_t *sums)
{
  size_t b = 0;
  for (; b + 8 <= bytes; b += 8) {
    __m256i acc = _mm256_setzero_si256();
    for (int32_t k = 0; k < count; k++) {
      const __m256d w = _mm256_set1_pd(weights[k]);
      const __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64((const __m128i *)(taps[k] + b)));
      const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), w));
      const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), w));
      acc = _mm256_add_epi32(acc, _mm256_set_m128i(hi, lo));
    }
    // Saturating packs clamp to 0 to 255.
    const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
    _mm_storel_epi64((__m128i *)(out + b), _mm_packus_epi16(words, words));
  }
  for (; b < bytes; b++) {
    int sum = 0;
    for (int32_t k = 0; k < count; k++) sum += (int)(taps[k][b] * weights[k]);
    out[b] = (BYTE)Clamp255(sum);
  }
  (void)sums;
}

// The same sixteen bytes at a time in single precision, with weights whose truncated products equal those of
// the double weights for every byte value.
__attribute__((target("avx2"))) static void ColumnSpanFloat(const BYTE *const *taps, const float *weights,
                                                            int32_t count, BYTE *out, size_t bytes)
{
  size_t b = 0;
  for (; b + 16 <= bytes; b += 16) {
    __m256i lo = _mm256_setzero_si256(), hi = _mm256_setzero_si256();
    for (int32_t k = 0; k < count; k++) {
      const __m256 w = _mm256_set1_ps(weights[k]);
      const __m128i v = _mm_loadu_si128((const __m128i *)(taps[k] + b));
      const __m256 a = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(v));
      const __m256 c = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_unpackhi_epi64(v, v)));
      lo = _mm256_add_epi32(lo, _mm256_cvttps_epi32(_mm256_mul_ps(a, w)));
      hi = _mm256_add_epi32(hi, _mm256_cvttps_epi32(_mm256_mul_ps(c, w)));
    }
    // Saturating packs clamp to 0 to 255 (the 256-bit packs work within halves: put the halves back in order).
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8);
    const __m128i packed = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    _mm_storeu_si128((__m128i *)(out + b), packed);
  }
  for (; b < bytes; b++) {
    int sum = 0;
    for (int32_t k = 0; k < count; k++) sum += (int)((float)taps[k][b] * weights[k]);
    out[b] = (BYTE)Clamp255(sum);
  }
}

// The vertical pass, a result row at a time: each result row sums whole source rows.
static bool ResampleColumns(ACROSSROWS &src, ROWS dst, int64_t width, int64_t nOut, const CONTRIBUTIONS &cl, bool wide)
{
  const size_t bytes = (size_t)width * kPixel;
  int32_t *sums = (int32_t *)AllocWork(bytes, sizeof(int32_t));
  const BYTE **taps = (const BYTE **)AllocWork(1 + (uint64_t)(nOut > 0 ? cl.count[0] : 0) + 64, sizeof(BYTE *));
  if (!sums || !taps) {
    free(sums);
    free(taps);
    return false;
  }
  int32_t most = nOut > 0 ? cl.count[0] + 64 : 0;
  const COLUMNSPAN span = wide ? ColumnSpanWide : ColumnSpanPlain;
  // The wide form's weights of the row in single precision where each is exact, and the taps they belong to
  // (those whose products are all 0 left out); worked out again only when the list differs from the last row's.
  float *floats = wide ? (float *)AllocWork((uint64_t)most, sizeof(float)) : nullptr;
  int32_t *kept = wide ? (int32_t *)AllocWork((uint64_t)most, sizeof(int32_t)) : nullptr;
  int32_t nKept = 0;
  bool exact = false;
  bool ok = !wide || (floats && kept);
  for (int64_t i = 0; i < nOut && ok; i++) {
    bool fresh = i == 0 || !SameList(cl, i, i - 1);
    if (cl.count[i] > most) {
      free(taps);
      free(floats);
      free(kept);
      most = cl.count[i];
      taps = (const BYTE **)AllocWork((uint64_t)most, sizeof(BYTE *));
      floats = wide ? (float *)AllocWork((uint64_t)most, sizeof(float)) : nullptr;
      kept = wide ? (int32_t *)AllocWork((uint64_t)most, sizeof(int32_t)) : nullptr;
      ok = taps != nullptr && (!wide || (floats && kept));
      if (!ok) break;
      fresh = true;
    }
    const double *w = cl.weights + cl.offset[i];
    if (wide && fresh) {
      exact = true;
      nKept = 0;
      for (int32_t k = 0; k < cl.count[i] && exact; k++) {
        if (ZeroProducts(w[k])) continue;
        kept[nKept] = k;
        exact = ExactFloatWeight(w[k], &floats[nKept++]);
      }
    }
    if (exact) {
      for (int32_t k = 0; k < nKept; k++) taps[k] = src.Row(cl.first[i] + kept[k]);
      ColumnSpanFloat(taps, floats, nKept, dst.Row(i), bytes);
    } else {
      for (int32_t k = 0; k < cl.count[i]; k++) taps[k] = src.Row(cl.first[i] + k);
      span(taps, w, cl.count[i], dst.Row(i), bytes, sums);
    }
  }
  free(kept);
  free(sums);
  free(taps);
  free(floats);
  return ok;
}

static void ReadPixels(const BITMAPINFOHEADER *bi, BYTE *pixels)
{
  const int64_t w = bi->biWidth, h = bi->biHeight;
  const int bpp = bi->biBitCount == 32 ? 4 : 0;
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
  const int bpp = bi->biBitCount == 32 ? 4 : 0;
  for (int64_t y = 0; y < h; y++) {
    const BYTE *in = pixels + (size_t)(y * w) * kPixel;
    if (bpp) {
      BYTE *out = PictureRow(bi, y);
      for (int64_t x = 0; x < w; x++, in += kPixel, out += bpp) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 0;
      }
    } else {
      for (int64_t x = 0; x < w; x++, in += kPixel) PutDibPixel(bi, (int)x, (int)y, in[0] | (in[1] << 8) | (in[2] << 16));
    }
  }
}

// Resamples w x h rows of src into W x H rows of dst: across each row, then down the columns of the rows made
// across (a few at a time, as the vertical pass reaches them).
static bool ResampleRowsOf(ROWS src, ROWS dst, int64_t w, int64_t h, int64_t W, int64_t H, const RESAMPLEKERNEL &kernel,
                           bool wide)
{
  if (W <= 0 || H <= 0 || h <= 0) return true;
  ACROSSPASS across;
  const bool sideways = W != w;
  if (sideways && !across.Begin(W, w, kernel, wide)) return false;
  bool ok = true;
  if (H == h) {
    for (int64_t r = 0; r < H; r++) {
      if (sideways) across.Row(src.Row(r), dst.Row(r));
      else memcpy(dst.Row(r), src.Row(r), (size_t)W * kPixel);
    }
  } else {
    CONTRIBUTIONS cl;
    ok = BuildContributions(cl, H, h, kernel);
    ACROSSROWS rows = {src, sideways ? &across : nullptr, nullptr, 0, (size_t)W * kPixel, 0};
    if (ok && sideways) {
      rows.Size = RingRows(cl, H);
      rows.Ring = (BYTE *)AllocWork((uint64_t)rows.Size, rows.Bytes);
      ok = rows.Ring != nullptr;
    }
    if (ok) ok = ResampleColumns(rows, dst, W, H, cl, wide);
    free(rows.Ring);
    FreeContributions(cl);
  }
  if (sideways) across.End();
  return ok;
}

static HDIB ScaleDibFilter(HDIB image, int xPercent, int yPercent, int kernel, bool wide)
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
  bool ok;
  if (bi->biBitCount == 24) {
    // Straight from the source's rows into the result's, top row first.
    const ROWS src = {PictureRow(bi, 0), -(ptrdiff_t)RowBytes(bi)}, dst = {PictureRow(ri, 0), -(ptrdiff_t)RowBytes(ri)};
    ok = ResampleRowsOf(src, dst, w, h, W, H, resamplekernels[kernel], wide);
  } else {
    BYTE *from = (BYTE *)AllocWork((uint64_t)w * (uint64_t)h, kPixel);
    BYTE *to = (BYTE *)AllocWork((uint64_t)W * (uint64_t)H, kPixel);
    ok = from && to;
    if (ok) {
      ReadPixels(bi, from);
      ok = ResampleRowsOf({from, (ptrdiff_t)w * kPixel}, {to, (ptrdiff_t)W * kPixel}, w, h, W, H, resamplekernels[kernel],
                          wide);
      if (ok) WritePixels(ri, to);
    }
    free(from);
    free(to);
  }
  return EndNewImage(image, result, ok);
}

HDIB COMMONScaleDibFilter(HDIB image, int xPercent, int yPercent, int kernel)
{
  return ScaleDibFilter(image, xPercent, yPercent, kernel, HasWideVectors());
}

HDIB COMMONScaleDibFilterPlain(HDIB image, int xPercent, int yPercent, int kernel)
{
  return ScaleDibFilter(image, xPercent, yPercent, kernel, false);
}
