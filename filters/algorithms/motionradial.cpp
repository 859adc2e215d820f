// Motion blur and Radial Blur.
#include "motionradial.h"
#include <math.h>
#include <stdlib.h>
#include <vector>
#include "dibrows.h"
#include "filterstart.h"
#include "rowwalk.h"

namespace {

const double kPi = 3.14159265358979323846;

// The motion kernel for the record: its width, or 0 when it cannot be had.
int MotionKernel(const FILTERPARAM *param, double **kernel)
{
  const double sigma = param->MotionBlurSigma;
  // A positive radius fixes the width with no search: radius 2 gives a 5-tap kernel.
  if (param->MotionBlurRadius > 0) return GetMotionBlurKernel(2 * param->MotionBlurRadius + 1, sigma, kernel);
  double *previous = nullptr;
  int width = 3;
  // Grows while the last weight still counts; a kernel of thousands of taps would be no blur of this image.
  for (;; width += 2) {
    double *current;
    if (!GetMotionBlurKernel(width, sigma, &current)) {
      // A failed allocation frees the kernel kept so far and reports width 0.
      free(previous);
      *kernel = nullptr;
      return 0;
    }
    // Stops at the first width whose last weight, times 255, truncates to 0, and returns the width
    // before it (3 when the first already stops). For example, if 255 times the last weight of the
    // 9-tap kernel is below 1, the 7-tap kernel is kept. The width is capped at 4095.
    if (!((int)(255 * current[width - 1]) > 0) || width >= 4095) {
      if (!previous) {
        *kernel = current;
        return width;
      }
      free(current);
      *kernel = previous;
      return width - 2;
    }
    free(previous);
    previous = current;
  }
}

} // namespace

int GetMotionBlurKernel(int width, double sigma, double **kernel)
{
  if (width <= 0) width = 3;
  *kernel = (double *)calloc((size_t)width, sizeof(double));
  if (!*kernel) return 0;
  double *k = *kernel;
  // Entry j sums sub-samples i = 3j, 3j+1 and 3j+2. Since 18 sigma^2 is 2 (3 sigma)^2, each
  // sub-sample is a Gaussian of sigma taps taken at i / 3 taps.
  for (int i = 0; i < 3 * width; i++) k[i / 3] += exp(-((double)i * i) / (18 * sigma * sigma));
  double sum = 0;
  for (int i = 0; i < width; i++) sum += k[i];
  // The sum is at least 1, because entry 0 holds exp(0) = 1.
  for (int i = 0; i < width; i++) k[i] /= sum;
  return width;
}

HDIB FilterMotionBlur(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  // When no new image is begun, copy holds what the filter returns instead.
  HDIB copy, result = BeginFilterImage(source, param, false, false, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  double *kernel = nullptr;
  const int width = MotionKernel(param, &kernel);
  // MotionKernel gives either 0 or an odd width of at least 3, so this catches only a kernel that
  // could not be had.
  if (width < 3) {
    free(kernel);
    return EndNewImage(source, result, false);
  }
  const double a = param->MotionBlurAngle * kPi * (1.0 / 180);
  // The line's end lies width pixels away: at 90 degrees X = width and Y = 0; at 45 degrees with
  // width 5, X = Y = 3. As sin or cos is at least 0.707 in size and width is at least 3, length is
  // at least 2.
  const int X = (int)(width * sin(a)), Y = (int)(width * cos(a));
  const double length = sqrt((double)X * X + (double)Y * Y);
  std::vector<int> dx(width), dy(width);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int j = 0; j < width; j++) {
    // The tap offsets are scaled onto the line: at 45 degrees and width 5, length 4.24 gives dx =
    // dy = 0, 0, 1, 2, 2.
    dx[j] = (int)((j * X) / length), dy[j] = (int)((j * Y) / length);
    minX = dx[j] < minX ? dx[j] : minX, maxX = dx[j] > maxX ? dx[j] : maxX;
    minY = dy[j] < minY ? dy[j] : minY, maxY = dy[j] > maxY ? dy[j] : maxY;
  }
  const int w = bi->biWidth, h = bi->biHeight;
  const ptrdiff_t stride = (ptrdiff_t)RowBytes(bi);
  // Tap j of a pixel lies dy_j rows up the picture, that is dy_j stored rows further on.
  std::vector<ptrdiff_t> step(width);
  for (int j = 0; j < width; j++) step[j] = dy[j] * stride + 3 * dx[j];
  // Columns and rows whose every tap lies inside the image go without a test per tap.
  const int left = -minX, right = w - 1 - maxX, top = maxY, bottom = h - 1 + minY;
  for (int y = 0; y < h; y++) {
    const BYTE *row = PictureRow(bi, y);
    BYTE *to = PictureRow(out, y);
    const bool rowInside = y >= top && y <= bottom;
    for (int x = 0; x < w; x++) {
      double r = 0, g = 0, b = 0;
      const BYTE *p = row + 3 * x;
      if (rowInside && x >= left && x <= right)
        for (int j = 0; j < width; j++) {
          const BYTE *q = p + step[j];
          b += kernel[j] * q[0], g += kernel[j] * q[1], r += kernel[j] * q[2];
        }
      else
        for (int j = 0; j < width; j++) {
          const int sx = x + dx[j], sy = y - dy[j];
          // Skipped taps are not reweighted, so the weights used sum to less than 1 near the edges
          // and those pixels come out darker.
          if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;
          const BYTE *q = p + step[j];
          b += kernel[j] * q[0], g += kernel[j] * q[1], r += kernel[j] * q[2];
        }
      // Truncates; because the weights sum to 1, each sum stays within 0 to 255.
      to[3 * x] = (BYTE)(int)b, to[3 * x + 1] = (BYTE)(int)g, to[3 * x + 2] = (BYTE)(int)r;
    }
  }
  free(kernel);
  return EndNewImage(source, result, true);
}

