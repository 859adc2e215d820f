// Right-angle turns and mirrors, and the free rotation of the Rotate filter with its selection mask.
#include "rotateflip.h"
#include "dibrows.h"
#include "imageutil.h"
#include "palette.h"
#include "rotate.h"
#include "rowwalk.h"
#include "shear.h"
#include <math.h>
#include <string.h>

namespace {

const double kPi = 3.141592653589793;
// The degree of the direct route: pi taken as 3.14159.
const double kDegree = 0.017453277777777776;

// Pixel x of a stored row copied to pixel to of another row of the same depth.
inline void MovePixel(BYTE *row, int to, const BYTE *from, int x, unsigned depth)
{
  if (depth >= 8) memcpy(row + (size_t)to * (depth / 8), from + (size_t)x * (depth / 8), depth / 8);
  else PutRowIndex(row, depth, to, GetRowValue(from, depth, x));
}

} // namespace

HDIB RotateDib90(HDIB image) { return RotateImage270(image); }
HDIB RotateDib180(HDIB image) { return RotateImage180(image); }
HDIB RotateDib270(HDIB image) { return RotateImage90(image); }

HDIB FlipDibHorizontal(HDIB image)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth;
  const unsigned depth = bi->biBitCount;
  for (LONG s = 0; s < bi->biHeight; s++) {
    const BYTE *from = StoredRow(bi, s);
    BYTE *to = StoredRow(out, s);
    if (depth == 24) {
      const BYTE *p = from + 3 * (size_t)(w - 1);
      for (int x = 0; x < w; x++, p -= 3, to += 3) {
        to[0] = p[0];
        to[1] = p[1];
        to[2] = p[2];
      }
    } else if (depth == 8) {
      for (int x = 0; x < w; x++) to[x] = from[w - 1 - x];
    } else {
      for (int x = 0; x < w; x++) MovePixel(to, x, from, w - 1 - x, depth);
    }
  }
  return EndNewImage(image, result, true);
}

HDIB FlipDibVertical(HDIB image)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const LONG h = bi->biHeight;
  for (LONG s = 0; s < h; s++) memcpy(StoredRow(out, s), StoredRow(bi, h - 1 - s), RowBytes(bi));
  return EndNewImage(image, result, true);
}

HDIB IntegralRotateImage(HDIB image, int quarterTurns)
{
  switch (quarterTurns) {
  case 1: return RotateDib270(image);
  case 2: return RotateDib180(image);
  case 3: return RotateDib90(image);
  default: return DuplicateObject(image);
  }
}

