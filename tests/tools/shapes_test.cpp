// The shape tools' pixel code and geometry: the coverage blend on every image type, the line angle and its
// Ctrl sectors, the square constraint, and the point list of the lasso and the polygon.
#include <gtest/gtest.h>
#include "coverage.h"
#include "dibtest.h"
#include "palette.h"
#include "pointlist.h"
#include "shapes.h"
#include "tooltable.h"

static HDIB PlainImage(int bits, const BYTE *palette, int32_t value, int w = 4, int h = 1)
{
  HDIB image = CreateDib(w, h, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) PutDibPixel(bi, x, y, value);
  UnlockDib(image);
  return image;
}

TEST(CoverageBlend, TrueColourBlendsEachByte)
{
  LockedDib image(PlainImage(24, nullptr, 0x204060));
  CoverageBlend blend(image.get());
  blend.Pixel(0, 0, 0xFF80C0, 128);
  blend.Pixel(1, 0, 0xFF80C0, 255);
  blend.Pixel(2, 0, 0xFF80C0, 0);
  blend.Pixel(9, 0, 0xFF80C0, 255); // outside: nothing
  // old x 127 / 255 + colour x 128 / 255 per byte, both truncated.
  auto mix = [](int o, int c) { return o * 127 / 255 + c * 128 / 255; };
  EXPECT_EQ(image.pixel(0, 0), (mix(0x20, 0xFF) << 16) | (mix(0x40, 0x80) << 8) | mix(0x60, 0xC0));
  EXPECT_EQ(image.pixel(1, 0), 0xFF80C0);
  EXPECT_EQ(image.pixel(2, 0), 0x204060);
}

TEST(CoverageBlend, IndexedImagesBlendColoursAndMapBackToTheirPalette)
{
  // Mono: index 1 (white) at half opacity over black was 0 when indices were blended; a colour blend
  // gives mid grey, nearer white in the distance of the palette or black: either is an index of the table,
  // and at full coverage colour 1 is written exactly.
  BYTE mono[PALETTE_BYTES] = {0, 0, 0, 255, 255, 255};
  LockedDib m(PlainImage(1, mono, 0));
  CoverageBlend mb(m.get());
  mb.Pixel(0, 0, 1, 255);
  mb.Pixel(1, 0, 1, 200);
  EXPECT_EQ(m.pixel(0, 0), 1);
  EXPECT_EQ(m.pixel(1, 0), 1);

  // Paletted: entries black, red, dark red (128), blue. Red at half coverage over black is the dark red
  // entry, not index (0 + 1) / 2 = 0.
  BYTE pal[PALETTE_BYTES] = {0, 0, 0, 255, 0, 0, 128, 0, 0, 0, 0, 255};
  LockedDib p(PlainImage(4, pal, 0));
  CoverageBlend pb(p.get());
  pb.Pixel(0, 0, 1, 128);
  pb.Pixel(1, 0, 3, 255);
  EXPECT_EQ(p.pixel(0, 0), 2);
  EXPECT_EQ(p.pixel(1, 0), 3);
}

TEST(CoverageBlend, MaskPixelsTakeTheFillImageWhereThereIsOne)
{
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  LockedDib image(PlainImage(24, nullptr, 0xFFFFFF, 4, 2));
  LockedDib mask(PlainImage(24, nullptr, 0xFFFFFF, 2, 1));
  LockedDib fill(PlainImage(24, nullptr, 0x0000FF, 1, 1)); // one pixel: the second falls back to the colour
  EXPECT_EQ(BlendCoverageMask(image.get(), mask.get(), 1, 1, 0x00FF00, fill.get()), 1);
  EXPECT_EQ(image.pixel(1, 1), 0x0000FF);
  EXPECT_EQ(image.pixel(2, 1), 0x00FF00);
  EXPECT_EQ(image.pixel(0, 1), 0xFFFFFF);
  EXPECT_EQ(image.pixel(1, 0), 0xFFFFFF);
}

