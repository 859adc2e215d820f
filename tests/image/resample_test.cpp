// Filtered resampling: the kernel table, new sizes, copies and flat images, and both passes against a
// column-by-column model of the contribution lists.
#include "resample.h"
#include "scale.h"
#include "geomfixtures.h"
#include <math.h>

TEST(ResampleKernels, TableRows)
{
  const double rootTwoOverPi = sqrt(2.0 / 3.141592653589793);
  struct { int row; double support, t, value; } cases[] = {
      {1, 1.0, 0.0, 1.0},   {1, 1.0, 0.25, 0.75},  {1, 1.0, -0.5, 0.5},   {1, 1.0, 1.0, 0.0},
      {2, 1.0, 0.0, 1.0},   {2, 1.0, 0.5, 0.34},   {2, 1.0, 1.5, 0.0},    {3, 1.25, 0.0, rootTwoOverPi},
      {3, 1.25, 1.0, rootTwoOverPi * exp(-2.0)},   {3, 1.25, 1.3, 0.0},   {4, 1.5, 0.0, 0.75},
      {4, 1.5, 0.5, 0.5},   {4, 1.5, -1.0, 0.125}, {4, 1.5, 1.0, 0.125},  {4, 1.5, 1.5, 0.0},
      {5, 1.0, -0.25, 0.75}, {5, 1.0, 0.25, 0.75}, {5, 1.0, -1.0, 0.0}};
  for (auto &c : cases) {
    EXPECT_EQ(resamplekernels[c.row].Support, c.support);
    EXPECT_NEAR(resamplekernels[c.row].Function(c.t), c.value, 1e-12) << c.row << " at " << c.t;
  }
  EXPECT_NEAR(resamplekernels[2].Function(1.0), 0.0, 1e-12);
  EXPECT_EQ(resamplekernels[0].Support, 0.0);
  for (double t = -1.2; t < 1.2; t += 0.05) EXPECT_EQ(resamplekernels[1].Function(t), resamplekernels[5].Function(t));
}

// The rule as written: arrays of colour values, contribution lists per pass, the vertical pass walked
// column by column.
static std::vector<uint32_t> ModelPass(const std::vector<uint32_t> &in, int nIn, int nOut, int lines, bool across,
                                       int kernel)
{
  const RESAMPLEKERNEL &k = resamplekernels[kernel];
  const double s = (double)nOut / nIn, width = s >= 1 ? k.Support : k.Support / s, f = s >= 1 ? 1.0 : s;
  std::vector<uint32_t> out((size_t)nOut * lines);
  for (int i = 0; i < nOut; i++) {
    double c = i / s;
    int left = (int)floor(c - width), right = (int)ceil(c + width);
    if (left < 0) left = 0;
    if (right >= nIn - 1) right = nIn - 1;
    std::vector<double> w;
    double sum = 0;
    for (int j = left; j <= right; j++) {
      w.push_back(f * k.Function(f * (c - j)));
      sum += w.back();
    }
    if (sum > 0)
      for (double &x : w) x /= sum;
    for (int line = 0; line < lines; line++) {
      uint32_t value = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int channel = 0;
        for (int j = left; j <= right; j++) {
          uint32_t v = across ? in[(size_t)line * nIn + j] : in[(size_t)j * lines + line];
          channel += (int)(((v >> shift) & 0xFF) * w[j - left]);
        }
        value |= (uint32_t)channel << shift;
      }
      (across ? out[(size_t)line * nOut + i] : out[(size_t)i * lines + line]) = value;
    }
  }
  return out;
}

static std::vector<uint32_t> ModelResample(HDIB image, int W, int H, int kernel)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  const int w = bi->biWidth, h = bi->biHeight;
  std::vector<uint32_t> src;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) src.push_back((uint32_t)GetDibPixel(bi, x, y));
  UnlockDib(image);
  std::vector<uint32_t> mid = W == w ? src : ModelPass(src, w, W, h, true, kernel);
  return H == h ? mid : ModelPass(mid, h, H, W, false, kernel);
}

TEST(COMMONScaleDibFilter, BothPassesFollowTheContributionLists)
{
  struct { int w, h, xp, yp; } sizes[] = {{17, 11, 150, 250}, {17, 11, 40, 60}, {17, 11, 100, 33},
                                          {9, 13, 333, 100},  {30, 4, 7, 180},   {3, 3, 1000, 900}};
  for (int kernel = 1; kernel <= 5; kernel++)
    for (auto &s : sizes)
      for (int bits : {24, 32}) {
        SCOPED_TRACE(testing::Message() << "kernel " << kernel << " " << s.w << "x" << s.h << " at " << s.xp << ","
                                        << s.yp << " " << bits << " bits");
        LockedDib src(MakeImage(s.w, s.h, bits, [](int x, int y) { return (int32_t)(Noise(x, y, 7) & 0x7FFFFFFF); }));
        LockedDib out(COMMONScaleDibFilter(src.handle(), s.xp, s.yp, kernel));
        ASSERT_TRUE(out);
        EXPECT_EQ(ResampleKernel, kernel);
        const int W = (int)floor(s.w * (double)s.xp * 0.01 + 0.5), H = (int)floor(s.h * (double)s.yp * 0.01 + 0.5);
        ASSERT_EQ(out->biWidth, W);
        ASSERT_EQ(out->biHeight, H);
        ASSERT_EQ(out->biBitCount, bits);
        std::vector<uint32_t> expect = ModelResample(src.handle(), W, H, kernel);
        if (W == s.w && H == s.h)  // both passes copy: a 32-bit result still drops the fourth byte
          for (uint32_t &v : expect) v &= 0xFFFFFF;
        std::vector<int32_t> got = PixelsOf(out.get());
        for (size_t i = 0; i < expect.size(); i++) ASSERT_EQ((uint32_t)got[i], expect[i]) << i;
      }
}

