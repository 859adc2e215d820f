// Lines, ellipses, rectangles and polygons: canvas sizes, placement, caps, outlines and fills, pixel by pixel
// with smoothing off; bounds and full interior with smoothing on.
#include "drawlib.h"
#include <functional>

// A colour whose three bytes differ, so that a channel in the wrong place shows.
static const COLORREF INK = 0xC08040;
static const COLORREF INK2 = 0x2080F0;

// Expects every pixel to be `colour` where covered(x, y) holds and black elsewhere; pixels for which
// tie(x, y) holds (centres exactly on an edge) may go either way, but all the same way.
static void ExpectCoverage(const LockedDib &image, COLORREF colour, const std::function<bool(int, int)> &covered,
                           const std::function<bool(int, int)> &tie = nullptr)
{
  int wrong = 0, tieInk = 0, tieBlack = 0;
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) {
      COLORREF c = PixelAt(image, x, y);
      if (tie && tie(x, y)) {
        (c == colour ? tieInk : tieBlack)++;
        if (c != colour && c != 0) wrong++;
      } else if (c != (covered(x, y) ? colour : 0)) {
        if (wrong++ < 4) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << c;
      }
    }
  EXPECT_EQ(wrong, 0) << Picture(image);
  EXPECT_TRUE(tieInk == 0 || tieBlack == 0) << "edge pixels differ among themselves" << Picture(image);
}

static bool Within(int x, int y, const RECT &r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// With smoothing on: ink only inside `bounds` widened by one pixel, and `interior` fully covered.
static void ExpectSmoothed(const LockedDib &image, COLORREF colour, const RECT &bounds, const RECT &interior)
{
  RECT ink = InkBounds(image);
  EXPECT_GE(ink.left, bounds.left - 1) << Picture(image);
  EXPECT_GE(ink.top, bounds.top - 1) << Picture(image);
  EXPECT_LE(ink.right, bounds.right + 1) << Picture(image);
  EXPECT_LE(ink.bottom, bounds.bottom + 1) << Picture(image);
  for (int y = interior.top; y < interior.bottom; y++)
    for (int x = interior.left; x < interior.right; x++)
      ASSERT_EQ(PixelAt(image, x, y), colour) << "(" << x << ", " << y << ")" << Picture(image);
}

// The horizontal line of width 4 from (10, 5) to (30, 5).
static WRAPPERPARAM HorizontalLine(int32_t cap, int32_t antialias)
{
  WRAPPERPARAM param = NewRequest(WRAPPER_LINE);
  param.Rect = {10, 5, 30, 5};
  param.X1 = 10, param.Y1 = 5, param.X2 = 30, param.Y2 = 5;
  param.LineWidth = 4;
  param.LineCap = cap;
  param.LineColour = INK;
  param.Antialias = antialias;
  return param;
}

TEST_F(DrawlibTest, LineWithRoundCapsReachesHalfTheWidthBeyondItsEnds)
{
  WRAPPERPARAM param = HorizontalLine(0, 0);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 32, 12);
  ASSERT_TRUE(image);
  EXPECT_EQ(CountOtherPixels(image, INK), 0) << Picture(image);
  RECT ink = InkBounds(image);
  EXPECT_EQ(ink.left, 4) << Picture(image);
  EXPECT_EQ(ink.right, 28) << Picture(image);
  EXPECT_EQ(ink.top, 4) << Picture(image);
  EXPECT_EQ(ink.bottom, 8) << Picture(image);
  // The body from (6, 6) to (26, 6), four pixels thick; the caps on the centre row out to 4 and 28.
  for (int y = 4; y < 8; y++)
    for (int x = 6; x < 26; x++) ASSERT_EQ(PixelAt(image, x, y), INK) << x << "," << y << Picture(image);
  EXPECT_EQ(PixelAt(image, 4, 6), INK);
  EXPECT_EQ(PixelAt(image, 27, 6), INK);
}

TEST_F(DrawlibTest, LineWithFlatCapsEndsAtItsEnds)
{
  for (int32_t cap : {8704, 1, -1}) {
    WRAPPERPARAM param = HorizontalLine(cap, 0);
    LockedDib image(RenderImage(&param));
    ExpectRenderedImage(image, 32, 12);
    ASSERT_TRUE(image);
    ExpectCoverage(image, INK, [](int x, int y) { return x >= 6 && x < 26 && y >= 4 && y < 8; });
  }
}

