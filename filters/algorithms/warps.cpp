// Swirl, Implode and Explode.
#include "warps.h"
#include <math.h>
#include <vector>
#include "dibrows.h"
#include "filterstart.h"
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

namespace {

// The circle a warp moves pixels in: its centre, the scales that make an image's longer axis round, and
// its radius.
struct WARPCIRCLE {
  double cx, cy, sx, sy, radius;
};

// Writes every pixel of the result: outside the circle the source pixel, inside it the source sampled at
// place(dx, dy, shape(d2)) (dx, dy the scaled offsets from the centre, d2 their squared length). shape,
// the costly part of a warp, depends on the distance alone: it is computed once for the pixels mirrored
// about the centre that lie at exactly the same distance (mirrored rows are written together).
template <typename T, typename SHAPE, typename PLACE>
void WarpPixels(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, const WARPCIRCLE &c, int32_t matte, SHAPE shape,
                PLACE place)
{
  const int w = bi->biWidth, h = bi->biHeight;
  std::vector<T> value(w);
  std::vector<double> dx(w), d2(w);
  std::vector<char> inside(w), done(h);
  for (int x = 0; x < w; x++) dx[x] = c.sx * (x - c.cx);
  auto writeRow = [&](int y, double dy) {
    for (int x = 0; x < w; x++) {
      double u, v;
      if (inside[x]) {
        place(dx[x], dy, value[x], &u, &v);
        PutPixel(out, x, y, InterpolateColor(bi, u, v, matte));
      } else PutPixel(out, x, y, PixelAt(bi, x, y));
    }
  };
  for (int y = 0; y < h; y++) {
    if (done[y]) continue;
    const double dy = c.sy * (y - c.cy);
    for (int x = 0; x < w; x++) {
      d2[x] = dx[x] * dx[x] + dy * dy;
      inside[x] = d2[x] < c.radius * c.radius;
      if (!inside[x]) continue;
      const double m = 2 * c.cx - x;
      const int xm = m >= 0 && m < x ? (int)m : -1;
      if (xm >= 0 && xm == m && inside[xm] && d2[xm] == d2[x]) value[x] = value[xm];
      else value[x] = shape(d2[x]);
    }
    writeRow(y, dy);
    const double m = 2 * c.cy - y;
    if (m > y && m < h && (int)m == m) {
      const int ym = (int)m;
      const double dym = c.sy * (ym - c.cy);
      if (dym * dym == dy * dy) {
        writeRow(ym, dym);
        done[ym] = 1;
      }
    }
  }
}

struct TURN {
  double s, c;
};

} // namespace

HDIB FilterSwirl(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  HDIB copy, result = BeginFilterImage(source, param, false, false, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  WARPCIRCLE c = {w * 0.5, h * 0.5, 1, 1, 0};
  c.radius = c.cx > c.cy ? c.cx : c.cy;
  if (w > h) c.sy = (double)w / h;
  else if (h > w) c.sx = (double)h / w;
  const double angle = param->SwirlDegrees * kPi * (1.0 / 180);
  WarpPixels<TURN>(
      bi, out, c, (int32_t)(param->MatteColour & 0xFFFFFF),
      [&](double d2) {
        const double f = 1 - sqrt(d2) / c.radius, a = angle * f * f;
        return TURN{sin(a), cos(a)};
      },
      [&](double dx, double dy, const TURN &t, double *u, double *v) {
        *u = (t.c * dx - t.s * dy) / c.sx + c.cx;
        *v = (t.s * dx + t.c * dy) / c.sy + c.cy;
      });
  return EndNewImage(source, result, true);
}

HDIB FilterImplode(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  HDIB copy, result = BeginFilterImage(source, param, true, false, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  const double k = param->ImplodeRadius * 0.01;
  WARPCIRCLE c = {param->ImplodeXOff * 0.01 * w, param->ImplodeYOff * 0.01 * h, 1, 1, 0};
  c.radius = c.cx;
  if (w > h) c.sy = (double)w / h;
  else if (h > w) c.sx = (double)h / w, c.radius = c.cy;
  WarpPixels<double>(
      bi, out, c, (int32_t)(param->MatteColour & 0xFFFFFF),
      [&](double d2) { return d2 > 0 ? pow(sin(sqrt(d2) * (kPi / 2) / c.radius), -k) : 1.0; },
      [&](double dx, double dy, double factor, double *u, double *v) {
        *u = factor * dx / c.sx + c.cx;
        *v = factor * dy / c.sy + c.cy;
      });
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
