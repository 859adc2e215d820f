// Ripple and Zoom Blur.
#include "ripplezoom.h"
#include <math.h>
#include "dibrows.h"
#include "filterstart.h"
#include "rowwalk.h"

namespace {

const double kPi = 3.14159265358979323846;

// The colour value 0x00BBGGRR of a pixel inside the image.
inline uint32_t ColourAt(const BITMAPINFOHEADER *bi, int x, int y)
{
  // The row is stored blue, green, red, so red goes to the low byte and blue to bits 16 to 23.
  const BYTE *p = PictureRow(bi, y) + 3 * x;
  return (uint32_t)(p[2] | p[1] << 8 | p[0] << 16);
}

inline void PutColour(BITMAPINFOHEADER *bi, int x, int y, uint32_t value)
{
  BYTE *p = PictureRow(bi, y) + 3 * x;
  // This undoes the packing of ColourAt, so a value read there and written here keeps each channel
  // in its own byte.
  p[0] = (BYTE)(value >> 16), p[1] = (BYTE)(value >> 8), p[2] = (BYTE)value;
}

} // namespace

uint32_t bilinearInterpolate(float fx, float fy, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3)
{
  uint32_t value = 0;
  // Each byte is mixed on its own. The top byte of ColourAt's values is 0, so it stays 0.
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = (float)((p0 >> shift) & 255), b = (float)((p1 >> shift) & 255);
    const float c = (float)((p2 >> shift) & 255), d = (float)((p3 >> shift) & 255);
    const float top = (1 - fx) * a + fx * b, bottom = (1 - fx) * c + fx * d;
    const float mix = (1 - fy) * top + fy * bottom;
    // The mix is truncated, not rounded. For example, fx 0.5 between bytes 10 and 21 gives 15.
    value |= ((uint32_t)(int)mix & 255) << shift;
  }
  return value;
}

HDIB FilterWater(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  HDIB copy, result = BeginFilterImage(source, param, false, false, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  const double amplitude = param->WaterAmplitude * 0.01, wavelength = param->WaterWavelength * 0.01;
  const double phase = param->WaterPhase * 0.01, energy = param->WaterEnergy * 0.01;
  // A WaterCenterX of 100 puts the centre in the middle. Each unit above or below moves it a
  // hundredth of the width.
  const double cx = w * 0.5 + (param->WaterCenterX - 100) * w / 100, cy = h * 0.5 + (param->WaterCenterY - 100) * h / 100;
  const bool dissipate = param->WaterDissipate != 0;
  // This is the distance from the centre to the corner (w, h). The added 0.0001 keeps the division
  // below from ever being by zero.
  const double rmax = sqrt((w - cx) * (w - cx) + (h - cy) * (h - cy)) + 0.0001;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const double dx = x - cx, dy = y - cy, r = sqrt(dx * dx + dy * dy);
      double displacement = sin(r / wavelength * 2 * kPi + phase) * amplitude;
      if (dissipate) displacement = (1 - r / rmax) * energy * displacement;
      // Both coordinates move by the same amount, so every pixel shifts along the diagonal.
      double sx = x + displacement, sy = y + displacement;
      // Held inside the image (a place that is not a number, from a wavelength of 0, holds at 0).
      sx = sx > w - 1 ? w - 1 : sx >= 0 ? sx : 0;
      sy = sy > h - 1 ? h - 1 : sy >= 0 ? sy : 0;
      const int ix = (int)sx, iy = (int)sy;
      // A neighbour past the last column or row reads as 0. The place is then held at that edge,
      // so its fraction is 0 and the 0 has no weight.
      const bool right = ix + 1 <= w - 1, down = iy + 1 <= h - 1;
      const uint32_t p0 = ColourAt(bi, ix, iy), p1 = right ? ColourAt(bi, ix + 1, iy) : 0;
      const uint32_t p2 = down ? ColourAt(bi, ix, iy + 1) : 0, p3 = right && down ? ColourAt(bi, ix + 1, iy + 1) : 0;
      // Both places are at least 0 here, so fmod gives a fraction in [0, 1).
      PutColour(out, x, y, bilinearInterpolate((float)fmod(sx, 1.0), (float)fmod(sy, 1.0), p0, p1, p2, p3));
    }
  return EndNewImage(source, result, true);
}

HDIB FilterZoomBlur(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  HDIB copy, result = BeginFilterImage(source, param, false, false, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight, cx = w / 2, cy = h / 2;
  const float step = param->ZoomBlurDisp * 0.01f;
  const int n = param->ZoomBlurCycles;
  for (int y = 0; y < h; y++) {
    BYTE *to = PictureRow(out, y);
    for (int x = 0; x < w; x++) {
      const BYTE *p = PictureRow(bi, y) + 3 * x;
      // The pixel itself is the first sample, so a ZoomBlurCycles of 1 or less leaves it
      // unchanged.
      int blue = p[0], green = p[1], red = p[2], count = 1;
      for (int k = 1; k < n; k++) {
        // A ZoomBlurDisp of 100 makes step 1.0, so sample k lies k hundredths of the way towards
        // the centre.
        const float f = 1 - k * step * 0.01f;
        const int sx = (int)(f * (x - cx) + cx), sy = (int)(f * (y - cy) + cy);
        if (sx < 0 || sx >= w || sy < 0 || sy >= h) break;
        const BYTE *q = PictureRow(bi, sy) + 3 * sx;
        blue += q[0], green += q[1], red += q[2], count++;
      }
      // The sums are divided by count with integer division, so each mean is truncated.
      to[3 * x] = (BYTE)(blue / count), to[3 * x + 1] = (BYTE)(green / count), to[3 * x + 2] = (BYTE)(red / count);
    }
  }
  return EndNewImage(source, result, true);
}
