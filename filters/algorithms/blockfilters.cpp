// Obscure, Glass Block, Tile and Seamless.
#include "blockfilters.h"
#include "dibrows.h"
#include "filtersize.h"
#include "resize.h"
#include "rowwalk.h"
#include <stdlib.h>
#include <string.h>

namespace {

// A new image of width x height (the source's depth and colour table) whose pixel (x, y) is the source's
// pixel (columns[x], rows[y]), rows from the top.
HDIB Remap(HDIB source, int width, int height, const int32_t *columns, const int32_t *rows)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginNewImage(source, width, height, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const unsigned depth = bi->biBitCount, bytes = depth / 8;
  for (int y = 0; y < height; y++) {
    const BYTE *from = PictureRow(bi, rows[y]);
    BYTE *to = PictureRow(out, y);
    for (int x = 0; x < width; x++) {
      if (bytes) memcpy(to + (size_t)x * bytes, from + (size_t)columns[x] * bytes, bytes);
      else PutRowIndex(to, depth, x, GetRowValue(from, depth, columns[x]));
    }
  }
  return EndNewImage(source, result, true);
}

// Remap with maps of the given sizes filled by map(i, n) for each axis.
template <class MAP> HDIB RemapBy(HDIB source, int64_t width, int64_t height, MAP map)
{
  int w, h;
  if (!GetBitmapDimensions(source, &w, &h, nullptr, nullptr) || w < 1 || h < 1) return 0;
  int32_t *columns = (int32_t *)AllocWork((uint64_t)width, sizeof(int32_t));
  int32_t *rows = (int32_t *)AllocWork((uint64_t)height, sizeof(int32_t));
  HDIB result = 0;
  if (columns && rows) {
    for (int64_t x = 0; x < width; x++) columns[x] = map(x, w, true);
    for (int64_t y = 0; y < height; y++) rows[y] = map(y, h, false);
    result = Remap(source, (int)width, (int)height, columns, rows);
  }
  free(columns);
  free(rows);
  return result;
}

} // namespace

HDIB FilterObscure(HDIB source, FILTERPARAM *param)
{
  const int n = param->ObscureLevel;
  if (n < 1) return 0;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const PICTURE from = PictureOf(bi), to = PictureOf(out);
  for (int64_t top = 0; top < from.height; top += n)
    for (int64_t left = 0; left < from.width; left += n) {
      const int bottom = (int)(top + n < from.height ? top + n : from.height);
      const int right = (int)(left + n < from.width ? left + n : from.width);
      uint64_t sum[3] = {0, 0, 0}, count = 0;
      for (int y = (int)top; y < bottom; y++)
        for (int x = (int)left; x < right; x++, count++) {
          const uint32_t v = (uint32_t)GetPicturePixel(from, x, y);
          for (int c = 0; c < 3; c++) sum[c] += (v >> (8 * c)) & 0xFF;
        }
      int32_t average = 0;
      for (int c = 0; c < 3; c++) average |= (int32_t)(sum[c] / count) << (8 * c);
      for (int y = (int)top; y < bottom; y++)
        for (int x = (int)left; x < right; x++) PutPicturePixel(to, x, y, average);
    }
  return EndNewImage(source, result, true);
}

HDIB FilterGlassBlock(HDIB source, FILTERPARAM *param)
{
  const int64_t S = param->GlassBlockX;
  if (S < 1) return 0;
  int w, h;
  if (!GetBitmapDimensions(source, &w, &h, nullptr, nullptr)) return 0;
  const int64_t half = S / 2, odd = S % 2;
  return RemapBy(source, w, h, [=](int64_t p, int n, bool column) {
    // Block k = (p + half + odd) / S is centred on k S; p lies d = p - k S from its centre and shows k S + 2d.
    const int64_t sample = 2 * p - (p + half + odd) / S * S;
    if (column) return (int32_t)(sample >= 0 && sample < n ? sample : p);
    // The first pixel of the second block of an odd size samples the row before the first: the first row.
    return (int32_t)(sample < 0 ? 0 : sample > n - 1 ? n - 1 : sample);
  });
}

void FilterTileSize(int w, int h, const FILTERPARAM *param, int64_t *width, int64_t *height)
{
  int64_t W = param->TileWide > w ? param->TileWide : w, H = param->TileDeep > h ? param->TileDeep : h;
  if (param->TileIntegral && w > 0 && h > 0) {
    W = (W + w - 1) / w * w;
    H = (H + h - 1) / h * h;
  }
  *width = W;
  *height = H;
}

void FilterTileImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  int64_t W, H;
  FilterTileSize(w, h, param, &W, &H);
  FilterMakeImage(run, W, H, bits);
}

int FilterTileRefusal(HDIB source, const FILTERPARAM *param)
{
  int w, h, bits;
  if (!GetBitmapDimensions(source, &w, &h, &bits, nullptr)) return FILTERSIZE_EMPTY;
  FILTERIMAGES run = FilterImagesWithin(FILTERMEMORY_UNLIMITED);
  FilterTileImages(w, h, (unsigned)bits, param, &run);
  return FilterImagesRefusal(&run);
}

HDIB FilterTile(HDIB source, FILTERPARAM *param)
{
  int w, h;
  if (FilterTileRefusal(source, param) || !GetBitmapDimensions(source, &w, &h, nullptr, nullptr)) return 0;
  int64_t W, H;
  FilterTileSize(w, h, param, &W, &H);
  return RemapBy(source, W, H, [](int64_t p, int n, bool) { return (int32_t)(p % n); });
}

void FilterSeamlessImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  const int64_t W = 2 * (int64_t)w, H = 2 * (int64_t)h;
  FilterMakeImage(run, W, H, bits);
  if (!param->SeamlessMaintain || run->Refusal) return;
  // The halving of the doubled image, which is freed once the halved one is made.
  const FILTERPARAM half = FilterHalvingRecord(param);
  FilterResizeImagesOfSize((int)W, (int)H, bits, &half, run);
  FilterFreeImage(run, W, H, bits);
}

HDIB FilterSeamless(HDIB source, FILTERPARAM *param)
{
  int w, h;
  if (!GetBitmapDimensions(source, &w, &h, nullptr, nullptr)) return 0;
  // Along each axis: the mirrored first half, the source, the mirrored second half.
  HDIB doubled = RemapBy(source, 2 * (int64_t)w, 2 * (int64_t)h, [](int64_t p, int n, bool) {
    const int64_t o = n / 2;
    return (int32_t)(p < o ? o - 1 - p : p < o + n ? p - o : 2 * (int64_t)n + o - 1 - p);
  });
  if (!doubled || !param->SeamlessMaintain) return doubled;
  FILTERPARAM half = FilterHalvingRecord(param);
  HDIB shrunk = FilterResizeImage(doubled, &half);
  if (!shrunk) return doubled;
  GlobalFree(doubled);
  return shrunk;
}
