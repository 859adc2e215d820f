// Gradients: linear at an angle, elliptical and rectangular around an offset centre, and bad sizes.
#include "drawlib.h"
#include <stdlib.h>

static WRAPPERPARAM Gradient(int32_t type, int width, int height, COLORREF first, COLORREF second)
{
  WRAPPERPARAM param = NewRequest(WRAPPER_GRADIENT);
  param.GradientType = type;
  param.GradientWidth = width;
  param.GradientHeight = height;
  param.GradientColour1 = first;
  param.GradientColour2 = second;
  param.GradientDepth = 8;
  return param;
}

static int Red(COLORREF c) { return c & 0xFF; }

TEST_F(DrawlibTest, LinearGradientAtAngleZeroRunsLeftToRight)
{
  WRAPPERPARAM param = Gradient(GRADIENT_LINEAR, 100, 10, 0x000000, 0xFFFFFF);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 100, 10);
  ASSERT_TRUE(image);
  for (int x = 0; x < 100; x++) {
    COLORREF top = PixelAt(image, x, 0);
    EXPECT_EQ(top, (top & 0xFF) * 0x010101u) << x;
    for (int y = 1; y < 10; y++) ASSERT_EQ(PixelAt(image, x, y), top) << "column " << x << " row " << y;
    if (x) {
      ASSERT_GE(Red(top), Red(PixelAt(image, x - 1, 0))) << x;
    }
  }
  EXPECT_LT(Red(PixelAt(image, 0, 0)), 0x10);
  EXPECT_GT(Red(PixelAt(image, 99, 0)), 0xF0);
  EXPECT_NEAR(Red(PixelAt(image, 50, 0)), 0x80, 8);
}

TEST_F(DrawlibTest, LinearGradientAngleTurnsClockwise)
{
  // 90 degrees clockwise from the x axis, y pointing down: top to bottom; 180: right to left.
  WRAPPERPARAM down = Gradient(GRADIENT_LINEAR, 10, 100, 0x0000FF, 0xFF0000);
  down.GradientAngle = 90;
  LockedDib image(RenderImage(&down));
  ExpectRenderedImage(image, 10, 100);
  ASSERT_TRUE(image);
  for (int y = 0; y < 100; y++)
    for (int x = 1; x < 10; x++) ASSERT_EQ(PixelAt(image, x, y), PixelAt(image, 0, y)) << x << "," << y;
  COLORREF top = PixelAt(image, 0, 0), bottom = PixelAt(image, 0, 99);
  EXPECT_GT(Red(top), 0xF0) << std::hex << top;       // mostly the first colour, red
  EXPECT_LT(top >> 16, 0x10u) << std::hex << top;
  EXPECT_LT(Red(bottom), 0x10) << std::hex << bottom; // mostly the second colour, blue
  EXPECT_GT(bottom >> 16, 0xF0u) << std::hex << bottom;

  WRAPPERPARAM back = Gradient(GRADIENT_LINEAR, 100, 10, 0x000000, 0xFFFFFF);
  back.GradientAngle = 180;
  LockedDib reversed(RenderImage(&back));
  ASSERT_TRUE(reversed);
  EXPECT_GT(Red(PixelAt(reversed, 0, 5)), 0xF0);
  EXPECT_LT(Red(PixelAt(reversed, 99, 5)), 0x10);
}

TEST_F(DrawlibTest, EllipticalGradientHasItsCentreColourInTheMiddleAndSurroundInTheCorners)
{
  WRAPPERPARAM param = Gradient(GRADIENT_ELLIPTICAL, 40, 20, 0xFFFFFF, 0x102040);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 40, 20);
  ASSERT_TRUE(image);
  COLORREF centre = PixelAt(image, 20, 10);
  EXPECT_NEAR(Red(centre), 0xFF, 1) << std::hex << centre << Picture(image);
  EXPECT_NEAR((int)(centre >> 16), 0xFF, 1) << std::hex << centre;
  // Outside the ellipse: the surround colour exactly.
  for (POINT p : {POINT{0, 0}, POINT{39, 0}, POINT{0, 19}, POINT{39, 19}, POINT{1, 1}, POINT{38, 18}})
    EXPECT_EQ(PixelAt(image, p.x, p.y), 0x102040u) << p.x << "," << p.y;
  // Fading outward from the centre along the middle row.
  for (int x = 21; x < 38; x++) EXPECT_LE(Red(PixelAt(image, x, 10)), Red(PixelAt(image, x - 1, 10))) << x;
  for (int x = 19; x > 2; x--) EXPECT_LE(Red(PixelAt(image, x, 10)), Red(PixelAt(image, x + 1, 10))) << x;
}

