// Vignette on real images: the mask's shape, the blend with the matte, and small images keeping a ring.
#include "testpictures.h"
#include "vignette.h"

namespace {

const COLORREF kSource = RGB(40, 90, 160);

FILTERPARAM VignetteRecord(HDIB source, int fade, int offset, COLORREF matte)
{
  return FactoryRecordFor(source, [&](FILTERPARAM *p) {
    p->VignetteLevel = fade, p->VignetteOffsetLevel = offset, p->MatteColour = matte;
  });
}

} // namespace

TEST(Vignette, TheMaskFadesFromWhiteAtTheRimToBlackInside)
{
  FILTERPARAM p = {};
  p.VignetteLevel = 50;
  LockedDib mask(CreateVignetteMask(400, 300, &p));
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->biBitCount, 8);
  EXPECT_EQ(mask.pixel(0, 0), 255);     // a corner, outside the outer ellipse
  EXPECT_EQ(mask.pixel(200, 150), 0);   // the centre, inside the innermost one
  EXPECT_GT(mask.pixel(2, 150), 200);   // near the rim of the outer ellipse: nearly white
  // From the left rim to the centre the mask never grows darker outwards.
  for (int x = 1; x < 200; x++) EXPECT_LE(mask.pixel(x, 150), mask.pixel(x - 1, 150)) << x;
}

TEST(Vignette, CornersAndTheInsetBorderArePureMatteAndTheCentreIsTheSource)
{
  LockedDib source(ColourPicture(400, 300, [](int, int) { return kSource; }));
  FILTERPARAM p = VignetteRecord(source.handle(), 50, 10, RGB(255, 255, 255));
  LockedDib result(FilterVignetteImage(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ((COLORREF)result.pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ((COLORREF)result.pixel(399, 299), RGB(255, 255, 255));
  EXPECT_EQ((COLORREF)result.pixel(200, 10), RGB(255, 255, 255)); // inside the inset of 30 pixels
  EXPECT_EQ((COLORREF)result.pixel(200, 150), kSource);
}

TEST(Vignette, ASmallImageAtTheLowestFadeKeepsItsMiddle)
{
  // A ring of 0 pixels (50 x 50 at fade 1) would draw no ellipse and leave the whole image matte.
  LockedDib source(ColourPicture(50, 50, [](int, int) { return kSource; }));
  FILTERPARAM p = VignetteRecord(source.handle(), 1, 0, RGB(0, 0, 0));
  LockedDib result(FilterVignetteImage(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ((COLORREF)result.pixel(25, 25), kSource);
  EXPECT_EQ((COLORREF)result.pixel(0, 0), RGB(0, 0, 0));
}

TEST(Vignette, AGreyImageFadesToTheMattesLevel)
{
  for (COLORREF matte : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
    LockedDib source(GreyPicture(100, 80, [](int, int) { return 120; }));
    FILTERPARAM p = VignetteRecord(source.handle(), 30, 0, matte);
    LockedDib result(FilterVignetteImage(source.handle(), &p));
    ASSERT_TRUE(result);
    EXPECT_EQ(GetImageType(result.handle(), nullptr), IMAGE_GREY);
    EXPECT_EQ(result.pixel(0, 0), GetRValue(matte));
    EXPECT_EQ(result.pixel(50, 40), 120);
  }
}
