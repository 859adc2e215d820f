// The shear primitives and the Shear filter on real packed DIBs: the shears against a model that follows
// the rule pixel by pixel in place, the example of a quarter-pixel shear, the crops, and the filter's
// canvas, matte and identity.
#include <math.h>
#include "filterfixtures.h"
#include "shear.h"

namespace {

// The rule of a horizontal (or, transposed, vertical) shear, written out pixel by pixel in place through the
// pixel functions.
void ModelShear(BITMAPINFOHEADER *bi, bool horizontal, double factor, int width, int height, int xoffset, int yoffset,
                int32_t background)
{
  if (factor == 0) return;
  const int lines = horizontal ? height : width, count = horizontal ? width : height;
  const int offset = horizontal ? xoffset : yoffset, length = horizontal ? bi->biWidth : bi->biHeight;
  for (int i = 0; i < lines; i++) {
    const int index = (horizontal ? yoffset : xoffset) + i;
    auto get = [&](int s) { return horizontal ? GetDibPixel(bi, s, index) : GetDibPixel(bi, index, s); };
    auto put = [&](int t, int32_t v) { horizontal ? PutDibPixel(bi, t, index, v) : PutDibPixel(bi, index, t, v); };
    double d = factor * (i - lines / 2.0);
    if (d == 0) continue;
    const bool left = d < 0;
    if (left) d = -d;
    int step = (int)floor(d);
    const double alpha = 255 * (d - step);
    step++;
    int32_t previous = background;
    if (left) {
      int s = offset, t = offset - step;
      for (int k = 0; k < count; k++) {
        if (offset + k < step) {
          s++;
          previous = get(s);
          t++;
          continue;
        }
        put(t, CompositeAtop(previous, alpha, get(s), 0));
        t++;
        previous = get(s);
        s++;
      }
      put(t, CompositeAtop(previous, alpha, background, 0));
      for (int k = 1; k < step; k++) put(t + k, background);
    } else {
      int s = offset + count, t = s + step;
      for (int k = 0; k < count; k++) {
        s--;
        t--;
        if (offset + count + step - k >= length) continue;
        put(t, CompositeAtop(previous, alpha, get(s), 0));
        previous = get(s);
      }
      t--;
      put(t, CompositeAtop(previous, alpha, background, 0));
      for (int k = 1; k < step; k++) put(t - k, background);
    }
  }
}

// The rounded blend of two channel values with weight w / 255 on the second.
int Mix(int a, int b, double w) { return (int)((1 - w / 255) * a + (w / 255) * b + 0.5); }

} // namespace

// Blocks inside the image, against its edges and reaching beyond them, at every depth: the shears move the
// same pixels to the same places as the rule.
TEST(Shear, BothShearsFollowTheRuleAtEveryDepth)
{
  const struct {
    double factor;
    int width, height, x, y;
  } blocks[] = {{0.25, 20, 9, 5, 0}, {-0.4, 29, 9, 0, 0}, {1.7, 12, 7, 8, 1}, {-2.3, 10, 9, 3, -2},
                {0.05, 31, 11, -3, 2}, {0.9, 25, 9, 4, 0}, {-0.75, 6, 5, 20, 4}};
  for (const FIXTURE &f : fixtures)
    for (bool horizontal : {true, false})
      for (const auto &b : blocks) {
        LockedDib image(MakeFixture(f)), model(MakeFixture(f));
        const int32_t matte = f.Bits == 24 ? 0x3377CC : 0xC5;
        if (horizontal) XShearImage(image.get(), b.factor, b.width, b.height, b.x, b.y, matte);
        else YShearImage(image.get(), b.factor, b.height, b.width, b.y, b.x, matte);
        if (horizontal) ModelShear(model.get(), true, b.factor, b.width, b.height, b.x, b.y, matte);
        else ModelShear(model.get(), false, b.factor, b.height, b.width, b.y, b.x, matte);
        EXPECT_EQ(SameImage(image, model), "") << f.Name << (horizontal ? " across" : " down") << ", factor " << b.factor;
      }
}

