// Resize on real packed DIBs of every image type: 100 percent copies, sampling anchored at the bottom row,
// the interpolating paths and their sizes, each "Filter:" entry selecting the kernel its label names, and
// the sizes that are refused.
#include "filterfixtures.h"
#include "filterrefusal.h"
#include "filterres.h"
#include "filtersize.h"
#include "resample.h"
#include "resize.h"
#include "scale.h"

namespace {

FILTERPARAM ResizeRecord(HDIB source, int width, int depth, int constant, int interpolate, int filter)
{
  FILTERPARAM p = RecordFor(source);
  p.ResizeWidth = width;
  p.ResizeDepth = depth;
  p.ResizeConstant = constant;
  p.ResizeInterpolate = interpolate;
  p.ResizeFilter = filter;
  return p;
}

} // namespace

TEST(Resize, HundredPercentCopiesEveryImageTypeByEveryPath)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Resize")))
    for (int interpolate : {0, 1})
      for (int filter = 0; filter < 6; filter++) {
        LockedDib source(MakeFixture(f));
        FILTERPARAM p = ResizeRecord(source.handle(), 100, 100, 1, interpolate, filter);
        LockedDib result(FilterResizeImage(source.handle(), &p));
        EXPECT_EQ(SameImage(result, source), "") << f.Name << ", interpolate " << interpolate << ", filter " << filter;
      }
}

// Which path each image type takes, and the sizes each path makes: 150 percent of 29 x 9 is 43 x 13 without
// a kernel (truncated) and 44 x 14 with one (rounded half up).
TEST(Resize, PathsAndSizes)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Resize"))) {
    LockedDib source(MakeFixture(f));
    for (int filter : {0, 2}) {
      FILTERPARAM p = ResizeRecord(source.handle(), 150, 60, 0, 1, filter);
      LockedDib result(FilterResizeImage(source.handle(), &p));
      ASSERT_TRUE(result) << f.Name;
      HDIB expected = 0;
      if (f.ImageType == IMAGE_TRUECOLOUR) expected = COMMONScaleDibFilter(source.handle(), 150, 60, filter ? RESAMPLE_GAUSSIAN : 0);
      else if (f.ImageType == IMAGE_GREY) expected = COMMONScaleDib(source.handle(), 150, 60);
      else expected = FilterScaleImage(source.handle(), 150, 60);
      LockedDib wanted(expected);
      EXPECT_EQ(SameImage(result, wanted), "") << f.Name << ", filter " << filter;
      const bool kernel = f.ImageType == IMAGE_TRUECOLOUR && filter;
      EXPECT_EQ(result->biWidth, kernel ? 44 : 43) << f.Name;
      EXPECT_EQ(result->biHeight, kernel ? 5 : 5) << f.Name;  // 9 x 60 / 100 = 5.4
      BYTE pa[PALETTE_BYTES], pb[PALETTE_BYTES];
      GetDibPalette(result.get(), pa);
      GetDibPalette(source.get(), pb);
      EXPECT_EQ(memcmp(pa, pb, sizeof pa), 0) << f.Name;
    }
    // "Constant" takes the horizontal percentage for both axes.
    FILTERPARAM constant = ResizeRecord(source.handle(), 200, 37, 1, 0, 0);
    LockedDib both(FilterResizeImage(source.handle(), &constant));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->biHeight, 18) << f.Name;
  }
}

// Sampling keeps the bottom row and the middle row of a 3-row image scaled to 2 rows, and every second
// column at 50 percent.
TEST(Resize, SamplingIsAnchoredAtTheBottomRow)
{
  for (const FIXTURE &f : fixtures) {
    LockedDib source(MakeFixture(f, 10, 3));
    LockedDib result(FilterScaleImage(source.handle(), 50, 67));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->biHeight, 2);
    ASSERT_EQ(result->biWidth, 5);
    for (int x = 0; x < 5; x++) {
      EXPECT_EQ(result.pixel(x, 1), source.pixel(2 * x, 2)) << f.Name << ": the bottom row";
      EXPECT_EQ(result.pixel(x, 0), source.pixel(2 * x, 1)) << f.Name << ": the middle row";
    }
  }
}

