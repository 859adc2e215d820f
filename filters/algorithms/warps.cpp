// Swirl, Implode and Explode.
#include "warps.h"
#include <math.h>
#include "dibrows.h"
#include "filterrows.h"
#include "imageutil.h"
#include "rowwalk.h"

namespace {

const double kPi = 3.14159265358979323846;

// The pixel reading of the sampler, 24 or 8 bits.
inline int32_t PixelAt(const BITMAPINFOHEADER *bi, int x, int y)
{
  const BYTE *row = PictureRow(bi, y);
  if (bi->biBitCount == 8) return row[x];
  const BYTE *p = row + 3 * x;
  return p[2] | p[1] << 8 | p[0] << 16;
}

inline void PutPixel(BITMAPINFOHEADER *bi, int x, int y, int32_t value)
{
  BYTE *row = PictureRow(bi, y);
  if (bi->biBitCount == 8) {
    row[x] = (BYTE)value;
    return;
  }
  BYTE *p = row + 3 * x;
  p[0] = (BYTE)(value >> 16), p[1] = (BYTE)(value >> 8), p[2] = (BYTE)value;
}

// Locks the source and makes the result, when the record's image type is one the warp reads from this
// image (bytes 3 for true colour, 1 for grey, as allowed); else 0 with *copy set to an unchanged copy.
HDIB BeginWarp(HDIB source, const FILTERPARAM *param, bool greyToo, BITMAPINFOHEADER **bi, BITMAPINFOHEADER **out,
               HDIB *copy)
{
  *copy = 0;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, bi, out);
  if (!result) return 0;
  const int step = FilterPixelBytes(param->ImageType, *bi);
  if (step == 3 || (greyToo && step == 1)) return result;
  EndNewImage(source, result, false);
  *copy = DuplicateObject(source);
  return 0;
}

} // namespace

int32_t InterpolateColor(const BITMAPINFOHEADER *bi, double x, double y, int32_t background)
{
  const int w = bi->biWidth, h = bi->biHeight;
  // The pixel (x, y) is sampled at its own place: a point on whole coordinates gives that pixel's colour
  // alone, so that a warp that moves nothing (a swirl of 0 degrees, an implode of amount 0) changes nothing
  // either, where sampling half a pixel further on would blur the circle and shift it against the rest.
  const double u = x, v = y;
  // Written so that a point that is not a number counts as outside too.
  if (!(u >= -1) || !(u < w) || !(v >= -1) || !(v < h)) return background;
  const int iu = (int)u, iv = (int)v, iu1 = (int)(u + 1), iv1 = (int)(v + 1);
  const int32_t p00 = u >= 0 && v >= 0 ? PixelAt(bi, iu, iv) : background;
  const int32_t p10 = u + 1 < w && v >= 0 ? PixelAt(bi, iu1, iv) : background;
  const int32_t p01 = u >= 0 && v + 1 < h ? PixelAt(bi, iu, iv1) : background;
  const int32_t p11 = u + 1 < w && v + 1 < h ? PixelAt(bi, iu1, iv1) : background;
  const double fx = u - floor(u), fy = v - floor(v);
  int32_t value = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (p00 >> shift) & 255, b = (p10 >> shift) & 255, c = (p01 >> shift) & 255, d = (p11 >> shift) & 255;
    const double mix = (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    value |= ((int)(mix + 0.5) & 255) << shift;
  }
  return value;
}

HDIB FilterSwirl(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB copy;
  HDIB result = BeginWarp(source, param, false, &bi, &out, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  const double cx = w * 0.5, cy = h * 0.5, radius = cx > cy ? cx : cy;
  double sx = 1, sy = 1;
  if (w > h) sy = (double)w / h;
  else if (h > w) sx = (double)h / w;
  const double angle = param->SwirlDegrees * kPi * (1.0 / 180);
  const int32_t matte = (int32_t)(param->MatteColour & 0xFFFFFF);
  for (int y = 0; y < h; y++) {
    const double dy = sy * (y - cy);
    for (int x = 0; x < w; x++) {
      const double dx = sx * (x - cx), d2 = dx * dx + dy * dy;
      int32_t value;
      if (d2 < radius * radius) {
        const double f = 1 - sqrt(d2) / radius, a = angle * f * f, s = sin(a), c = cos(a);
        value = InterpolateColor(bi, (c * dx - s * dy) / sx + cx, (s * dx + c * dy) / sy + cy, matte);
      } else value = PixelAt(bi, x, y);
      PutPixel(out, x, y, value);
    }
  }
  return EndNewImage(source, result, true);
}

HDIB FilterImplode(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  HDIB copy;
  HDIB result = BeginWarp(source, param, true, &bi, &out, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  const double k = param->ImplodeRadius * 0.01;
  const double cx = param->ImplodeXOff * 0.01 * w, cy = param->ImplodeYOff * 0.01 * h;
  double sx = 1, sy = 1, radius = cx;
  if (w > h) sy = (double)w / h;
  else if (h > w) sx = (double)h / w, radius = cy;
  const int32_t matte = (int32_t)(param->MatteColour & 0xFFFFFF);
  for (int y = 0; y < h; y++) {
    const double dy = sy * (y - cy);
    for (int x = 0; x < w; x++) {
      const double dx = sx * (x - cx), d2 = dx * dx + dy * dy;
      int32_t value;
      if (d2 < radius * radius) {
        const double factor = d2 > 0 ? pow(sin(sqrt(d2) * (kPi / 2) / radius), -k) : 1;
        value = InterpolateColor(bi, factor * dx / sx + cx, factor * dy / sy + cy, matte);
      } else value = PixelAt(bi, x, y);
      PutPixel(out, x, y, value);
    }
  }
  return EndNewImage(source, result, true);
}

HDIB FilterExplode(HDIB source, FILTERPARAM *param)
{
  const int32_t x = param->ImplodeXOff, y = param->ImplodeYOff, amount = param->ImplodeRadius;
  param->ImplodeXOff = param->ExplodeXOff;
  param->ImplodeYOff = param->ExplodeYOff;
  param->ImplodeRadius = -param->ExplodeRadius;
  HDIB result = FilterImplode(source, param);
  param->ImplodeXOff = x, param->ImplodeYOff = y, param->ImplodeRadius = amount;
  return result;
}
