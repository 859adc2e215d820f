// Brush masks: ring counts, the rings of a soft mask before its blur, hard masks, the pen nib, and the
// points stepped along a segment.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>
#include "brushmask.h"
#include "dibtest.h"
#include "toolframe.h"

static const COLORREF Black = RGB(0, 0, 0), Full = RGB(255, 255, 255);

TEST(SoftBrushRings, FollowTheSizeAndSoftness)
{
  struct Case {
    int size, softness, rings;
  } cases[] = {{16, 50, 8}, {64, 100, 8}, {64, 1, 31}, {64, 50, 16}, {4, 100, 4}, {6, 1, 6}, {32, 10, 15}};
  for (const Case &c : cases) EXPECT_EQ(SoftBrushRings(c.size, c.softness), c.rings) << c.size << "/" << c.softness;
}

// The airbrush's first stamp is the soft mask at softness 1; held still, its ramp narrows with the softness
// at every size from 4, where the soft mask's own ramp stays as it is below size 20 (the default size 16
// once sprayed the same dab at every tick). From size 20 the two are the same.
TEST(AirbrushRings, NarrowWithTheSoftnessAtEverySize)
{
  for (int size = 4; size <= BRUSH_SIZE_MAX; size++) {
    SCOPED_TRACE(size);
    EXPECT_EQ(AirbrushRings(size, 1), SoftBrushRings(size, 1));
    EXPECT_LT(AirbrushRings(size, 100), AirbrushRings(size, 1));
    for (int softness = 6; softness <= 100; softness += 5)
      EXPECT_LE(AirbrushRings(size, softness), AirbrushRings(size, softness - 5));
    if (size >= 20)
      for (int softness : {1, 31, 56, 100}) EXPECT_EQ(AirbrushRings(size, softness), SoftBrushRings(size, softness));
  }
  EXPECT_EQ(AirbrushRings(16, 1), 8);
  EXPECT_EQ(AirbrushRings(16, 100), 4);
  // The hardest mask puts the full level further out than the first one.
  LockedDib first(MakeAirbrushMask(16, 1, BRUSH_ROUND, Black, Full)), last(MakeAirbrushMask(16, 100, BRUSH_ROUND, Black, Full));
  ASSERT_TRUE(first);
  ASSERT_TRUE(last);
  int sumFirst = 0, sumLast = 0;
  for (int y = 0; y < first->biHeight; y++)
    for (int x = 0; x < first->biWidth; x++) {
      sumFirst += first.pixel(x, y);
      sumLast += last.pixel(x, y);
      EXPECT_GE(last.pixel(x, y), first.pixel(x, y)) << x << "," << y;
    }
  EXPECT_GT(sumLast, sumFirst * 5 / 4);
}

TEST(SoftRings, RiseFromTheEdgeInwardsInEvenSteps)
{
  LockedDib mask(MakeSoftRings(16, 50, BRUSH_ROUND, Black, Full));
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->biWidth, 20);
  EXPECT_EQ(mask->biHeight, 20);
  // Along the middle row each ring shows one pixel, from the outside in, then the full core.
  const int levels[] = {0, 31, 63, 95, 127, 159, 191, 255};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(mask.pixel(2 + i, 9), levels[i]) << "ring " << i;
    EXPECT_EQ(mask.pixel(17 - i, 10), levels[i]) << "ring " << i;
  }
  EXPECT_EQ(mask.pixel(10, 10), 255);
  // The margin stays empty.
  for (int k = 0; k < 20; k++) {
    EXPECT_EQ(mask.pixel(k, 0), 0);
    EXPECT_EQ(mask.pixel(0, k), 0);
    EXPECT_EQ(mask.pixel(k, 19), 0);
    EXPECT_EQ(mask.pixel(19, k), 0);
  }
}

TEST(BrushMask, SizesUpToThreeAreASquareWhateverTheSettings)
{
  for (int size = 1; size <= 3; size++)
    for (bool hard : {false, true})
      for (int shape : {BRUSH_ROUND, BRUSH_SQUARE}) {
        LockedDib mask(MakeBrushMask(size, 50, shape, hard, Black, RGB(200, 200, 200)));
        ASSERT_TRUE(mask);
        ASSERT_EQ(mask->biWidth, size + 4);
        for (int y = 0; y < size + 4; y++)
          for (int x = 0; x < size + 4; x++) {
            bool inside = x >= 2 && x < 2 + size && y >= 2 && y < 2 + size;
            ASSERT_EQ(mask.pixel(x, y), inside ? 200 : 0) << size << " at " << x << "," << y;
          }
      }
}

