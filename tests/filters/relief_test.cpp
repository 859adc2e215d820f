// Round, Neon and Bump on real images.
#include "relief.h"
#include "testpictures.h"

TEST(Round, TheOuterRingMixesHalfAndHalfAndCornersFollowThePasses)
{
  const COLORREF grey = RGB(100, 100, 100);
  LockedDib source(ColourPicture(30, 20, [&](int, int) { return grey; }));
  // A uniform grey with a 4-pixel raised bevel, so any change from 100 can come only from the
  // bevel.
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->RoundBevelsize = 4, q->RoundRaised = 1; });
  LockedDib result(FilterRoundImage(source.handle(), &p));
  ASSERT_TRUE(result);
  // Following the expression, the pixel is weighted 128 and the mixed colour 127 out of 255: light
  // is 50 + 127 = 177 with white mixed in, and dark is 50 with black, both truncated.
  const int light = 128 * 100 / 255 + 127 * 255 / 255, dark = 128 * 100 / 255;
  EXPECT_EQ((COLORREF)result.pixel(0, 0), RGB(light, light, light)); // top-left: the top run, light
  EXPECT_EQ((COLORREF)result.pixel(0, 19), RGB(dark, dark, dark));   // bottom-left: the dark pass comes later
  EXPECT_EQ((COLORREF)result.pixel(29, 10), RGB(dark, dark, dark));  // right column
  EXPECT_EQ((COLORREF)result.pixel(15, 10), grey);                   // inside the bevel
  // Sunken: the light and dark sides change places.
  p.RoundRaised = 0;
  LockedDib sunken(FilterRoundImage(source.handle(), &p));
  EXPECT_EQ((COLORREF)sunken.pixel(29, 10), RGB(light, light, light));
  EXPECT_EQ((COLORREF)sunken.pixel(0, 10), RGB(dark, dark, dark));
}

TEST(Round, ABevelPastHalfTheSmallerSideIsHeldToIt)
{
  LockedDib source(ColourPicture(12, 8, GrainyColour));
  // The smaller side is 8, so half of it is 4, and a requested bevel of 50 must give exactly the
  // picture that a bevel of 4 gives.
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->RoundBevelsize = 50; });
  FILTERPARAM q = p;
  q.RoundBevelsize = 4;
  LockedDib wide(FilterRoundImage(source.handle(), &p)), held(FilterRoundImage(source.handle(), &q));
  EXPECT_EQ(SameImage(wide, held), "");
}

TEST(Neon, FlatIsBlackAndAnEdgeIsFullOnBothSides)
{
  // Black columns 0 to 4 meet white columns 5 to 9. The pixels on either side of that boundary
  // must come out white, and those away from it must come out black.
  LockedDib edge(ColourPicture(10, 6, [](int x, int) { return x < 5 ? RGB(0, 0, 0) : RGB(255, 255, 255); }));
  FILTERPARAM p = FactoryRecordFor(edge.handle());
  LockedDib result(FilterNeon(edge.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ((COLORREF)result.pixel(4, 3), RGB(255, 255, 255));
  EXPECT_EQ((COLORREF)result.pixel(5, 3), RGB(255, 255, 255));
  EXPECT_EQ((COLORREF)result.pixel(1, 3), RGB(0, 0, 0));
  EXPECT_EQ((COLORREF)result.pixel(8, 0), RGB(0, 0, 0));
}

TEST(Bump, AFlatImageStaysAsItIs)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Bump"))) {
    // Each fixture type the Bump row takes gets a flat picture of its own kind: grey 77, or a
    // colour whose channels sit near both ends.
    LockedDib source(f.ImageType == IMAGE_GREY ? GreyPicture(9, 7, [](int, int) { return 77; })
                                               : ColourPicture(9, 7, [](int, int) { return RGB(77, 1, 254); }));
    FILTERPARAM p = FactoryRecordFor(source.handle());
    LockedDib result(FilterBump(source.handle(), &p));
    EXPECT_EQ(SameImage(result, source), "") << f.Name;
  }
  // A step from dark to light is raised on its light side.
  LockedDib step(GreyPicture(8, 8, [](int x, int) { return x < 4 ? 50 : 80; }));
  FILTERPARAM q = FactoryRecordFor(step.handle());
  LockedDib bumped(FilterBump(step.handle(), &q));
  // 4 x 80 - 50 - 80 - 50 = 320 - 180 = 140.
  EXPECT_EQ(bumped.pixel(4, 4), 4 * 80 - 50 - 80 - 50); // the weights of -1 meet 50, 80 and 50
}