HDIB ReduceToMask(HDIB image)
{
  BYTE blackWhite[PALETTE_BYTES];
  GetDefaultPalette(blackWhite, nullptr, PALETTE_MONO);
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(image, blackWhite, 1, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth;
  const unsigned depth = bi->biBitCount;
  for (int y = 0; y < bi->biHeight; y++) {
    const BYTE *from = PictureRow(bi, y);
    BYTE *row = PictureRow(out, y);
    if (depth == 8) {
      for (int x = 0; x < w; x += 8) {
        BYTE bits = 0;
        for (int k = 0; k < 8 && x + k < w; k++) bits |= from[x + k] == 0 ? MonoBit(k) : 0;
        row[x >> 3] = bits;
      }
    } else {
      for (int x = 0; x < w; x++)
        if (GetRowValue(from, depth, x) == 0) row[x >> 3] |= MonoBit(x);
    }
  }
  return EndNewImage(image, result, true);
}

HDIB RotateImageByShear(HDIB image, double degrees, int32_t matte, int preserve)
{
  double a = 360 - degrees;
  int r = 0;
  while (a < -45) a += 360;
  while (a > 45) {
    a -= 90;
    r++;
  }
  r %= 4;
  const double sx = -tan(a * kPi / 180 / 2), sy = sin(a * kPi / 180);
  if (sx == 0 && sy == 0) return IntegralRotateImage(image, r);
  // Without a quarter turn the canvas is made from the source itself.
  HDIB integral = r ? IntegralRotateImage(image, r) : image;
  if (!integral) return 0;
  int W, H;
  if (!GetBitmapDimensions(image, &W, &H, nullptr, nullptr)) {
    if (integral != image) GlobalFree(integral);
    return 0;
  }
  const int w = r & 1 ? H : W, h = r & 1 ? W : H;
  const SHEARCANVAS c = ShearCanvas(w, h, sx, sy, 0.5);
  const int64_t canvasW = w + 2 * (int64_t)c.XMargin, canvasH = h + 2 * (int64_t)c.YMargin;
  HDIB canvas = FitsImageSide(canvasW) && FitsImageSide(canvasH)
                    ? MattImage(integral, (int)canvasW, (int)canvasH, c.XMargin, c.YMargin, matte)
                    : 0;
  if (integral != image) GlobalFree(integral);
  BITMAPINFOHEADER *bi = canvas ? LockDib(canvas) : nullptr;
  if (!bi) {
    if (canvas) GlobalFree(canvas);
    return 0;
  }
  const int sheared = c.ShearedWidth, left = (int)((canvasW - sheared) / 2);
  XShearImage(bi, sx, w, h, c.XMargin, (int)((canvasH - h) / 2), matte);
  YShearImage(bi, sy, sheared, h, left, c.YMargin, matte);
  XShearImage(bi, sx, sheared, (unsigned)canvasH, left, 0, matte);
  UnlockDib(canvas);
  HDIB result = CropToFitImage(canvas, sx, sy, w, h, 1);
  if (result) GlobalFree(canvas);
  else result = canvas;
  int rw, rh;
  if (preserve && GetBitmapDimensions(result, &rw, &rh, nullptr, nullptr)) {
    const int x = (rw - W) / 2, y = (rh - H) / 2;
    const RECT middle = {x, y, x + W, y + H};
    HDIB kept = CropImage(result, &middle);
    if (kept) {
      GlobalFree(result);
      result = kept;
    }
  }
  return result;
}

HDIB FreeRotateImageFilter(HDIB image, int angle, int32_t matte, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi = LockSoundDib(image);
  if (!bi) return 0;
  const int w = bi->biWidth, h = bi->biHeight, bits = bi->biBitCount;
  const int type = param->ImageType;
  const bool trueColour = type == IMAGE_TRUECOLOUR && bits == 24;
  const bool interpolate = param->RotateInterpolate && (trueColour || (type == IMAGE_GREY && bits == 8));
  UnlockDib(image);
  if (!(param->RotateShear && param->RotateInterpolate && trueColour)) {
    const int flags = (param->RotatePreserve ? ROTATE_KEEPSIZE : 0) | (interpolate ? ROTATE_BILINEAR : 0);
    HDIB mask = 0;
    HDIB result = RotateImageByAngle(image, angle * 0.1 * kDegree, flags, bits > 8 ? matte & 0xFFFFFF : matte, &mask);
    param->NewMask = mask;
    return result;
  }
  HDIB result = RotateImageByShear(image, angle * 0.1, matte, param->RotatePreserve);
  if (!result) return 0;
  // The mask is the same turn of a black picture on white, whose pixels that stay black were wholly covered.
  // The three channels of that picture always agree, so one 8-bit channel is turned in their place.
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB black = CreateDib(w, h, grey, 8);
  HDIB turned = black ? RotateImageByShear(black, angle * 0.1, 0xFFFFFF, param->RotatePreserve) : 0;
  HDIB mask = turned ? ReduceToMask(turned) : 0;
  for (HDIB working : {black, turned})
    if (working) GlobalFree(working);
  if (!mask) {
    GlobalFree(result);
    return 0;
  }
  param->NewMask = mask;
  return result;
}

HDIB FilterRotateImage(HDIB source, FILTERPARAM *param)
{
  int a = param->RotateAngle;
  if (param->RotateDirection == 1) a = 3600 - a;
  switch (a) {
  case 0: return DuplicateObject(source);
  case 900: return RotateDib90(source);
  case 1800: return RotateDib180(source);
  case 2700: return RotateDib270(source);
  default: return FreeRotateImageFilter(source, a, (int32_t)param->MatteColour, param);
  }
}

HDIB FilterFlipImage(HDIB source, FILTERPARAM *param)
{
  return param->FlipDirection == 1 ? FlipDibVertical(source) : FlipDibHorizontal(source);
}