TEST(BrushMask, HardMasksAreTheSquareOrTheDisc)
{
  LockedDib square(MakeBrushMask(8, 50, BRUSH_SQUARE, true, Black, RGB(128, 128, 128)));
  LockedDib disc(MakeBrushMask(8, 50, BRUSH_ROUND, true, Black, RGB(128, 128, 128)));
  ASSERT_TRUE(square && disc);
  int squareCount = 0, discCount = 0;
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 12; x++) {
      int s = square.pixel(x, y), d = disc.pixel(x, y);
      EXPECT_TRUE(s == 0 || s == 128);
      EXPECT_TRUE(d == 0 || d == 128);
      EXPECT_EQ(s, x >= 2 && x < 10 && y >= 2 && y < 10 ? 128 : 0);
      // The disc is symmetric and lies inside the square.
      EXPECT_EQ(d, disc.pixel(11 - x, y));
      EXPECT_EQ(d, disc.pixel(x, 11 - y));
      if (d) {
        EXPECT_EQ(s, 128);
      }
      squareCount += s != 0;
      discCount += d != 0;
    }
  EXPECT_EQ(squareCount, 64);
  EXPECT_GT(discCount, 40);
  EXPECT_LT(discCount, 64);
  // The middle rows and columns are covered edge to edge, the corners not.
  for (int k = 2; k < 10; k++) {
    EXPECT_EQ(disc.pixel(k, 5), 128);
    EXPECT_EQ(disc.pixel(5, k), 128);
  }
  EXPECT_EQ(disc.pixel(2, 2), 0);
}

TEST(BrushMask, SoftMasksAreBlurredWithTheirStrongestLevelInside)
{
  for (int size : {4, 8, 16, 33, 64}) {
    LockedDib mask(MakeBrushMask(size, 50, BRUSH_ROUND, false, Black, RGB(255, 255, 255)));
    ASSERT_TRUE(mask);
    const int side = size + 4, c = side / 2;
    int strongest = 0;
    for (int y = 0; y < side; y++)
      for (int x = 0; x < side; x++) strongest = std::max<int>(strongest, mask.pixel(x, y));
    EXPECT_EQ(mask.pixel(c, c), strongest) << size;
    // Below 16 the rings outnumber the radius and the inner ones are empty: only the centre is full then.
    if (size >= 16) {
      EXPECT_GT(mask.pixel(c, c), 128) << size;
    }
    EXPECT_EQ(mask.pixel(0, 0), 0) << size;
  }
}

TEST(NibMask, RoundUnflattenedStaysUnturnedAndSquareGrowsWhenTurned)
{
  LockedDib flat(MakeNibMask(16, BRUSH_ROUND, 0, 0, Black, Full));
  LockedDib turned(MakeNibMask(16, BRUSH_ROUND, 0, 45, Black, Full));
  ASSERT_TRUE(flat && turned);
  ASSERT_EQ(turned->biWidth, 20);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) ASSERT_EQ(flat.pixel(x, y), turned.pixel(x, y));
  LockedDib square(MakeNibMask(16, BRUSH_SQUARE, 0, 45, Black, Full));
  ASSERT_TRUE(square);
  EXPECT_GT(square->biWidth, 20);
  // Flattening 50 leaves a band of the rows the flattening formula gives.
  LockedDib half(MakeNibMask(16, BRUSH_SQUARE, 50, 0, Black, Full));
  ASSERT_TRUE(half);
  int rows = 0;
  for (int y = 0; y < 20; y++) rows += half.pixel(10, y) != 0;
  EXPECT_EQ(rows, 6); // rows e + 2 to c + e - 2, c = 9 and e = 5
}

