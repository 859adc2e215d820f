// Copies, crops, canvases and masks on real packed DIBs of every depth.
#include "imagecases.h"
#include "dibrows.h"
#include "imageutil.h"
#include <limits.h>
#include <stdlib.h>
#include <string.h>

// Pixel (x, y) of a source as a crop or canvas expects it: the source's value, or fill outside it.
static uint32_t SourceOr(const LockedDib &src, int x, int y, uint32_t fill)
{
  if (x < 0 || y < 0 || x >= src->biWidth || y >= src->biHeight) return fill;
  return (uint32_t)src.pixel(x, y);
}

static void ExpectSameKind(const LockedDib &result, const LockedDib &src)
{
  EXPECT_EQ(result->biBitCount, src->biBitCount);
  if (src->biBitCount <= 8) {
    BYTE a[PALETTE_BYTES], b[PALETTE_BYTES];
    GetDibPalette(result.get(), a);
    GetDibPalette(src.get(), b);
    EXPECT_EQ(memcmp(a, b, PALETTE_BYTES), 0);
  }
}

TEST(DuplicateObject, CopiesAnyBlockByteForByte)
{
  const char text[] = "clipboard text";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  HGLOBAL copy = DuplicateObject(block);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, block);
  EXPECT_EQ(GlobalSize(copy), GlobalSize(block));
  EXPECT_EQ(memcmp(GlobalLock(copy), text, sizeof text), 0);
  GlobalUnlock(copy);
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
  GlobalFree(copy);
  GlobalFree(block);

  LockedDib image(MakeSampleImage(7, 5, 4));
  LockedDib twin(DuplicateObject(image.handle()));
  ASSERT_TRUE(twin);
  EXPECT_EQ(memcmp(twin.get(), image.get(), GlobalSize(image.handle())), 0);
  EXPECT_EQ(DuplicateObject(0), (HGLOBAL)0);
}

TEST(CropImage, CutsTheRectangleAtEveryDepth)
{
  struct { RECT r; int width, height; } cases[] = {
      {{3, 2, 9, 7}, 6, 5},      // inside
      {{9, 7, 3, 2}, 6, 5},      // corners given the other way round
      {{8, 4, 17, 9}, 9, 5},     // 5 pixels past the right edge
      {{-3, -2, 4, 3}, 7, 5},    // past the top-left corner
      {{5, 5, 5, 9}, 0, 4},      // empty
      {{0, 0, 12, 9}, 12, 9},    // the whole image
  };
  for (int bits : everyDepth) {
    LockedDib src(MakeSampleImage(12, 9, bits));
    for (auto &c : cases) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << c.r.left << "," << c.r.top);
      LockedDib out(CropImage(src.handle(), &c.r));
      ASSERT_TRUE(out);
      EXPECT_EQ(out->biWidth, c.width);
      EXPECT_EQ(out->biHeight, c.height);
      ExpectSameKind(out, src);
      int left = c.r.left < c.r.right ? c.r.left : c.r.right, top = c.r.top < c.r.bottom ? c.r.top : c.r.bottom;
      for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++) ASSERT_EQ((uint32_t)out.pixel(x, y), SourceOr(src, left + x, top + y, 0));
    }
    EXPECT_EQ(GlobalFlags(src.handle()) & GMEM_LOCKCOUNT, 1u);  // the source is unlocked again
  }
}

TEST(CropImage, SameAreaWhateverTheCornerOrder)
{
  LockedDib src(MakeSampleImage(50, 50, 24));
  RECT a = {30, 40, 10, 20}, b = {10, 20, 30, 40};
  LockedDib ca(CropImage(src.handle(), &a)), cb(CropImage(src.handle(), &b));
  ASSERT_TRUE(ca && cb);
  EXPECT_EQ(ca->biWidth, 20);
  EXPECT_EQ(ca->biHeight, 20);
  EXPECT_EQ(memcmp(ca.get(), cb.get(), GlobalSize(ca.handle())), 0);
}

TEST(CropImage, RefusesRectanglesWiderThanAnImageCanBe)
{
  LockedDib src(MakeSampleImage(4, 4, 8));
  RECT r = {INT_MIN, 0, INT_MAX, 1};
  EXPECT_EQ(CropImage(src.handle(), &r), (HDIB)0);
  EXPECT_EQ(CropImage(src.handle(), nullptr), (HDIB)0);
}

TEST(MattImage, PlacesTheSourceOnACanvasOfOneColour)
{
  struct { int width, height, xo, yo; } cases[] = {
      {11, 9, -3, -3},  // the source's own size, shifted up and left: border on the right and bottom
      {20, 15, 4, 2},   // enlarged
      {5, 4, 2, 1},     // smaller: cropped
      {11, 9, 30, 30},  // the source falls outside altogether
  };
  for (int bits : everyDepth) {
    LockedDib src(MakeSampleImage(11, 9, bits));
    uint32_t colour = (uint32_t)SampleValue(bits, 12345);
    for (auto &c : cases) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << c.width << "x" << c.height);
      LockedDib out(MattImage(src.handle(), c.width, c.height, c.xo, c.yo, (int32_t)colour));
      ASSERT_TRUE(out);
      EXPECT_EQ(out->biWidth, c.width);
      EXPECT_EQ(out->biHeight, c.height);
      ExpectSameKind(out, src);
      for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
          ASSERT_EQ((uint32_t)out.pixel(x, y), SourceOr(src, x - c.xo, y - c.yo, colour)) << x << "," << y;
    }
  }
}

