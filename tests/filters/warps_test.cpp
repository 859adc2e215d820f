// Swirl, Implode and Explode on real images: a warp that moves nothing changes nothing, the sampler's
// blend at the edges, and the explode as the implode turned round.
#include <math.h>
#include "testpictures.h"
#include "warps.h"

TEST(Warps, ASwirlOfNoAngleAndAnImplodeOfNoAmountChangeNothing)
{
  LockedDib colour(ColourPicture(41, 27, GrainyColour));
  FILTERPARAM s = FactoryRecordFor(colour.handle(), [](FILTERPARAM *p) { p->SwirlDegrees = 0; });
  LockedDib swirled(FilterSwirl(colour.handle(), &s));
  EXPECT_EQ(SameImage(swirled, colour), "");
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Implode"))) {
    LockedDib source(MakeFixture(f, 33, 21));
    FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->ImplodeRadius = 0, q->ImplodeXOff = 60; });
    LockedDib imploded(FilterImplode(source.handle(), &p));
    EXPECT_EQ(SameImage(imploded, source), "") << f.Name;
  }
}

TEST(Warps, TheSamplerBlendsTheEdgeWithTheBackground)
{
  LockedDib picture(ColourPicture(4, 4, [](int, int) { return RGB(200, 100, 0); }));
  const int32_t bg = RGB(0, 0, 250);
  EXPECT_EQ(InterpolateColor(picture.get(), 1, 2, bg), (int32_t)RGB(200, 100, 0));
  EXPECT_EQ(InterpolateColor(picture.get(), 1.5, 2.5, bg), (int32_t)RGB(200, 100, 0));
  EXPECT_EQ(InterpolateColor(picture.get(), -0.5, 1, bg), (int32_t)RGB(100, 50, 125));
  EXPECT_EQ(InterpolateColor(picture.get(), 3.5, 1, bg), (int32_t)RGB(100, 50, 125));
  EXPECT_EQ(InterpolateColor(picture.get(), -1.5, 1, bg), bg);
  EXPECT_EQ(InterpolateColor(picture.get(), 1, 4, bg), bg);
  EXPECT_EQ(InterpolateColor(picture.get(), NAN, 1, bg), bg);
}

TEST(Warps, SwirlKeepsThePixelsOutsideItsCircleAndTurnsTheInside)
{
  // 200 x 100: the swirled region is the ellipse filling the image; the corners lie outside it.
  LockedDib source(ColourPicture(200, 100, GrainyColour));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->SwirlDegrees = 90; });
  LockedDib result(FilterSwirl(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ(result.pixel(0, 0), source.pixel(0, 0));
  EXPECT_EQ(result.pixel(199, 99), source.pixel(199, 99));
  EXPECT_EQ(result.pixel(100, 50), source.pixel(100, 50)); // the centre turns on itself
  EXPECT_NE(SameImage(result, source), "");
}

TEST(Warps, ExplodeIsTheImplodeTurnedRoundAndLeavesTheRecordAsItWas)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Explode"))) {
    LockedDib source(MakeFixture(f, 40, 30));
    FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) {
      q->ExplodeRadius = 50, q->ExplodeXOff = 30, q->ExplodeYOff = 70;
      q->ImplodeRadius = 20, q->ImplodeXOff = 50, q->ImplodeYOff = 50;
    });
    LockedDib exploded(FilterExplode(source.handle(), &p));
    EXPECT_EQ(p.ImplodeRadius, 20);
    EXPECT_EQ(p.ImplodeXOff, 50);
    EXPECT_EQ(p.ImplodeYOff, 50);
    FILTERPARAM q = p;
    q.ImplodeRadius = -50, q.ImplodeXOff = 30, q.ImplodeYOff = 70;
    LockedDib imploded(FilterImplode(source.handle(), &q));
    EXPECT_EQ(SameImage(exploded, imploded), "") << f.Name;
    EXPECT_NE(SameImage(exploded, source), "") << f.Name;
  }
}

TEST(Warps, ImplodeAtAnyCentreReadsOnlyItsImage)
{
  // Centres at the dialog's extremes, on images wider and higher than square, with the largest amounts:
  // whatever the circle reaches outside the image comes from the matte, so a flat image on a flat matte
  // of its own colour stays flat.
  for (int wide : {0, 1})
    for (int x : {10, 90})
      for (int y : {10, 90})
        for (int amount : {100, -100}) {
          LockedDib source(ColourPicture(wide ? 60 : 25, wide ? 25 : 60, [](int, int) { return RGB(9, 99, 199); }));
          FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) {
            q->ImplodeRadius = amount, q->ImplodeXOff = x, q->ImplodeYOff = y, q->MatteColour = RGB(9, 99, 199);
          });
          LockedDib result(FilterImplode(source.handle(), &p));
          EXPECT_EQ(SameImage(result, source), "") << x << ", " << y << ", " << amount;
        }
}