TEST_F(DrawlibTest, SmoothedLineKeepsItsBoundsAndSolidBody)
{
  WRAPPERPARAM param = HorizontalLine(0, 1);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 32, 12);
  ASSERT_TRUE(image);
  ExpectSmoothed(image, INK, {4, 4, 28, 8}, {7, 5, 25, 7});
}

TEST_F(DrawlibTest, LineDependsOnlyOnTheDifferenceOfItsEnds)
{
  WRAPPERPARAM reference = HorizontalLine(0, 0);
  reference.Rect = {0, 0, 20, 7};
  reference.X1 = 0, reference.Y1 = 7, reference.X2 = 20, reference.Y2 = 0;
  LockedDib expected(RenderImage(&reference));
  ASSERT_TRUE(expected);
  EXPECT_EQ(CountOtherPixels(expected, INK), 0);
  EXPECT_EQ(PixelAt(expected, 6, 13), INK) << "starts at (half + 4, 7 + half + 4)" << Picture(expected);
  EXPECT_EQ(PixelAt(expected, 26, 6), INK) << "ends at (20 + half + 4, half + 4)" << Picture(expected);

  // Shifted into another frame, drawn from the other end, or from a different Rect of the same size.
  int32_t ends[][4] = {{1000, 1007, 1020, 1000}, {20, 0, 0, 7}, {-50, -43, -30, -50}};
  for (auto &e : ends) {
    WRAPPERPARAM param = reference;
    param.X1 = e[0], param.Y1 = e[1], param.X2 = e[2], param.Y2 = e[3];
    param.Rect = {300, 400, 320, 407};
    LockedDib image(RenderImage(&param));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biWidth, expected->biWidth);
    ASSERT_EQ(image->biHeight, expected->biHeight);
    EXPECT_EQ(memcmp(DibPixels(image.get()), DibPixels(expected.get()), DibStride(image->biWidth, 24) * image->biHeight),
              0)
        << Picture(image) << Picture(expected);
  }
}

static WRAPPERPARAM Figure(int32_t command, RECT rect, int32_t width, COLORREF outline, COLORREF fill,
                           int32_t antialias = 0)
{
  WRAPPERPARAM param = NewRequest(command);
  param.Rect = rect;
  param.OutlineWidth = width;
  param.OutlineColour = outline;
  param.FillColour = fill;
  param.Antialias = antialias;
  return param;
}

TEST_F(DrawlibTest, RectangleOutlineLiesOnTheCanvasRectangle)
{
  WRAPPERPARAM param = Figure(WRAPPER_RECTANGLE, {0, 0, 10, 6}, 1, INK, WRAPPER_NOCOLOUR);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 18, 14);
  ASSERT_TRUE(image);
  ExpectCoverage(image, INK, [](int x, int y) {
    return Within(x, y, {4, 4, 14, 10}) && (x == 4 || x == 13 || y == 4 || y == 9);
  });

  // The same where the document puts it: only the size of Rect counts.
  param.Rect = {-7, 300, 3, 306};
  LockedDib moved(RenderImage(&param));
  ASSERT_TRUE(moved);
  EXPECT_EQ(memcmp(DibPixels(moved.get()), DibPixels(image.get()), DibStride(18, 24) * 14), 0) << Picture(moved);
}

TEST_F(DrawlibTest, RectangleFillCoversTheInnerHalfOfTheOutline)
{
  WRAPPERPARAM fill = Figure(WRAPPER_RECTANGLE, {0, 0, 10, 6}, 0, WRAPPER_NOCOLOUR, INK);
  LockedDib filled(RenderImage(&fill));
  ExpectRenderedImage(filled, 18, 14);
  ASSERT_TRUE(filled);
  ExpectCoverage(filled, INK, [](int x, int y) { return Within(x, y, {4, 4, 14, 10}); });

  // Outline of width 2 in one colour, fill in another: the outline's outer pixel ring stays, the fill takes
  // the inner one. (The outer corner pixels belong to the pen's join, which renderers draw differently.)
  WRAPPERPARAM both = Figure(WRAPPER_RECTANGLE, {0, 0, 10, 6}, 2, INK2, INK);
  LockedDib image(RenderImage(&both));
  ASSERT_TRUE(image);
  for (int y = 0; y < 14; y++)
    for (int x = 0; x < 18; x++) {
      bool corner = (x == 4 || x == 13) && (y == 4 || y == 9);
      COLORREF expected = Within(x, y, {5, 5, 13, 9}) ? INK : Within(x, y, {4, 4, 14, 10}) ? INK2 : 0;
      COLORREF c = PixelAt(image, x, y);
      ASSERT_TRUE(c == expected || (corner && c == 0)) << "(" << x << ", " << y << ")" << Picture(image);
    }
}