TEST(MattImage, NoPixelColourKeepsTheZeroFill)
{
  LockedDib src(MakeSampleImage(4, 4, 24));
  LockedDib out(MattImage(src.handle(), 8, 6, 2, 1, NOPIXEL));
  ASSERT_TRUE(out);
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 8; x++) ASSERT_EQ((uint32_t)out.pixel(x, y), SourceOr(src, x - 2, y - 1, 0));
}

TEST(MaskBitmap, ShowsTheImageWhereTheMaskIsSet)
{
  BYTE mono[PALETTE_BYTES] = {0, 0, 0, 255, 255, 255};
  for (int bits : everyDepth) {
    SCOPED_TRACE(bits);
    LockedDib src(MakeSampleImage(10, 7, bits));
    uint32_t colour = (uint32_t)SampleValue(bits, 999);
    // A checkered 1-bit mask, smaller than the image: the image shows through outside it.
    std::vector<uint32_t> checks(8 * 5);
    for (int i = 0; i < 8 * 5; i++) checks[i] = ((i % 8) + (i / 8)) & 1;
    LockedDib mask(MakeImage(8, 5, 1, checks, mono));
    LockedDib out(MaskBitmap(src.handle(), mask.handle(), (int32_t)colour));
    ASSERT_TRUE(out);
    ExpectSameKind(out, src);
    for (int y = 0; y < 7; y++)
      for (int x = 0; x < 10; x++) {
        bool shows = x >= 8 || y >= 5 || checks[y * 8 + x];
        ASSERT_EQ((uint32_t)out.pixel(x, y), shows ? (uint32_t)src.pixel(x, y) : colour) << x << "," << y;
      }
    // All-zero and all-one masks of any depth.
    LockedDib none(MakeImage(10, 7, 8, std::vector<uint32_t>(70, 0)));
    LockedDib all(MakeImage(10, 7, 24, std::vector<uint32_t>(70, 0x010203)));
    LockedDib filled(MaskBitmap(src.handle(), none.handle(), (int32_t)colour));
    LockedDib copied(MaskBitmap(src.handle(), all.handle(), (int32_t)colour));
    LockedDib zeroed(MaskBitmap(src.handle(), none.handle(), NOPIXEL));
    ASSERT_TRUE(filled && copied && zeroed);
    for (int y = 0; y < 7; y++)
      for (int x = 0; x < 10; x++) {
        ASSERT_EQ((uint32_t)filled.pixel(x, y), colour);
        ASSERT_EQ(copied.pixel(x, y), src.pixel(x, y));
        ASSERT_EQ(zeroed.pixel(x, y), 0);
      }
  }
}

// Opaque white in a 32-bit image (four 255 bytes) is a colour like any other.
TEST(ImageUtilities, KeepOpaqueWhiteOf32BitImages)
{
  LockedDib src(MakeImage(2, 2, 32, {0xFFFFFFFFu, 0x00000000u, 0x80112233u, 0xFFFFFFFFu}));
  RECT r = {0, 0, 2, 2};
  LockedDib crop(CropImage(src.handle(), &r));
  LockedDib matt(MattImage(src.handle(), 3, 3, 1, 1, 0x00445566));
  LockedDib mask(MaskBitmap(src.handle(), src.handle(), 0x00445566));
  ASSERT_TRUE(crop && matt && mask);
  EXPECT_EQ(memcmp(DibPixels(crop.get()), DibPixels(src.get()), 16), 0);
  EXPECT_EQ(matt.pixel(1, 1), -1);
  EXPECT_EQ(matt.pixel(2, 2), -1);
  EXPECT_EQ(matt.pixel(0, 0), 0x00445566);
  EXPECT_EQ(mask.pixel(0, 0), -1);  // white reads -1, which counts as set in a mask
  EXPECT_EQ(mask.pixel(1, 0), 0x00445566);
}

// A header that claims more than its block holds, or a depth the library does not read, is refused.
TEST(ImageUtilities, RefuseMalformedImages)
{
  struct { const char *what; void (*spoil)(BITMAPINFOHEADER *); } cases[] = {
      {"taller than its block", [](BITMAPINFOHEADER *bi) { bi->biHeight = 4000; }},
      {"wider than its block", [](BITMAPINFOHEADER *bi) { bi->biWidth = 1 << 30; }},
      {"negative height", [](BITMAPINFOHEADER *bi) { bi->biHeight = -4; }},
      {"other header size", [](BITMAPINFOHEADER *bi) { bi->biSize = 12; }},
      {"16 bits", [](BITMAPINFOHEADER *bi) { bi->biBitCount = 16; }},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    HDIB image = MakeSampleImage(6, 4, 24);
    c.spoil(LockDib(image));
    UnlockDib(image);
    RECT r = {0, 0, 3, 3};
    EXPECT_EQ(CropImage(image, &r), (HDIB)0);
    EXPECT_EQ(MattImage(image, 8, 8, 0, 0, 0), (HDIB)0);
    EXPECT_EQ(MaskBitmap(image, image, 0), (HDIB)0);
    EXPECT_EQ(GlobalFlags(image) & GMEM_LOCKCOUNT, 0u);
    GlobalFree(image);
  }
}

// Working buffers are sized in 64 bits: a count whose byte size passes what a block can hold is refused
// rather than wrapped to something small.
TEST(ImageUtilities, WorkingBuffersRefuseSizesThatDoNotFit)
{
  EXPECT_EQ(AllocWork(0x100000000ull, 12), nullptr);
  EXPECT_EQ(AllocWork(0x80000000ull, 1), nullptr);
  EXPECT_EQ(AllocWork(~0ull, 4), nullptr);
  void *small = AllocWork(1000, 12);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(((BYTE *)small)[11999], 0);
  free(small);
}
