// Gradient fills: the request to the drawing library for linear, elliptical and rectangular gradients, the
// conical gradient computed here, and the point rotation of the gradient dialog's angle line.
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include "dibrows.h"
#include "fillstyles.h"
#include "palette.h"

HDIB CreateGradient(GRADIENT *g)
{
  WRAPPERPARAM request;
  memset(&request, 0, sizeof request);
  if (g->Type == GRADIENT_CONICAL) return CreateGradientConical(g);
  int width, height;
  if (!FillImageSize(&g->Rect, &width, &height)) return 0;
  GetDefaultPalette(request.Palette, nullptr, PALETTE_GREY);
  request.Command = WRAPPER_GRADIENT;
  request.GradientWidth = width;
  request.GradientHeight = height;
  request.GradientType = g->Type;
  request.GradientColour1 = g->StartColour;
  request.GradientColour2 = g->EndColour;
  request.GradientAngle = g->Angle;
  request.GradientDepth = g->ImageType != IMAGE_TRUECOLOUR ? 8 : 24;
  request.GradientCenterX = g->CenterX;
  request.GradientCenterY = g->CenterY;
  return (HDIB)TNTRWRPR_proc(&request);
}

enum { CENTRE_RANGE = 50 }; // the centre offsets, percent each way

// The centre along one axis of size pixels for an offset in percent, before it is cut to a whole pixel:
// the conical type moves it by the whole size for 100 percent, upward on the vertical axis; elliptical and
// rectangular (drawn by the drawing library) by half the size, downward.
static double CentreOnAxis(int type, int32_t offset, int size, bool vertical)
{
  if (type == GRADIENT_CONICAL) {
    const double c = offset * 0.01;
    return vertical ? size * (0.5 - c) : size * (c + 0.5);
  }
  const double half = size / 2.0;
  if (type == GRADIENT_ELLIPTICAL || type == GRADIENT_RECTANGULAR) return half + half * offset / 100;
  return half;
}

// The pixel the renderers put the centre on: the position cut toward zero (in 64 bits, so that a record's
// offset far outside the dialog's range cannot wrap).
static int64_t CentrePixel(int type, int32_t offset, int size, bool vertical)
{
  return (int64_t)CentreOnAxis(type, offset, size, vertical);
}

POINT GradientCentre(int type, int32_t centreX, int32_t centreY, int width, int height)
{
  return {(LONG)CentrePixel(type, centreX, width, false), (LONG)CentrePixel(type, centreY, height, true)};
}

// The offset within the range whose centre pixel lies nearest to the point; of offsets equally near, the one
// whose uncut centre does, so that a point beyond reach takes the end of the range.
static int32_t OffsetAt(int type, int64_t point, int size, bool vertical)
{
  int32_t best = 0;
  int64_t bestPixels = INT64_MAX;
  double bestMiss = HUGE_VAL;
  for (int32_t offset = -CENTRE_RANGE; offset <= CENTRE_RANGE; offset++) {
    const int64_t pixels = llabs(CentrePixel(type, offset, size, vertical) - point);
    const double miss = fabs(CentreOnAxis(type, offset, size, vertical) - (double)point);
    if (pixels < bestPixels || (pixels == bestPixels && miss < bestMiss)) {
      best = offset;
      bestPixels = pixels;
      bestMiss = miss;
    }
  }
  return best;
}

int GradientCentreAt(int type, POINT point, int width, int height, int32_t *centreX, int32_t *centreY)
{
  if (type != GRADIENT_ELLIPTICAL && type != GRADIENT_RECTANGULAR && type != GRADIENT_CONICAL) return 0;
  *centreX = OffsetAt(type, point.x, width, false);
  *centreY = OffsetAt(type, point.y, height, true);
  return 1;
}

// The direction from the centre in degrees: 0 left, 90 up, 180 right, 270 down; single precision.
static float ConeDirection(int64_t dx, int64_t dy)
{
  if (dx == 0) return dy > 0 ? 270.0f : 90.0f;
  float t = (float)(atan((double)dy / (double)dx) * 57.29577951308232);
  if (dx > 0) t += 180;
  while (t < 0) t += 360;
  return t;
}

HDIB CreateGradientConical(GRADIENT *g)
{
  int width, height;
  if (!FillImageSize(&g->Rect, &width, &height)) return 0;
  // The dialog keeps the angle within a turn each way; a larger one (an edited INI file) is reduced to a
  // turn first, so the per-pixel reduction below stays a step or two.
  const int degrees = g->Angle < -360 || g->Angle > 360 ? g->Angle % 360 : g->Angle;
  int angle = 360 - degrees;
  if (angle < 0) angle += 360;
  const bool grey = g->ImageType == IMAGE_GREY;
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  HDIB image = CreateDib(width, height, grey ? palette : nullptr, grey ? 8 : 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) {
    if (image) GlobalFree(image);
    return 0;
  }
  const COLORREF start = grey ? (g->StartColour & 0xFF) * 0x010101u : g->StartColour;
  const COLORREF end = grey ? (g->EndColour & 0xFF) * 0x010101u : g->EndColour;
  const int64_t px = CentrePixel(GRADIENT_CONICAL, g->CenterX, width, false);
  const int64_t py = CentrePixel(GRADIENT_CONICAL, g->CenterY, height, true);
  for (int y = 0; y < height; y++) {
    BYTE *row = StoredRow(bi, height - 1 - y);
    for (int x = 0; x < width; x++) {
      float t = ConeDirection(x - px, y - py) + angle;
      while (t > 360) t -= 360;
      if (t > 180) t = 360 - t;
      double v = t / 180.0;
      v = trunc(v * 256) / 256;
      v = v < 0 ? 0 : v > 1 ? 1 : v;
      uint32_t value = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int s = (start >> shift) & 0xFF, e = (end >> shift) & 0xFF;
        value |= (uint32_t)(int)((1 - v) * s + v * e) << shift;
      }
      PutRowValue(row, bi->biBitCount, x, grey ? (value & 0xFF) : value);
    }
  }
  UnlockDib(image);
  return image;
}

void RotatePoint(POINT *point, const POINT *centre, int degrees)
{
  const double r = degrees * 0.017453277777777776; // 3.14159 / 180, as the angle line has always turned
  const double dx = point->x - centre->x, dy = point->y - centre->y;
  point->x = centre->x + (LONG)(dx * cos(r) - dy * sin(r));
  point->y = centre->y + (LONG)(dx * sin(r) + dy * cos(r));
}