HDIB FilterRadialBlur(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  HDIB copy, result = BeginFilterImage(source, param, false, false, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  // R is the distance from the centre to a corner, the largest radius any pixel has.
  const double cx = w * 0.5, cy = h * 0.5, R = sqrt(cx * cx + cy * cy);
  const double a = param->RadialBlurAngle * kPi * (1.0 / 180);
  // The sample count grows with the arc and with sqrt(R): 10 degrees on a 200 x 200 image gives 4
  // x 0.1745 x 11.9 + 2 = 10.3, so n = 10. fabs admits negative angles.
  int n = (int)fabs(4 * a * sqrt(R) + 2);
  if (n < 2) n = 2; // one sample would divide the arc by zero
  // The angles i t - o run from -a/2 to a/2, so the arc is centred on the pixel.
  const double t = a / (n - 1), o = (n - 1) * t * 0.5;
  std::vector<double> cosine(n), sine(n);
  for (int i = 0; i < n; i++) cosine[i] = cos(i * t - o), sine[i] = sin(i * t - o);
  const COLORREF matte = param->MatteColour;
  for (int y = 0; y < h; y++) {
    BYTE *to = PictureRow(out, y);
    const double dy = y - cy;
    for (int x = 0; x < w; x++) {
      const double dx = x - cx, r = sqrt(dx * dx + dy * dy);
      int s = 1;
      if (r != 0) {
        // Pixels nearer the centre sample every s-th angle: at r = 14 with R = 141 and n = 10, s =
        // 10 is cut to 9, which leaves only the two ends of the arc.
        s = (int)(R / r);
        if (s == 0) s = 1;
        else if (s >= n) s = n - 1;
      }
      int red = 0, green = 0, blue = 0, count = 0;
      for (int i = 0; i < n; i += s) {
        // The pixel's offset is rotated about the centre and rounded to the nearest pixel.
        const int sx = (int)(dx * cosine[i] + cx - dy * sine[i] + 0.5), sy = (int)(dx * sine[i] + cy + dy * cosine[i] + 0.5);
        if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
          const BYTE *q = PictureRow(bi, sy) + 3 * sx;
          blue += q[0], green += q[1], red += q[2];
        } else red += GetRValue(matte), green += GetGValue(matte), blue += GetBValue(matte);
        count++;
      }
      // count is at least 1, because i = 0 is always sampled.
      to[3 * x] = (BYTE)(blue / count), to[3 * x + 1] = (BYTE)(green / count), to[3 * x + 2] = (BYTE)(red / count);
    }
  }
  return EndNewImage(source, result, true);
}
