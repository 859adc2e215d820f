// Water Drops and Waves on real packed DIBs of every image type: the drops repeat with their seed and only
// ever take a pixel of their square; the waves shift rows (or columns, as the turned picture's rows) by the
// sine table.
#include <math.h>
#include "filterfixtures.h"
#include "rotateflip.h"
#include "waves.h"

TEST(WaterDrops, EachPixelComesFromItsSquareAndTheSeedRepeatsTheDrops)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Water Drops"))) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    for (int aperture : {0, 1}) {
      p.WaterDropsAperture = aperture;
      LockedDib copy(FilterWaterDropsSeeded(source.handle(), &p, 7));
      EXPECT_EQ(SameImage(copy, source), "") << f.Name << ", aperture " << aperture;
    }
    for (int aperture : {4, 5, 12}) {
      p.WaterDropsAperture = aperture;
      LockedDib a(FilterWaterDropsSeeded(source.handle(), &p, 1234)), b(FilterWaterDropsSeeded(source.handle(), &p, 1234));
      LockedDib other(FilterWaterDropsSeeded(source.handle(), &p, 1235));
      EXPECT_EQ(SameImage(a, b), "") << f.Name;
      if (f.Bits != 1) {
        EXPECT_NE(SameImage(a, other), "") << f.Name << ": another seed gives other drops";
      }
      // An even aperture reaches one pixel further up and left than down and right; a candidate outside the
      // image leaves the pixel its own value.
      const int h = aperture / 2;
      for (int y = 0; y < 9; y++)
        for (int x = 0; x < 29; x++) {
          bool found = false;
          for (int dy = -h; dy <= aperture - 1 - h && !found; dy++)
            for (int dx = -h; dx <= aperture - 1 - h && !found; dx++)
              found = source.pixel(x + dx, y + dy) == a.pixel(x, y);
          ASSERT_TRUE(found) << f.Name << ", aperture " << aperture << ", pixel " << x << ", " << y;
        }
      BYTE pa[PALETTE_BYTES], pb[PALETTE_BYTES];
      EXPECT_EQ(GetDibPalette(a.get(), pa), GetDibPalette(source.get(), pb));
      EXPECT_EQ(memcmp(pa, pb, sizeof pa), 0) << f.Name;
    }
  }
}

TEST(Waves, RowsShiftBySineAndHorizontalIsTheTurnedRowShift)
{
  const int32_t *table = MakeWaveTable(4, 4, 9);
  ASSERT_TRUE(table);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[4], 3);  // trunc(4 sin 1.6)
  for (int i = 0; i < 9; i++) EXPECT_EQ(table[i], (int32_t)(sin(i * 4 * 0.1) * 4));
  free((void *)table);
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Waves"))) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    p.WaveFrequency = 4;
    p.WaveIntensity = 0;
    LockedDib still(FilterWaves(source.handle(), &p));
    EXPECT_EQ(SameImage(still, source), "") << f.Name;
    p.WaveIntensity = 4;
    LockedDib rows(FilterWaves(source.handle(), &p));
    ASSERT_TRUE(rows) << f.Name;
    for (int x = 0; x < 29; x++) {
      EXPECT_EQ(rows.pixel(x, 0), source.pixel(x, 0)) << f.Name << ": the top row stays";
      EXPECT_EQ(rows.pixel(x, 4), source.pixel(x + 3 < 29 ? x + 3 : x, 4)) << f.Name << ": row 4 shows 3 columns on";
    }
    // The columns: the row shift of the picture turned a quarter turn anticlockwise, turned back.
    for (int intensity : {4, 16}) {
      p.WaveHorizontal = 1;
      p.WaveIntensity = intensity;
      LockedDib columns(FilterWaves(source.handle(), &p));
      LockedDib turned(RotateDib90(source.handle()));
      LockedDib shifted(ImposeVerticalWaveFilter(turned.handle(), intensity, 4));
      LockedDib back(RotateDib270(shifted.handle()));
      EXPECT_EQ(SameImage(columns, back), "") << f.Name << ", intensity " << intensity;
      p.WaveHorizontal = 0;
    }
  }
}
