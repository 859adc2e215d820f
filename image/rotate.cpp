// Quarter turns by pixel permutation and free rotation with optional bilinear interpolation.
#include "rotate.h"
#include "palette.h"
#include "dibrows.h"
#include "rowwalk.h"
#include <math.h>
#include <string.h>

// Where result pixel (x, y) of a quarter or half turn reads the source (w x h), rows from the top.
struct TURN {
  // True for the quarter turns: the result is h wide and w tall.
  bool swapsSides;
  void (*source)(int x, int y, int w, int h, int *sx, int *sy);
};

// Result (0, 0) reads source (0, h - 1), the bottom-left pixel. For w = 3 and h = 2, the result is
// 2 x 3.
static void Quarter(int x, int y, int, int h, int *sx, int *sy)
{
  *sx = y;
  *sy = h - 1 - x;
}
static void Half(int x, int y, int w, int h, int *sx, int *sy)
{
  *sx = w - 1 - x;
  *sy = h - 1 - y;
}
// Result (0, 0) reads source (w - 1, 0), the top-right pixel.
static void ThreeQuarters(int x, int y, int w, int, int *sx, int *sy)
{
  *sx = w - 1 - y;
  *sy = x;
}

// The order matches RotateImage90, RotateImage180 and RotateImage270, which take entries 0, 1 and
// 2.
static const TURN turns[3] = {{true, Quarter}, {false, Half}, {true, ThreeQuarters}};

static HDIB Turn(HDIB image, const TURN &turn)
{
  int w, h;
  if (!GetBitmapDimensions(image, &w, &h, nullptr, nullptr)) return 0;
  const int W = turn.swapsSides ? h : w, H = turn.swapsSides ? w : h;
  BITMAPINFOHEADER *bi, *ri;
  HDIB result = BeginNewImage(image, W, H, nullptr, 0, &bi, &ri);
  if (!result) return 0;
  // Pixels are moved, not read as values: a 32-bit pixel of four 255 bytes reads as "no pixel" to the
  // pixel functions and would be lost.
  const unsigned depth = bi->biBitCount, bytes = depth / 8;
  for (int y = 0; y < H; y++) {
    // Picture row y sits at stored row H - 1 - y, the same offset PictureRow computes. Source row
    // sy is likewise stored at h - 1 - sy.
    BYTE *to = StoredRow(ri, H - 1 - y);
    for (int x = 0; x < W; x++) {
      int sx, sy;
      turn.source(x, y, w, h, &sx, &sy);
      const BYTE *from = StoredRow(bi, h - 1 - sy);
      // bytes is 0 for 1 and 4-bit depths, so those pixels are read and written by bit position
      // within the row.
      if (bytes) memcpy(to + (size_t)x * bytes, from + (size_t)sx * bytes, bytes);
      else PutRowValue(to, depth, x, GetRowValue(from, depth, sx));
    }
  }
  return EndNewImage(image, result, true);
}

HDIB RotateImage90(HDIB image) { return Turn(image, turns[0]); }
HDIB RotateImage180(HDIB image) { return Turn(image, turns[1]); }
HDIB RotateImage270(HDIB image) { return Turn(image, turns[2]); }

// The degree as the program has always taken it: 3.14159 / 180.
static const double kDegree = 0.017453277777777776;

// Bilinear blend of one channel; fx and fy lie in (-1, 1) (negative for points between -1 and 0, which
// read column or row 0), and the result is kept within a channel.
static inline int BlendChannel(int p00, int p10, int p01, int p11, double fx, double fy)
{
  // Blends along x in the top and bottom rows, then along y, and rounds half up. For corners 0,
  // 100, 100, 200 with fx = fy = 0.5: top 50, bottom 150, floor(100.5) = 100.
  double top = p00 + (p10 - p00) * fx;
  double bottom = p01 + (p11 - p01) * fx;
  return Clamp255((int)floor(top + 0.5 + (bottom - top) * fy));
}

static int32_t Bilinear(const PICTURE &src, int ix, int iy, double fx, double fy, bool grey, int32_t background)
{
  int32_t p00 = GetPicturePixel(src, ix, iy);
  // An out-of-range corner gives background, whatever GetPicturePixel returned.
  if (ix < 0 || iy < 0 || ix >= src.width || iy >= src.height) return background;
  int32_t p10 = p00, p01 = p00, p11 = p00;
  // In the last column or last row, all four corners stay p00, so edge pixels are copied, not
  // blended.
  if (ix + 1 < src.width && iy + 1 < src.height) {
    p10 = GetPicturePixel(src, ix + 1, iy);
    p01 = GetPicturePixel(src, ix, iy + 1);
    p11 = GetPicturePixel(src, ix + 1, iy + 1);
  }
  if (grey) return BlendChannel(p00 & 0xFF, p10 & 0xFF, p01 & 0xFF, p11 & 0xFF, fx, fy);
  int32_t value = 0;
  // Only the three low bytes are blended; bits 24 to 31 of the result stay 0.
  for (int shift = 0; shift < 24; shift += 8)
    value |= BlendChannel((p00 >> shift) & 0xFF, (p10 >> shift) & 0xFF, (p01 >> shift) & 0xFF,
                          (p11 >> shift) & 0xFF, fx, fy)
             << shift;
  return value;
}

