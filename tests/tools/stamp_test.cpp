// Stamping masks into images: the blend from the image as it was at the press, the coverage map that never
// lets a pixel be painted twice at the same strength, hard stamping of paletted images, and stamps near
// and beyond every edge that change only pixels inside the image.
#include <algorithm>
#include <string.h>
#include "brushmask.h"
#include "dibtest.h"
#include "imageutil.h"
#include "palette.h"

// One stroke's images around an image: the coverage map, the copy and the work image, locked.
class Stroke {
public:
  Stroke(HDIB image, HDIB mask, bool indexed = false) : image_(image), mask_(mask)
  {
    int w = image_->biWidth, h = image_->biHeight;
    BYTE grey[PALETTE_BYTES], palette[PALETTE_BYTES];
    GetDefaultPalette(grey, nullptr, PALETTE_GREY);
    GetDibPalette(image_.get(), palette);
    coverage_ = new LockedDib(CreateDib(w, h, grey, 8));
    copy_ = new LockedDib(DuplicateObject(image_.handle()));
    work_ = new LockedDib(CreateDib(mask_->biWidth, mask_->biHeight, palette, image_->biBitCount));
    images.Image = image_.get();
    images.Brush = mask_.get();
    images.Coverage = coverage_->get();
    images.Copy = copy_->get();
    images.Work = work_->get();
    images.Scroll = {0, 0};
    images.Indexed = indexed;
  }
  ~Stroke()
  {
    delete coverage_;
    delete copy_;
    delete work_;
  }
  const LockedDib &image() const { return image_; }
  const LockedDib &coverage() const { return *coverage_; }
  STROKEIMAGES images = {};

private:
  LockedDib image_, mask_;
  LockedDib *coverage_, *copy_, *work_;
};

static HDIB WhiteImage(int width, int height, int bits = 24)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  HDIB image = CreateDib(width, height, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  memset(DibPixels(bi), 0xFF, (size_t)DibStride(width, bits) * height);
  UnlockDib(image);
  return image;
}

static int BlendByte(int old, int colour, int m) { return old * (255 - m) / 255 + colour * m / 255; }

TEST(StampBrush, ACrossingStrokeBlendsOnceFromTheImageAtThePress)
{
  const COLORREF colour = RGB(10, 100, 200);
  const int opacity = 128;
  Stroke s(WhiteImage(60, 40), MakeBrushMask(8, 50, BRUSH_ROUND, true, 0, RGB(opacity, opacity, opacity)));
  // A path that crosses itself several times.
  for (int pass = 0; pass < 3; pass++) {
    StepSegment(5, 5, 50, 30, [&](int x, int y) { ASSERT_EQ(StampBrush(s.images, x, y, colour), 1); });
    StepSegment(50, 5, 5, 30, [&](int x, int y) { StampBrush(s.images, x, y, colour); });
  }
  const COLORREF blended = RGB(BlendByte(255, 10, opacity), BlendByte(255, 100, opacity), BlendByte(255, 200, opacity));
  int painted = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 60; x++) {
      int32_t v = s.image().pixel(x, y);
      ASSERT_TRUE(v == 0xFFFFFF || v == (int32_t)blended) << x << "," << y << " holds " << std::hex << v;
      ASSERT_LE(s.coverage().pixel(x, y), opacity);
      ASSERT_EQ(s.coverage().pixel(x, y) == opacity, v == (int32_t)blended);
      painted += v != 0xFFFFFF;
    }
  EXPECT_GT(painted, 300);
}

TEST(StampBrush, SoftCoverageOnlyRises)
{
  Stroke s(WhiteImage(40, 40, 8), MakeBrushMask(16, 30, BRUSH_ROUND, false, 0, RGB(255, 255, 255)));
  StampBrush(s.images, 20, 20, 0);
  LockedDib first(DuplicateObject(s.image().handle()));
  // A stamp beside the first raises only what it covers more strongly.
  StampBrush(s.images, 24, 20, 0);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      ASSERT_LE(s.image().pixel(x, y), first.pixel(x, y));
      // Grey: the image is 255 - coverage, blended from white towards black.
      ASSERT_EQ(s.image().pixel(x, y), BlendByte(255, 0, s.coverage().pixel(x, y)));
    }
}

TEST(StampBrush, PalettedImagesTakeTheIndexWhereTheMaskReaches128)
{
  for (int opacity : {127, 128}) {
    BYTE palette[PALETTE_BYTES];
    MakeTestPalette(palette);
    HDIB image = CreateDib(30, 30, palette, 8);
    Stroke s(image, MakeBrushMask(6, 50, BRUSH_SQUARE, true, 0, RGB(opacity, opacity, opacity)), true);
    StampBrush(s.images, 15, 15, 77);
    int painted = 0;
    for (int y = 0; y < 30; y++)
      for (int x = 0; x < 30; x++) painted += s.image().pixel(x, y) == 77;
    EXPECT_EQ(painted, opacity >= 128 ? 36 : 0) << opacity;
  }
}

