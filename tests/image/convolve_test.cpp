// 5 x 5 kernel convolution: the kernel tables, edge normalisation, depths, and the row-walking loops
// against a pixel-by-pixel model of the rule.
#include "convolve.h"
#include "geomfixtures.h"
#include <string.h>

static const KERNEL *const allKernels[] = {&AntialiasKernel2,       &BlurrKernel,           &AverageKernel,
                                          &AverageWideKernel,      &EdgeEnhanceLightKernel, &EdgeEnhanceMediumKernel,
                                          &EdgeEnhanceHeavyKernel};

// The rule, one pixel and one channel at a time, from the stored bytes.
static std::vector<BYTE> ModelConvolution(const BITMAPINFOHEADER *bi, const KERNEL &k, int flags)
{
  const int w = bi->biWidth, h = bi->biHeight, bpp = bi->biBitCount / 8;
  const int channels = bpp == 4 ? 3 : bpp;
  const size_t stride = DibStride(w, bi->biBitCount);
  const BYTE *src = DibPixels(bi);
  std::vector<BYTE> out(src, src + stride * h);
  for (int sy = 0; sy < h; sy++)
    for (int x = 0; x < w; x++)
      for (int c = 0; c < channels; c++) {
        int sum = 0, total = 0;
        for (int r = 0; r < 5; r++)
          for (int col = 0; col < 5; col++) {
            int wt = k.Weights[5 * r + col];
            int xx = x + col - 2, yy = sy + r - 2;
            if (!wt || xx < 0 || xx >= w || yy < 0 || yy >= h) continue;
            sum += wt * src[yy * stride + xx * bpp + c];
            total += wt;
          }
        if (!total) total = k.Divisor ? k.Divisor : 1;
        if ((flags & 2) && sum < 0) sum = 0;
        int v = sum / total + k.Bias;
        out[sy * stride + x * bpp + c] = (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
      }
  return out;
}

TEST(KernelTables, WeightsDivisorsAndInImageSums)
{
  struct { const KERNEL *k; int sum, divisor, centre; } rows[] = {
      {&AntialiasKernel2, 27, 27, 15},      {&BlurrKernel, 14, 14, 2},          {&AverageKernel, 9, 9, 1},
      {&AverageWideKernel, 25, 25, 1},      {&EdgeEnhanceLightKernel, 5, 7, 13}, {&EdgeEnhanceMediumKernel, 1, 1, 5},
      {&EdgeEnhanceHeavyKernel, 1, 5, 9}};
  for (auto &r : rows) {
    int sum = 0;
    for (int i = 0; i < 25; i++) sum += r.k->Weights[i];
    EXPECT_EQ(sum, r.sum);
    EXPECT_EQ(r.k->Divisor, r.divisor);
    EXPECT_EQ(r.k->Bias, 0);
    EXPECT_EQ(r.k->Weights[12], r.centre);
    // Symmetric, so the storage orientation never shows with the program's own tables.
    for (int i = 0; i < 25; i++) EXPECT_EQ(r.k->Weights[i], r.k->Weights[24 - i]);
  }
  // The 3 x 3 cores leave the outer ring at 0.
  for (int i : {0, 1, 2, 3, 4, 5, 9, 10, 14, 15, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(BlurrKernel.Weights[i], 0);
  EXPECT_EQ(EdgeEnhanceMediumKernel.Weights[6], 0);
  EXPECT_EQ(EdgeEnhanceMediumKernel.Weights[7], -1);
}

TEST(ImposeKernelFilter, FlatImagesStayFlatAtEveryDepth)
{
  struct { int bits; int32_t value; } cases[] = {{8, 77}, {24, 0x305090}, {32, 0x7F102030}};
  for (auto c : cases)
    for (const KERNEL *k : allKernels)
      for (int flags : {0, 2}) {
        SCOPED_TRACE(c.bits);
        LockedDib src(MakeImage(7, 6, c.bits, [&](int, int) { return c.value; }));
        LockedDib out(ImposeKernelFilter(src.handle(), k, flags));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->biBitCount, c.bits);
        EXPECT_EQ(PixelsOf(out.get()), PixelsOf(src.get()));  // edges and corners too; a 32-bit pixel keeps its fourth byte
      }
}

TEST(ImposeKernelFilter, EdgeCasesOfTheTables)
{
  // A single bright pixel under the medium edge kernel: 1000 clamped at the pixel, -200 clamped at its
  // four neighbours.
  LockedDib dot(MakeImage(5, 5, 8, [](int x, int y) { return x == 2 && y == 2 ? 200 : 0; }, true));
  LockedDib edge(ImposeKernelFilter(dot.handle(), &EdgeEnhanceMediumKernel, 2));
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge.pixel(2, 2), 255);
  for (auto p : {std::make_pair(1, 2), std::make_pair(3, 2), std::make_pair(2, 1), std::make_pair(2, 3)})
    EXPECT_EQ(edge.pixel(p.first, p.second), 0);

  // The heavy kernel divides by 1 inside the image and by 6 at a corner.
  LockedDib inner(MakeImage(5, 5, 8, [](int x, int y) { return x == 2 && y == 2 ? 20 : 0; }, true));
  LockedDib heavy(ImposeKernelFilter(inner.handle(), &EdgeEnhanceHeavyKernel, 2));
  EXPECT_EQ(heavy.pixel(2, 2), 180);
  LockedDib corner(MakeImage(5, 5, 8, [](int x, int y) { return x == 0 && y == 4 ? 60 : 0; }, true));
  LockedDib heavyCorner(ImposeKernelFilter(corner.handle(), &EdgeEnhanceHeavyKernel, 2));
  EXPECT_EQ(heavyCorner.pixel(0, 4), 90);  // 9 x 60 / 6

  // A 1 x 1 image under the wide average is its own pixel; the corner of an Average is the mean of its
  // 2 x 2 neighbourhood.
  LockedDib one(MakeImage(1, 1, 24, [](int, int) { return 0x123456; }));
  LockedDib wide(ImposeKernelFilter(one.handle(), &AverageWideKernel, 2));
  EXPECT_EQ(wide.pixel(0, 0), 0x123456);
  LockedDib four(MakeRows(3, 3, 8, {10, 20, 90, 30, 41, 90, 90, 90, 90}, true));
  LockedDib avg(ImposeKernelFilter(four.handle(), &AverageKernel, 2));
  EXPECT_EQ(avg.pixel(0, 0), (10 + 20 + 30 + 41) / 4);
}

TEST(ImposeKernelFilter, RefusesOneAndFourBitImages)
{
  for (int bits : {1, 4}) {
    LockedDib src(MakeImage(6, 6, bits, [](int x, int) { return x & 1; }));
    EXPECT_EQ(ImposeKernelFilter(src.handle(), &AverageKernel, 0), (HDIB)0) << bits;
  }
  EXPECT_EQ(ImposeKernelFilter(0, &AverageKernel, 0), (HDIB)0);
}

TEST(ImposeKernelFilter, KernelRowsFollowStorageOrderAndBiasAndDivisorApply)
{
  // Only row 0, column 2 weighs: the pixel two lines below in the picture. Where that row lies outside
  // the image the weights sum to 0 and the divisor takes over (sum 0, so the bias alone remains).
  KERNEL down = {};
  down.Weights[2] = 1;
  down.Divisor = 3;
  down.Bias = 7;
  LockedDib src(MakeImage(4, 6, 8, [](int x, int y) { return 10 * y + x; }, true));
  LockedDib out(ImposeKernelFilter(src.handle(), &down, 0));
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(out.pixel(x, y), y + 2 < 6 ? 10 * (y + 2) + x + 7 : 7) << x << "," << y;
  // A kernel whose weights and divisor are all zero leaves only the bias (no division by zero).
  KERNEL empty = {};
  empty.Bias = 300;
  LockedDib biased(ImposeKernelFilter(src.handle(), &empty, 0));
  EXPECT_EQ(biased.pixel(1, 1), 255);
}

TEST(ImposeKernelFilter, RowLoopsMatchThePixelRule)
{
  // Noise images of every depth and kernels of every kind: the tables, an asymmetric one, and one with
  // large weights whose sums need 32 bits.
  KERNEL skew = {{0, 3, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 2, 5}, 9, 3};
  KERNEL large = {{0}, 1, 0};
  for (int i = 0; i < 25; i++) large.Weights[i] = (int16_t)(i % 2 ? 30000 : -29000);
  std::vector<const KERNEL *> kernels(std::begin(allKernels), std::end(allKernels));
  kernels.push_back(&skew);
  kernels.push_back(&large);
  for (int bits : {8, 24, 32})
    for (auto size : {std::make_pair(23, 17), std::make_pair(4, 9), std::make_pair(2, 2)})
      for (size_t ki = 0; ki < kernels.size(); ki++)
        for (int flags : {0, 2}) {
          const KERNEL *k = kernels[ki];
          SCOPED_TRACE(testing::Message() << bits << " bits " << size.first << "x" << size.second << " kernel " << ki
                                          << " flags " << flags);
          LockedDib src(MakeImage(size.first, size.second, bits, [](int x, int y) { return (int32_t)Noise(x, y); }));
          LockedDib out(ImposeKernelFilter(src.handle(), k, flags));
          ASSERT_TRUE(out);
          std::vector<BYTE> expect = ModelConvolution(src.get(), *k, flags);
          ASSERT_EQ(memcmp(DibPixels(out.get()), expect.data(), expect.size()), 0);
        }
}