TEST_F(DrawlibTest, SmoothedRectangleKeepsItsBoundsAndSolidInterior)
{
  WRAPPERPARAM param = Figure(WRAPPER_RECTANGLE, {0, 0, 30, 20}, 0, WRAPPER_NOCOLOUR, INK, 1);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 38, 28);
  ASSERT_TRUE(image);
  ExpectSmoothed(image, INK, {4, 4, 34, 24}, {5, 5, 33, 23});
}

TEST_F(DrawlibTest, EllipseIsInscribedInItsCanvasRectangle)
{
  for (int32_t antialias : {0, 1}) {
    WRAPPERPARAM param = Figure(WRAPPER_ELLIPSE, {50, 60, 70, 72}, 0, WRAPPER_NOCOLOUR, 0x808080, antialias);
    LockedDib image(RenderImage(&param));
    ExpectRenderedImage(image, 28, 20);
    ASSERT_TRUE(image);
    if (!antialias) {
      EXPECT_EQ(CountOtherPixels(image, 0x808080), 0) << Picture(image);
    }
    // Interior: the inner rectangle of the ellipse (half its axes each way from the centre (14, 10)).
    ExpectSmoothed(image, 0x808080, {4, 4, 24, 16}, {9, 7, 19, 13});
    // Across the middle it reaches both sides; the corners of the rectangle stay black.
    EXPECT_EQ(PixelAt(image, 5, 10), 0x808080u) << Picture(image);
    EXPECT_EQ(PixelAt(image, 22, 10), 0x808080u) << Picture(image);
    for (POINT corner : {POINT{4, 4}, POINT{23, 4}, POINT{4, 15}, POINT{23, 15}})
      EXPECT_EQ(PixelAt(image, corner.x, corner.y), 0u) << Picture(image);
  }
}

static bool InkIn(const LockedDib &image, const RECT &area)
{
  for (int y = area.top; y < area.bottom; y++)
    for (int x = area.left; x < area.right; x++)
      if (PixelAt(image, x, y) != 0) return true;
  return false;
}

TEST_F(DrawlibTest, EllipseOutlineWithoutFillLeavesTheMiddleBlack)
{
  // An even pen, so that its outer edge falls on pixel edges: the canvas rectangle (4, 4, 44, 34).
  WRAPPERPARAM param = Figure(WRAPPER_ELLIPSE, {0, 0, 40, 30}, 4, INK, WRAPPER_NOCOLOUR);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 48, 38);
  ASSERT_TRUE(image);
  EXPECT_EQ(CountOtherPixels(image, INK), 0) << Picture(image);
  RECT ink = InkBounds(image);
  EXPECT_GE(ink.left, 4) << Picture(image);
  EXPECT_GE(ink.top, 4) << Picture(image);
  EXPECT_LE(ink.right, 44) << Picture(image);
  EXPECT_LE(ink.bottom, 34) << Picture(image);
  EXPECT_FALSE(InkIn(image, {14, 13, 34, 26})) << Picture(image);
  // The ring, four pixels wide, touches the rectangle on all four sides.
  for (RECT side : {RECT{4, 17, 8, 22}, RECT{40, 17, 44, 22}, RECT{22, 4, 27, 8}, RECT{22, 30, 27, 34}})
    EXPECT_TRUE(InkIn(image, side)) << side.left << "," << side.top << Picture(image);
}

