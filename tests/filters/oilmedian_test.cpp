// Oil Painting and Median on real images: the median of known windows, the fast median against the one
// that sorts every window, the window centred on its pixel, and the oil paint's choice of colour.
#include "convolution.h"
#include "oilmedian.h"
#include "testpictures.h"

namespace {

FILTERPARAM MedianRecord(HDIB source, int radius)
{
  return FactoryRecordFor(source, [&](FILTERPARAM *p) { p->MedianRadius = radius; });
}

} // namespace

TEST(KernelWidth, AWholeRadiusAndOneATenthAboveItGiveWindowsTwoApart)
{
  EXPECT_EQ(FilterGetOptimalKernelWidth(1.0, 0.5), 3);
  EXPECT_EQ(FilterGetOptimalKernelWidth(1.1, 0.5), 5);
}

TEST(Median, FourBlackAndFiveWhiteGiveWhiteChannelByChannel)
{
  // A 3 x 3 window (radius 1.00) on a checkerboard: five of the nine are white at the white places.
  LockedDib board(ColourPicture(9, 9, [](int x, int y) { return (x + y) % 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); }));
  FILTERPARAM p = MedianRecord(board.handle(), 100);
  LockedDib result(FilterMedian(board.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ((COLORREF)result.pixel(4, 4), RGB(255, 255, 255));
  EXPECT_EQ((COLORREF)result.pixel(3, 4), RGB(0, 0, 0));
  // Channels are taken apart: red high where green is low gives a colour of neither kind.
  LockedDib mixed(ColourPicture(3, 3, [](int x, int y) {
    const int i = y * 3 + x;
    return RGB(i * 20, 200 - i * 20, i % 2 ? 255 : 0);
  }));
  FILTERPARAM q = MedianRecord(mixed.handle(), 100);
  LockedDib m(FilterMedian(mixed.handle(), &q));
  ASSERT_TRUE(m);
  EXPECT_EQ((COLORREF)m.pixel(1, 1), RGB(80, 120, 0));
}

TEST(Median, TheHistogramMedianEqualsSortingEveryWindow)
{
  for (int radius : {100, 200, 250, 300}) {
    LockedDib source(ColourPicture(37, 23, GrainyColour));
    FILTERPARAM p = MedianRecord(source.handle(), radius);
    LockedDib fast(FilterMedian(source.handle(), &p)), plain(FilterMedianPerPixel(source.handle(), &p));
    EXPECT_EQ(SameImage(fast, plain), "") << "radius " << radius;
  }
}

TEST(Median, TheWindowIsCentredOnItsPixel)
{
  // A vertical band three pixels wide under a 5 x 5 window stays where it is, with no white border.
  LockedDib band(ColourPicture(20, 12, [](int x, int) { return x >= 8 && x <= 10 ? RGB(0, 0, 0) : RGB(90, 90, 90); }));
  FILTERPARAM p = MedianRecord(band.handle(), 200);
  LockedDib result(FilterMedian(band.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ(SameImage(result, band), "");
}

TEST(Median, MirroredPicturesGiveMirroredResults)
{
  LockedDib source(ColourPicture(23, 17, GrainyColour));
  LockedDib mirror(ColourPicture(23, 17, [](int x, int y) { return GrainyColour(22 - x, 16 - y); }));
  FILTERPARAM p = MedianRecord(source.handle(), 250);
  LockedDib result(FilterMedian(source.handle(), &p)), mirrored(FilterMedian(mirror.handle(), &p));
  ASSERT_TRUE(result && mirrored);
  for (int y = 0; y < 17; y++)
    for (int x = 0; x < 23; x++) ASSERT_EQ(result.pixel(x, y), mirrored.pixel(22 - x, 16 - y)) << x << ", " << y;
}

TEST(Median, AnImageNarrowerThanTheWindowIsRefused)
{
  LockedDib source(ColourPicture(4, 20, GrainyColour));
  FILTERPARAM p = MedianRecord(source.handle(), 200);
  EXPECT_EQ(FilterMedian(source.handle(), &p), nullptr);
}

TEST(OilPaint, TheSlidingCountsEqualCountingEveryDiamond)
{
  // Few levels give ties between levels at the highest count; many give nearly no repeats.
  const std::function<COLORREF(int, int)> pictures[] = {
      GrainyColour,
      [](int x, int y) { return GrainyColour(x, y) & 0xC0C0C0; },
      [](int x, int y) { return (x / 3 + y / 2) % 3 ? RGB(200, 0, 0) : RGB(0, 120, 0); },
  };
  for (const auto &picture : pictures)
    for (int radius : {0, 100, 250, 400}) {
      LockedDib source(ColourPicture(33, 21, picture));
      FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) { q->OilpaintRadius = radius, q->MatteColour = RGB(0, 120, 0); });
      LockedDib fast(FilterOilPaint(source.handle(), &p)), plain(FilterOilPaintPerPixel(source.handle(), &p));
      EXPECT_EQ(SameImage(fast, plain), "") << "radius " << radius;
    }
}

TEST(OilPaint, EdgesKeepTheImageAndCornersTakeTheMatte)
{
  // d = 7: an edge pixel sees 64 of its 113 diamond pixels inside the image, a corner pixel 36.
  LockedDib source(ColourPicture(30, 30, [](int, int) { return RGB(200, 10, 10); }));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->OilpaintRadius = 250, q->MatteColour = RGB(0, 0, 255); });
  LockedDib result(FilterOilPaint(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ((COLORREF)result.pixel(15, 0), RGB(200, 10, 10));
  EXPECT_EQ((COLORREF)result.pixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ((COLORREF)result.pixel(29, 29), RGB(0, 0, 255));
  // A matte of the image's colour gives the image back.
  p.MatteColour = RGB(200, 10, 10);
  LockedDib same(FilterOilPaint(source.handle(), &p));
  EXPECT_EQ(SameImage(same, source), "");
}

TEST(OilPaint, AllDifferentLevelsGiveTheFirstVisitedPixel)
{
  // Every pixel its own level (a radius of 0 gives d = 3): the first visited is 3 rows below.
  LockedDib picture(ColourPicture(16, 16, [](int x, int y) {
    const int level = y * 16 + x;
    return RGB(level, level, level);
  }));
  FILTERPARAM p = FactoryRecordFor(picture.handle(), [](FILTERPARAM *q) { q->OilpaintRadius = 0, q->MatteColour = RGB(255, 255, 255); });
  LockedDib result(FilterOilPaint(picture.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ((COLORREF)result.pixel(6, 6), (COLORREF)picture.pixel(6, 9));
}
