// Big Screen on real packed DIBs: the grid of cells centred on the image, each a dot of its average colour
// over the matte, and the caller's record left as it was.
#include "bigscreen.h"
#include "filterfixtures.h"

TEST(BigScreen, CellsOfDotsOverTheMatte)
{
  for (int size : {32, 25}) {
    LockedDib source(MakeFixture(fixtures[0], 100, 100));
    FILTERPARAM p = RecordFor(source.handle());
    p.BigscreenSize = size;
    p.MatteColour = 0x204060;
    p.ResizeWidth = 77;
    const FILTERPARAM before = p;
    LockedDib result(FilterBigScreen(source.handle(), &p));
    ASSERT_TRUE(result);
    EXPECT_EQ(memcmp(&before, &p, sizeof p), 0);
    LockedDib dot(MakeBigScreenDot(size, &p));
    ASSERT_TRUE(dot);
    ASSERT_EQ(dot->biWidth, size);
    // The largest circles reach past the corners of the square, which take their dark levels.
    EXPECT_LT(dot.pixel(0, 0) & 0xFF, 48) << "the corners of the dot are dark";
    EXPECT_EQ(dot.pixel(size / 2, size / 2) & 0xFF, 255) << "its middle white";
    // 100 mod 32 = 4: cells start at -2, 30, 62 and 94; with 25 they start at 0, 25, 50 and 75.
    const int start = -(100 % size) / 2;
    for (int top = start; top < 100 + (100 % size) / 2; top += size)
      for (int left = start; left < 100 + (100 % size) / 2; left += size) {
        int sum[3] = {0, 0, 0}, count = 0;
        for (int y = top < 0 ? 0 : top; y < top + size && y < 100; y++)
          for (int x = left < 0 ? 0 : left; x < left + size && x < 100; x++, count++)
            for (int c = 0; c < 3; c++) sum[c] += (source.pixel(x, y) >> (8 * c)) & 0xFF;
        for (int j = 0; j < size; j++)
          for (int i = 0; i < size; i++) {
            if (left + i < 0 || top + j < 0 || left + i >= 100 || top + j >= 100) continue;
            const int o = dot.pixel(i, j) & 0xFF;
            int32_t want = 0;
            for (int c = 0; c < 3; c++) want |= ((255 - o) * ((0x204060 >> (8 * c)) & 0xFF) / 255 + sum[c] / count * o / 255) << (8 * c);
            ASSERT_EQ(result.pixel(left + i, top + j), want) << size << ": cell at " << left << ", " << top;
          }
      }
  }
  LockedDib source(MakeFixture(fixtures[0]));
  FILTERPARAM p = RecordFor(source.handle());
  p.BigscreenSize = 0;
  EXPECT_EQ(FilterBigScreen(source.handle(), &p), (HDIB)0);
}
