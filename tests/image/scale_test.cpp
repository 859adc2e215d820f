// Percent scaling: the interpolation and averaging sequences, every accepted depth, long rows that must
// keep their last pixels, nearest-pixel resizing of paletted images, and sizes that do not fit.
#include "scale.h"
#include "geomfixtures.h"
#include "imageutil.h"

// One channel of one line, enlarged: source position p lands on p x percent / 100, the positions
// between two landings blend their neighbours, and the tail repeats the last source position.
static std::vector<int> EnlargeLine(const std::vector<int> &s, int percent)
{
  const int n = (int)s.size(), N = (int)((int64_t)n * percent / 100);
  std::vector<int> out(N, -1);
  out[0] = s[0];
  int last = 0;
  for (int p = 1; p < n; p++) {
    int t = (int)((int64_t)p * percent / 100), span = t - last;
    for (int k = 0; k < span && last + k < N; k++)
      out[last + k] = (span - k - 1) * s[p - 1] / span + (k + 1) * s[p] / span;
    if (t < N) out[t] = s[p];
    last = t;
  }
  for (int q = last + 1; q < N; q++) out[q] = s[n - 1];
  out[N - 1] = s[n - 1];
  return out;
}

// One channel of one line, reduced by box averages.
static std::vector<int> ReduceLine(const std::vector<int> &s, int percent)
{
  const int n = (int)s.size(), N = n * percent / 100;
  std::vector<int> out;
  int last = 0;
  for (int j = 0; j < N; j++) {
    int end = (j + 1) * 100 / percent, sum = 0, count = 0;
    for (int i = last; i < end && i < n; i++, count++) sum += s[i];
    out.push_back(sum / (count ? count : 1));
    last = end;
  }
  return out;
}

static HDIB Line(int bits, const std::vector<int32_t> &values)
{
  return MakeRows((int)values.size(), 1, bits, values, bits == 8);
}

TEST(ScaleUpHorizontal, SequencesOfTwoPixelRows)
{
  LockedDib a(ScaleUpHorizontal(LockedDib(Line(8, {0, 100})).handle(), 200));
  ASSERT_TRUE(a);
  EXPECT_EQ(PixelsOf(a.get()), (std::vector<int32_t>{50, 100, 100, 100}));
  // At 400 every result position is written: the tail after the last landing repeats the last pixel.
  LockedDib b(ScaleUpHorizontal(LockedDib(Line(8, {0, 200})).handle(), 400));
  EXPECT_EQ(PixelsOf(b.get()), (std::vector<int32_t>{50, 100, 150, 200, 200, 200, 200, 200}));
  LockedDib c(ScaleUpHorizontal(LockedDib(Line(24, {0x000000, 0x0A1428})).handle(), 300));
  EXPECT_EQ(PixelsOf(c.get()), (std::vector<int32_t>{0x03060D, 0x060D1A, 0x0A1428, 0x0A1428, 0x0A1428, 0x0A1428}));
}

TEST(ScaleUpHorizontal, LongRowsKeepEveryPixelAndEndOnTheLast)
{
  for (int width : {101, 102, 300, 1000})
    for (int percent : {101, 150, 200, 333}) {
      SCOPED_TRACE(testing::Message() << width << " at " << percent);
      std::vector<int32_t> ramp;
      for (int x = 0; x < width; x++) ramp.push_back(10 + x % 240);
      LockedDib src(Line(8, ramp));
      LockedDib out(ScaleUpHorizontal(src.handle(), percent));
      ASSERT_TRUE(out);
      ASSERT_EQ(out->biWidth, width * percent / 100);
      std::vector<int32_t> px = PixelsOf(out.get());
      // Each interval ends on its right-hand source pixel, one position before that pixel's landing.
      for (int x = 1; x < width; x++) ASSERT_EQ(px[(int64_t)x * percent / 100 - 1], ramp[x]) << x;
      EXPECT_EQ(px.back(), ramp.back());
      for (int32_t v : px) ASSERT_GT(v, 0);  // no black gaps
    }
}

