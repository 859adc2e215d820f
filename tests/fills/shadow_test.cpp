// Soft shadows: the offset of each direction, the grown and blurred mask, the colour by type, and the
// guarded cases (no softness, offsets past an int, unsound masks) in which nothing is drawn.
#include "dibtest.h"
#include "dibrows.h"
#include "fillstyles.h"
#include <limits.h>
#include <string.h>

namespace {

struct Doc {
  COLORREF PaintColour, FillColour, PaperColour;
};
const Doc doc = {0x0000FF, 0x00FF00, 0xFFFFFF};

SHADOW Shadow(int direction, int offset, int soft)
{
  SHADOW s;
  memset(&s, 0, sizeof s);
  s.Type = 2;
  s.Color = 0x404040;
  s.Direction = direction;
  s.Opacity = 255;
  s.Offset = offset;
  s.Soft = soft;
  s.On = 1;
  return s;
}

// A width x height 24-bit mask of full coverage.
HDIB Mask(int width, int height)
{
  HDIB mask = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(mask);
  memset(DibPixels(bi), 0xFF, RowBytes(bi) * height);
  UnlockDib(mask);
  return mask;
}

} // namespace

TEST(Shadow, EightDirectionsPlaceTheImage)
{
  const struct { int direction, dx, dy; } cases[] = {{0, -6, -6}, {1, 0, -6}, {2, 6, -6}, {3, 6, 0}, {4, -6, 0},
                                                     {5, -6, 6},  {6, 0, 6},  {7, 6, 6},  {9, 6, 6}, {-1, 6, 6}};
  for (auto c : cases) {
    SHADOW s = Shadow(c.direction, 6, 15);
    HDIB mask = Mask(10, 10);
    int x = 0, y = 0;
    COLORREF colour = 0;
    ASSERT_EQ(HandleShadowImage(&mask, &x, &y, &colour, &s, &doc), 1) << c.direction;
    EXPECT_EQ(x, c.dx - SHADOW_MARGIN) << c.direction;
    EXPECT_EQ(y, c.dy - SHADOW_MARGIN) << c.direction;
    int dx, dy;
    GetShadowOffset(&s, &dx, &dy);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
    LockedDib image(mask);
    EXPECT_EQ(image->biWidth, 110);
    EXPECT_EQ(image->biHeight, 110);
    EXPECT_EQ(image.pixel(55, 55) & 0xFF, 255) << "the middle of the mask stays covered";
    EXPECT_EQ(image.pixel(0, 0), 0) << "the blur stays inside the margin";
    const int edge = image.pixel(49, 55) & 0xFF;
    EXPECT_GT(edge, 0) << "the blur softens the edge";
    EXPECT_LT(edge, 255);
  }
}

TEST(Shadow, ColourByType)
{
  const struct { int type; COLORREF colour; } cases[] = {{0, 0x0000FF}, {1, 0x00FF00}, {2, 0x404040}, {7, 0x404040}};
  for (auto c : cases) {
    SHADOW s = Shadow(7, 6, 15);
    s.Type = c.type;
    HDIB mask = Mask(4, 4);
    int x, y;
    COLORREF colour = 0;
    ASSERT_EQ(HandleShadowImage(&mask, &x, &y, &colour, &s, &doc), 1);
    EXPECT_EQ(colour, c.colour) << c.type;
    GlobalFree(mask);
  }
}

// Softness 0 (or below) blurs nothing: the grown mask comes back exactly, never a field of NaN.
TEST(Shadow, NoSoftnessIsNoBlur)
{
  for (int soft : {0, -5}) {
    SHADOW s = Shadow(7, 0, soft);
    HDIB mask = Mask(10, 6);
    int x, y;
    COLORREF colour;
    ASSERT_EQ(HandleShadowImage(&mask, &x, &y, &colour, &s, &doc), 1);
    EXPECT_EQ(x, -SHADOW_MARGIN);
    LockedDib image(mask);
    for (int j = 0; j < 106; j++)
      for (int i = 0; i < 110; i++) {
        const bool inside = i >= 50 && i < 60 && j >= 50 && j < 56;
        ASSERT_EQ(image.pixel(i, j), inside ? 0xFFFFFF : 0) << soft << ": " << i << "," << j;
      }
  }
}

