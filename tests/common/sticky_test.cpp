// Window placement kept across runs.
#include "config.h"
#include "sticky.h"
#include <gtest/gtest.h>
#include <limits.h>

namespace {

class Sticky : public ::testing::Test {
protected:
  // The screen size is read once, when the fixture is made.
  HWND window = nullptr;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);

  void SetUp() override
  {
    // The window starts at 50,60 and is 700 by 500. Clearing the record before and after each test
    // keeps one test's values out of the next.
    window = CreateWindowA("STATIC", "frame", WS_OVERLAPPEDWINDOW, 50, 60, 700, 500, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_TRUE(window);
    Record(-1, -1, -1, -1);
  }
  void TearDown() override
  {
    DestroyWindow(window);
    Record(-1, -1, -1, -1);
  }
  static void Record(int left, int top, int right, int bottom)
  {
    StickyWindowLeft = left, StickyWindowTop = top, StickyWindowRight = right, StickyWindowBottom = bottom;
  }
  RECT Placed()
  {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
  }
};

void ExpectRect(const RECT &rect, int x, int y, int width, int height)
{
  EXPECT_EQ(rect.left, x);
  EXPECT_EQ(rect.top, y);
  EXPECT_EQ(rect.right - rect.left, width);
  EXPECT_EQ(rect.bottom - rect.top, height);
}

} // namespace

TEST_F(Sticky, RecordsTheRectangleWithinTheScreen)
{
  // Right and bottom are stored as edges: 50 + 700 = 750 and 60 + 500 = 560.
  EXPECT_EQ(GetStickyWindows(window), 1);
  EXPECT_EQ(StickyWindowLeft, 50);
  EXPECT_EQ(StickyWindowTop, 60);
  EXPECT_EQ(StickyWindowRight, 750);
  EXPECT_EQ(StickyWindowBottom, 560);
  // Partly off the top left of the screen.
  SetWindowPos(window, nullptr, -30, -40, 700, 500, SWP_NOZORDER);
  EXPECT_EQ(GetStickyWindows(window), 1);
  // Edges past the screen are cut: left and top become 0, while right and bottom stay at -30 + 700
  // = 670 and -40 + 500 = 460.
  EXPECT_EQ(StickyWindowLeft, 0);
  EXPECT_EQ(StickyWindowTop, 0);
  EXPECT_EQ(StickyWindowRight, 670);
  EXPECT_EQ(StickyWindowBottom, 460);
  // Partly off the bottom right.
  SetWindowPos(window, nullptr, screenWidth - 200, screenHeight - 100, 700, 500, SWP_NOZORDER);
  EXPECT_EQ(GetStickyWindows(window), 1);
  EXPECT_EQ(StickyWindowLeft, screenWidth - 200);
  EXPECT_EQ(StickyWindowTop, screenHeight - 100);
  EXPECT_EQ(StickyWindowRight, screenWidth);
  EXPECT_EQ(StickyWindowBottom, screenHeight);
}

TEST_F(Sticky, MaximizedWindowRecordsNothing)
{
  Record(1, 2, 3, 4);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(window));
  // A maximized window records nothing and keeps the earlier values. A null window also gives 0.
  EXPECT_EQ(GetStickyWindows(window), 0);
  EXPECT_EQ(StickyWindowLeft, 1);
  EXPECT_EQ(StickyWindowBottom, 4);
  EXPECT_EQ(GetStickyWindows(nullptr), 0);
}

TEST_F(Sticky, RestoresTheRecordedRectangle)
{
  Record(100, 80, 900, 700);
  EXPECT_NE(SetStickyWindows(window), 0);
  // The recorded edges 100,80 to 900,700 give a window of 800 by 620.
  ExpectRect(Placed(), 100, 80, 800, 620);
}

TEST_F(Sticky, NothingRecordedLeavesTheWindow)
{
  // One edge still at -1 counts as nothing recorded, so the window keeps its place and size.
  Record(100, 80, 900, -1);
  EXPECT_EQ(SetStickyWindows(window), 0);
  ExpectRect(Placed(), 50, 60, 700, 500);
}

TEST_F(Sticky, SmallRectanglesGrowToTheMinimum)
{
  Record(10, 20, 310, 220); // 300 x 200
  SetStickyWindows(window);
  // A 300 by 200 record grows to the minimum 620 by 460, keeping its top left corner.
  ExpectRect(Placed(), 10, 20, 620, 460);
}