TEST(ScaleAxes, EveryDepthMatchesTheLineRule)
{
  for (int bits : {8, 24, 32})
    for (int percent : {1, 33, 50, 99, 100, 101, 150, 200, 451}) {
      SCOPED_TRACE(testing::Message() << bits << " bits at " << percent);
      const int w = 37, h = 23, channels = bits / 8;
      LockedDib src(MakeImage(w, h, bits, [](int x, int y) { return (int32_t)(Noise(x, y) & 0x7FFFFFFF); }));
      auto channel = [&](int32_t v, int c) { return (int)(((uint32_t)v >> (8 * c)) & 0xFF); };
      bool up = percent >= 100;
      // Horizontal: each row on its own.
      LockedDib across(up ? ScaleUpHorizontal(src.handle(), percent) : ScaleDownHorizontal(src.handle(), percent));
      ASSERT_TRUE(across);
      EXPECT_EQ(across->biBitCount, bits);
      EXPECT_EQ(across->biHeight, h);
      for (int y = 0; y < h; y++)
        for (int c = 0; c < channels; c++) {
          std::vector<int> line;
          for (int x = 0; x < w; x++) line.push_back(channel(src.pixel(x, y), c));
          std::vector<int> expect = up ? EnlargeLine(line, percent) : ReduceLine(line, percent);
          ASSERT_EQ((int)expect.size(), across->biWidth);
          for (int x = 0; x < across->biWidth; x++) ASSERT_EQ(channel(across.pixel(x, y), c), expect[x]) << x << "," << y;
        }
      // Vertical: each column on its own, rows counted from the top.
      LockedDib down(up ? ScaleUpVertical(src.handle(), percent) : ScaleDownVertical(src.handle(), percent));
      ASSERT_TRUE(down);
      EXPECT_EQ(down->biWidth, w);
      for (int x = 0; x < w; x++)
        for (int c = 0; c < channels; c++) {
          std::vector<int> line;
          for (int y = 0; y < h; y++) line.push_back(channel(src.pixel(x, y), c));
          std::vector<int> expect = up ? EnlargeLine(line, percent) : ReduceLine(line, percent);
          ASSERT_EQ((int)expect.size(), down->biHeight);
          for (int y = 0; y < down->biHeight; y++) ASSERT_EQ(channel(down.pixel(x, y), c), expect[y]) << x << "," << y;
        }
    }
}

TEST(ScaleDown, AveragesOfPairsAndOfThrees)
{
  LockedDib pairs(ScaleDownHorizontal(LockedDib(Line(8, {10, 20, 30, 41, 50})).handle(), 50));
  EXPECT_EQ(PixelsOf(pairs.get()), (std::vector<int32_t>{15, 35}));
  LockedDib thirds(ScaleDownHorizontal(LockedDib(Line(8, {1, 2, 3, 10, 20, 30, 90, 90, 90})).handle(), 33));
  EXPECT_EQ(PixelsOf(thirds.get()), (std::vector<int32_t>{2, 20}));
  LockedDib column(MakeRows(1, 4, 24, {0x000010, 0x000020, 0x100000, 0x300000}));
  LockedDib half(ScaleDownVertical(column.handle(), 50));
  EXPECT_EQ(PixelsOf(half.get()), (std::vector<int32_t>{0x000018, 0x200000}));
}

TEST(ScaleUpVertical, LastSourceRowEndsTheResult)
{
  LockedDib src(MakeImage(3, 5, 24, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }));
  LockedDib out(ScaleUpVertical(src.handle(), 270));
  ASSERT_EQ(out->biHeight, 13);
  for (int x = 0; x < 3; x++) {
    EXPECT_EQ(out.pixel(x, 12), src.pixel(x, 4));
    EXPECT_EQ(out.pixel(x, 1), src.pixel(x, 1));  // row 1 lands on 270 / 100 = 2, its interval ends at 1
  }
}

TEST(ScaleAxes, RefuseOtherDepthsAndPercentages)
{
  for (int bits : {1, 4}) {
    LockedDib src(MakeImage(8, 8, bits, [](int x, int) { return x & 1; }));
    EXPECT_EQ(ScaleUpHorizontal(src.handle(), 200), (HDIB)0);
    EXPECT_EQ(ScaleUpVertical(src.handle(), 200), (HDIB)0);
    EXPECT_EQ(ScaleDownHorizontal(src.handle(), 50), (HDIB)0);
    EXPECT_EQ(ScaleDownVertical(src.handle(), 50), (HDIB)0);
  }
  LockedDib grey(MakeImage(8, 8, 8, [](int, int) { return 1; }, true));
  EXPECT_EQ(ScaleUpHorizontal(grey.handle(), 50), (HDIB)0);
  EXPECT_EQ(ScaleDownVertical(grey.handle(), 100), (HDIB)0);
  EXPECT_EQ(ScaleDownVertical(grey.handle(), 0), (HDIB)0);
  EXPECT_EQ(COMMONScaleDib(grey.handle(), 0, 100), (HDIB)0);
  EXPECT_EQ(ResizeDib(grey.handle(), 0), (HDIB)0);
  EXPECT_EQ(ResizeDib(0, 50), (HDIB)0);
}

