// Edge trace and fatten on packed 1-bit rows, eight pixels a byte (the leftmost in bit 7).
#include "edgetrace.h"
#include "dibrows.h"
#include <string.h>
#include <vector>

namespace {

// Each bit of a row cleared where the pixel or one left or right of it is index 0 (pixels outside the row
// count as index 1): the horizontal half of the dilation of the drawing.
void SpreadRow(const BYTE *in, BYTE *to, size_t bytes)
{
  for (size_t i = 0; i < bytes; i++) {
    const unsigned previous = i ? in[i - 1] : 0xFF, next = i + 1 < bytes ? in[i + 1] : 0xFF;
    to[i] = (BYTE)(in[i] & ((in[i] << 1) | (next >> 7)) & ((in[i] >> 1) | (previous << 7)));
  }
}

HDIB MonoFilter(HDIB source, bool trace)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  if (bi->biBitCount != 1) return EndNewImage(source, result, false);
  const int w = bi->biWidth, h = bi->biHeight;
  const size_t stride = RowBytes(bi);
  // Rows of the source with every bit past the last pixel set (background), and their horizontal spread.
  std::vector<BYTE> rows, spread;
  try {
    rows.resize(stride * (size_t)h);
    spread.resize(stride * (size_t)h);
  } catch (const std::bad_alloc &) {
    return EndNewImage(source, result, false);
  }
  const size_t used = ((size_t)w + 7) / 8;
  const BYTE tail = (BYTE)(w % 8 ? 0xFF >> (w % 8) : 0);
  for (int s = 0; s < h; s++) {
    BYTE *row = rows.data() + stride * (size_t)s;
    memcpy(row, StoredRow(bi, s), stride);
    if (used) row[used - 1] |= tail;
    memset(row + used, 0xFF, stride - used);
    SpreadRow(row, spread.data() + stride * (size_t)s, stride);
  }
  // A pixel of the result is index 1 only where the spread rows above, at and below it all are; the trace
  // then sets the drawing itself back to the background.
  for (int s = 0; s < h; s++) {
    const BYTE *at = spread.data() + stride * (size_t)s;
    const BYTE *below = s > 0 ? at - stride : nullptr, *above = s + 1 < h ? at + stride : nullptr;
    const BYTE *own = rows.data() + stride * (size_t)s;
    BYTE *to = StoredRow(out, s);
    for (size_t i = 0; i < stride; i++) {
      BYTE v = at[i];
      if (below) v &= below[i];
      if (above) v &= above[i];
      if (trace) v |= (BYTE)~own[i];
      to[i] = v;
    }
    // The spread of a drawing at the right edge reaches into the padding: set it again.
    if (used) to[used - 1] |= tail;
    memset(to + used, 0xFF, stride - used);
  }
  return EndNewImage(source, result, true);
}

} // namespace

HDIB MonoFattenFilter(HDIB source) { return MonoFilter(source, false); }

HDIB MonoTraceFilter(HDIB source) { return MonoFilter(source, true); }

HDIB FilterEdgeTrace(HDIB source, FILTERPARAM *param)
{
  return param->EdgeTraceFatten ? MonoFattenFilter(source) : MonoTraceFilter(source);
}