// A quarter shear of a 9-row block: row 0 moves left by 1.125 pixels and row 4 by 0.125; the right end of a
// row is the background blended with the last pixel, then plain background.
TEST(Shear, QuarterPixelExample)
{
  LockedDib image(MakeFixture(fixtures[0], 40, 9)), before(MakeFixture(fixtures[0], 40, 9));
  const int x0 = 10, width = 20;
  const int32_t matte = 0x102030;
  XShearImage(image.get(), 0.25, width, 9, x0, 0, matte);
  auto channel = [](int32_t v, int c) { return (v >> (8 * c)) & 0xFF; };
  for (int c = 0; c < 3; c++) {
    // Row 0: target column x receives 0.875 of pixel x + 1 and 0.125 of pixel x + 2.
    for (int x = x0 - 1; x < x0 + width - 2; x++)
      EXPECT_EQ(channel(image.pixel(x, 0), c),
                Mix(channel(before.pixel(x + 1, 0), c), channel(before.pixel(x + 2, 0), c), 31.875))
          << "row 0, column " << x;
    // Row 4: 0.875 of pixel x and 0.125 of pixel x + 1.
    for (int x = x0; x < x0 + width - 1; x++)
      EXPECT_EQ(channel(image.pixel(x, 4), c), Mix(channel(before.pixel(x, 4), c), channel(before.pixel(x + 1, 4), c), 31.875))
          << "row 4, column " << x;
    const int last = x0 + width - 1;
    EXPECT_EQ(channel(image.pixel(last - 1, 0), c), Mix(channel(before.pixel(last, 0), c), channel(matte, c), 31.875));
    EXPECT_EQ(channel(image.pixel(last, 4), c), Mix(channel(before.pixel(last, 4), c), channel(matte, c), 31.875));
  }
  EXPECT_EQ(image.pixel(x0 + width - 1, 0), matte);
  // Rows below the middle move right; the middle row's own displacement is -0.125, every row moves.
  EXPECT_NE(image.pixel(x0 + 5, 8), before.pixel(x0 + 5, 8));
}

TEST(Shear, CropsAreCutToTheImage)
{
  LockedDib image(MakeFixture(fixtures[0], 29, 9));
  const _RectangleInfo partly = {10, 6, -4, -2}, none = {0, 0, 3, 3}, beyond = {50, 50, 20, 5};
  LockedDib cropped(CropImage(image.handle(), &partly));
  ASSERT_TRUE(cropped);
  EXPECT_EQ(cropped->biWidth, 6);
  EXPECT_EQ(cropped->biHeight, 4);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 6; x++) EXPECT_EQ(cropped.pixel(x, y), image.pixel(x, y));
  EXPECT_EQ(CropImage(image.handle(), &none), (HDIB)0);
  LockedDib rest(CropImage(image.handle(), &beyond));
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->biWidth, 9);
  EXPECT_EQ(rest->biHeight, 4);
  EXPECT_EQ(rest.pixel(0, 0), image.pixel(20, 5));
  // A shear of 0 both ways fits the picture exactly: the image as it is.
  LockedDib fitted(CropToFitImage(image.handle(), 0, 0, 29, 9, 1));
  EXPECT_EQ(SameImage(fitted, image), "");
}

TEST(Shear, FilterCanvasMatteAndIdentity)
{
  const int row = FilterRow("Shear");
  ASSERT_GE(row, 0);
  ASSERT_EQ(filtertype[row].Function, FilterShear);
  for (const FIXTURE &f : FixturesOfRow(row)) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    p.MatteColour = 0x00FF8040;
    // Both angles 0: an exact copy.
    p.ShearDegreeX = p.ShearDegreeY = 30;
    LockedDib same(FilterShear(source.handle(), &p));
    EXPECT_EQ(SameImage(same, source), "") << f.Name;
    // No vertical slant: no horizontal margin, so the slanted picture is cut to the source's width; the
    // corner the top row leaves takes the matte (its red byte as a grey level).
    p.ShearDegreeX = 60;
    LockedDib slanted(FilterShear(source.handle(), &p));
    ASSERT_TRUE(slanted) << f.Name;
    EXPECT_EQ(slanted->biWidth, 29) << f.Name;
    EXPECT_EQ(slanted->biHeight, 9) << f.Name;
    EXPECT_EQ(slanted.pixel(0, 0), f.Bits == 24 ? 0xFF8040 : 0x40) << f.Name;
    // The factory angles (-20 degrees each way): the canvas grows by the vertical slant and is cropped to the
    // slanted picture's bounding box.
    p.ShearDegreeX = p.ShearDegreeY = 10;
    LockedDib both(FilterShear(source.handle(), &p));
    ASSERT_TRUE(both) << f.Name;
    EXPECT_GT(both->biHeight, 9) << f.Name;
    EXPECT_EQ(both->biBitCount, source->biBitCount) << f.Name;
  }
}
