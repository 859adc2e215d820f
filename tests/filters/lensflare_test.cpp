// Lens Flare on real images: its geometry, and that it only ever lightens.
#include "lensflare.h"
#include "testpictures.h"

TEST(LensFlare, ReflectionsLieOnTheLineThroughTheImageCentre)
{
  // Factory values on 400 x 300: flare centre (100, 75), size 700; reflection 13 is its mirror.
  InitFlareReflections(100, 75, 400, 300, 700);
  EXPECT_EQ(flareReflections[13].X, 300);
  EXPECT_EQ(flareReflections[13].Y, 225);
  EXPECT_EQ(flareReflections[13].Type, 3);
  EXPECT_FLOAT_EQ(flareReflections[13].Size, 70.0f);
  // A flare at the image centre puts every reflection there.
  InitFlareReflections(200, 150, 400, 300, 700);
  for (const FLAREREFLECTION &f : flareReflections) {
    EXPECT_EQ(f.X, 200);
    EXPECT_EQ(f.Y, 150);
  }
}

TEST(LensFlare, LightensTowardsWhiteAndLeavesWhiteWhite)
{
  LockedDib black(ColourPicture(400, 300, [](int, int) { return RGB(0, 0, 0); }));
  FILTERPARAM p = FactoryRecordFor(black.handle());
  LockedDib result(FilterLensFlare(black.handle(), &p));
  ASSERT_TRUE(result);
  const COLORREF centre = (COLORREF)result.pixel(100, 75);
  EXPECT_GE(GetRValue(centre), 239);
  EXPECT_GE(GetGValue(centre), 239);
  EXPECT_GE(GetBValue(centre), 239);
  LockedDib white(ColourPicture(60, 40, [](int, int) { return RGB(255, 255, 255); }));
  FILTERPARAM q = FactoryRecordFor(white.handle(), [](FILTERPARAM *r) { r->LensFlareX = 100, r->LensFlareY = 0; });
  LockedDib still(FilterLensFlare(white.handle(), &q));
  EXPECT_EQ(SameImage(still, white), "");
  // Nothing darkens.
  LockedDib picture(ColourPicture(80, 60, GrainyColour));
  FILTERPARAM s = FactoryRecordFor(picture.handle());
  LockedDib lit(FilterLensFlare(picture.handle(), &s));
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 80; x++) {
      const COLORREF a = (COLORREF)picture.pixel(x, y), b = (COLORREF)lit.pixel(x, y);
      ASSERT_GE(GetRValue(b), GetRValue(a));
      ASSERT_GE(GetGValue(b), GetGValue(a));
      ASSERT_GE(GetBValue(b), GetBValue(a));
    }
}