// Cast into an image: the shadow colour where the mask, moved by the offset, covers; the rest untouched.
// When the shadow cannot be made nothing at all is drawn (never the bare mask 50 pixels off).
TEST(Shadow, CastDrawsAtTheOffsetOrNotAtAll)
{
  auto white = [] {
    HDIB image = CreateDib(100, 80, nullptr, 24);
    BITMAPINFOHEADER *bi = LockDib(image);
    memset(DibPixels(bi), 0xFF, RowBytes(bi) * 80);
    UnlockDib(image);
    return image;
  };
  {
    LockedDib image(white());
    SHADOW s = Shadow(5, 6, 0); // down-left, hard
    HDIB mask = Mask(10, 10);
    ASSERT_EQ(CastShadow(image.get(), 20, 30, &mask, &s, &doc), 1);
    GlobalFree(mask);
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 100; x++) {
        const bool shaded = x >= 14 && x < 24 && y >= 36 && y < 46;
        ASSERT_EQ((COLORREF)image.pixel(x, y), shaded ? 0x404040u : 0xFFFFFFu) << x << "," << y;
      }
  }
  // Offsets whose place no int can hold, and a mask that is no image: refused, the mask left, nothing drawn.
  const struct { int direction, offset; } distant[] = {{0, INT_MAX}, {7, INT_MIN + 10}};
  for (auto f : distant) {
    LockedDib image(white());
    SHADOW s = Shadow(f.direction, f.offset, 15);
    HDIB mask = Mask(10, 10);
    int x, y;
    COLORREF colour;
    EXPECT_EQ(HandleShadowImage(&mask, &x, &y, &colour, &s, &doc), 0) << f.offset;
    EXPECT_EQ(CastShadow(image.get(), 20, 30, &mask, &s, &doc), 0);
    LockedDib same(mask);
    EXPECT_EQ(same->biWidth, 10) << "the caller's mask stays in place";
    for (int y2 = 0; y2 < 80; y2++)
      for (int x2 = 0; x2 < 100; x2++) ASSERT_EQ((COLORREF)image.pixel(x2, y2), 0xFFFFFFu);
  }
  {
    LockedDib image(white());
    SHADOW s = Shadow(7, 6, 15);
    HDIB junk = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16), mask = junk;
    EXPECT_EQ(CastShadow(image.get(), 20, 30, &mask, &s, &doc), 0);
    EXPECT_EQ(mask, junk);
    GlobalFree(junk);
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 100; x++) ASSERT_EQ((COLORREF)image.pixel(x, y), 0xFFFFFFu);
  }
}

// The shadow dialog's sample: an 8-bit grey mask is grown and blurred as grey.
TEST(Shadow, GreyMaskBlurredAsGrey)
{
  BYTE grey[PALETTE_BYTES];
  for (int i = 0; i < 256; i++) grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = (BYTE)i;
  HDIB mask = CreateDib(30, 30, grey, 8);
  BITMAPINFOHEADER *bi = LockDib(mask);
  memset(DibPixels(bi), 200, RowBytes(bi) * 30);
  UnlockDib(mask);
  SHADOW s = Shadow(7, 6, 20);
  int x, y;
  COLORREF colour;
  ASSERT_EQ(HandleShadowImage(&mask, &x, &y, &colour, &s, &doc), 1);
  LockedDib image(mask);
  EXPECT_EQ(image->biBitCount, 8);
  EXPECT_EQ(image.pixel(65, 65), 200);
  const int edge = image.pixel(49, 65);
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 200);
}