TEST(StampBrush, StampsAtAndBeyondTheEdgesChangeOnlyPixelsInside)
{
  // 8-bit rows of width 13 carry 3 padding bytes each.
  const int width = 13, height = 11;
  for (int size : {1, 2, 3, 4, 7, 16, 33, 64}) {
    SCOPED_TRACE(size);
    BYTE grey[PALETTE_BYTES];
    GetDefaultPalette(grey, nullptr, PALETTE_GREY);
    HDIB image = CreateDib(width, height, grey, 8);
    Stroke s(image, MakeBrushMask(size, 50, BRUSH_SQUARE, true, 0, RGB(255, 255, 255)));
    for (int y = -80; y <= height + 80; y += 3)
      for (int x = -80; x <= width + 80; x += 3) StampBrush(s.images, x, y, 0xC8C8C8);
    for (int sx : {-70, 0, 5}) {
      s.images.Scroll = {sx, -sx};
      StampBrush(s.images, 0, 0, 0xC8C8C8);
      StampBrush(s.images, width, height, 0xC8C8C8);
    }
    const BYTE *bits = DibPixels(s.image().get());
    const int stride = (int)DibStride(width, 8);
    for (int row = 0; row < height; row++)
      for (int pad = width; pad < stride; pad++) ASSERT_EQ(bits[row * stride + pad], 0) << "padding of row " << row;
    // A stamp of the largest size centred on the image covers all of it.
    if (size == 64) {
      for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) ASSERT_EQ(s.image().pixel(x, y), 0xC8);
    }
  }
}

TEST(StampBrush, MissingImagesStampNothing)
{
  Stroke s(WhiteImage(10, 10), MakeBrushMask(4, 50, BRUSH_ROUND, true, 0, RGB(255, 255, 255)));
  STROKEIMAGES broken = s.images;
  broken.Coverage = nullptr;
  EXPECT_EQ(StampBrush(broken, 5, 5, 0), 0);
  EXPECT_EQ(s.image().pixel(5, 5), 0xFFFFFF);
}

// The spray can and the selective undo brush stamp every image type through the coverage map; a paletted
// image blends its entries' colours and takes the nearest entry below the full level.
TEST(StampBlend, PalettedImagesBlendColoursAndMapBack)
{
  BYTE palette[PALETTE_BYTES] = {};
  const BYTE entries[] = {0, 0, 0, 255, 0, 0, 128, 0, 0, 0, 0, 255};
  memcpy(palette, entries, sizeof entries);
  for (int opacity : {255, 128}) {
    HDIB image = CreateDib(20, 20, palette, 8); // index 0, black
    Stroke s(image, MakeBrushMask(4, 50, BRUSH_SQUARE, true, 0, RGB(opacity, opacity, opacity)));
    ASSERT_EQ(StampBlend(s.images, 10, 10, 1), 1);
    ASSERT_EQ(StampBlend(s.images, 11, 10, 1), 1); // overlapping: no second blend
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 20; x++) {
        const bool under = x >= 8 && x < 13 && y >= 8 && y < 12;
        ASSERT_EQ(s.image().pixel(x, y), under ? (opacity == 255 ? 1 : 2) : 0) << opacity << " at " << x << "," << y;
      }
  }
}

// With a source image (the undo image) a hard stamp at the full level writes the source's pixels exactly,
// and at a lower level blends towards them once per stroke.
TEST(StampBlend, BlendsTowardsTheSourceImage)
{
  for (int opacity : {255, 100}) {
    SCOPED_TRACE(opacity);
    LockedDib source(WhiteImage(30, 20));
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 30; x++) source.put(x, y, (int32_t)RGB(x * 8, y * 12, 77));
    Stroke s(WhiteImage(30, 20), MakeBrushMask(6, 50, BRUSH_SQUARE, true, 0, RGB(opacity, opacity, opacity)));
    StepSegment(8, 10, 20, 10, [&](int x, int y) { ASSERT_EQ(StampBlend(s.images, x, y, 0, source.get()), 1); });
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 30; x++) {
        const bool under = x >= 5 && x < 23 && y >= 7 && y < 13;
        const COLORREF u = (COLORREF)source.pixel(x, y);
        const int32_t want = under ? (int32_t)RGB(BlendByte(255, GetRValue(u), opacity), BlendByte(255, GetGValue(u), opacity),
                                                   BlendByte(255, GetBValue(u), opacity))
                                   : 0xFFFFFF;
        ASSERT_EQ(s.image().pixel(x, y), want) << x << "," << y;
      }
  }
}

// A source of another size or depth (an undo image from before a canvas change) paints nothing.
TEST(StampBlend, ASourceUnlikeTheImageStampsNothing)
{
  LockedDib smaller(WhiteImage(29, 20)), grey(WhiteImage(30, 20, 8)), black(CreateDib(30, 20, nullptr, 24));
  Stroke s(WhiteImage(30, 20), MakeBrushMask(6, 50, BRUSH_SQUARE, true, 0, RGB(255, 255, 255)));
  for (const LockedDib *unlike : {&smaller, &grey}) EXPECT_EQ(StampBlend(s.images, 15, 10, 0, unlike->get()), 0);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 30; x++) ASSERT_EQ(s.image().pixel(x, y), 0xFFFFFF);
  // The same stamp from a source of the image's kind paints.
  EXPECT_EQ(StampBlend(s.images, 15, 10, 0, black.get()), 1);
  EXPECT_EQ(s.image().pixel(15, 10), 0);
}