TEST(ScaleAxes, SizesBeyondThirtyTwoBitsAreRefused)
{
  // 60000 pixels at 60000 % make a 3.6 GB image of 100 rows; at 2147483647 % the width itself overflows
  // 32 bits.
  LockedDib wide(MakeImage(60000, 100, 8, [](int x, int) { return x & 0xFF; }, true));
  EXPECT_EQ(ScaleUpHorizontal(wide.handle(), 60000), (HDIB)0);
  EXPECT_EQ(ScaleUpHorizontal(wide.handle(), 2147483647), (HDIB)0);
  LockedDib tall(MakeImage(2, 40000, 24, [](int, int) { return 5; }));
  EXPECT_EQ(ScaleUpVertical(tall.handle(), 2147483647), (HDIB)0);
  EXPECT_EQ(COMMONScaleDib(tall.handle(), 100, 2147483647), (HDIB)0);
  BYTE palette[PALETTE_BYTES] = {};
  LockedDib mono(CreateDib(40000, 2, palette, 1));
  EXPECT_EQ(ResizeDib(mono.handle(), 2147483647), (HDIB)0);
}

TEST(COMMONScaleDib, HundredPercentIsAnExactCopyAndPassesCompose)
{
  LockedDib src(MakeImage(9, 7, 24, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }));
  HDIB copy = COMMONScaleDib(src.handle(), 100, 100);
  EXPECT_TRUE(SameBlock(copy, src.handle()));
  LockedDib both(COMMONScaleDib(src.handle(), 250, 40));
  LockedDib across(ScaleUpHorizontal(src.handle(), 250));
  LockedDib expect(ScaleDownVertical(across.handle(), 40));
  EXPECT_TRUE(SameBlock(both.handle(), expect.handle()));
  GlobalFree(copy);
}

// Both axes are scaled in one walk down the result, each row scaled across as it is needed: the result is
// the horizontal pass's followed by the vertical pass's, at every depth and every mix of enlarging, reducing
// and copying.
TEST(COMMONScaleDib, OneWalkEqualsTheTwoPasses)
{
  const int percents[] = {100, 50, 33, 7, 1, 150, 200, 333, 1000, 30000};
  for (int bits : {8, 24, 32})
    for (int x : percents)
      for (int y : percents) {
        if (x == 100 && y == 100) continue;
        SCOPED_TRACE(std::to_string(bits) + " bits at " + std::to_string(x) + " x " + std::to_string(y));
        LockedDib src(MakeImage(23, 17, bits, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }, bits == 8));
        LockedDib both(COMMONScaleDib(src.handle(), x, y)), plain(COMMONScaleDibPlain(src.handle(), x, y));
        LockedDib across(x == 100 ? DuplicateObject(src.handle())
                                  : x > 100 ? ScaleUpHorizontal(src.handle(), x) : ScaleDownHorizontal(src.handle(), x));
        LockedDib expect(y == 100 ? DuplicateObject(across.handle())
                                  : y > 100 ? ScaleUpVertical(across.handle(), y) : ScaleDownVertical(across.handle(), y));
        ASSERT_TRUE(both);
        EXPECT_TRUE(SameBlock(both.handle(), expect.handle()));
        EXPECT_TRUE(SameBlock(plain.handle(), expect.handle())) << "without the vector instructions";
      }
}

TEST(ResizeDib, NearestPixelMapsForPalettedAndMonoImages)
{
  // 12 source columns at 50 keep every other one; at 300 the maps follow the running sum of one third.
  for (int bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    const int mod = bits == 1 ? 2 : 16;
    LockedDib src(MakeImage(12, 4, bits, [&](int x, int y) { return (x + 3 * y) % mod; }));
    LockedDib half(ResizeDib(src.handle(), 50));
    ASSERT_TRUE(half);
    ASSERT_EQ(half->biWidth, 6);
    ASSERT_EQ(half->biBitCount, bits);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 6; x++) EXPECT_EQ(half.pixel(x, y), src.pixel(2 * x, 2 * y));
    LockedDib triple(ResizeDib(src.handle(), 300));
    ASSERT_EQ(triple->biWidth, 36);
    const int map[12] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3};
    for (int y = 0; y < 12; y++)
      for (int x = 0; x < 12; x++) EXPECT_EQ(triple.pixel(x, y), src.pixel(map[x], map[y])) << x << "," << y;
    BYTE a[PALETTE_BYTES], b[PALETTE_BYTES];
    GetDibPalette(src.get(), a);
    GetDibPalette(triple.get(), b);
    EXPECT_EQ(memcmp(a, b, sizeof a), 0);
  }
  // True-colour and grey images go through the interpolating passes.
  LockedDib colour(MakeImage(10, 6, 24, [](int x, int y) { return (int32_t)(Noise(x, y) & 0xFFFFFF); }));
  LockedDib viaResize(ResizeDib(colour.handle(), 170));
  LockedDib viaScale(COMMONScaleDib(colour.handle(), 170, 170));
  EXPECT_TRUE(SameBlock(viaResize.handle(), viaScale.handle()));
}