TEST_F(Sticky, RectanglesFromALargerScreenAreKeptOnThisOne)
{
  // Right 2000 on a narrower screen: the width reaches the screen's edge; a left edge too far right is
  // pulled back so that the minimum width fits.
  Record(100, 50, screenWidth + 1000, 600);
  // The right edge is cut to the screen's edge, so the width is screenWidth - 100.
  SetStickyWindows(window);
  ExpectRect(Placed(), 100, 50, screenWidth - 100, 550);
  Record(screenWidth - 124, 50, screenWidth + 1000, 600);
  // Cut at the screen's edge, this record is only 124 wide. The width grows to 620, so the left
  // edge moves to screenWidth - 620.
  SetStickyWindows(window);
  ExpectRect(Placed(), screenWidth - 620, 50, 620, 550);
  Record(10, screenHeight - 20, 800, screenHeight + 500);
  // The height is cut to 20 and then grows to 460 upward, giving a top of screenHeight - 460.
  SetStickyWindows(window);
  ExpectRect(Placed(), 10, screenHeight - 460, 790, 460);
}

// The placement rule from recorded rectangles and work areas alone: a rectangle within the area stays, the
// parts past its edges are cut off, the rest is kept at least 620 by 460 and moved into the area.
TEST(StickyPlacement, PutsEveryRecordedRectangleWithinTheWorkArea)
{
  const struct {
    const char *what;
    RECT recorded, area, placed;
  } cases[] = {
      {"within the area", {100, 80, 900, 700}, {0, 0, 1280, 1024}, {100, 80, 900, 700}},
      {"reaching past the right edge", {660, 0, 1952, 460}, {0, 0, 1280, 1024}, {660, 0, 1280, 460}},
      {"before the left and top edges", {-700, -300, 1952, 460}, {0, 0, 1280, 1024}, {0, 0, 1280, 460}},
      {"wholly past the right of a smaller screen", {1500, 100, 2500, 700}, {0, 0, 1024, 768}, {404, 100, 1024, 700}},
      {"wholly before the screen", {-3000, -2000, -2000, -1000}, {0, 0, 1024, 768}, {0, 0, 620, 460}},
      {"under a task bar at the top", {50, 0, 850, 600}, {0, 40, 1280, 1024}, {50, 40, 850, 600}},
      {"the whole screen, task bar at the left", {0, 0, 1280, 1024}, {60, 0, 1280, 984}, {60, 0, 1280, 984}},
      {"the bottom right corner of a task-bar area", {1000, 900, 1400, 1100}, {0, 0, 1280, 984}, {660, 524, 1280, 984}},
      {"smaller than the minimum", {10, 20, 310, 220}, {0, 0, 1280, 1024}, {10, 20, 630, 480}},
      {"inverted", {900, 700, 100, 80}, {0, 0, 1280, 1024}, {660, 564, 1280, 1024}},
      {"the extremes of the file's numbers", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
      {"an area smaller than the minimum", {0, 0, 800, 600}, {0, 0, 600, 400}, {0, 0, 600, 400}},
      {"an area away from the origin", {0, 0, 700, 500}, {-1280, 0, 0, 1024}, {-620, 0, 0, 500}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const RECT placed = PlaceStickyRect(c.recorded, c.area);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.right, c.placed.right);
    EXPECT_EQ(placed.bottom, c.placed.bottom);
  }
}

// A damaged file (edges before the screen, or the largest numbers) puts the window within the work area.
TEST_F(Sticky, DamagedRecordsRestoreWithinTheWorkArea)
{
  RECT area;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  // Each rectangle is built around the real work area, so the cases stay damaged on any screen.
  // Every one must restore inside that area with at least the minimum size.
  const RECT damaged[] = {{-700, -300, (int)area.right + 672, 460},
                          {-5000, 100, -4000, 700},
                          {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          {(int)area.right + 100, (int)area.bottom + 100, (int)area.right + 900, (int)area.bottom + 700}};
  for (const RECT &d : damaged) {
    SCOPED_TRACE(testing::Message() << d.left << "," << d.top << " to " << d.right << "," << d.bottom);
    Record(d.left, d.top, d.right, d.bottom);
    EXPECT_NE(SetStickyWindows(window), 0);
    const RECT placed = Placed();
    EXPECT_GE(placed.left, area.left);
    EXPECT_GE(placed.top, area.top);
    EXPECT_LE(placed.right, area.right);
    EXPECT_LE(placed.bottom, area.bottom);
    EXPECT_GE(placed.right - placed.left, 620);
    EXPECT_GE(placed.bottom - placed.top, 460);
  }
}
