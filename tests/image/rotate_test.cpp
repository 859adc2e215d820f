// Rotation: quarter and half turns at every depth, free rotation sizes, backgrounds, interpolation, and the
// fast loops against a pixel-by-pixel model of the rule.
#include "rotate.h"
#include "geomfixtures.h"
#include <math.h>

TEST(RotateImage, QuarterAndHalfTurnsOfThreeByTwo)
{
  // Top row A B C, bottom row D E F.
  const int32_t A = 1, B = 2, C = 3, D = 4, E = 5, F = 6;
  // Each case gives a turn, the expected width and height, and the expected pixels row by row from
  // the top. For example, RotateImage90's first row D A is the left source column read from bottom
  // to top.
  struct { HDIB (*turn)(HDIB); int w, h; std::vector<int32_t> rows; } cases[] = {
      {RotateImage90, 2, 3, {D, A, E, B, F, C}},
      {RotateImage180, 3, 2, {F, E, D, C, B, A}},
      {RotateImage270, 2, 3, {C, F, B, E, A, D}}};
  // One 3x2 picture is built at each depth, so each depth's own pixel-moving path is checked
  // against the same table, and the bit count must come through unchanged.
  for (int bits : {4, 8, 24, 32})
    for (auto &c : cases) {
      // Names the depth in any failure, since the inner loop over cases does not say which depth
      // failed.
      SCOPED_TRACE(bits);
      LockedDib src(MakeRows(3, 2, bits, {A, B, C, D, E, F}));
      LockedDib out(c.turn(src.handle()));
      ASSERT_TRUE(out);
      EXPECT_EQ(out->biWidth, c.w);
      EXPECT_EQ(out->biHeight, c.h);
      EXPECT_EQ(out->biBitCount, bits);
      EXPECT_EQ(PixelsOf(out.get()), c.rows);
    }
}

TEST(RotateImage, MonoAndPaletteKept)
{
  // 13 is not a multiple of 8, so each mono row ends partway through a byte. A quarter turn and
  // then a three-quarter turn must give back a block that SameBlock finds equal to the source.
  LockedDib src(MakeImage(13, 5, 1, [](int x, int y) { return (int32_t)(Noise(x, y) & 1); }));
  LockedDib quarter(RotateImage90(src.handle()));
  LockedDib back(RotateImage270(quarter.handle()));
  EXPECT_TRUE(SameBlock(back.handle(), src.handle()));
  LockedDib eight(MakeImage(7, 4, 8, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFF); }));
  // The inner LockedDib is a temporary that lives until the end of the full expression, so the
  // first half turn stays valid while the second one runs.
  LockedDib twice(RotateImage180(LockedDib(RotateImage180(eight.handle())).handle()));
  EXPECT_TRUE(SameBlock(twice.handle(), eight.handle()));
  // A null handle gives a null handle rather than an image.
  EXPECT_EQ(RotateImage90(0), (HDIB)0);
}

