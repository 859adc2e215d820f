// Ripple and Zoom Blur on real images.
#include <math.h>
#include "ripplezoom.h"
#include "testpictures.h"

TEST(Ripple, BilinearMixingWeighsTheFourSamples)
{
  EXPECT_EQ(bilinearInterpolate(0, 0, 0x00102030, 0, 0, 0), 0x00102030u);
  EXPECT_EQ(bilinearInterpolate(1, 1, 0, 0, 0, 0x00FF8040), 0x00FF8040u);
  EXPECT_EQ(bilinearInterpolate(0.5f, 0.5f, 0x000000C8, 0x000000C8, 0, 0) & 255, 100u);
}

TEST(Ripple, TheCentreSamplesThePlaceItsWaveMovesItTo)
{
  // Factory wave (amplitude 25, wavelength 12, phase 1.8, energy 0.15): the centre pixel (r = 0) of a
  // 101 x 101 picture moves by sin(1.8) x 25 x (1 - 0) x 0.15 = 3.65 down and right with Dissipate on,
  // by 24.35 with it off. A picture whose red is the column and green the row shows where it sampled.
  LockedDib source(ColourPicture(101, 101, [](int x, int y) { return RGB(x, y, 0); }));
  for (int dissipate : {1, 0}) {
    FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) { q->WaterDissipate = dissipate; });
    LockedDib result(FilterWater(source.handle(), &p));
    ASSERT_TRUE(result);
    const double cx = 50.5, r = 0.5 * sqrt(2.0);
    double move = sin(r / 12 * 2 * 3.14159265358979323846 + 1.8) * 25;
    if (dissipate) move *= (1 - r / (sqrt(2 * 50.5 * 50.5) + 0.0001)) * 0.15;
    const COLORREF c = (COLORREF)result.pixel(50, 50);
    EXPECT_NEAR(GetRValue(c), 50 + move, 1.0) << dissipate << " (centre " << cx << ")";
    EXPECT_NEAR(GetGValue(c), 50 + move, 1.0) << dissipate;
  }
}

TEST(Ripple, PlacesPastTheEdgeSampleTheLastColumnAndRow)
{
  LockedDib source(ColourPicture(30, 30, [](int x, int y) { return RGB(x * 8, y * 8, 77); }));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->WaterAmplitude = 8000, q->WaterDissipate = 0; });
  LockedDib result(FilterWater(source.handle(), &p));
  ASSERT_TRUE(result);
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 30; x++) EXPECT_EQ(GetBValue((COLORREF)result.pixel(x, y)), 77) << x << ", " << y;
}

TEST(ZoomBlur, TheCentreStaysAndSamplesStopAtTheBorder)
{
  LockedDib source(ColourPicture(40, 30, GrainyColour));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->ZoomBlurDisp = 1000, q->ZoomBlurCycles = 40; });
  LockedDib result(FilterZoomBlur(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ(result.pixel(20, 15), source.pixel(20, 15));
  // A corner pixel's line leaves the image after a few samples (the far side of the centre at f < 0).
  const COLORREF corner = (COLORREF)result.pixel(0, 0);
  int sum = 0, count = 0;
  for (int k = 0; k < 40; k++) {
    const float f = 1 - k * 10.0f * 0.01f;
    const int sx = (int)(f * (0 - 20) + 20), sy = (int)(f * (0 - 15) + 15);
    if (sx < 0 || sx >= 40 || sy < 0 || sy >= 30) break;
    sum += GetRValue((COLORREF)source.pixel(sx, sy)), count++;
  }
  EXPECT_EQ(GetRValue(corner), sum / count);
}
