// The flood fill tool's pixel code on real images: grey images fill with their level and finish, the
// marker of a fill-style fill never matches its seed, and a fill style that cannot be rendered falls back
// to the chosen colour.
#include <gtest/gtest.h>
#include <string.h>
#include "blockset.h"
#include "bucketfill.h"
#include "dibtest.h"
#include "fillstyles.h"
#include "imageutil.h"
#include "palette.h"

namespace {

HDIB Plain(int bits, int32_t value, int w = 8, int h = 6)
{
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB image = CreateDib(w, h, bits == 8 ? grey : nullptr, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) PutDibPixel(bi, x, y, value);
  UnlockDib(image);
  return image;
}

// A document record around an image, with the defaults a fill reads.
struct Document {
  BLOCKSET *r;
  explicit Document(HDIB image, int type)
  {
    r = (BLOCKSET *)calloc(1, sizeof(BLOCKSET));
    r->Image = image;
    r->ImageType = type;
    r->Opacity = 255;
    r->RedTolerance = r->GreenTolerance = r->BlueTolerance = 16;
  }
  ~Document()
  {
    if (r->Image) GlobalFree(r->Image);
    free(r);
  }
};

} // namespace

TEST(BucketFill, GreyImageFillsWithTheLevelAndFinishes)
{
  Document d(Plain(8, 128), IMAGE_GREY);
  BITMAPINFOHEADER *bi = LockDib(d.r->Image);
  PutDibPixel(bi, 4, 0, 10); // a dark column splits nothing: the fill goes round it
  UnlockDib(d.r->Image);
  // The paint colour of a grey document: the level in three bytes.
  ASSERT_EQ(InsetBucketFill(d.r, 0x404040, 128, 0, 0), 1);
  LockedDib out(DuplicateObject(d.r->Image));
  EXPECT_EQ(out.pixel(0, 0), 0x40);
  EXPECT_EQ(out.pixel(7, 5), 0x40);
  EXPECT_EQ(out.pixel(4, 0), 10);
}

TEST(BucketFill, MarkerNeverMatchesTheSeed)
{
  FILLDOCUMENT grey = {nullptr, IMAGE_GREY, 255, 128, 128, 128};
  FILLDOCUMENT colour = {nullptr, IMAGE_TRUECOLOUR, 255, 128, 128, 128};
  for (int level = 0; level < 256; level++) {
    EXPECT_FALSE(MatchPixel(nullptr, &grey, MarkerColour(&grey, level), level, IMAGE_GREY)) << level;
    int32_t seed = level | ((255 - level) << 8) | ((level / 2 + 64) << 16);
    EXPECT_FALSE(MatchPixel(nullptr, &colour, MarkerColour(&colour, seed), seed, IMAGE_TRUECOLOUR)) << level;
  }
}

TEST(BucketFill, FillStyleFillsTheAreaAndAMissingFillImageFallsBackToTheColour)
{
  // Seeds in the middle of every channel: their inverse lay within the tolerances, and a style fill
  // changed nothing.
  Document d(Plain(24, 0x808080), IMAGE_TRUECOLOUR);
  d.r->FillType = FILL_MATRIX; // no tile: the fill image cannot be made
  ASSERT_EQ(InsetBucketFill(d.r, 0x0000FF, 0x808080, 2, 2), 1);
  LockedDib out(DuplicateObject(d.r->Image));
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 8; x++) ASSERT_EQ(out.pixel(x, y), 0x0000FF) << x << "," << y;
}

TEST(BucketFill, HalfOpacityBlendsHalfWay)
{
  Document d(Plain(24, 0x000000), IMAGE_TRUECOLOUR);
  d.r->Opacity = 128;
  ASSERT_EQ(InsetBucketFill(d.r, 0xFFFFFF, 0, 0, 0), 1);
  LockedDib out(DuplicateObject(d.r->Image));
  EXPECT_EQ(out.pixel(3, 3), 0x808080);
}