// The rule of the free rotation, pixel by pixel through the pixel functions.
static std::vector<int32_t> ModelRotate(HDIB image, int angle, int flags, int32_t background, int *W, int *H)
{
  // Flag value 2 asks for interpolation, and the model drops it for any type other than true
  // colour or grey, so paletted and mono images fall back to the nearest pixel.
  int type = GetImageType(image, nullptr);
  if (type != IMAGE_TRUECOLOUR && type != IMAGE_GREY) flags &= ~2;
  BITMAPINFOHEADER *bi = LockDib(image);
  const double th = angle * 0.017453277777777776, c = cos(th), s = sin(th);
  const int w = bi->biWidth, h = bi->biHeight;
  *W = w;
  *H = h;
  // Flag value 1 keeps the source size. Otherwise the size is the box around the four corners
  // turned about the centre. For 100x100 at 45 the corners reach about ±70.7, so (int)141.4 gives
  // 141.
  if (!(flags & 1)) {
    // The corners lie at -w/2 and w - w/2, so an odd width such as 7 spans -3 to 4, still 7 wide.
    double xs[4] = {-(double)(w / 2), -(double)(w / 2), (double)(w - w / 2), (double)(w - w / 2)};
    double ys[4] = {-(double)(h / 2), (double)(h - h / 2), -(double)(h / 2), (double)(h - h / 2)};
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 0; i < 4; i++) {
      double tx = xs[i] * c - ys[i] * s, ty = xs[i] * s + ys[i] * c;
      x0 = fmin(x0, tx), x1 = fmax(x1, tx), y0 = fmin(y0, ty), y1 = fmax(y1, ty);
    }
    *W = (int)(x1 - x0);
    *H = (int)(y1 - y0);
  }
  // Above 8 bits the background's low 24 bits are used as they are. At 8 bits or fewer it becomes
  // a weighted level plus one. Background 0 gives 1. 0xFFFFFF gives 76 + 150 + 28 = 254, plus one
  // is 255. 0x336699 gives 45 + 60 + 5 + 1 = 111.
  int32_t fill = bi->biBitCount > 8 ? background & 0xFFFFFF
                                    : ((background & 0xFF) * 30 / 100 + ((background >> 8) & 0xFF) * 59 / 100 +
                                       ((background >> 16) & 0xFF) * 11 / 100) % 256 + 1;
  std::vector<int32_t> out;
  for (int y = 0; y < *H; y++)
    for (int x = 0; x < *W; x++) {
      // Each result pixel is mapped back from the result centre into the source. The (int) cast
      // truncates toward zero, so an sx between -1 and 0 reads column 0 with a negative fraction
      // and still counts as inside.
      int dx = x - *W / 2, dy = y - *H / 2;
      double sx = dx * c - dy * s + w / 2, sy = dx * s + dy * c + h / 2;
      int ix = (int)sx, iy = (int)sy;
      double fx = sx - ix, fy = sy - iy;
      int32_t p00 = GetDibPixel(bi, ix, iy);
      bool outside = ix < 0 || iy < 0 || ix >= w || iy >= h;
      if (outside) {
        out.push_back(fill);
      } else if (!(flags & 2)) {
        out.push_back(p00);
      } else {
        // At the right or bottom edge all four corners take p00, so the blend gives p00 back
        // unchanged.
        int32_t p10 = p00, p01 = p00, p11 = p00;
        if (ix + 1 < w && iy + 1 < h) {
          p10 = GetDibPixel(bi, ix + 1, iy);
          p01 = GetDibPixel(bi, ix, iy + 1);
          p11 = GetDibPixel(bi, ix + 1, iy + 1);
        }
        int32_t v = 0;
        // Grey blends only the low byte and other types blend three bytes. The fourth byte of v is
        // never set.
        for (int shift = 0; shift < (type == IMAGE_GREY ? 8 : 24); shift += 8) {
          auto ch = [&](int32_t p) { return (p >> shift) & 0xFF; };
          double top = ch(p00) + (ch(p10) - ch(p00)) * fx, bottom = ch(p01) + (ch(p11) - ch(p01)) * fx;
          // Rounds by adding 0.5 and flooring, then clamps the result. With fx = -0.5, p00 = 255
          // and p10 = 0, top is 382.5, which is held to 255 instead of carrying into the next
          // channel.
          int r = (int)floor(top + 0.5 + (bottom - top) * fy);
          v |= (r < 0 ? 0 : r > 255 ? 255 : r) << shift;
        }
        out.push_back(v);
      }
    }
  UnlockDib(image);
  return out;
}