TEST(COMMONScaleDibFilter, KernelZeroIsPercentScaling)
{
  LockedDib src(MakeImage(14, 9, 24, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }));
  for (auto p : {std::make_pair(100, 100), std::make_pair(250, 40), std::make_pair(37, 180)}) {
    LockedDib a(COMMONScaleDibFilter(src.handle(), p.first, p.second, 0));
    LockedDib b(COMMONScaleDib(src.handle(), p.first, p.second));
    EXPECT_TRUE(SameBlock(a.handle(), b.handle()));
  }
  EXPECT_EQ(ResampleKernel, 0);
}

TEST(COMMONScaleDibFilter, EdgeCases)
{
  // 100 and 100 copies every pixel with any kernel.
  LockedDib src(MakeImage(6, 5, 24, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }));
  for (int kernel = 1; kernel <= 5; kernel++) {
    LockedDib same(COMMONScaleDibFilter(src.handle(), 100, 100, kernel));
    EXPECT_EQ(PixelsOf(same.get()), PixelsOf(src.get())) << kernel;
  }
  // One pixel wide, up to three: every centre takes the single source pixel with weight 1.
  LockedDib one(MakeImage(1, 2, 24, [](int, int y) { return y ? 0x0000FF : 0xC08040; }));
  LockedDib three(COMMONScaleDibFilter(one.handle(), 300, 100, 1));
  EXPECT_EQ(PixelsOf(three.get()), (std::vector<int32_t>{0xC08040, 0xC08040, 0xC08040, 0xFF, 0xFF, 0xFF}));
  // Flat white stays flat but for the truncation of split weights: 0.5 + 0.5 of 255 gives 254.
  LockedDib white(MakeImage(2, 1, 24, [](int, int) { return 0xFFFFFF; }));
  LockedDib wide(COMMONScaleDibFilter(white.handle(), 200, 100, 1));
  EXPECT_EQ(PixelsOf(wide.get()), (std::vector<int32_t>{0xFFFFFF, 0xFEFEFE, 0xFFFFFF, 0xFFFFFF}));
  // New sizes go to the nearest integer, halves up.
  LockedDib ten(MakeImage(10, 10, 24, [](int, int) { return 0; }));
  LockedDib quarter(COMMONScaleDibFilter(ten.handle(), 25, 24, 3));
  EXPECT_EQ(quarter->biWidth, 3);
  EXPECT_EQ(quarter->biHeight, 2);
  // A grey image resamples its levels as one channel and keeps its palette.
  LockedDib grey(MakeImage(8, 1, 8, [](int x, int) { return x * 30; }, true));
  LockedDib half(COMMONScaleDibFilter(grey.handle(), 50, 100, 1));
  EXPECT_EQ(GetImageType(half.handle(), nullptr), IMAGE_GREY);
  std::vector<uint32_t> expect = ModelResample(grey.handle(), 4, 1, 1);
  std::vector<int32_t> got = PixelsOf(half.get());
  for (int i = 0; i < 4; i++) EXPECT_EQ((uint32_t)got[i], expect[i]);
}

TEST(COMMONScaleDibFilter, RefusesBadArgumentsAndSizesThatDoNotFit)
{
  LockedDib src(MakeImage(40000, 2, 24, [](int, int) { return 0; }));
  EXPECT_EQ(COMMONScaleDibFilter(src.handle(), 100, 100, 6), (HDIB)0);
  EXPECT_EQ(COMMONScaleDibFilter(src.handle(), 100, 100, -1), (HDIB)0);
  EXPECT_EQ(COMMONScaleDibFilter(src.handle(), 0, 100, 1), (HDIB)0);
  EXPECT_EQ(COMMONScaleDibFilter(src.handle(), 2147483647, 100, 1), (HDIB)0);
  EXPECT_EQ(COMMONScaleDibFilter(src.handle(), 100000, 100000, 2), (HDIB)0);
  EXPECT_EQ(COMMONScaleDibFilter(0, 100, 100, 1), (HDIB)0);
}

// The vector forms of both passes (single-precision products where they are exact, two taps to a vector across)
// give what the plain forms give, byte for byte, at every kernel and depth: rows long enough for whole vectors
// with a rest after them, sizes whose weight lists repeat (halving, doubling, exact halvings of even widths taken
// eight pixels at a time) and do not (a third), and one axis kept (the rows across made straight into the
// result, or the source's rows read down as they are).
TEST(COMMONScaleDibFilter, VectorFormsEqualThePlainForms)
{
  struct { int w, h, xp, yp; } sizes[] = {{61, 37, 50, 50},  {61, 37, 200, 200}, {61, 37, 33, 150}, {45, 70, 250, 40},
                                          {301, 45, 50, 50}, {61, 37, 50, 100},  {61, 37, 100, 50}, {40, 300, 13, 7},
                                          {300, 46, 50, 50}, {64, 40, 50, 100}};
  for (int kernel = 1; kernel <= 5; kernel++)
    for (auto &s : sizes)
      for (int bits : {8, 24, 32}) {
        const uint32_t mask = bits == 8 ? 0xFF : 0xFFFFFF;
        LockedDib src(MakeImage(s.w, s.h, bits, [mask](int x, int y) { return (int32_t)(Noise(x, y) & mask); }, bits == 8));
        LockedDib wide(COMMONScaleDibFilter(src.handle(), s.xp, s.yp, kernel));
        LockedDib plain(COMMONScaleDibFilterPlain(src.handle(), s.xp, s.yp, kernel));
        EXPECT_TRUE(SameBlock(wide.handle(), plain.handle())) << kernel << " at " << s.xp << " x " << s.yp << ", " << bits;
      }
}
