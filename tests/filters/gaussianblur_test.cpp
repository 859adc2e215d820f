// The Gaussian blur and the unsharp mask on real packed DIBs: kernel widths, flat fields, lines shorter
// than the kernel, and the fast path against the per-pixel form.
#include "dibtest.h"
#include "dibrows.h"
#include "gaussianblur.h"
#include "palette.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

// A width x height image of 24 bits (or 8-bit grey) whose pixel bytes come from fill(byte index).
template <class F> HDIB MakeBytes(int width, int height, int bits, F fill)
{
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB image = CreateDib(width, height, bits == 8 ? grey : nullptr, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  size_t n = 0;
  for (LONG r = 0; r < height; r++) {
    BYTE *row = StoredRow(bi, r);
    for (int j = 0; j < width * bits / 8; j++) row[j] = fill(n++);
  }
  UnlockDib(image);
  return image;
}

FILTERPARAM BlurParam(int radius, int sigma, int imageType)
{
  FILTERPARAM p;
  memset(&p, 0, sizeof p);
  p.GaussianRadius = radius;
  p.GaussianSigma = sigma;
  p.ImageType = imageType;
  return p;
}

// The pixel bytes (no row padding) of an image, bottom row first.
std::vector<BYTE> PixelBytes(HDIB image)
{
  std::vector<BYTE> bytes;
  BITMAPINFOHEADER *bi = LockDib(image);
  for (LONG r = 0; r < bi->biHeight; r++) {
    const BYTE *row = StoredRow(bi, r);
    bytes.insert(bytes.end(), row, row + bi->biWidth * bi->biBitCount / 8);
  }
  UnlockDib(image);
  return bytes;
}

uint32_t Scramble(size_t n) { return (uint32_t)(n * 2654435761u) >> 13; }

} // namespace

