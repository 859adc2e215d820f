// Promotion to true colour and centred drawing of the preview, on real packed DIBs.
#include "filedlgtest.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace {

const int W = 7, H = 5; // an odd width, so that every depth pads its rows

// Pixel value (x, y) of a test picture of the depth: palette indices for 1, 4 and 8 bits, colours above.
int32_t Value(int bits, int x, int y)
{
  // The index mixes x and y and is cut to the palette's size by the modulo. At 4 bits, pixel (6,
  // 4) gives 30 + 12 = 42, and 42 % 16 = 10.
  if (bits <= 8) return (x * 5 + y * 3) % (1 << bits);
  // Each channel stays within a byte for the 7 x 5 picture: at most 6 * 30 + 7 = 187, 4 * 50 + 3 =
  // 203 and 10 * 20 + 1 = 201.
  int32_t colour = RGB(x * 30 + 7, y * 50 + 3, (x + y) * 20 + 1);
  // At 32 bits the fourth byte is set. Colour masks the expected value to three bytes, so a match
  // shows that promotion discards that byte.
  return bits == 32 ? colour | (int32_t)0x7F000000 : colour;
}

HDIB MakePicture(int bits)
{
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  HDIB image = CreateDib(W, H, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) PutDibPixel(bi, x, y, Value(bits, x, y));
  UnlockDib(image);
  return image;
}

// The colour (0x00BBGGRR) the test palette or the pixel gives.
COLORREF Colour(int bits, int x, int y)
{
  int32_t v = Value(bits, x, y);
  if (bits > 8) return (COLORREF)v & 0xFFFFFF;
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  return RGB(palette[3 * v], palette[3 * v + 1], palette[3 * v + 2]);
}

std::vector<BYTE> Bytes(HDIB image)
{
  const BYTE *p = (const BYTE *)GlobalLock(image);
  std::vector<BYTE> bytes(p, p + GlobalSize(image));
  GlobalUnlock(image);
  return bytes;
}

TEST(PromoteToTrueColour, EveryDepthGivesItsColours)
{
  for (int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    HDIB source = MakePicture(bits);
    std::vector<BYTE> before = Bytes(source);
    LockedDib result(COMMONPromoteToTrueColour(source));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->biBitCount, 24);
    EXPECT_EQ(result->biWidth, W);
    EXPECT_EQ(result->biHeight, H);
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) EXPECT_EQ((COLORREF)result.pixel(x, y), Colour(bits, x, y)) << x << "," << y;
    EXPECT_EQ(Bytes(source), before) << "the input is not changed";
    GlobalFree(source);
  }
}

// A packed DIB written by hand: a header of any depth over a block of the given size.
HDIB MakeRawDib(int width, int height, int bits, SIZE_T size)
{
  // GMEM_ZEROINIT leaves everything past the fields set below at zero, including the compression,
  // the colour count and any colour table.
  HDIB image = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  BITMAPINFOHEADER *bi = LockDib(image);
  bi->biSize = sizeof *bi;
  bi->biWidth = width;
  bi->biHeight = height;
  bi->biPlanes = 1;
  bi->biBitCount = (WORD)bits;
  UnlockDib(image);
  return image;
}

// 16 and 2 bits are refused for their depth, since each block is large enough. An 8-bit image with
// no colour count needs a 1024-byte table, so the 1 x 1 case lacks most of it, and 1000 rows of
// 1000 bytes cannot fit in the 100 bytes after the table.
TEST(PromoteToTrueColour, RefusesWhatItCannotReadSafely)
{
  const SIZE_T header = sizeof(BITMAPINFOHEADER);
  struct CASE {
    const char *what;
    HDIB image;
  } cases[] = {
      {"16 bits", MakeRawDib(4, 4, 16, header + 8 * 4)},
      {"2 bits", MakeRawDib(4, 4, 2, header + 4 * 4 + 4 * 4)},
      {"rows missing", MakeRawDib(1000, 1000, 8, header + 1024 + 100)},
      {"colour table missing", MakeRawDib(1, 1, 8, header + 16)},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(COMMONPromoteToTrueColour(c.image), nullptr);
    GlobalFree(c.image);
  }
  EXPECT_EQ(COMMONPromoteToTrueColour(nullptr), nullptr);
}

