// Rotate and Flip on real packed DIBs of every image type: flips twice and right angles against the image
// library's turns, the free rotation's size, matte and mask by both routes, and the interpolation near the
// top and left edges held within each channel.
#include <math.h>
#include "filterfixtures.h"
#include "rotate.h"
#include "rotateflip.h"

namespace {

FILTERPARAM RotateRecord(HDIB source, int angle, int direction = 0)
{
  FILTERPARAM p = RecordFor(source);
  p.RotateAngle = angle;
  p.RotateDirection = direction;
  p.RotateInterpolate = 1;
  p.RotateShear = 1;
  p.MatteColour = 0xFFFFFF;
  return p;
}

// "" when the mask is a 1-bit image of the result's size with the black and white table.
std::string IsSelectionMask(const LockedDib &mask, const LockedDib &result)
{
  if (!mask) return "no mask";
  if (mask->biBitCount != 1) return std::to_string(mask->biBitCount) + " bits";
  if (mask->biWidth != result->biWidth || mask->biHeight != result->biHeight) return "not the result's size";
  const RGBQUAD *table = DibColourTable(mask.get());
  if (RGB(table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue) != 0 ||
      RGB(table[1].rgbRed, table[1].rgbGreen, table[1].rgbBlue) != 0xFFFFFF)
    return "not black and white";
  return "";
}

} // namespace

TEST(RotateFlip, FlipTwiceIsTheSourceAndFlipMirrors)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Flip"))) {
    LockedDib source(MakeFixture(f));
    for (int direction : {0, 1, 2}) {
      FILTERPARAM p = RecordFor(source.handle());
      p.FlipDirection = direction;
      LockedDib once(FilterFlipImage(source.handle(), &p));
      ASSERT_TRUE(once) << f.Name;
      LockedDib twice(FilterFlipImage(once.handle(), &p));
      EXPECT_EQ(SameImage(twice, source), "") << f.Name << " direction " << direction;
      const bool vertical = direction == 1;  // 2 flips left to right as 0 does
      for (int y = 0; y < 9; y++)
        for (int x = 0; x < 29; x++)
          ASSERT_EQ(once.pixel(x, y), source.pixel(vertical ? x : 28 - x, vertical ? 8 - y : y)) << f.Name;
    }
  }
}

// The right angles are the image library's quarter and half turns (a quarter turn anticlockwise is its
// RotateImage270), 0 is a copy, and none of them makes a mask.
TEST(RotateFlip, RightAnglesAreTheLibrarysQuarterTurns)
{
  const struct {
    int angle, direction;
    HDIB (*turn)(HDIB);
  } cases[] = {{900, 0, RotateImage270}, {1800, 0, RotateImage180}, {2700, 0, RotateImage90},
               {900, 1, RotateImage90},  {2700, 1, RotateImage270}, {1800, 1, RotateImage180}};
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Rotate"))) {
    LockedDib source(MakeFixture(f));
    for (const auto &c : cases) {
      FILTERPARAM p = RotateRecord(source.handle(), c.angle, c.direction);
      LockedDib ours(FilterRotateImage(source.handle(), &p)), library(c.turn(source.handle()));
      EXPECT_EQ(SameImage(ours, library), "") << f.Name << " at " << c.angle << ", direction " << c.direction;
      EXPECT_EQ(p.NewMask, (HDIB)0);
    }
    FILTERPARAM none = RotateRecord(source.handle(), 0);
    LockedDib copy(FilterRotateImage(source.handle(), &none));
    EXPECT_EQ(SameImage(copy, source), "") << f.Name;
    // A full turn the other way goes through the free rotation: the shear route turns by 0 (an exact copy)
    // and covers every pixel.
    if (f.ImageType == IMAGE_TRUECOLOUR) {
      FILTERPARAM full = RotateRecord(source.handle(), 0, 1);
      LockedDib turned(FilterRotateImage(source.handle(), &full));
      EXPECT_EQ(SameImage(turned, source), "");
      LockedDib mask(full.NewMask);
      EXPECT_EQ(IsSelectionMask(mask, turned), "");
      for (int y = 0; y < 9; y++)
        for (int x = 0; x < 29; x++) ASSERT_EQ(mask.pixel(x, y), 1);
    }
  }
}

// 30 degrees of a 100 x 50 picture: larger than the source, or with "Preserve size" 100 x 50 with matte
// corners that the mask leaves out; both routes, every image type. The matte is the raw colour value as a
// pixel value: a white matte is index 255, 15 and 1 at 8, 4 and 1 bits.
TEST(RotateFlip, FreeRotationSizeMatteAndOneBitMask)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Rotate")))
    for (int shear : {0, 1})
      for (int preserve : {0, 1}) {
        const std::string at = std::string(f.Name) + (shear ? ", shear route" : ", direct route") + (preserve ? ", preserved" : "");
        LockedDib source(MakeFixture(f, 100, 50));
        FILTERPARAM p = RotateRecord(source.handle(), 300);
        p.RotateShear = shear;
        p.RotatePreserve = preserve;
        LockedDib result(FilterRotateImage(source.handle(), &p));
        ASSERT_TRUE(result) << at;
        LockedDib mask(p.NewMask);
        EXPECT_EQ(IsSelectionMask(mask, result), "") << at;
        if (preserve) {
          EXPECT_EQ(result->biWidth, 100) << at;
          EXPECT_EQ(result->biHeight, 50) << at;
        } else {
          EXPECT_GT(result->biWidth, 100) << at;
          EXPECT_GT(result->biHeight, 50) << at;
        }
        const int32_t white = f.Bits == 24 ? 0xFFFFFF : (1 << f.Bits) - 1;
        const int right = result->biWidth - 1, bottom = result->biHeight - 1;
        for (POINT corner : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}}) {
          EXPECT_EQ(result.pixel(corner.x, corner.y), white) << at;
          EXPECT_EQ(mask.pixel(corner.x, corner.y), 0) << at;
        }
        EXPECT_EQ(mask.pixel(result->biWidth / 2, result->biHeight / 2), 1) << at;
        EXPECT_EQ(result->biBitCount, source->biBitCount) << at;
      }
}

