// Jigsaw on real packed DIBs: the relief pattern of the program's resources, its scaling, the change each
// level makes, the caller's record left as it was, and a pattern size without pixels refused.
#include "filterfixtures.h"
#include "filterrefusal.h"
#include "filterres.h"
#include "filtersize.h"
#include "jigsaw.h"
#include "scale.h"

namespace {

// A true-colour picture of one colour.
HDIB Plain(int width, int height, COLORREF colour)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, (int32_t)colour);
  UnlockDib(image);
  return image;
}

} // namespace

TEST(Jigsaw, PatternOfTheProgramsResources)
{
  LockedDib pattern(LoadJigsawPattern());
  ASSERT_TRUE(pattern);
  EXPECT_EQ(pattern->biWidth, 676);
  EXPECT_EQ(pattern->biHeight, 476);
  EXPECT_EQ(GetImageType(pattern.handle(), nullptr), IMAGE_GREY);
  int flat = 0, cut = 0, rim = 0;
  for (int y = 0; y < 476; y++)
    for (int x = 0; x < 676; x++) {
      const int32_t v = pattern.pixel(x, y);
      flat += v == 125, cut += v == 0, rim += v == 254;
      ASSERT_TRUE(v == 125 || v == 0 || v == 254) << x << ", " << y;
    }
  EXPECT_GT(flat, 676 * 476 * 3 / 4);
  EXPECT_GT(cut, 4000);
  EXPECT_GT(rim, 2000);
}

// At the factory values (size 25, depth 70) on a white picture: the pattern is 169 x 119, flat areas become
// 254, rims stay 255 and cut lines drop to 167; at size 100 the pattern is used as it is.
TEST(Jigsaw, LevelsLightenOrDarkenEveryChannel)
{
  LockedDib white(Plain(400, 300, 0xFFFFFF));
  LockedDib pattern(LoadJigsawPattern());
  for (int size : {25, 100}) {
    FILTERPARAM p = RecordFor(white.handle());
    p.JigsawSize = size;
    p.JigsawDepth = 70;
    p.ResizeWidth = 333;
    p.ResizeFilter = 4;
    const FILTERPARAM before = p;
    LockedDib result(FilterJigsaw(white.handle(), &p));
    ASSERT_TRUE(result);
    EXPECT_EQ(memcmp(&before, &p, sizeof p), 0) << "the caller's record, Resize fields too, is left as it was";
    LockedDib scaled(COMMONScaleDib(pattern.handle(), size, size));
    ASSERT_EQ(scaled->biWidth, size == 25 ? 169 : 676);
    ASSERT_EQ(scaled->biHeight, size == 25 ? 119 : 476);
    for (int y = 0; y < 300; y++)
      for (int x = 0; x < 400; x++) {
        const int level = scaled.pixel(x % scaled->biWidth, y % scaled->biHeight);
        const int v = 255 + (level - 127) * 70 / 100;
        const int32_t want = v > 255 ? 0xFFFFFF : v | v << 8 | v << 16;
        ASSERT_EQ(result.pixel(x, y), want) << size << ": " << x << ", " << y;
      }
  }
  FILTERPARAM p = RecordFor(white.handle());
  p.JigsawSize = 100;
  p.JigsawDepth = 70;
  LockedDib result(FilterJigsaw(white.handle(), &p));
  int flat = 0, cut = 0, rim = 0;
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 400; x++) {
      const int32_t v = result.pixel(x, y);
      flat += v == 0xFEFEFE, cut += v == 0xA7A7A7, rim += v == 0xFFFFFF;
    }
  EXPECT_EQ(flat + cut + rim, 400 * 300) << "flat areas 254, cut lines 167, rims 255";
  EXPECT_TRUE(flat && cut && rim);
}

// A pattern size of 0 would scale the pattern to no pixels (and take every pixel's level modulo 0): refused.
TEST(Jigsaw, PatternWithoutPixelsIsRefused)
{
  LockedDib source(MakeFixture(fixtures[0]));
  FILTERPARAM p = RecordFor(source.handle());
  p.JigsawDepth = 70;
  p.JigsawSize = 0;
  EXPECT_EQ(FilterJigsawRefusal(source.handle(), &p), FILTERSIZE_EMPTY);
  EXPECT_EQ(FilterJigsaw(source.handle(), &p), (HDIB)0);
  EXPECT_EQ(FilterRefusalMessage(FilterRow("Jigsaw"), source.handle(), &p), IDS_FILTERSIZEEMPTY);
  p.JigsawSize = 10;
  EXPECT_EQ(FilterJigsawRefusal(source.handle(), &p), FILTERSIZE_OK);
  LockedDib small(FilterJigsaw(source.handle(), &p));
  EXPECT_TRUE(small);
}