TEST(DrawBitmapInRectNoResize, CentresWhereItFitsAndStartsAtTheCornerWhereItDoesNot)
{
  // A centred image starts half the leftover space in. For 100 x 50 in 138 x 138, 138 - 100 = 38
  // gives 19 and 138 - 50 = 88 gives 44. The 40 x 10 image in the 100 x 50 rectangle at (10, 20)
  // starts 30 and 20 in, at (40, 40).
  struct CASE {
    RECT rect;
    int width, height;
    RECT placed;
  } cases[] = {
      {{0, 0, 138, 138}, 100, 50, {19, 44, 119, 94}},
      {{10, 20, 110, 70}, 40, 10, {40, 40, 80, 50}},
      {{0, 0, 11, 11}, 4, 4, {3, 3, 7, 7}},       // halves rounded towards zero
      {{5, 5, 55, 55}, 80, 30, {5, 15, 85, 45}},  // too wide: from the left edge, past the right
      {{5, 5, 55, 55}, 30, 80, {15, 5, 45, 85}},  // too tall: from the top edge, past the bottom
      {{0, 0, 50, 50}, 50, 50, {0, 0, 50, 50}},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.rect.left << "," << c.rect.top);
    Surface surface(200, 200, SurfaceGrey);
    LockedDib image(CreateDib(c.width, c.height, nullptr, 24));
    for (int y = 0; y < c.height; y++)
      for (int x = 0; x < c.width; x++) image.put(x, y, RGB(x * 2, y * 2, 200));
    GlobalUnlock(image.handle()); // drawn unlocked, as callers hold images
    RECT placed = {-1, -1, -1, -1};
    EXPECT_EQ(COMMONDrawBitmapInRectNoResize(surface.dc(), &c.rect, image.handle(), &placed), 1);
    GlobalLock(image.handle());
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.right, c.placed.right);
    EXPECT_EQ(placed.bottom, c.placed.bottom);
    const POINT corners[] = {{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}};
    for (const POINT &p : corners)
      EXPECT_EQ(surface.At(placed.left + p.x, placed.top + p.y), RGB(p.x * 2, p.y * 2, 200)) << p.x << "," << p.y;
    // The pixel just left of the image must stay grey. When the image starts at column 0, the
    // column just past its right edge is checked instead.
    EXPECT_EQ(surface.At(placed.left - 1 >= 0 ? placed.left - 1 : placed.right, placed.top), SurfaceGrey);
  }
}

TEST(DrawBitmapInRectNoResize, DrawsPalettedImagesThroughTheirColourTable)
{
  Surface surface(200, 200, SurfaceGrey);
  HDIB image = MakePicture(4);
  RECT rect = {0, 0, 17, 15}, placed;
  EXPECT_EQ(COMMONDrawBitmapInRectNoResize(surface.dc(), &rect, image, &placed), 1);
  // The 7 x 5 picture in a 17 x 15 rectangle starts (17 - 7) / 2 = 5 and (15 - 5) / 2 = 5 in.
  EXPECT_EQ(placed.left, 5);
  EXPECT_EQ(placed.top, 5);
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) EXPECT_EQ(surface.At(5 + x, 5 + y), Colour(4, x, y)) << x << "," << y;
  GlobalFree(image);
}

TEST(DrawBitmapInRectNoResize, AnImageThatCannotBeUsedDrawsNothing)
{
  Surface surface(200, 200, SurfaceGrey);
  RECT rect = {0, 0, 50, 50};
  // 100 rows of 300 bytes would need 30000 bytes after the header, but the block holds only 64.
  HDIB shortBlock = MakeRawDib(100, 100, 24, sizeof(BITMAPINFOHEADER) + 64);
  HDIB images[] = {nullptr, shortBlock};
  for (HDIB image : images) {
    RECT placed = {1, 2, 3, 4};
    EXPECT_EQ(COMMONDrawBitmapInRectNoResize(surface.dc(), &rect, image, &placed), 0);
    EXPECT_TRUE(IsRectEmpty(&placed));
    EXPECT_EQ(COMMONDrawBitmapInRectNoResize(surface.dc(), &rect, image, nullptr), 0);
  }
  EXPECT_EQ(surface.At(25, 25), SurfaceGrey);
  GlobalFree(shortBlock);
}

} // namespace
