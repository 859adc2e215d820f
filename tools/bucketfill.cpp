// The flood fill: the area as a coverage mask, and its blend with a colour or a fill-style image.
#include "bucketfill.h"
#include "convolve.h"
#include "coverage.h"
#include "dibrows.h"
#include "imageutil.h"
#include "palette.h"

// Each channel of the marker is 0xFF when the seed's channel is below 128 and 0x00 otherwise. For
// example, seed 0x203080 gives low byte 0x80→0x00, middle 0x30→0xFF and top 0x20→0xFF, so the
// marker is 0xFFFF00.
int32_t MarkerColour(const FILLDOCUMENT *d, int32_t seed)
{
  auto opposite = [](int32_t level) { return (level & 0xFF) < 128 ? 0xFF : 0x00; };
  switch (d->ImageType) {
  case IMAGE_GREY: return opposite(seed);
  case IMAGE_PALETTED:
  // Paletted and mono values are indices, not channels, so the channel flip does not apply to
  // them.
  case IMAGE_MONO: return NotColour(d, seed);
  default: return opposite(seed) | (opposite(seed >> 8) << 8) | (opposite(seed >> 16) << 16);
  }
}

// The fill runs on a duplicate of the image, so the document's image is not written. The coverage
// lands in a new 8-bit grey DIB of the image's size.
HDIB BucketFillMask(const FILLDOCUMENT *d, int x, int y, int32_t seed, int32_t mark, bool smooth)
{
  int w, h;
  if (!GetBitmapDimensions(d->Image, &w, &h, nullptr, nullptr)) return nullptr;
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB mask = CreateDib(w, h, grey, 8);
  // Each step runs only when the one before it succeeded, so a non-null c means both DIBs exist
  // and both are locked.
  HDIB copy = mask ? DuplicateObject(d->Image) : nullptr;
  BITMAPINFOHEADER *m = copy ? LockDib(mask) : nullptr, *c = m ? LockDib(copy) : nullptr;
  if (c) BucketFill(c, m, d, x, y, mark, seed);
  if (c) UnlockDib(copy);
  if (m) UnlockDib(mask);
  // The working copy is freed whether or not the fill ran; only the mask leaves this function.
  if (copy) GlobalFree(copy);
  if (!c) {
    if (mask) GlobalFree(mask);
    return nullptr;
  }
  if (smooth && (d->ImageType == IMAGE_TRUECOLOUR || d->ImageType == IMAGE_GREY)) {
    // The unsmoothed mask is freed and replaced by the filtered one; when the filter returns null
    // the caller gets null.
    HDIB soft = ImposeKernelFilter(mask, &AntialiasKernel2, 0);
    GlobalFree(mask);
    mask = soft;
  }
  return mask;
}

// Blends one byte with both quotients truncated. For example, source 200, old 100 and g 128 give
// 200*128/255 = 100 plus 100*127/255 = 49, so 149.
static inline BYTE Mix(unsigned source, unsigned old, unsigned g)
{
  return (BYTE)(source * g / 255 + old * (255 - g) / 255);
}

int BlendBucketFill(HDIB image, int imageType, HDIB mask, COLORREF colour, HDIB fill, const RECT *box)
{
  BITMAPINFOHEADER *bi = LockDib(image), *m = bi ? LockDib(mask) : nullptr;
  BITMAPINFOHEADER *f = m && fill ? LockDib(fill) : nullptr;
  // On a failed lock, whatever was locked is unlocked and the image is left as it was.
  if (!m || (fill && !f)) {
    if (m) UnlockDib(mask);
    if (bi) UnlockDib(image);
    return 0;
  }
  const int w = bi->biWidth, h = bi->biHeight;
  // Without a fill image the whole image is walked; box only places a fill image.
  RECT area = {0, 0, w - 1, h - 1};
  if (f && box) area = *box;
  const unsigned depth = bi->biBitCount;
  const bool grey = imageType == IMAGE_GREY && depth == 8;
  CoverageBlend other(bi);
  for (int y = area.top > 0 ? area.top : 0; y <= area.bottom && y < h; y++) {
    // DIB rows are stored bottom-up, so image row y is stored row h - 1 - y.
    const BYTE *mrow = StoredRow(m, h - 1 - y);
    BYTE *row = StoredRow(bi, h - 1 - y);
    // Fill row y - area.top is flipped the same way; image rows past the fill's height get no fill
    // row, and their pixels are skipped.
    const BYTE *frow = f && y - area.top < f->biHeight ? StoredRow(f, f->biHeight - 1 - (y - area.top)) : nullptr;
    for (int x = area.left > 0 ? area.left : 0; x <= area.right && x < w; x++) {
      const unsigned g = mrow[x];
      if (!g) continue;
      uint32_t source = colour;
      if (f) {
        if (!frow || x - area.left >= f->biWidth) continue;
        source = GetRowValue(frow, f->biBitCount, x - area.left);
      }
      // Packed pixels hold blue, green, red in that order, while a COLORREF holds red in its low
      // byte. RGB(255,0,0) = 0x0000FF therefore puts 255 into p[2].
      if (depth == 24 || depth == 32) {
        BYTE *p = row + (size_t)x * (depth / 8);
        p[0] = Mix((source >> 16) & 0xFF, p[0], g);
        p[1] = Mix((source >> 8) & 0xFF, p[1], g);
        p[2] = Mix(source & 0xFF, p[2], g);
      } else if (grey) {
        row[x] = Mix(source & 0xFF, row[x], g);
      } else {
        // Paletted, mono and other-depth images go through CoverageBlend, which maps blends onto
        // palette entries.
        other.Pixel(x, y, source, g);
      }
    }
  }
  if (f) UnlockDib(fill);
  UnlockDib(mask);
  UnlockDib(image);
  return 1;
}