TEST(BlurKernel, WidthsNormalisedAndGuarded)
{
  for (int width : {3, 9, 11, 199}) {
    double *k = nullptr;
    ASSERT_EQ(FilterGetBlurKernel(width, 2.0, &k), width);
    double sum = 0;
    for (int i = 0; i < width; i++) {
      EXPECT_GE(k[i], 0.0);
      sum += k[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_GT(k[width / 2], k[0]);
    free(k);
  }
  double *k = nullptr;
  EXPECT_EQ(FilterGetBlurKernel(0, 2.0, &k), 3) << "a width of 0 or less becomes 3";
  free(k);
  // No spread: the unit kernel, never NaN.
  ASSERT_EQ(FilterGetBlurKernel(5, 0.0, &k), 5);
  for (int i = 0; i < 5; i++) EXPECT_EQ(k[i], i == 2 ? 1.0 : 0.0);
  free(k);
  // An even width reaches no entry past its end.
  ASSERT_EQ(FilterGetBlurKernel(4, 1.0, &k), 4);
  for (int i = 0; i < 4; i++) EXPECT_TRUE(k[i] >= 0 && k[i] <= 1);
  free(k);
}

// A white point on black spreads over exactly the kernel's width: 3 taps for radius 1.0, 9 for 4.0,
// 11 for 4.5 (2 x ceil(radius) + 1).
TEST(GaussianBlur, RadiusGivesKernelWidth)
{
  const struct { int radius, taps; } cases[] = {{10, 3}, {40, 9}, {45, 11}};
  for (auto c : cases) {
    const int W = 41, H = 1, centre = 20;
    LockedDib src(MakeBytes(W, H, 8, [&](size_t n) { return (BYTE)(n == (size_t)centre ? 255 : 0); }));
    FILTERPARAM p = BlurParam(c.radius, 20, IMAGE_GREY);
    LockedDib out(FilterGaussianBlur(src.handle(), &p));
    ASSERT_TRUE(out);
    int lit = 0;
    for (int x = 0; x < W; x++)
      if (out.pixel(x, 0)) {
        lit++;
        EXPECT_LE(abs(x - centre), c.taps / 2) << "radius " << c.radius;
      }
    EXPECT_EQ(lit, c.taps) << "radius " << c.radius;
  }
}

// Flat fields stay flat in every region, lines shorter than the kernel included, in both depths.
TEST(GaussianBlur, FlatStaysFlat)
{
  const struct { int w, h; } sizes[] = {{1, 1}, {3, 2}, {5, 40}, {40, 5}, {37, 23}, {9, 9}};
  for (auto s : sizes)
    for (int bits : {24, 8})
      for (BYTE level : {0, 1, 200, 254, 255}) {
        LockedDib src(MakeBytes(s.w, s.h, bits, [&](size_t) { return level; }));
        FILTERPARAM p = BlurParam(40, 20, bits == 24 ? IMAGE_TRUECOLOUR : IMAGE_GREY);
        HDIB out = FilterGaussianBlur(src.handle(), &p);
        ASSERT_TRUE(out);
        for (BYTE b : PixelBytes(out)) ASSERT_EQ(b, level) << s.w << "x" << s.h << " " << bits << " bits";
        GlobalFree(out);
      }
}

// A white strip 1 to 4 pixels wide, narrower than the 9-tap kernel, stays white: its few taps weigh far
// less than 1, and the rounding half belongs after the division.
TEST(GaussianBlur, StripNarrowerThanKernelKeepsItsLevel)
{
  for (int w = 1; w <= 4; w++) {
    LockedDib src(MakeBytes(w, 30, 24, [](size_t) { return (BYTE)255; }));
    FILTERPARAM p = BlurParam(40, 20, IMAGE_TRUECOLOUR);
    for (auto blur : {FilterGaussianBlur, FilterGaussianBlurPerPixel}) {
      HDIB out = blur(src.handle(), &p);
      ASSERT_TRUE(out);
      for (BYTE b : PixelBytes(out)) ASSERT_EQ(b, 255) << "strip " << w << " wide";
      GlobalFree(out);
    }
  }
}

// The fast path equals the per-pixel form bit for bit: sizes around the kernel's width and the 16-byte
// blocks, both depths, narrow and wide kernels.
TEST(GaussianBlur, FastPathEqualsPerPixel)
{
  const struct { int w, h, radius, sigma; } cases[] = {
      {1, 1, 40, 20}, {2, 7, 40, 20}, {8, 9, 40, 20}, {9, 8, 40, 20}, {17, 13, 10, 10}, {64, 3, 40, 50},
      {61, 47, 40, 20}, {200, 120, 100, 100}, {130, 600, 400, 100}, {700, 40, 990, 100}};
  for (auto c : cases)
    for (int bits : {24, 8}) {
      LockedDib src(MakeBytes(c.w, c.h, bits, [](size_t n) { return (BYTE)Scramble(n); }));
      FILTERPARAM p = BlurParam(c.radius, c.sigma, bits == 24 ? IMAGE_TRUECOLOUR : IMAGE_GREY);
      HDIB fast = FilterGaussianBlur(src.handle(), &p), plain = FilterGaussianBlurPerPixel(src.handle(), &p);
      ASSERT_TRUE(fast && plain);
      EXPECT_EQ(PixelBytes(fast), PixelBytes(plain)) << c.w << "x" << c.h << " radius " << c.radius << ", " << bits;
      if (c.w * c.h > 1) {
        EXPECT_NE(PixelBytes(fast), PixelBytes(src.handle()));
      }
      GlobalFree(fast);
      GlobalFree(plain);
    }
}

// Types the blur does not work on, a type that disagrees with the image's depth, and no spread at all give
// an exact copy; a radius past the limit is refused.
TEST(GaussianBlur, CopiesAndRefusals)
{
  LockedDib grey(MakeBytes(20, 10, 8, [](size_t n) { return (BYTE)Scramble(n); }));
  const struct { int type, sigma; } copies[] = {{IMAGE_PALETTED, 20}, {IMAGE_MONO, 20}, {IMAGE_TRUECOLOUR, 20},
                                                {IMAGE_GREY, 0}};
  for (auto c : copies) {
    FILTERPARAM p = BlurParam(40, c.sigma, c.type);
    HDIB out = FilterGaussianBlur(grey.handle(), &p);
    ASSERT_TRUE(out);
    EXPECT_EQ(PixelBytes(out), PixelBytes(grey.handle())) << "type " << c.type << " sigma " << c.sigma;
    GlobalFree(out);
  }
  FILTERPARAM p = BlurParam(BLUR_RADIUS_LIMIT + 1, 20, IMAGE_GREY);
  EXPECT_EQ(FilterGaussianBlur(grey.handle(), &p), (HDIB)0);
}

// Unsharp mask: amount 0 keeps the source; otherwise each byte moves away from its blur when the
// difference reaches the threshold, by the formula written out here.
TEST(UnsharpMask, FollowsItsFormula)
{
  LockedDib src(MakeBytes(33, 21, 24, [](size_t n) { return (BYTE)((n / 3) % 7 == 0 ? 250 : Scramble(n) % 60); }));
  FILTERPARAM p = BlurParam(40, 20, IMAGE_TRUECOLOUR);
  p.UnsharpAmount = 0;
  p.UnsharpThreshold = 1;
  HDIB same = FilterUnsharpMaskImage(src.handle(), &p);
  ASSERT_TRUE(same);
  EXPECT_EQ(PixelBytes(same), PixelBytes(src.handle()));
  GlobalFree(same);

  p.UnsharpAmount = 25;
  p.UnsharpThreshold = 5;
  HDIB blur = FilterGaussianBlur(src.handle(), &p), sharp = FilterUnsharpMaskImage(src.handle(), &p);
  ASSERT_TRUE(blur && sharp);
  std::vector<BYTE> s = PixelBytes(src.handle()), b = PixelBytes(blur), u = PixelBytes(sharp);
  int changed = 0;
  for (size_t i = 0; i < s.size(); i++) {
    const double d = (double)s[i] - b[i];
    double v = fabs(2 * d) < 255 * 0.5 ? s[i] : s[i] + d * 2.5;
    const int want = v < 0 ? 0 : v > 255 ? 255 : (int)(v + 0.5);
    ASSERT_EQ(u[i], want) << "byte " << i;
    changed += u[i] != s[i];
  }
  EXPECT_GT(changed, 0);
  GlobalFree(blur);
  GlobalFree(sharp);
}