// The shear route's mask is, by its definition, the same turn of a black true-colour picture on white with
// the pixels that stayed black marked: the filter turns one channel in its place.
TEST(RotateFlip, ShearRouteMaskIsTheTurnOfABlackPicture)
{
  for (int angle : {173, 300, 1234, 3333})
    for (int preserve : {0, 1}) {
      LockedDib source(MakeFixture(fixtures[0], 41, 23));
      FILTERPARAM p = RotateRecord(source.handle(), angle);
      p.RotatePreserve = preserve;
      LockedDib result(FilterRotateImage(source.handle(), &p));
      LockedDib mask(p.NewMask);
      LockedDib black(CreateDib(41, 23, nullptr, 24));
      LockedDib turned(RotateImageByShear(black.handle(), angle * 0.1, 0xFFFFFF, preserve));
      LockedDib wanted(ReduceToMask(turned.handle()));
      EXPECT_EQ(SameImage(mask, wanted), "") << angle << (preserve ? ", preserved" : "");
    }
}

// Bilinear interpolation near the top and left edges reads points between -1 and 0 with negative fractions:
// the blend then reaches beyond its two pixels, and is held within 0 to 255 rather than wrapped. The direct
// route is compared with its rule, clamped, on a picture of extreme neighbours.
TEST(RotateFlip, InterpolationNearTheTopAndLeftEdgesIsClamped)
{
  for (const FIXTURE &f : {fixtures[0], fixtures[1]}) {
    LockedDib source(MakeFixture(f, 21, 15));
    for (int y = 0; y < 15; y++)
      for (int x = 0; x < 21; x++) {
        const bool bright = (x + y) % 2 == 0;
        source.put(x, y, f.Bits == 24 ? (bright ? 0xFFFFFF : 0x000000) : (bright ? 255 : 0));
      }
    for (int angle : {50, 3550, 1850, 200}) {
      FILTERPARAM p = RotateRecord(source.handle(), angle);
      p.RotateShear = 0;
      LockedDib result(FilterRotateImage(source.handle(), &p));
      LockedDib mask(p.NewMask);
      ASSERT_TRUE(result);
      const double t = angle * 0.1 * 0.017453277777777776, c = cos(t), s = sin(t);
      const int W = result->biWidth, H = result->biHeight;
      int clamped = 0;
      for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
          const int dx = x - W / 2, dy = y - H / 2;
          const double px = dx * c - dy * s + 21 / 2, py = dx * s + dy * c + 15 / 2;
          const int ix = (int)px, iy = (int)py;
          const double fx = px - ix, fy = py - iy;
          const int32_t p00 = source.pixel(ix, iy);
          if (p00 == NOPIXEL) {
            ASSERT_EQ(result.pixel(x, y), f.Bits == 24 ? 0xFFFFFF : 255);
            ASSERT_EQ(mask.pixel(x, y), 0);
            continue;
          }
          ASSERT_EQ(mask.pixel(x, y), 1);
          const bool inner = ix + 1 < 21 && iy + 1 < 15;
          const int32_t p10 = inner ? source.pixel(ix + 1, iy) : p00, p01 = inner ? source.pixel(ix, iy + 1) : p00,
                        p11 = inner ? source.pixel(ix + 1, iy + 1) : p00;
          int32_t want = 0;
          for (int shift = 0; shift < (f.Bits == 24 ? 24 : 8); shift += 8) {
            auto ch = [shift](int32_t v) { return (double)((v >> shift) & 0xFF); };
            const double top = ch(p00) + fx * (ch(p10) - ch(p00)), bottom = ch(p01) + fx * (ch(p11) - ch(p01));
            const int v = (int)floor(top + 0.5 + fy * (bottom - top));
            clamped += v < 0 || v > 255;
            want |= (v < 0 ? 0 : v > 255 ? 255 : v) << shift;
          }
          ASSERT_EQ(result.pixel(x, y), want) << f.Name << " at " << angle << ", pixel " << x << ", " << y;
        }
      if (angle == 50) {
        EXPECT_GT(clamped, 0) << f.Name << ": the picture must reach beyond its channels somewhere";
      }
    }
  }
}

// Paletted and mono images are never interpolated: every pixel of the turn is a pixel of the source or the
// matte's index.
TEST(RotateFlip, PalettedImagesTakeTheNearestPixel)
{
  for (const FIXTURE &f : {fixtures[2], fixtures[3], fixtures[4]}) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RotateRecord(source.handle(), 237);
    p.MatteColour = 0x00000005;
    LockedDib result(FilterRotateImage(source.handle(), &p));
    LockedDib mask(p.NewMask);
    ASSERT_TRUE(result);
    const double t = 237 * 0.1 * 0.017453277777777776, c = cos(t), s = sin(t);
    for (int y = 0; y < result->biHeight; y++)
      for (int x = 0; x < result->biWidth; x++) {
        const int dx = x - result->biWidth / 2, dy = y - result->biHeight / 2;
        const int32_t nearest = source.pixel((int)(dx * c - dy * s + 14), (int)(dx * s + dy * c + 4));
        ASSERT_EQ(result.pixel(x, y), nearest == NOPIXEL ? (f.Bits == 1 ? 1 : 5) : nearest) << f.Name;
      }
  }
}