TEST(LineAngle, PseudoAnglesAndCtrlSectors)
{
  const POINT s = {100, 100};
  struct {
    POINT p;
    int angle;
    POINT constrained;
  } cases[] = {
      {{100, 100}, 0, {100, 100}},   // equal points
      {{105, 100}, 360, {105, 100}}, // straight right
      {{100, 95}, 90, {100, 95}},    // straight up
      {{200, 90}, 0, {200, 100}},    // 100 right, 10 up: horizontal
      {{200, 10}, 40, {200, 0}},     // 100 right, 90 up: up and right by 100
      {{10, 10}, 135, {10, 10}},       // up and left
      {{10, 190}, 225, {10, 190}},    // down and left
      {{190, 190}, 315, {190, 190}}, // down and right
      {{110, 200}, 270, {100, 200}}, // nearly straight down: vertical
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    EXPECT_EQ(GetLineAngle(s, c.p), c.angle);
    POINT q = ConstrainLine(s, c.p);
    EXPECT_EQ(q.x, c.constrained.x);
    EXPECT_EQ(q.y, c.constrained.y);
  }
}

TEST(SquareConstraint, LargerOffsetWithEachSign)
{
  struct {
    int dx, dy, ex, ey;
  } cases[] = {{30, 10, 30, 30}, {10, -30, 30, -30}, {-25, -25, -25, -25}, {0, 20, -20, 20}, {3, -10, 10, -10}};
  for (auto &c : cases) {
    int dx = c.dx, dy = c.dy;
    ConstrainSquare(&dx, &dy);
    EXPECT_EQ(dx, c.ex) << c.dx << "," << c.dy;
    EXPECT_EQ(dy, c.ey) << c.dx << "," << c.dy;
  }
}

TEST(PointList, GrowsFramesLimitsAndNormalizes)
{
  HGLOBAL list = nullptr;
  const POINT points[] = {{10, 20}, {-5, 40}, {30, 5}};
  for (int i = 0; i < 3; i++) EXPECT_EQ(AddPointToList(&list, &points[i]), i + 1);
  RECT f;
  ASSERT_EQ(GetPolygonFrame(&f, list), 1);
  EXPECT_EQ(f.left, -5);
  EXPECT_EQ(f.top, 5);
  EXPECT_EQ(f.right, 30);
  EXPECT_EQ(f.bottom, 40);
  RECT limit = {0, 0, 25, 30};
  EXPECT_EQ(LimitPolygon(list, &limit), 1);
  GetPolygonFrame(&f, list);
  EXPECT_EQ(f.left, 0);
  EXPECT_EQ(f.right, 25);
  EXPECT_EQ(f.bottom, 30);
  EXPECT_EQ(NormalizePolygon(list, 7, 8), 1);
  GetPolygonFrame(&f, list);
  EXPECT_EQ(f.left, 7);
  EXPECT_EQ(f.top, 8);
  RECT empty = {0, 0, 0, 0};
  EXPECT_EQ(LimitPolygon(list, &empty), 0);
  GlobalFree(list);
  HGLOBAL none = nullptr;
  EXPECT_EQ(GetPolygonFrame(&f, none), 0);
}

// Every tool that draws over the image at a press shows its own cursor there: choosing the line tool once
// left the wand's or the rectangle selector's cursor on the document.
TEST(ToolTable, DragToolsShowTheirOwnCursorOnTheDocument)
{
  for (int tool : {TOOL_RECTSELECT, TOOL_LINE, TOOL_RECTANGLE, TOOL_ELLIPSE, TOOL_TEXT}) {
    const TOOLROW *row = FindTool(tool);
    ASSERT_TRUE(row);
    EXPECT_NE(row->DocumentCursor, 0) << row->ClassName;
  }
  EXPECT_EQ(FindTool(TOOL_LINE)->DocumentCursor, FindTool(TOOL_LINE)->ClassCursor);
}