TEST(FreeRotateImageFilter, MatchesThePixelRuleAtEveryDepth)
{
  // 8 bits appears both as grey and as paletted, because only grey interpolates.
  struct { int bits; bool grey; } depths[] = {{24, false}, {8, true}, {8, false}, {4, false}, {1, false}, {32, false}};
  for (auto &d : depths)
    for (int angle : {0, 1, 30, 45, 90, 135, 200, 271, -17, 360})
      for (int flags : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << d.bits << (d.grey ? " grey" : "") << " angle " << angle << " flags " << flags);
        // The noise is cut to the depth. At 32 bits the sign bit stays clear.
        const int32_t mask = d.bits == 32 ? 0x7FFFFFFF : d.bits == 24 ? 0xFFFFFF : (1 << d.bits) - 1;
        LockedDib src(MakeImage(19, 12, d.bits, [&](int x, int y) { return (int32_t)(Noise(x, y, 3) & mask); }, d.grey));
        LockedDib out(FreeRotateImageFilter(src.handle(), angle, flags, 0x336699));
        ASSERT_TRUE(out);
        int W, H;
        std::vector<int32_t> expect = ModelRotate(src.handle(), angle, flags, 0x336699, &W, &H);
        ASSERT_EQ(out->biWidth, W);
        ASSERT_EQ(out->biHeight, H);
        ASSERT_EQ(out->biBitCount, d.bits);
        // The model's values written as the pixel functions write them, then read back.
        LockedDib model(MakeImage(W, H, d.bits, [&](int x, int y) { return expect[(size_t)y * W + x]; }, d.grey));
        std::vector<int32_t> got = PixelsOf(out.get()), want = PixelsOf(model.get());
        // Compares pixel by pixel so that a failure reports the first differing index.
        for (size_t i = 0; i < want.size(); i++) ASSERT_EQ(got[i], want[i]) << i;
      }
}

TEST(FreeRotateImageFilter, SizesOfTheTurnedBox)
{
  // 100x50 at 90 swaps to 50x100 through the corner box, and 45 with flag value 1 keeps 100x100.
  struct { int w, h, angle, flags, W, H; } cases[] = {
      {100, 100, 0, 0, 100, 100}, {100, 100, 45, 0, 141, 141}, {100, 100, 45, 1, 100, 100},
      {100, 50, 90, 0, 50, 100},  {100, 50, 180, 0, 100, 50},  {7, 3, 0, 0, 7, 3}};
  for (auto &c : cases) {
    LockedDib src(MakeImage(c.w, c.h, 24, [](int x, int y) { return x * 2 + y; }));
    LockedDib out(FreeRotateImageFilter(src.handle(), c.angle, c.flags, 0));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->biWidth, c.W) << c.angle;
    EXPECT_EQ(out->biHeight, c.H) << c.angle;
    if (c.angle == 0) {
      EXPECT_EQ(PixelsOf(out.get()), PixelsOf(src.get()));  // the corners turn onto themselves
    }
  }
}

TEST(FreeRotateImageFilter, BackgroundOfUncoveredCorners)
{
  // At 45 the result's corner (0,0) maps outside the source, so it takes the background.
  LockedDib grey(MakeImage(20, 20, 8, [](int, int) { return 128; }, true));
  LockedDib g(FreeRotateImageFilter(grey.handle(), 45, 0, 0));
  EXPECT_EQ(g.pixel(0, 0), 1);  // black on a grey image is level 1
  LockedDib gw(FreeRotateImageFilter(grey.handle(), 45, 0, 0xFFFFFF));
  EXPECT_EQ(gw.pixel(0, 0), 255);
  LockedDib colour(MakeImage(20, 20, 24, [](int, int) { return 0x808080; }));
  LockedDib c(FreeRotateImageFilter(colour.handle(), 45, 0, 0));
  EXPECT_EQ(c.pixel(0, 0), 0);
  LockedDib c2(FreeRotateImageFilter(colour.handle(), 45, 2, 0x0000FF));
  // With interpolation on, the uncovered corner still takes the plain background. The centre of a
  // uniform image keeps 0x808080, because blending equal values returns them.
  EXPECT_EQ(c2.pixel(0, 0), 0x0000FF);
  EXPECT_EQ(c2.pixel(c2->biWidth / 2, c2->biHeight / 2), 0x808080);
}