// A turned nib holds only its two levels: the corners the turn uncovers take the background, never a level
// of their own (a faint halo around every stamp), whatever the levels, the shape and the angle.
TEST(NibMask, TurnedNibsHoldOnlyTheBackgroundAndTheForeground)
{
  struct Case {
    int size, shape, flat, angle;
    COLORREF background, foreground;
  } cases[] = {
      {16, BRUSH_SQUARE, 0, 45, Black, RGB(200, 200, 200)}, {16, BRUSH_ROUND, 40, 30, Black, Full},
      {9, BRUSH_SQUARE, 60, 135, Black, RGB(1, 1, 1)},      {64, BRUSH_ROUND, 20, 359, Black, RGB(128, 128, 128)},
      {12, BRUSH_SQUARE, 50, 200, Full, Black},             {3, BRUSH_SQUARE, 30, 10, Black, Full},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.shape << " " << c.flat << " at " << c.angle);
    LockedDib nib(MakeNibMask(c.size, c.shape, c.flat, c.angle, c.background, c.foreground));
    ASSERT_TRUE(nib);
    const int back = c.background & 0xFF, fore = c.foreground & 0xFF, w = nib->biWidth, h = nib->biHeight;
    int covered = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const int v = nib.pixel(x, y);
        ASSERT_TRUE(v == back || v == fore) << "(" << x << "," << y << ") holds " << v;
        covered += v == fore;
      }
    EXPECT_GT(covered, 0);
    for (POINT corner : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}})
      EXPECT_EQ(nib.pixel(corner.x, corner.y), back);
  }
}

// A square nib of size 3, flattening 0, is the 3 by 3 block inside its margin at every quarter turn.
TEST(NibMask, SmallSquareNibIsItsBlock)
{
  for (int angle : {0, 90, 180, 270, 360}) {
    LockedDib nib(MakeNibMask(3, BRUSH_SQUARE, 0, angle, Black, Full));
    ASSERT_TRUE(nib);
    ASSERT_EQ(nib->biWidth, 7);
    for (int y = 0; y < 7; y++)
      for (int x = 0; x < 7; x++) ASSERT_EQ(nib.pixel(x, y), x >= 2 && x < 5 && y >= 2 && y < 5 ? 255 : 0) << angle;
  }
}

static std::vector<std::pair<int, int>> Steps(int x1, int y1, int x2, int y2)
{
  std::vector<std::pair<int, int>> points;
  StepSegment(x1, y1, x2, y2, [&](int x, int y) { points.push_back({x, y}); });
  return points;
}

TEST(StepSegment, StampsEveryMajorStepWithBothEnds)
{
  typedef std::vector<std::pair<int, int>> Points;
  EXPECT_EQ(Steps(0, 0, 5, 2), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}}));
  EXPECT_EQ(Steps(5, 2, 0, 0), Steps(0, 0, 5, 2));
  EXPECT_EQ(Steps(3, 7, 3, 7), (Points{{3, 7}}));
  EXPECT_EQ(Steps(2, 5, 2, 2), (Points{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
  EXPECT_EQ(Steps(4, 1, 1, 1), (Points{{4, 1}, {3, 1}, {2, 1}, {1, 1}}));
  EXPECT_EQ(Steps(0, 0, 2, 5), (Points{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}}));
  // Every segment reaches its end exactly and steps one pixel along its major axis.
  for (int x2 = -7; x2 <= 7; x2++)
    for (int y2 = -7; y2 <= 7; y2++) {
      Points p = Steps(0, 0, x2, y2);
      std::set<std::pair<int, int>> mine(p.begin(), p.end()), back;
      for (auto q : Steps(x2, y2, 0, 0)) back.insert(q);
      EXPECT_EQ(mine, back) << x2 << "," << y2;
      EXPECT_EQ((int)p.size(), std::max(std::abs(x2), std::abs(y2)) + 1);
      EXPECT_TRUE(mine.count({x2, y2}) && mine.count({0, 0}));
    }
}

TEST(SnapCoordinate, GoesToTheNearerGridLineATieUpwards)
{
  struct Case {
    int value, spacing, snapped;
  } cases[] = {{3, 8, 0}, {4, 8, 8}, {5, 8, 8}, {16, 8, 16}, {19, 8, 16}, {20, 8, 24}, {7, 1, 7}, {13, 0, 13}, {13, -4, 13}};
  for (const Case &c : cases) EXPECT_EQ(SnapCoordinate(c.value, c.spacing), c.snapped) << c.value << " on " << c.spacing;
}
