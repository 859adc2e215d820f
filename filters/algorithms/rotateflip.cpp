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

namespace {

// The turn of RotateImageByShear: quarter turns clockwise, then the shear factors of the rest of the angle,
// which lies within 45 degrees.
struct SHEARTURN {
  int QuarterTurns;
  double XFactor, YFactor;
};

SHEARTURN ShearTurnOf(double degrees)
{
  double a = 360 - degrees;
  int r = 0;
  while (a < -45) a += 360;
  while (a > 45) {
    a -= 90;
    r++;
  }
  return {r % 4, -tan(a * kPi / 180 / 2), sin(a * kPi / 180)};
}

// The images RotateImageByShear makes and frees for a W x H image of bits per pixel; its result stays held,
// and its size goes to *width x *height.
void ShearTurnImages(FILTERIMAGES *run, int W, int H, unsigned bits, double degrees, int preserve, int64_t *width,
                     int64_t *height)
{
  const SHEARTURN t = ShearTurnOf(degrees);
  const int r = t.QuarterTurns;
  const int w = r & 1 ? H : W, h = r & 1 ? W : H;
  *width = w;
  *height = h;
  if (r || (t.XFactor == 0 && t.YFactor == 0)) FilterMakeImage(run, w, h, bits); // the quarter turn or the copy
  if (t.XFactor == 0 && t.YFactor == 0) return;
  const SHEARCANVAS c = ShearCanvas(w, h, t.XFactor, t.YFactor, 0.5);
  const int64_t canvasW = w + 2 * (int64_t)c.XMargin, canvasH = h + 2 * (int64_t)c.YMargin;
  FilterMakeImage(run, canvasW, canvasH, bits);
  if (r) FilterFreeImage(run, w, h, bits);
  if (run->Refusal) return;
  int64_t cropW, cropH;
  FilterCropToFitImages(run, (int)canvasW, (int)canvasH, bits, t.XFactor, t.YFactor, w, h, 1, &cropW, &cropH);
  *width = canvasW;
  *height = canvasH;
  if (cropW || cropH) {
    FilterFreeImage(run, canvasW, canvasH, bits);
    *width = cropW;
    *height = cropH;
  }
  if (preserve) {
    FilterMakeImage(run, W, H, bits);
    FilterFreeImage(run, *width, *height, bits);
    *width = W;
    *height = H;
  }
}

} // namespace

HDIB RotateImageByShear(HDIB image, double degrees, int32_t matte, int preserve)
{
  const SHEARTURN t = ShearTurnOf(degrees);
  const int r = t.QuarterTurns;
  const double sx = t.XFactor, sy = t.YFactor;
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

// Whether FreeRotateImageFilter takes the route of the three shears for an image of bits per pixel.
static bool ShearRoute(const FILTERPARAM *param, int bits)
{
  return param->RotateShear && param->RotateInterpolate && param->ImageType == IMAGE_TRUECOLOUR && bits == 24;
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
  if (!ShearRoute(param, bits)) {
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

// The angle FilterRotateImage turns by, in tenths of a degree.
static int RotateTenths(const FILTERPARAM *param)
{
  return param->RotateDirection == 1 ? 3600 - param->RotateAngle : param->RotateAngle;
}

void FilterRotateImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  const int a = RotateTenths(param);
  if (a == 0 || a == 900 || a == 1800 || a == 2700) {
    const bool quarter = a == 900 || a == 2700;
    FilterMakeImage(run, quarter ? h : w, quarter ? w : h, bits);
    return;
  }
  if (!ShearRoute(param, (int)bits)) {
    // The mask first, then the turned image.
    int64_t W, H;
    if (!RotatedSize(w, h, a * 0.1 * kDegree, param->RotatePreserve ? ROTATE_KEEPSIZE : 0, &W, &H)) W = H = INT64_MAX;
    FilterMakeImage(run, W, H, 1);
    FilterMakeImage(run, W, H, bits);
    return;
  }
  // The turned picture, then its mask: the same turn of an 8-bit image of the source's size, reduced to 1 bit.
  int64_t W, H, mw, mh;
  ShearTurnImages(run, w, h, bits, a * 0.1, param->RotatePreserve, &W, &H);
  FilterMakeImage(run, w, h, 8);
  ShearTurnImages(run, w, h, 8, a * 0.1, param->RotatePreserve, &mw, &mh);
  FilterMakeImage(run, mw, mh, 1);
  FilterFreeImage(run, w, h, 8);
  FilterFreeImage(run, mw, mh, 8);
}

HDIB FilterRotateImage(HDIB source, FILTERPARAM *param)
{
  const int a = RotateTenths(param);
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
