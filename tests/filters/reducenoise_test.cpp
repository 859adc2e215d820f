// Reduce Noise and the median pixel list on real images: the list's non-peak median of known windows, the
// sliding histograms against the list window by window, and the window centred on its pixel.
#include <stdlib.h>
#include <algorithm>
#include <vector>
#include "reducenoise.h"
#include "testpictures.h"

namespace {

// The list's answer for a window of red values (green and blue the same).
int NonPeakOf(const std::vector<int> &values, int width)
{
  _MedianPixelList *list = (_MedianPixelList *)calloc(1, sizeof(_MedianPixelList));
  InitializeMedianList(list, width);
  ResetMedianList(list);
  for (int v : values) InsertMedianList(list, RGB(v, v, v));
  const int32_t colour = GetNonpeakMedianList(list);
  free(list);
  EXPECT_EQ(GetRValue(colour), GetGValue(colour));
  return GetRValue(colour);
}

FILTERPARAM NoiseRecord(HDIB source, int radius)
{
  return FactoryRecordFor(source, [&](FILTERPARAM *p) { p->ReduceNoiseRadius = radius; });
}

} // namespace

TEST(MedianPixelList, GivesTheNonPeakMedianOfAWindow)
{
  EXPECT_EQ(NonPeakOf({7, 7, 7, 7, 7, 7, 7, 7, 7}, 3), 7);        // one colour
  EXPECT_EQ(NonPeakOf({1, 1, 1, 1, 1, 9, 9, 9, 9}, 3), 9);        // two values: the one off the rank
  EXPECT_EQ(NonPeakOf({9, 9, 9, 9, 9, 1, 1, 1, 1}, 3), 1);
  EXPECT_EQ(NonPeakOf({3, 3, 3, 3, 3, 5, 5, 8, 8}, 3), 5);        // the smallest at the rank: the next larger
  EXPECT_EQ(NonPeakOf({3, 3, 5, 5, 8, 8, 8, 8, 8}, 3), 5);        // the largest: the next smaller
  EXPECT_EQ(NonPeakOf({2, 4, 6, 8, 10, 12, 14, 16, 18}, 3), 10);  // a middle value stays
}

TEST(MedianPixelList, ServesWindowAfterWindowWithoutClearing)
{
  _MedianPixelList *list = (_MedianPixelList *)calloc(1, sizeof(_MedianPixelList));
  InitializeMedianList(list, 5);
  unsigned seed = 5;
  for (int window = 0; window < 200; window++) {
    ResetMedianList(list);
    std::vector<int> values;
    for (int i = 0; i < 25; i++) {
      seed = seed * 1103515245 + 12345;
      values.push_back((seed >> 16) % (window % 7 + 2) * 30);
      InsertMedianList(list, RGB(values.back(), 0, 0));
    }
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    int want = sorted[12];
    if (want == sorted.front() && want != sorted.back()) want = *std::upper_bound(sorted.begin(), sorted.end(), want);
    else if (want == sorted.back() && want != sorted.front()) want = *(std::lower_bound(sorted.begin(), sorted.end(), want) - 1);
    ASSERT_EQ(GetRValue(GetNonpeakMedianList(list)), want) << "window " << window;
  }
  free(list);
}

TEST(ReduceNoise, TheSlidingHistogramsEqualTheList)
{
  for (int radius : {2, 10, 11, 15, 30}) {
    LockedDib source(ColourPicture(31, 19, GrainyColour));
    FILTERPARAM p = NoiseRecord(source.handle(), radius);
    LockedDib fast(FilterReduceNoise(source.handle(), &p)), plain(FilterReduceNoisePerPixel(source.handle(), &p));
    EXPECT_EQ(SameImage(fast, plain), "") << "radius " << radius;
  }
}

TEST(ReduceNoise, TheWindowIsCentredOnItsPixel)
{
  // A centred window treats both sides alike: the result of the mirrored picture is the mirrored result.
  LockedDib source(ColourPicture(23, 17, GrainyColour));
  LockedDib mirror(ColourPicture(23, 17, [](int x, int y) { return GrainyColour(22 - x, 16 - y); }));
  FILTERPARAM p = NoiseRecord(source.handle(), 15);
  LockedDib result(FilterReduceNoise(source.handle(), &p)), mirrored(FilterReduceNoise(mirror.handle(), &p));
  ASSERT_TRUE(result && mirrored);
  for (int y = 0; y < 17; y++)
    for (int x = 0; x < 23; x++) ASSERT_EQ(result.pixel(x, y), mirrored.pixel(22 - x, 16 - y)) << x << ", " << y;
}

TEST(ReduceNoise, AnImageNarrowerThanTheWindowIsRefused)
{
  LockedDib source(ColourPicture(8, 30, GrainyColour));
  FILTERPARAM p = NoiseRecord(source.handle(), 50);
  EXPECT_EQ(FilterReduceNoise(source.handle(), &p), nullptr);
}
