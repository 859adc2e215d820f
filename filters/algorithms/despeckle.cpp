// Despeckle by complementary hulling.
//
// The filter runs the 32 passes of the sixteen Hull calls (each call a pass f into g and a pass g into f)
// as a pipeline over rows: a pass's output row depends only on rows next to it in its input, so every pass
// keeps just the last three rows it made, and a row goes through all 32 passes while it is in the cache
// instead of the whole plane going through memory 32 times. Each pass does on its rows exactly what Hull
// does on the plane, sixteen cells at a time.
#include "despeckle.h"
#include "dibrows.h"
#include "pixelsource.h"
#include <emmintrin.h>
#include <string.h>
#include <vector>

void Hull(int x, int y, int polarity, int columns, int rows, BYTE *f, BYTE *g)
{
  const int o = y * (columns + 2) + x;
  for (int row = 1; row <= rows; row++)
    for (int column = 1, i = row * (columns + 2) + 1; column <= columns; column++, i++) {
      const int v = f[i], r = f[i + o];
      if (polarity > 0) g[i] = (BYTE)(r > v ? v + 1 : v);
      else g[i] = (BYTE)(r + 1 < v ? v - 1 : v);
    }
  for (int row = 1; row <= rows; row++)
    for (int column = 1, i = row * (columns + 2) + 1; column <= columns; column++, i++) {
      const int v = g[i], r = g[i + o], s = g[i - o];
      if (polarity > 0) f[i] = (BYTE)(s + 1 > v && r > v ? v + 1 : v);
      else f[i] = (BYTE)(s + 1 < v && r < v ? v - 1 : v);
    }
}

namespace {

// One pass of a Hull call: the first (f into g) or the second (g into f), its polarity and direction.
struct PASS {
  bool second, raise;
  int x, y;
};

enum { PASSES = 32 };

// The passes of the sixteen Hull calls in the filter's order: per direction (x, y), Hull(x, y, +1),
// Hull(-x, -y, +1), Hull(-x, -y, -1), Hull(x, y, -1).
void MakePasses(PASS *passes)
{
  static const int directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
  int n = 0;
  for (const auto &d : directions) {
    const struct {
      int sign;
      bool raise;
    } calls[4] = {{1, true}, {-1, true}, {-1, false}, {1, false}};
    for (const auto &c : calls)
      for (bool second : {false, true}) passes[n++] = {second, c.raise, c.sign * d[0], c.sign * d[1]};
  }
}

// One output row of a pass, cells 1 to columns (sixteen at a time, so up to fifteen cells past the last are
// written too): v is the cell, r its neighbour in the pass's direction, s the one opposite (second pass).
void PassRow(const PASS &pass, const BYTE *v, const BYTE *r, const BYTE *s, BYTE *to, int columns)
{
  const __m128i one = _mm_set1_epi8(1), zero = _mm_setzero_si128();
  for (int i = 1; i <= columns; i += 16) {
    const __m128i vv = _mm_loadu_si128((const __m128i *)(v + i)), rr = _mm_loadu_si128((const __m128i *)(r + i));
    __m128i out;
    if (!pass.second) {
      if (pass.raise) // v + 1 where r > v
        out = _mm_add_epi8(vv, _mm_min_epu8(_mm_subs_epu8(rr, vv), one));
      else // v - 1 where r + 1 < v, that is v - r >= 2
        out = _mm_sub_epi8(vv, _mm_min_epu8(_mm_subs_epu8(_mm_subs_epu8(vv, rr), one), one));
    } else {
      const __m128i ss = _mm_loadu_si128((const __m128i *)(s + i));
      if (pass.raise) // v + 1 where s + 1 > v (s >= v) and r > v
        out = _mm_add_epi8(vv, _mm_and_si128(_mm_cmpeq_epi8(_mm_subs_epu8(vv, ss), zero),
                                             _mm_min_epu8(_mm_subs_epu8(rr, vv), one)));
      else // v - 1 where s + 1 < v and r < v
        out = _mm_sub_epi8(vv, _mm_and_si128(_mm_min_epu8(_mm_subs_epu8(_mm_subs_epu8(vv, ss), one), one),
                                             _mm_min_epu8(_mm_subs_epu8(vv, rr), one)));
    }
    _mm_storeu_si128((__m128i *)(to + i), out);
  }
}

// The rows of the pipeline: for the input and for each pass, the last three rows of its plane (row k in slot
// k mod 3), each stride bytes, cell 0 and cell columns + 1 the border.
struct PIPELINE {
  int columns, rows;
  size_t stride;
  std::vector<BYTE> cells;
  BYTE *Row(int plane, int k) { return cells.data() + ((size_t)plane * 3 + (size_t)(k % 3)) * stride; }
};

// Runs byte channel of every pixel of the 24-bit source through the passes into the same byte of the result.
void DespeckleChannel(PIPELINE &p, const PASS *passes, const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, int channel)
{
  const int W = p.columns, H = p.rows;
  // At step t the input takes plane row t and pass n makes its row t - n from the rows next to it, which
  // the plane before it made at this step or earlier. Rows 0 and H + 1 are the zero border.
  for (int t = 0; t <= H + 1 + PASSES; t++) {
    if (t <= H + 1) {
      BYTE *row = p.Row(0, t);
      memset(row, 0, p.stride);
      if (t >= 1 && t <= H) {
        const BYTE *in = StoredRow(bi, t - 1) + channel;
        for (int x = 0; x < W; x++) row[x + 1] = in[3 * (size_t)x];
      }
    }
    for (int n = 1; n <= PASSES; n++) {
      const int k = t - n;
      if (k < 0) break;
      if (k > H + 1) continue;
      BYTE *to = p.Row(n, k);
      if (k == 0 || k == H + 1) {
        memset(to, 0, p.stride);
        continue;
      }
      const PASS &pass = passes[n - 1];
      PassRow(pass, p.Row(n - 1, k), p.Row(n - 1, k + pass.y) + pass.x, p.Row(n - 1, k - pass.y) - pass.x, to, W);
      to[W + 1] = 0; // the cells past the border that PassRow wrote reach no cell inside it
      if (n == PASSES) {
        BYTE *result = StoredRow(out, k - 1) + channel;
        for (int x = 0; x < W; x++) result[3 * (size_t)x] = to[x + 1];
      }
    }
  }
}

HDIB DespecklePixels(HDIB image)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  PIPELINE p;
  p.columns = bi->biWidth;
  p.rows = bi->biHeight;
  // Room for the sixteen-cell steps past the last cell and their reads one cell further.
  p.stride = ((size_t)p.columns + 2 + 32) & ~(size_t)15;
  try {
    p.cells.resize((size_t)(PASSES + 1) * 3 * p.stride);
  } catch (const std::bad_alloc &) {
    return EndNewImage(image, result, false);
  }
  PASS passes[PASSES];
  MakePasses(passes);
  for (int channel = 0; channel < 3; channel++) DespeckleChannel(p, passes, bi, out, channel);
  return EndNewImage(image, result, true);
}

} // namespace

HDIB FilterDespeckleImage(HDIB source, FILTERPARAM *)
{
  return FilterOnPixels(source, false, [](HDIB image, int) { return DespecklePixels(image); });
}
