// Round, Neon and Bump.
#include "relief.h"
#include <math.h>
#include <string.h>
#include "dibrows.h"
#include "filterstart.h"
#include "rowwalk.h"

namespace {

// The runs of a ring of Round: a column or a row of the picture.
struct RUN {
  bool column;
  int at, from, to; // the column (or row) and the rows (or columns) it covers, both ends included
};

// Blends the pixels of a run from the source towards c (blue, green, red) with weight v of the source.
void BlendRun(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, const RUN &run, int v, const int c[3])
{
  for (int i = run.from; i <= run.to; i++) {
    const int x = run.column ? run.at : i, y = run.column ? i : run.at;
    const BYTE *s = PictureRow(bi, y) + 3 * x;
    BYTE *d = PictureRow(out, y) + 3 * x;
    for (int k = 0; k < 3; k++) d[k] = (BYTE)(v * s[k] / 255 + (255 - v) * c[k] / 255);
  }
}

// A neighbour's place: past an edge it is the centre's.
inline int Near(int v, int delta, int size)
{
  const int n = v + delta;
  return n < 0 || n >= size ? v : n;
}

} // namespace

HDIB FilterRoundImage(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int step;
  HDIB copy;
  HDIB result = BeginFilterImage(source, param, false, true, &bi, &out, &step, &copy);
  if (!result) return copy;
  const int W = bi->biWidth, H = bi->biHeight;
  int bevel = param->RoundBevelsize;
  const int limit = (W < H ? W : H) / 2;
  if (bevel > limit) bevel = limit;
  if (bevel < 0) bevel = 0;
  const int n = bevel + 1;
  const int white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
  // Left and top runs, then bottom and right runs, of ring d.
  auto firstRuns = [&](int d, RUN runs[2]) {
    runs[0] = {true, d, d + 1, H - d - 1};
    runs[1] = {false, d, d, W - d - 2};
  };
  auto secondRuns = [&](int d, RUN runs[2]) {
    runs[0] = {false, H - d - 1, d, W - d - 2};
    runs[1] = {true, W - d - 1, d + 1, H - d - 1};
  };
  const bool raised = param->RoundRaised != 0;
  // The light pass, then the dark one; each reads the source, the later one setting pixels both shade.
  for (int pass = 0; pass < 2; pass++) {
    const bool light = pass == 0;
    double weight = 128.0;
    const double growth = light ? (254 - 128) / (double)n : -(1 - 128) / (double)n;
    for (int d = 0; d <= bevel; d++) {
      RUN runs[2];
      if (light == raised) firstRuns(d, runs);
      else secondRuns(d, runs);
      for (const RUN &run : runs) BlendRun(bi, out, run, (int)weight, light ? white : black);
      weight += growth;
    }
  }
  return EndNewImage(source, result, true);
}

// The 3 x 3 filters: a new image whose every byte is byte(n, c) of its channel's neighbourhood, n[row][column]
// rows from above and columns from the left, neighbours past an edge taking the centre's row or column.
template <typename BYTEOF>
HDIB FilterNeighbourhood(HDIB source, FILTERPARAM *param, bool greyToo, BYTEOF byteOf)
{
  BITMAPINFOHEADER *bi, *out;
  int step;
  HDIB copy, result = BeginFilterImage(source, param, greyToo, true, &bi, &out, &step, &copy);
  if (!result) return copy;
  const int W = bi->biWidth, H = bi->biHeight;
  for (int y = 0; y < H; y++) {
    const BYTE *rows[3] = {PictureRow(bi, Near(y, -1, H)), PictureRow(bi, y), PictureRow(bi, Near(y, 1, H))};
    BYTE *to = PictureRow(out, y);
    for (int x = 0; x < W; x++) {
      const int columns[3] = {step * Near(x, -1, W), step * x, step * Near(x, 1, W)};
      for (int k = 0; k < step; k++) {
        int n[3][3];
        for (int v = 0; v < 3; v++)
          for (int u = 0; u < 3; u++) n[v][u] = rows[v][columns[u] + k];
        to[columns[1] + k] = (BYTE)byteOf(n);
      }
    }
  }
  return EndNewImage(source, result, true);
}

HDIB FilterNeon(HDIB source, FILTERPARAM *param)
{
  return FilterNeighbourhood(source, param, false, [](const int n[3][3]) {
    const int vertical = n[2][0] + n[2][1] + n[2][2] - n[0][0] - n[0][1] - n[0][2];
    const int horizontal = n[0][2] + n[1][2] + n[2][2] - n[0][0] - n[1][0] - n[2][0];
    const int v = (int)(sqrt((double)(vertical * vertical + horizontal * horizontal)) * 0.5555555555555556);
    return v > 255 ? 255 : v;
  });
}

HDIB FilterBump(HDIB source, FILTERPARAM *param)
{
  return FilterNeighbourhood(source, param, true, [](const int n[3][3]) {
    // The weights in kernel order, rows from above, columns from the left; zeros skipped.
    float sum = -(float)n[0][0];
    sum += -(float)n[0][1];
    sum += -(float)n[1][0];
    sum += (float)n[1][1];
    sum += (float)n[1][2];
    sum += (float)n[2][1];
    sum += (float)n[2][2];
    return Clamp255((int)(sum + 0.5f));
  });
}