TEST(FreeRotateImageFilter, BilinearOnlyForTrueColourAndGrey)
{
  // Paletted at 8 bits without grey: flag value 2 must change nothing here, while true colour must
  // come out different.
  LockedDib paletted(MakeImage(15, 9, 8, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFF); }));
  LockedDib nearest(FreeRotateImageFilter(paletted.handle(), 33, 0, 0));
  LockedDib asked(FreeRotateImageFilter(paletted.handle(), 33, 2, 0));
  EXPECT_TRUE(SameBlock(nearest.handle(), asked.handle()));
  LockedDib colour(MakeImage(15, 9, 24, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }));
  LockedDib n2(FreeRotateImageFilter(colour.handle(), 33, 0, 0));
  LockedDib b2(FreeRotateImageFilter(colour.handle(), 33, 2, 0));
  EXPECT_FALSE(SameBlock(n2.handle(), b2.handle()));
}

TEST(FreeRotateImageFilter, InterpolationNearTheTopAndLeftEdgesStaysInsideEachChannel)
{
  // Points between -1 and 0 read column or row 0 and blend with a negative fraction: the blend reaches
  // past the two pixels and must be held to 0..255, or a channel would spill into its neighbours.
  LockedDib src(MakeImage(16, 16, 24, [](int x, int y) {
    // A black and white checkerboard with three equal channels. A blend that spilled between
    // channels would make them differ.
    int v = ((x + y) & 1) ? 255 : 0;
    return v | (v << 8) | (v << 16);
  }));
  for (int angle : {3, 10, 45, 100, 190, 280}) {
    LockedDib out(FreeRotateImageFilter(src.handle(), angle, 2, 0x808080));
    ASSERT_TRUE(out);
    for (int32_t v : PixelsOf(out.get())) {
      ASSERT_EQ(v & 0xFF, (v >> 8) & 0xFF) << angle;
      ASSERT_EQ(v & 0xFF, (v >> 16) & 0xFF) << angle;
    }
  }
}

TEST(FreeRotateImageFilter, RefusesWhatCannotBeMade)
{
  // A null handle is refused.
  EXPECT_EQ(FreeRotateImageFilter(0, 30, 0, 0), (HDIB)0);
  // A 40000-pixel line turned by 45 degrees needs a 28284-pixel square: 2.4 GB at 24 bits.
  LockedDib line(CreateDib(40000, 1, nullptr, 24));
  ASSERT_TRUE(line);
  // Without flag value 1 the turned box is too big and the filter returns null. With flag value 1
  // the size stays 40000x1 and the result is made.
  EXPECT_EQ(FreeRotateImageFilter(line.handle(), 45, 0, 0), (HDIB)0);
  LockedDib kept(FreeRotateImageFilter(line.handle(), 45, 1, 0));
  EXPECT_TRUE(kept);
}

// A 32-bit picture keeps every pixel through each turn, four 255 bytes included.
TEST(RotateImage, ThirtyTwoBitPixelsAreMovedWhole)
{
  // The pixels are written straight through DibPixels, so every byte, the top one included, holds
  // a chosen value.
  HDIB image = CreateDib(2, 1, nullptr, 32);
  ASSERT_TRUE(image);
  BITMAPINFOHEADER *bi = LockDib(image);
  uint32_t *p = (uint32_t *)DibPixels(bi);
  p[0] = 0xFFFFFFFFu;
  p[1] = 0x80112233u;
  UnlockDib(image);
  for (HDIB (*turn)(HDIB) : {RotateImage90, RotateImage180, RotateImage270}) {
    LockedDib out(turn(image));
    ASSERT_TRUE(out);
    const uint32_t *q = (const uint32_t *)DibPixels(out.get());
    const int n = out->biWidth * out->biHeight;
    ASSERT_EQ(n, 2);
    // After a quarter turn the image is 1 wide and 2 tall, and the second pixel begins 4 bytes
    // after the first. Only the pair is checked, not which pixel comes first.
    uint32_t a = q[0], b = out->biWidth == 2 ? q[1] : ((const uint32_t *)(DibPixels(out.get()) + 4))[0];
    EXPECT_TRUE((a == 0xFFFFFFFFu && b == 0x80112233u) || (b == 0xFFFFFFFFu && a == 0x80112233u)) << std::hex << a << " " << b;
  }
  // The source was never wrapped in LockedDib, so it is freed here by hand.
  GlobalFree(image);
}