TEST_F(DrawlibTest, FigureWithNoColoursIsABlackCanvasOfFullSize)
{
  for (int32_t command : {WRAPPER_ELLIPSE, WRAPPER_RECTANGLE}) {
    for (RECT rect : {RECT{0, 0, 0, 0}, RECT{3, 3, 3, 3}, RECT{0, 0, 25, 9}}) {
      WRAPPERPARAM param = Figure(command, rect, 2, WRAPPER_NOCOLOUR, WRAPPER_NOCOLOUR);
      LockedDib image(RenderImage(&param));
      int width = rect.right - rect.left + 8, height = rect.bottom - rect.top + 8;
      ExpectRenderedImage(image, width, height);
      ASSERT_TRUE(image);
      RECT ink = InkBounds(image);
      EXPECT_TRUE(IsRectEmpty(&ink)) << Picture(image);
    }
    // A figure of no size still gives its 8 x 8 canvas when it is drawn.
    WRAPPERPARAM param = Figure(command, {0, 0, 0, 0}, 0, WRAPPER_NOCOLOUR, INK);
    LockedDib image(RenderImage(&param));
    ExpectRenderedImage(image, 8, 8);
  }
}

static WRAPPERPARAM Polygon(const POINT *points, int32_t count, RECT rect, int32_t width, COLORREF outline,
                            COLORREF fill, int32_t antialias = 0)
{
  WRAPPERPARAM param = NewRequest(WRAPPER_POLYGON);
  param.Rect = rect;
  param.Points = points;
  param.PointCount = count;
  param.PolygonOutlineWidth = width;
  param.PolygonOutlineColour = outline;
  param.PolygonFillColour = fill;
  param.Antialias = antialias;
  return param;
}

TEST_F(DrawlibTest, PolygonIsFilledAtItsOwnCanvasCoordinates)
{
  POINT points[3] = {{4, 4}, {20, 4}, {4, 20}};
  WRAPPERPARAM param = Polygon(points, 3, {0, 0, 16, 16}, 0, WRAPPER_NOCOLOUR, 0xFFFFFF);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 24, 24);
  ASSERT_TRUE(image);
  // Pixel centres on the long edge may go either way.
  ExpectCoverage(
      image, 0xFFFFFF, [](int x, int y) { return x >= 4 && y >= 4 && x + y < 23; },
      [](int x, int y) { return x >= 4 && y >= 4 && x + y == 23; });

  param.Antialias = 1;
  LockedDib smooth(RenderImage(&param));
  ASSERT_TRUE(smooth);
  ExpectSmoothed(smooth, 0xFFFFFF, {4, 4, 20, 20}, {5, 5, 10, 10});
}

TEST_F(DrawlibTest, PolygonOutlineIsClosedAndFillIsEvenOdd)
{
  POINT triangle[3] = {{4, 4}, {20, 4}, {4, 20}};
  WRAPPERPARAM outline = Polygon(triangle, 3, {0, 0, 16, 16}, 1, INK, WRAPPER_NOCOLOUR);
  LockedDib image(RenderImage(&outline));
  ASSERT_TRUE(image);
  EXPECT_EQ(CountOtherPixels(image, INK), 0) << Picture(image);
  for (POINT p : {POINT{4, 4}, POINT{12, 4}, POINT{20, 4}, POINT{4, 12}, POINT{4, 20}, POINT{12, 12}})
    EXPECT_EQ(PixelAt(image, p.x, p.y), INK) << p.x << "," << p.y << Picture(image);
  EXPECT_EQ(PixelAt(image, 8, 8), 0u) << Picture(image);

  // A square inside a square, both the same way round: the alternate rule leaves the inner one empty.
  POINT rings[10] = {{4, 4}, {24, 4}, {24, 24}, {4, 24}, {4, 4}, {10, 10}, {18, 10}, {18, 18}, {10, 18}, {10, 10}};
  WRAPPERPARAM fill = Polygon(rings, 10, {0, 0, 20, 20}, 0, WRAPPER_NOCOLOUR, INK);
  LockedDib holed(RenderImage(&fill));
  ExpectRenderedImage(holed, 28, 28);
  ASSERT_TRUE(holed);
  EXPECT_EQ(PixelAt(holed, 14, 14), 0u) << Picture(holed);
  EXPECT_EQ(PixelAt(holed, 6, 14), INK) << Picture(holed);
  EXPECT_EQ(PixelAt(holed, 21, 14), INK) << Picture(holed);
}

