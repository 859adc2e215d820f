// Obscure, Glass Block, Tile and Seamless on real packed DIBs of the image types their rows allow: block
// averages, the sampling of glass blocks (and of the row before the first for odd sizes), the sizes of
// tiles, and the mirrored borders of a seamless image.
#include "blockfilters.h"
#include "filterfixtures.h"
#include "filterrefusal.h"
#include "filterres.h"
#include "filtersize.h"
#include "resize.h"
#include "scale.h"

TEST(Obscure, BlocksTakeTheirAverage)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Obscure"))) {
    LockedDib source(MakeFixture(f, 10, 6));
    FILTERPARAM p = RecordFor(source.handle());
    for (int level : {4, 64}) {
      p.ObscureLevel = level;
      LockedDib result(FilterObscure(source.handle(), &p));
      ASSERT_TRUE(result);
      // Columns 0-3, 4-7 and 8-9 (all rows at 64: one block, the image's average).
      for (int y = 0; y < 6; y++)
        for (int x = 0; x < 10; x++) {
          const int left = x / level * level, top = y / level * level;
          const int right = left + level < 10 ? left + level : 10, bottom = top + level < 6 ? top + level : 6;
          int sum[3] = {0, 0, 0}, count = 0;
          for (int j = top; j < bottom; j++)
            for (int i = left; i < right; i++, count++)
              for (int c = 0; c < 3; c++) sum[c] += (source.pixel(i, j) >> (8 * c)) & 0xFF;
          const int32_t want = sum[0] / count | (sum[1] / count) << 8 | (sum[2] / count) << 16;
          ASSERT_EQ(result.pixel(x, y), want) << f.Name << ", block " << level << ", pixel " << x << ", " << y;
        }
    }
    p.ObscureLevel = 0;
    EXPECT_EQ(FilterObscure(source.handle(), &p), (HDIB)0);
  }
}

// Even block size 8: columns 0-3 sample 0, 2, 4, 6; columns 4-11 sample 0 to 14 around 8. An odd size sends
// the first pixel of the second block to the row before the first, which is read as the first row; the
// column there falls outside and keeps its own.
TEST(GlassBlock, BlocksShowTheirNeighbourhoodShrunkByTwo)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Glass Block"))) {
    LockedDib source(MakeFixture(f, 29, 20));
    FILTERPARAM p = RecordFor(source.handle());
    p.GlassBlockX = 8;
    LockedDib even(FilterGlassBlock(source.handle(), &p));
    ASSERT_TRUE(even);
    const int columns[12] = {0, 2, 4, 6, 0, 2, 4, 6, 8, 10, 12, 14};
    for (int x = 0; x < 12; x++) EXPECT_EQ(even.pixel(x, 0), source.pixel(columns[x], 0)) << f.Name << ", column " << x;
    // Row 13 samples 2 x 13 - 16 = 10; row 19 samples 22, held at the last row.
    EXPECT_EQ(even.pixel(0, 13), source.pixel(0, 10));
    EXPECT_EQ(even.pixel(0, 19), source.pixel(0, 19));
    // Column 27 samples 2 x 27 - 24 = 30, outside: its own.
    EXPECT_EQ(even.pixel(27, 0), source.pixel(27, 0));
    p.GlassBlockX = 9;
    LockedDib odd(FilterGlassBlock(source.handle(), &p));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd.pixel(3, 4), source.pixel(6, 0)) << f.Name << ": row 4 of size 9 reads the first row";
    EXPECT_EQ(odd.pixel(4, 2), source.pixel(4, 4)) << f.Name << ": column 4 of size 9 keeps its own";
    EXPECT_EQ(odd.pixel(5, 5), source.pixel(1, 1)) << f.Name;
    p.GlassBlockX = 0;
    EXPECT_EQ(FilterGlassBlock(source.handle(), &p), (HDIB)0);
  }
}

TEST(Tile, SizesAndCopies)
{
  const int row = FilterRow("Tile");
  for (const FIXTURE &f : FixturesOfRow(row)) {
    LockedDib source(MakeFixture(f, 300, 200));
    FILTERPARAM p = RecordFor(source.handle());
    p.TileWide = 1024;
    p.TileDeep = 768;
    const struct {
      int integral, width, height;
    } sizes[] = {{1, 1200, 800}, {0, 1024, 768}};
    for (const auto &s : sizes) {
      p.TileIntegral = s.integral;
      LockedDib result(FilterTile(source.handle(), &p));
      ASSERT_TRUE(result) << f.Name;
      EXPECT_EQ(result->biWidth, s.width);
      EXPECT_EQ(result->biHeight, s.height);
      for (POINT at : {POINT{0, 0}, POINT{299, 199}, POINT{300, 0}, POINT{1023, 767}, POINT{650, 450}})
        EXPECT_EQ(result.pixel(at.x, at.y), source.pixel(at.x % 300, at.y % 200)) << f.Name;
    }
    // Never smaller than the source.
    p.TileWide = p.TileDeep = 16;
    LockedDib small(FilterTile(source.handle(), &p));
    EXPECT_EQ(SameImage(small, source), "") << f.Name;
    // A size beyond what an image can hold is refused, with the dialog's message.
    p.TileWide = 2000000000;
    EXPECT_EQ(FilterTileRefusal(source.handle(), &p), FILTERSIZE_TOOLARGE);
    EXPECT_EQ(FilterTile(source.handle(), &p), (HDIB)0);
    EXPECT_EQ(FilterRefusalMessage(row, source.handle(), &p), IDS_FILTERSIZETOOLARGE);
    p.TileWide = 1024;
    p.TileIntegral = 1;
    p.TileDeep = 2147483000;  // raised to a multiple of 200, beyond a 32-bit side
    EXPECT_EQ(FilterTileRefusal(source.handle(), &p), FILTERSIZE_TOOLARGE);
  }
}

// 3 x 3 becomes 6 x 6: a left border of one column, a right border of two, likewise top and bottom, each the
// mirror of the source half beside it.
TEST(Seamless, MirroredBordersAndMaintainedSize)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Seamless"))) {
    LockedDib source(MakeFixture(f, 3, 3));
    FILTERPARAM p = RecordFor(source.handle());
    LockedDib doubled(FilterSeamless(source.handle(), &p));
    ASSERT_TRUE(doubled);
    ASSERT_EQ(doubled->biWidth, 6);
    ASSERT_EQ(doubled->biHeight, 6);
    const int map[6] = {0, 0, 1, 2, 2, 1};
    for (int y = 0; y < 6; y++)
      for (int x = 0; x < 6; x++) EXPECT_EQ(doubled.pixel(x, y), source.pixel(map[x], map[y])) << f.Name << " " << x << "," << y;
    // "Maintain size": back to the source's size, by box averaging for true colour and grey, every second
    // pixel otherwise.
    LockedDib big(MakeFixture(f, 29, 9));
    p.SeamlessMaintain = 1;
    LockedDib kept(FilterSeamless(big.handle(), &p));
    p.SeamlessMaintain = 0;
    LockedDib twice(FilterSeamless(big.handle(), &p));
    const bool averaged = f.ImageType == IMAGE_TRUECOLOUR || f.ImageType == IMAGE_GREY;
    LockedDib wanted(averaged ? COMMONScaleDib(twice.handle(), 50, 50) : FilterScaleImage(twice.handle(), 50, 50));
    EXPECT_EQ(SameImage(kept, wanted), "") << f.Name;
  }
}
