// Resize: interpolated through the image library's scalers, or sampled.
#include "resize.h"
#include "dibrows.h"
#include "filtersize.h"
#include "resample.h"
#include "scale.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace {

// How a run scales: by the nearest pixel, or interpolated with a kernel of the library (0 none, -1 a list
// position without a kernel, which the library refuses).
const int SAMPLED = -2;

int HeightPercent(const FILTERPARAM *p) { return p->ResizeConstant ? p->ResizeWidth : p->ResizeDepth; }

// Interpolation serves true-colour and grey images, and only at the depths the library's scalers walk.
int ScalingOf(const FILTERPARAM *p, unsigned bits)
{
  const bool depth = bits == 8 || bits == 24 || bits == 32;
  if (!p->ResizeInterpolate || !depth || (p->ImageType != IMAGE_TRUECOLOUR && p->ImageType != IMAGE_GREY)) return SAMPLED;
  return p->ImageType == IMAGE_TRUECOLOUR ? ResizeKernelOfListPosition(p->ResizeFilter) : RESAMPLE_NONE;
}

// The new length of a side of n pixels at percent: truncated, or rounded half up with a kernel.
int64_t Side(int64_t n, int percent, int scaling)
{
  if (scaling > RESAMPLE_NONE) return (int64_t)floor(n * (double)percent * 0.01 + 0.5);
  return n * percent / 100;
}

// Running-sum map of a side of n pixels sampled to N: entry i = the position truncated, the position
// starting at 0 and growing by n / N each step.
void SampleMap(int32_t *map, int64_t n, int64_t N)
{
  const double step = (double)n / (double)N;
  double position = 0.0;
  for (int64_t i = 0; i < N; i++, position += step) map[i] = (int32_t)position;
}

} // namespace

int ResizeKernelOfListPosition(int position)
{
  // The list reads "None;Linear;Gaussian;Blackman;Triangle;Quadratic"; the library's table holds the tent,
  // the Blackman window, the Gaussian, the quadratic bell and the triangle in rows 1 to 5.
  static const int kernels[6] = {RESAMPLE_NONE,     RESAMPLE_TRIANGLE, RESAMPLE_GAUSSIAN,
                                 RESAMPLE_BLACKMAN, RESAMPLE_TRIANGLE2, RESAMPLE_QUADRATIC};
  return position >= 0 && position < 6 ? kernels[position] : -1;
}

int FilterResizeRefusal(HDIB source, const FILTERPARAM *param)
{
  int w, h, bits;
  if (!GetBitmapDimensions(source, &w, &h, &bits, nullptr)) return FILTERSIZE_EMPTY;
  FILTERIMAGES run = FilterImagesWithin(FILTERMEMORY_UNLIMITED);
  FilterResizeImages(w, h, (unsigned)bits, param, &run);
  return FilterImagesRefusal(&run);
}

void FilterResizeImagesOfSize(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run, int64_t *newWidth,
                              int64_t *newHeight)
{
  const int scaling = ScalingOf(param, bits);
  const int64_t width = Side(w, param->ResizeWidth, scaling), height = Side(h, HeightPercent(param), scaling);
  if (newWidth) *newWidth = width;
  if (newHeight) *newHeight = height;
  FilterMakeImage(run, width, height, bits);
  // A kernel on other than 24-bit pixels works on 24-bit copies of the source and of the result beside it.
  if (scaling > RESAMPLE_NONE && bits != 24) {
    FilterMakeImage(run, w, h, 24);
    FilterMakeImage(run, width, height, 24);
    FilterFreeImage(run, w, h, 24);
    FilterFreeImage(run, width, height, 24);
  }
}

void FilterResizeImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  FilterResizeImagesOfSize(w, h, bits, param, run);
}

FILTERPARAM FilterHalvingRecord(const FILTERPARAM *param)
{
  FILTERPARAM half = *param;
  half.ResizeWidth = half.ResizeDepth = 50;
  half.ResizeInterpolate = half.ResizeConstant = 1;
  half.ResizeFilter = 0;
  return half;
}

HDIB FilterScaleImage(HDIB source, int widthPercent, int heightPercent)
{
  int w, h, bits;
  if (!GetBitmapDimensions(source, &w, &h, &bits, nullptr)) return 0;
  const int64_t W = (int64_t)w * widthPercent / 100, H = (int64_t)h * heightPercent / 100;
  if (FilterSizeRefusal(W, H, (unsigned)bits)) return 0;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginNewImage(source, (int)W, (int)H, nullptr, 0, &bi, &out);
  if (!result) return 0;
  int32_t *columns = (int32_t *)AllocWork((uint64_t)W, sizeof(int32_t));
  int32_t *rows = (int32_t *)AllocWork((uint64_t)H, sizeof(int32_t));
  const bool ok = columns && rows;
  if (ok) {
    SampleMap(columns, w, W);
    SampleMap(rows, h, H);
    const unsigned depth = bi->biBitCount, bytes = depth / 8;
    for (int64_t i = 0; i < H; i++) {
      const BYTE *from = StoredRow(bi, rows[i]);
      BYTE *to = StoredRow(out, (LONG)i);
      for (int64_t j = 0; j < W; j++) {
        if (bytes) memcpy(to + j * bytes, from + (size_t)columns[j] * bytes, bytes);
        else PutRowIndex(to, depth, (int32_t)j, GetRowValue(from, depth, columns[j]));
      }
    }
  }
  free(columns);
  free(rows);
  return EndNewImage(source, result, ok);
}

HDIB FilterResizeImage(HDIB source, FILTERPARAM *param)
{
  int bits;
  if (FilterResizeRefusal(source, param) || !GetBitmapDimensions(source, nullptr, nullptr, &bits, nullptr)) return 0;
  const int scaling = ScalingOf(param, (unsigned)bits);
  if (scaling == SAMPLED) return FilterScaleImage(source, param->ResizeWidth, HeightPercent(param));
  return COMMONScaleDibFilter(source, param->ResizeWidth, HeightPercent(param), scaling);
}