TEST_F(DrawlibTest, PolygonFillCoversTheInnerHalfOfItsOutline)
{
  POINT square[4] = {{6, 6}, {26, 6}, {26, 26}, {6, 26}};
  WRAPPERPARAM param = Polygon(square, 4, {0, 0, 24, 24}, 4, INK2, INK);
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 32, 32);
  ASSERT_TRUE(image);
  EXPECT_EQ(PixelAt(image, 16, 16), INK) << Picture(image);
  EXPECT_EQ(PixelAt(image, 7, 16), INK) << "inner half of the outline" << Picture(image);
  EXPECT_EQ(PixelAt(image, 5, 16), INK2) << "outer half of the outline" << Picture(image);
  EXPECT_EQ(PixelAt(image, 16, 27), INK2) << Picture(image);
  EXPECT_EQ(PixelAt(image, 1, 1), 0u);
}

TEST_F(DrawlibTest, ShapesRefuseSizesThatCannotMakeAnImage)
{
  POINT points[3] = {{4, 4}, {20, 4}, {4, 20}};
  struct CASE {
    const char *what;
    std::function<void(WRAPPERPARAM &)> spoil;
  } cases[] = {
      {"reversed width", [](WRAPPERPARAM &p) { p.Rect = {10, 0, 0, 10}; }},
      {"reversed height", [](WRAPPERPARAM &p) { p.Rect = {0, 10, 10, 0}; }},
      {"huge width", [](WRAPPERPARAM &p) { p.Rect = {0, 0, 0x7FFFFFFF, 10}; }},
      {"width past 32 bits", [](WRAPPERPARAM &p) { p.Rect = {-0x7FFFFFFF - 1, 0, 0x7FFFFFFF, 10}; }},
      {"huge area", [](WRAPPERPARAM &p) { p.Rect = {0, 0, 40000, 40000}; }},
      {"negative pen", [](WRAPPERPARAM &p) { p.LineWidth = p.OutlineWidth = p.PolygonOutlineWidth = -6; }},
      {"huge pen", [](WRAPPERPARAM &p) { p.LineWidth = 0x7FFFFFFF; }},
  };
  for (int32_t command : {WRAPPER_LINE, WRAPPER_ELLIPSE, WRAPPER_RECTANGLE, WRAPPER_POLYGON}) {
    for (const CASE &c : cases) {
      WRAPPERPARAM param = Polygon(points, 3, {0, 0, 16, 16}, 2, INK, INK);
      param.Command = command;
      param.LineWidth = param.OutlineWidth = 2;
      param.LineColour = param.OutlineColour = param.FillColour = INK;
      c.spoil(param);
      HDIB image = RenderImage(&param);
      if (command != WRAPPER_LINE && !strcmp(c.what, "huge pen")) {
        // Only lines grow with their pen.
        EXPECT_NE(image, nullptr) << command;
      } else {
        EXPECT_EQ(image, nullptr) << c.what << ", command " << command;
      }
      if (image) GlobalFree(image);
    }
  }
}

TEST_F(DrawlibTest, PolygonWithoutPointsGivesNoImage)
{
  POINT points[3] = {{4, 4}, {20, 4}, {4, 20}};
  for (int32_t count : {0, -1, -0x7FFFFFFF}) {
    WRAPPERPARAM param = Polygon(points, count, {0, 0, 16, 16}, 1, INK, INK);
    EXPECT_EQ(RenderImage(&param), nullptr) << count;
  }
  WRAPPERPARAM param = Polygon(nullptr, 3, {0, 0, 16, 16}, 1, INK, INK);
  EXPECT_EQ(RenderImage(&param), nullptr);

  // One point and two points are a dot and a stroke, not a failure.
  for (int32_t count : {1, 2}) {
    WRAPPERPARAM few = Polygon(points, count, {0, 0, 16, 16}, 3, INK, INK);
    LockedDib image(RenderImage(&few));
    ExpectRenderedImage(image, 24, 24);
  }
}

TEST_F(DrawlibTest, LineOfNoLengthGivesItsMarginCanvas)
{
  WRAPPERPARAM param = HorizontalLine(0, 0);
  param.Rect = {10, 5, 10, 5};
  param.X2 = param.X1;
  param.Y2 = param.Y1;
  LockedDib image(RenderImage(&param));
  ExpectRenderedImage(image, 12, 12);
  ASSERT_TRUE(image);
  EXPECT_EQ(CountOtherPixels(image, INK), 0);
}