// The list reads "None;Linear;Gaussian;Blackman;Triangle;Quadratic": each entry selects the kernel its label
// names, not the library's row of the same number.
TEST(Resize, EachFilterLabelSelectsTheKernelItNames)
{
  const int named[6] = {RESAMPLE_NONE, RESAMPLE_TRIANGLE, RESAMPLE_GAUSSIAN, RESAMPLE_BLACKMAN, RESAMPLE_TRIANGLE2,
                        RESAMPLE_QUADRATIC};
  for (int position = 0; position < 6; position++) EXPECT_EQ(ResizeKernelOfListPosition(position), named[position]);
  EXPECT_EQ(ResizeKernelOfListPosition(6), -1);
  LockedDib source(MakeFixture(fixtures[0], 40, 30));
  for (int position = 0; position < 6; position++) {
    FILTERPARAM p = ResizeRecord(source.handle(), 70, 70, 1, 1, position);
    LockedDib result(FilterResizeImage(source.handle(), &p)), wanted(COMMONScaleDibFilter(source.handle(), 70, 70, named[position]));
    EXPECT_EQ(SameImage(result, wanted), "") << "list position " << position;
  }
  // The Gaussian and the Blackman window do differ on this picture.
  LockedDib gaussian(COMMONScaleDibFilter(source.handle(), 70, 70, RESAMPLE_GAUSSIAN));
  LockedDib blackman(COMMONScaleDibFilter(source.handle(), 70, 70, RESAMPLE_BLACKMAN));
  EXPECT_NE(SameImage(gaussian, blackman), "");
}

// Sizes that reach 0 pixels, or that no image can hold, are refused before anything is made, and the filter
// dialog has a message for each.
TEST(Resize, SizesWithoutPixelsOrBeyondAnImageAreRefused)
{
  const int row = FilterRow("Resize");
  for (const FIXTURE &f : FixturesOfRow(row)) {
    LockedDib source(MakeFixture(f, 10, 10));
    const struct {
      int width, depth, interpolate, filter, refusal;
    } cases[] = {{5, 5, 0, 0, FILTERSIZE_EMPTY},
                 {5, 100, 1, 0, FILTERSIZE_EMPTY},
                 {0, 100, 1, 3, FILTERSIZE_EMPTY},
                 {-20, 100, 0, 0, FILTERSIZE_EMPTY},
                 {100, 5, 1, 1, FILTERSIZE_OK},  // 0.5 row rounds up with a kernel only
                 {5000, 5000, 1, 3, FILTERSIZE_OK},
                 {2000000000, 2000000000, 0, 0, FILTERSIZE_TOOLARGE},
                 {2000000000, 2000000000, 1, 3, FILTERSIZE_TOOLARGE}};
    for (const auto &c : cases) {
      FILTERPARAM p = ResizeRecord(source.handle(), c.width, c.depth, 0, c.interpolate, c.filter);
      int refusal = c.refusal;
      if (c.depth == 5 && c.width == 100) refusal = f.ImageType == IMAGE_TRUECOLOUR ? FILTERSIZE_OK : FILTERSIZE_EMPTY;
      const std::string at = std::string(f.Name) + " at " + std::to_string(c.width) + " x " + std::to_string(c.depth);
      EXPECT_EQ(FilterResizeRefusal(source.handle(), &p), refusal) << at;
      if (refusal) {
        EXPECT_EQ(FilterResizeImage(source.handle(), &p), (HDIB)0) << at;
        EXPECT_EQ(FilterRefusalMessage(row, source.handle(), &p),
                  refusal == FILTERSIZE_EMPTY ? IDS_FILTERSIZEEMPTY : IDS_FILTERSIZETOOLARGE)
            << at;
      } else {
        EXPECT_EQ(FilterRefusalMessage(row, source.handle(), &p), 0) << at;
      }
    }
  }
}
