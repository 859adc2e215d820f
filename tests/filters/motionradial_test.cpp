// Motion blur and Radial Blur on real images: the motion kernels and lines, and the radial blur reading
// its source rather than its own output.
#include <math.h>
#include <stdlib.h>
#include "motionradial.h"
#include "testpictures.h"

TEST(MotionBlur, KernelsHaveTheirWidthsAndSumToOne)
{
  double *kernel;
  EXPECT_EQ(GetMotionBlurKernel(0, 25, &kernel), 3);
  free(kernel);
  ASSERT_EQ(GetMotionBlurKernel(11, 25, &kernel), 11);
  double sum = 0;
  for (int i = 0; i < 11; i++) {
    sum += kernel[i];
    if (i) {
      EXPECT_LE(kernel[i], kernel[i - 1]);
    }
  }
  EXPECT_NEAR(sum, 1, 1e-12);
  EXPECT_GT(kernel[10], 0.9 * kernel[0]); // sigma 25: the weights fall only slightly along the line
  free(kernel);
}

TEST(MotionBlur, ASinglePointSmearsAlongItsAngle)
{
  // A white point at (20, 20) on black: at 90 degrees each pixel averages the pixels to its right, so the
  // point shows in the pixels to its left; at 180 (downwards) in the pixels above it.
  const struct {
    int angle, dx, dy;
  } cases[] = {{90, -1, 0}, {180, 0, -1}, {270, 1, 0}};
  for (const auto &c : cases) {
    LockedDib source(ColourPicture(41, 41, [](int x, int y) { return x == 20 && y == 20 ? RGB(255, 255, 255) : 0; }));
    FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) { q->MotionBlurAngle = c.angle, q->MotionBlurRadius = 5; });
    LockedDib result(FilterMotionBlur(source.handle(), &p));
    ASSERT_TRUE(result);
    for (int j = 0; j <= 10; j++) EXPECT_NE(result.pixel(20 + j * c.dx, 20 + j * c.dy), 0) << c.angle << ", " << j;
    EXPECT_EQ(result.pixel(20 + 11 * c.dx, 20 + 11 * c.dy), 0) << c.angle;
    EXPECT_EQ(result.pixel(20 - c.dx, 20 - c.dy), 0) << c.angle;
  }
}

namespace {

// The radial blur of one pixel, read from the source as the filter must.
COLORREF RadialOfSource(const LockedDib &source, int angleDegrees, COLORREF matte, int x, int y)
{
  const int w = source->biWidth, h = source->biHeight;
  const double cx = w * 0.5, cy = h * 0.5, R = sqrt(cx * cx + cy * cy), a = angleDegrees * 3.14159265358979323846 / 180;
  const int n = (int)fabs(4 * a * sqrt(R) + 2);
  const double t = a / (n - 1), o = (n - 1) * t * 0.5, dx = x - cx, dy = y - cy, r = sqrt(dx * dx + dy * dy);
  int s = r == 0 ? 1 : (int)(R / r);
  s = s == 0 ? 1 : s >= n ? n - 1 : s;
  int sum[3] = {}, count = 0;
  for (int i = 0; i < n; i += s, count++) {
    const double c = cos(i * t - o), sn = sin(i * t - o);
    const int px = (int)(dx * c + cx - dy * sn + 0.5), py = (int)(dx * sn + cy + dy * c + 0.5);
    const COLORREF v = px >= 0 && px < w && py >= 0 && py < h ? (COLORREF)source.pixel(px, py) : matte;
    sum[0] += GetRValue(v), sum[1] += GetGValue(v), sum[2] += GetBValue(v);
  }
  return RGB(sum[0] / count, sum[1] / count, sum[2] / count);
}

} // namespace

TEST(RadialBlur, EverySampleComesFromTheSource)
{
  // Blurred values read back into later pixels would spread the bright bars further round at every row.
  LockedDib source(ColourPicture(60, 50, [](int x, int y) { return (x / 6 + y / 9) % 3 ? RGB(250, 200, 20) : RGB(5, 40, 90); }));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->RadialBlurAngle = 30, q->MatteColour = RGB(1, 2, 3); });
  LockedDib result(FilterRadialBlur(source.handle(), &p));
  ASSERT_TRUE(result);
  for (int y = 0; y < 50; y++)
    for (int x = 0; x < 60; x++)
      ASSERT_EQ((COLORREF)result.pixel(x, y), RadialOfSource(source, 30, RGB(1, 2, 3), x, y)) << x << ", " << y;
}

TEST(RadialBlur, AnAngleOfNoDegreesChangesNothing)
{
  LockedDib source(ColourPicture(30, 20, GrainyColour));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->RadialBlurAngle = 0; });
  LockedDib result(FilterRadialBlur(source.handle(), &p));
  EXPECT_EQ(SameImage(result, source), "");
}
