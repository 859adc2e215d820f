// The image dialogs' own arithmetic and images, without their windows: the blank images of File > New, the
// anchors of the canvas change and the fitting of a print to its page.
#include "imagedialogs.h"
#include <gtest/gtest.h>
#include "dibtest.h"
#include "dialogsres.h"

TEST(NewImage, EveryTypeGivesItsDepthAndEveryPixelTheBackground)
{
  struct {
    int type, bits;
    COLORREF background;
    COLORREF colour; // the colour every pixel shows
  } cases[] = {
      {IMAGE_TRUECOLOUR, 24, RGB(10, 20, 30), RGB(10, 20, 30)},
      {IMAGE_GREY, 8, 0xFFFFFF, RGB(255, 255, 255)}, // white from the grey picker: level 255
      {IMAGE_PALETTED, 8, 0x1C, RGB(0, 255, 0)},     // 3-3-2: green 7 of 7
      {IMAGE_MONO, 1, 1, RGB(255, 255, 255)},
  };
  for (const auto &c : cases) {
    NEWFILEPARAM param = {37, 5, c.type, c.background};
    LockedDib image(CreateNewImage(&param));
    ASSERT_TRUE(image) << c.type;
    EXPECT_EQ(image->biWidth, 37);
    EXPECT_EQ(image->biHeight, 5);
    EXPECT_EQ(image->biBitCount, c.bits);
    EXPECT_EQ(GetImageType(image.handle(), image.get()), c.type);
    for (int y = 0; y < 5; y++)
      for (int x = 0; x < 37; x++) {
        int32_t v = image.pixel(x, y);
        COLORREF shown = v;
        if (c.bits <= 8) {
          const RGBQUAD &e = DibColourTable(image.get())[v];
          shown = RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
        }
        ASSERT_EQ(shown & 0xFFFFFF, c.colour) << c.type << " at " << x << "," << y;
      }
  }
}

TEST(NewImage, SizesAndTypesItCannotMakeAreRefused)
{
  struct {
    int width, depth, type;
  } refused[] = {{0, 10, 0}, {10, 0, 0}, {-1, 10, 0}, {NEWIMAGE_LARGEST + 1, 16, 0}, {16, 1 << 30, 0},
                 {16, 16, 4}, {16, 16, -1}};
  for (const auto &r : refused) {
    NEWFILEPARAM param = {r.width, r.depth, r.type, 0};
    EXPECT_EQ(CreateNewImage(&param), (HDIB)0) << r.width << "x" << r.depth << " type " << r.type;
  }
}

TEST(Attributes, AnchorsPlaceTheOldPictureOnTheNewCanvas)
{
  struct {
    int anchor, width, depth, x, y;
  } cases[] = {
      {IDC_ANCHOR + 4, 103, 103, 1, 1},   // the centre, growing
      {IDC_ANCHOR + 4, 97, 97, -1, -1},   // the centre, shrinking: halves divided toward zero
      {IDC_ANCHOR + 0, 120, 90, 0, 0},
      {IDC_ANCHOR + 1, 120, 90, 20, 0},
      {IDC_ANCHOR + 2, 120, 90, 20, -10},
      {IDC_ANCHOR + 3, 120, 90, 0, -10},
      {150, 104, 96, 2, -2},              // any other anchor acts as the centre
  };
  for (const auto &c : cases) {
    int x, y;
    AnchorOffsets(c.anchor, 100, 100, c.width, c.depth, &x, &y);
    EXPECT_EQ(x, c.x) << c.anchor << " " << c.width;
    EXPECT_EQ(y, c.y) << c.anchor << " " << c.depth;
  }
}

TEST(Print, TheImageIsFittedToThePageAndCentred)
{
  struct {
    int width, depth, pageWidth, pageDepth;
    RECT placed;
  } cases[] = {
      {100, 50, 6600, 4800, {0, 750, 6600, 4050}},   // enlarged 6600 percent
      {3000, 3000, 2400, 3300, {0, 450, 2400, 2850}}, // reduced to 80 percent
      {100, 50, 3358, 2329, {0, 325, 3358, 2004}},
  };
  for (const auto &c : cases) {
    RECT placed;
    FitToPage(c.width, c.depth, c.pageWidth, c.pageDepth, &placed);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.right, c.placed.right);
    EXPECT_EQ(placed.bottom, c.placed.bottom);
  }
}
