// The coverage blend of the shape, line, fill and text commits.
#include "coverage.h"
#include "dibrows.h"
#include "palette.h"

// Paletted and mono images are indexed. When no colour table is read, entries_ falls back to 1 <<
// biBitCount, for example 16 on a 4-bit image.
CoverageBlend::CoverageBlend(BITMAPINFOHEADER *image) : image_(image), indexed_(false), entries_(0)
{
  if (!image) return;
  int type = GetImageType(nullptr, image);
  indexed_ = type == IMAGE_PALETTED || type == IMAGE_MONO;
  if (indexed_) entries_ = GetDibPalette(image, palette_);
  if (indexed_ && entries_ <= 0) entries_ = 1 << image->biBitCount;
}

// For example, old 100, colour 200 and a 128 give 100*127/255 = 49 plus 200*128/255 = 100, so 149.
static inline unsigned Mix(unsigned old, unsigned colour, unsigned a)
{
  return old * (255 - a) / 255 + colour * a / 255;
}

void CoverageBlend::Pixel(int x, int y, COLORREF colour, unsigned a)
{
  // A missing image or zero coverage returns before any read; pixels outside the image read as
  // NOPIXEL and are left alone.
  if (!image_ || !a) return;
  int32_t old = GetDibPixel(image_, x, y);
  if (old == NOPIXEL) return;
  PutDibPixel(image_, x, y, Mixed(old, colour, a));
}

int32_t CoverageBlend::Mixed(int32_t old, COLORREF colour, unsigned a)
{
  if (a > 255) a = 255;
  // Direct colours blend the three low bytes separately, and the top byte of the result is always
  // zero.
  if (!indexed_) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= Mix(((uint32_t)old >> shift) & 0xFF, (colour >> shift) & 0xFF, a) << shift;
    return (int32_t)out;
  }
  // Indices are not colours: blending them would pick an unrelated entry (and index 1 of a mono image
  // would round to 0 below full coverage).
  const int index = (int)(colour & 0xFF) < entries_ ? (int)(colour & 0xFF) : entries_ - 1;
  // The index was clamped to the table, so colour 20 on a 16-entry image writes entry 15.
  if (a == 0) return old;
  if (a == 255 || old == index) return index;
  // The cache is keyed on old, colour and a, so runs of equal pixels reuse one nearest-entry
  // search.
  if (old != lastOld_ || colour != lastColour_ || a != lastA_) {
    // An old value outside the table blends from entry 0's colour.
    const BYTE *o = palette_ + 3 * (old >= 0 && old < entries_ ? old : 0), *c = palette_ + 3 * index;
    lastResult_ = FindPaletteColour(Mix(o[0], c[0], a), Mix(o[1], c[1], a), Mix(o[2], c[2], a), palette_, entries_);
    lastOld_ = old;
    lastColour_ = colour;
    lastA_ = a;
  }
  return lastResult_;
}

// Mask pixel (j, i) goes to image pixel (left + j, top + i). Only the low byte of each mask value
// counts as coverage.
int BlendCoverageMask(BITMAPINFOHEADER *image, const BITMAPINFOHEADER *mask, int left, int top, COLORREF colour,
                      const BITMAPINFOHEADER *fill)
{
  if (!image || !mask) return 0;
  CoverageBlend blend(image);
  const int w = mask->biWidth, h = mask->biHeight;
  for (int i = 0; i < h; i++) {
    // Mask rows are read bottom-up, as stored.
    const BYTE *row = StoredRow(mask, h - 1 - i);
    for (int j = 0; j < w; j++) {
      unsigned a = GetRowValue(row, mask->biBitCount, j) & 0xFF;
      if (!a) continue;
      COLORREF c = colour;
      if (fill) {
        // The fill image is read at the mask's own coordinates; where it has no pixel, colour is
        // used.
        int32_t v = GetDibPixel(fill, j, i);
        if (v != NOPIXEL) c = (COLORREF)v;
      }
      blend.Pixel(left + j, top + i, c, a);
    }
  }
  return 1;
}