TEST_F(DrawlibTest, GradientCentreMovesByPercentOfTheHalfSize)
{
  struct CASE {
    int32_t cx, cy;
    POINT brightest; // a pixel of the figure next to the moved centre
    POINT dimmer;    // a pixel of the ellipse farther from it
  } cases[] = {
      {100, 0, {38, 10}, {20, 10}},  {-100, 0, {1, 10}, {20, 10}}, {0, 100, {20, 18}, {20, 10}},
      {0, -100, {20, 1}, {20, 10}},  {50, 0, {30, 10}, {20, 10}},
  };
  for (int32_t type : {1, 2}) {
    for (const CASE &c : cases) {
      WRAPPERPARAM param = Gradient(type, 40, 20, 0xFFFFFF, 0x000000);
      param.GradientCenterX = c.cx;
      param.GradientCenterY = c.cy;
      LockedDib image(RenderImage(&param));
      ASSERT_TRUE(image);
      SCOPED_TRACE(testing::Message() << "type " << type << " centre " << c.cx << "," << c.cy << Picture(image));
      EXPECT_GT(Red(PixelAt(image, c.brightest.x, c.brightest.y)), Red(PixelAt(image, c.dimmer.x, c.dimmer.y)));
      if (c.cx == 50) {
        EXPECT_NEAR(Red(PixelAt(image, 30, 10)), 0xFF, 1);
      }
    }
  }
}

TEST_F(DrawlibTest, RectangularGradientFollowsTheRectangle)
{
  WRAPPERPARAM param = Gradient(GRADIENT_RECTANGULAR, 40, 20, 0xFFFFFF, 0x000000);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 40, 20);
  ASSERT_TRUE(image);
  EXPECT_NEAR(Red(PixelAt(image, 20, 10)), 0xFF, 1) << Picture(image);
  // Halfway to the boundary on both axes is halfway in colour on the rectangle (an ellipse would be darker
  // there), and the same on the rectangle's diagonal as on its axes.
  int diagonal = Red(PixelAt(image, 10, 5));
  EXPECT_NEAR(diagonal, 0x80, 0x20) << Picture(image);
  EXPECT_NEAR(Red(PixelAt(image, 10, 10)), diagonal, 0x10);
  EXPECT_NEAR(Red(PixelAt(image, 20, 5)), diagonal, 0x10);
  // Near the boundary everywhere, corners included, it is near the surround colour.
  for (POINT p : {POINT{0, 0}, POINT{39, 19}, POINT{0, 10}, POINT{20, 0}})
    EXPECT_LT(Red(PixelAt(image, p.x, p.y)), 0x20) << p.x << "," << p.y;
}

TEST_F(DrawlibTest, OtherGradientTypesAreBlack)
{
  for (int32_t type : {3, 4, -1, 0x7FFFFFFF}) {
    WRAPPERPARAM param = Gradient(type, 30, 7, 0xFFFFFF, 0x808080);
    LockedDib image(RenderImage(&param));
    ExpectRenderedImage(image, 30, 7);
    ASSERT_TRUE(image);
    RECT ink = InkBounds(image);
    EXPECT_TRUE(IsRectEmpty(&ink)) << type << Picture(image);
  }
}

TEST_F(DrawlibTest, GradientOfNoSizeOrTooLargeGivesNoImage)
{
  int sizes[][2] = {{0, 10}, {10, 0}, {0, 0}, {-5, 10}, {10, -5}, {0x7FFFFFFF, 2}, {40000, 40000}, {2, 0x7FFFFFFF}};
  for (auto &s : sizes)
    for (int32_t type : {0, 1, 2, 3}) {
      WRAPPERPARAM param = Gradient(type, s[0], s[1], 0xFFFFFF, 0);
      EXPECT_EQ(RenderImage(&param), nullptr) << s[0] << " x " << s[1] << " type " << type;
    }
  // One pixel is a size.
  WRAPPERPARAM one = Gradient(GRADIENT_ELLIPTICAL, 1, 1, 0xFFFFFF, 0);
  LockedDib image(RenderImage(&one));
  ExpectRenderedImage(image, 1, 1);
}