bool RotatedSize(int w, int h, double theta, int flags, int64_t *width, int64_t *height)
{
  *width = w;
  *height = h;
  if (flags & ROTATE_KEEPSIZE) return true;
  const double c = cos(theta), s = sin(theta);
  // Corners are taken relative to the centre. For odd sides the far edge reaches one further, e.g.
  // w = 5 spans -2 to 3.
  const int hw = w / 2, hh = h / 2;
  const double cx[4] = {(double)-hw, (double)-hw, (double)(w - hw), (double)(w - hw)};
  const double cy[4] = {(double)-hh, (double)(h - hh), (double)-hh, (double)(h - hh)};
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; i++) {
    double tx = cx[i] * c - cy[i] * s, ty = cx[i] * s + cy[i] * c;
    // Corner 0 seeds all four extremes.
    if (i == 0 || tx < minX) minX = tx;
    if (i == 0 || tx > maxX) maxX = tx;
    if (i == 0 || ty < minY) minY = ty;
    if (i == 0 || ty > maxY) maxY = ty;
  }
  if (maxX - minX > INT_MAX || maxY - minY > INT_MAX) return false;
  *width = (int64_t)(maxX - minX);
  *height = (int64_t)(maxY - minY);
  return true;
}

HDIB RotateImageByAngle(HDIB image, double theta, int flags, int32_t fill, HDIB *coverage)
{
  // Cleared first, so every failure leaves *coverage at 0.
  if (coverage) *coverage = 0;
  int w, h;
  if (!GetBitmapDimensions(image, &w, &h, nullptr, nullptr)) return 0;
  const double c = cos(theta), s = sin(theta);
  const int hw = w / 2, hh = h / 2;
  int64_t W, H;
  if (!RotatedSize(w, h, theta, flags, &W, &H)) return 0;
  BYTE blackWhite[PALETTE_BYTES] = {};
  // Entry 0 stays black and entry 1 becomes white, so set mask bits show as white.
  memset(blackWhite + 3, 255, 3);
  HDIB mask = coverage ? CreateDib((int)W, (int)H, blackWhite, 1) : 0;
  BITMAPINFOHEADER *mi = mask ? LockDib(mask) : nullptr;
  // When coverage is asked for but the mask can't be made or locked, nothing is returned.
  if (coverage && !mi) {
    if (mask) GlobalFree(mask);
    return 0;
  }
  BITMAPINFOHEADER *bi, *ri;
  HDIB result = BeginNewImage(image, (int)W, (int)H, nullptr, 0, &bi, &ri);
  if (!result) {
    if (mask) {
      UnlockDib(mask);
      GlobalFree(mask);
    }
    return 0;
  }
  // 1 and 4-bit images always take the nearest pixel.
  const bool bilinear = (flags & ROTATE_BILINEAR) && bi->biBitCount >= 8;
  const bool grey = bi->biBitCount == 8;
  const PICTURE src = PictureOf(bi), out = PictureOf(ri);
  const int cxr = (int)(W / 2), cyr = (int)(H / 2);
  for (int y = 0; y < (int)H; y++) {
    const int dy = y - cyr;
    BYTE *maskRow = mi ? PictureRow(mi, y) : nullptr;
    for (int x = 0; x < (int)W; x++) {
      const int dx = x - cxr;
      // Each result pixel's offset from the result centre is turned and added to the source
      // centre, giving the source point it reads.
      const double sx = dx * c - dy * s + hw, sy = dx * s + dy * c + hh;
      // The cast truncates toward zero, so points in (-1, 0) read column or row 0 with a negative
      // fraction, and still count as inside.
      const int ix = (int)sx, iy = (int)sy;
      const bool inside = ix >= 0 && iy >= 0 && ix < w && iy < h;
      int32_t value = fill;
      if (inside) value = bilinear ? Bilinear(src, ix, iy, sx - ix, sy - iy, grey, fill) : GetPicturePixel(src, ix, iy);
      PutPicturePixel(out, x, y, value);
      // Column x is bit MonoBit(x) of byte x >> 3 in the mask row.
      if (maskRow && inside) maskRow[x >> 3] |= MonoBit(x);
    }
  }
  // The mask is handed over only here, after every pixel is written.
  if (mi) {
    UnlockDib(mask);
    *coverage = mask;
  }
  return EndNewImage(image, result, true);
}

HDIB FreeRotateImageFilter(HDIB image, int angle, int flags, int32_t background)
{
  int bits;
  if (!GetBitmapDimensions(image, nullptr, nullptr, &bits, nullptr)) return 0;
  const int type = GetImageType(image, nullptr);
  // Images that are neither true-colour nor grey drop interpolation and take the nearest pixel.
  if (type != IMAGE_TRUECOLOUR && type != IMAGE_GREY) flags &= ~ROTATE_BILINEAR;
  int32_t fill;
  if (bits > 8)
    fill = background & 0xFFFFFF;
  else
    fill = Luminance(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF) % 256 + 1;
  // Degrees become radians through kDegree; no coverage mask is asked for.
  return RotateImageByAngle(image, angle * kDegree, flags, fill, nullptr);
}
