// Window placement kept across runs.
#include "config.h"
#include "sticky.h"
#include <gtest/gtest.h>

namespace {

class Sticky : public ::testing::Test {
protected:
  HWND window = nullptr;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);

  void SetUp() override
  {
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
  EXPECT_EQ(GetStickyWindows(window), 1);
  EXPECT_EQ(StickyWindowLeft, 50);
  EXPECT_EQ(StickyWindowTop, 60);
  EXPECT_EQ(StickyWindowRight, 750);
  EXPECT_EQ(StickyWindowBottom, 560);
  // Partly off the top left of the screen.
  SetWindowPos(window, nullptr, -30, -40, 700, 500, SWP_NOZORDER);
  EXPECT_EQ(GetStickyWindows(window), 1);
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
  EXPECT_EQ(GetStickyWindows(window), 0);
  EXPECT_EQ(StickyWindowLeft, 1);
  EXPECT_EQ(StickyWindowBottom, 4);
  EXPECT_EQ(GetStickyWindows(nullptr), 0);
}

TEST_F(Sticky, RestoresTheRecordedRectangle)
{
  Record(100, 80, 900, 700);
  EXPECT_NE(SetStickyWindows(window), 0);
  ExpectRect(Placed(), 100, 80, 800, 620);
}

TEST_F(Sticky, NothingRecordedLeavesTheWindow)
{
  Record(100, 80, 900, -1);
  EXPECT_EQ(SetStickyWindows(window), 0);
  ExpectRect(Placed(), 50, 60, 700, 500);
}

TEST_F(Sticky, SmallRectanglesGrowToTheMinimum)
{
  Record(10, 20, 310, 220); // 300 x 200
  SetStickyWindows(window);
  ExpectRect(Placed(), 10, 20, 620, 460);
}

TEST_F(Sticky, RectanglesFromALargerScreenAreKeptOnThisOne)
{
  // Right 2000 on a narrower screen: the width reaches the screen's edge; a left edge too far right is
  // pulled back so that the minimum width fits.
  Record(100, 50, screenWidth + 1000, 600);
  SetStickyWindows(window);
  ExpectRect(Placed(), 100, 50, screenWidth - 100, 550);
  Record(screenWidth - 124, 50, screenWidth + 1000, 600);
  SetStickyWindows(window);
  ExpectRect(Placed(), screenWidth - 620, 50, 620, 550);
  Record(10, screenHeight - 20, 800, screenHeight + 500);
  SetStickyWindows(window);
  ExpectRect(Placed(), 10, screenHeight - 460, 790, 460);
}
