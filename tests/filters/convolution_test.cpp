// Convolution, Emboss and Sharpen on real packed DIBs of the image types their rows allow. Each case is a
// filter of the table with its parameters and the kernel the filter builds for them, written out here; the
// filter's image must equal, byte for byte, the plain per-pixel convolution with that kernel (sums in the
// kernel's order, the window wrapping around the edges, the division by the kernel's sum and the rounding).
#include <math.h>
#include <functional>
#include "convolution.h"
#include "noisefixtures.h"

namespace {

typedef std::vector<double> SQUAREKERNEL; // width x width entries, rows from the one below the target up

int OddWidth(int field) { return field + (field % 2 == 0 ? 1 : 0); }

// exp(-(u² + v²) / sigma²) at (v, u) times the entry's own factor.
SQUAREKERNEL Gaussian(int width, double sigma, const std::function<double(int v, int u)> &factor)
{
  SQUAREKERNEL k;
  for (int v = -(width / 2); v <= width / 2; v++)
    for (int u = -(width / 2); u <= width / 2; u++) k.push_back(exp(-(double)(u * u + v * v) / (sigma * sigma)) * factor(v, u));
  return k;
}

SQUAREKERNEL EmbossKernel(const FILTERPARAM &p)
{
  return Gaussian(OddWidth(p.EmbossWidth), p.EmbossSigma * 0.1,
                  [](int v, int u) { return u == -v ? 0.0 : u < 0 || v < 0 ? -8.0 : 8.0; });
}

SQUAREKERNEL SharpenKernel(const FILTERPARAM &p)
{
  SQUAREKERNEL k = Gaussian(OddWidth(p.SharpenWidth), p.SharpenSigma * 0.1, [](int, int) { return 1.0; });
  double sum = 0;
  for (double e : k) sum += e;
  k[k.size() / 2] = -2 * sum;
  return k;
}

// The convolution as the filter defines it, pixel by pixel through GetDibPixel: entry (v, u) weighs the pixel u
// columns right of and v rows above the target, wrapped around the image.
HDIB PlainConvolution(const LockedDib &source, const SQUAREKERNEL &kernel)
{
  const int width = (int)lround(sqrt((double)kernel.size())), half = width / 2;
  const int W = source->biWidth, H = source->biHeight, bits = source->biBitCount;
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(source.get(), palette);
  HDIB result = CreateDib(W, H, palette, bits);
  BITMAPINFOHEADER *out = LockDib(result);
  double norm = 0;
  for (double e : kernel) norm += e;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      int32_t value = 0;
      for (int c = 0; c < (bits == 24 ? 3 : 1); c++) {
        double sum = 0;
        for (int v = -half, i = 0; v <= half; v++)
          for (int u = -half; u <= half; u++, i++) {
            const int32_t p = source.pixel(((x + u) % W + W) % W, ((y - v) % H + H) % H);
            sum += kernel[i] * ((p >> (8 * c)) & 255);
          }
        if (norm != 0 && norm != 1) sum /= norm;
        const int byte = !(sum >= 0) ? 0 : sum > 255 ? 255 : (int)(sum + 0.5);
        value |= byte << (8 * c);
      }
      PutDibPixel(out, x, y, value);
    }
  UnlockDib(result);
  return result;
}

struct CONVOLUTIONCASE {
  const char *Filter;
  void (*Set)(FILTERPARAM *param);
  SQUAREKERNEL (*Kernel)(const FILTERPARAM &param);
  int Width, Height; // of the noise image (the fixture is used as well when the kernel fits it)
};

const CONVOLUTIONCASE cases[] = {
    // The factory values, then the ends of the dialog's ranges; an even width is made odd.
    {"Emboss", [](FILTERPARAM *p) { p->EmbossWidth = 5, p->EmbossSigma = 25; }, EmbossKernel, 29, 9},
    {"Emboss", [](FILTERPARAM *p) { p->EmbossWidth = 4, p->EmbossSigma = 15; }, EmbossKernel, 23, 11},
    {"Emboss", [](FILTERPARAM *p) { p->EmbossWidth = 15, p->EmbossSigma = 50; }, EmbossKernel, 41, 17},
    {"Emboss", [](FILTERPARAM *p) { p->EmbossWidth = 8, p->EmbossSigma = 33; }, EmbossKernel, 15, 9},
    {"Sharpen", [](FILTERPARAM *p) { p->SharpenWidth = 5, p->SharpenSigma = 25; }, SharpenKernel, 29, 9},
    {"Sharpen", [](FILTERPARAM *p) { p->SharpenWidth = 3, p->SharpenSigma = 15; }, SharpenKernel, 7, 3},
    {"Sharpen", [](FILTERPARAM *p) { p->SharpenWidth = 15, p->SharpenSigma = 50; }, SharpenKernel, 38, 15},
    {"Sharpen", [](FILTERPARAM *p) { p->SharpenWidth = 10, p->SharpenSigma = 21; }, SharpenKernel, 20, 12},
};

} // namespace

TEST(Convolution, EmbossAndSharpenAreThePlainConvolutionWithTheirKernels)
{
  for (const CONVOLUTIONCASE &c : cases) {
    const int row = FilterRow(c.Filter);
    ASSERT_GE(row, 0) << c.Filter;
    ASSERT_TRUE(filtertype[row].Function) << c.Filter << " is bound in its row";
    for (const FIXTURE &f : FixturesOfRow(row)) {
      std::vector<HDIB> images = {MakeNoise(f, c.Width, c.Height, 7)};
      FILTERPARAM p = RecordFor(images[0]);
      c.Set(&p);
      const SQUAREKERNEL kernel = c.Kernel(p);
      if (kernel.size() <= 81) images.push_back(MakeFixture(f)); // 29 x 9 takes kernels up to 9 wide
      for (HDIB image : images) {
        LockedDib source(image);
        LockedDib result(filtertype[row].Function(source.handle(), &p));
        LockedDib plain(PlainConvolution(source, kernel));
        SCOPED_TRACE(std::string(c.Filter) + " on " + f.Name + " " + std::to_string(source->biWidth) + " x " +
                     std::to_string(source->biHeight) + ", kernel " + std::to_string(kernel.size()));
        EXPECT_EQ(SameImage(result, plain), "");
        EXPECT_EQ(GetImageType(result.handle(), nullptr), f.ImageType);
      }
    }
  }
}

// A flat image keeps its value under both filters: the sums are divided by the kernel's own sum.
TEST(Convolution, AFlatImageKeepsItsValue)
{
  for (const FIXTURE &f : {TrueColourFixture(), GreyFixture()})
    for (int32_t value : {0, 1, 77, 128, 254, 255})
      for (const char *name : {"Emboss", "Sharpen"}) {
        const int32_t v = f.Bits == 24 ? (int32_t)RGB(value, 255 - value, value / 2) : value;
        LockedDib flat(MakeFlat(f, 21, 17, v));
        FILTERPARAM p = RecordFor(flat.handle());
        p.EmbossWidth = p.SharpenWidth = 5;
        p.EmbossSigma = p.SharpenSigma = 25;
        LockedDib result(filtertype[FilterRow(name)].Function(flat.handle(), &p));
        EXPECT_EQ(SameImage(result, flat), "") << name << " on " << f.Name << " of " << value;
      }
}

// The window wraps: a pixel of the left column is convolved with the right column's pixels, so changing
// only the right column changes the left column's result.
TEST(Convolution, TheWindowWrapsAroundTheEdges)
{
  LockedDib a(MakeFlat(GreyFixture(), 12, 8, 100)), b(MakeFlat(GreyFixture(), 12, 8, 100));
  for (int y = 0; y < 8; y++) b.put(11, y, 200);
  FILTERPARAM p = RecordFor(a.handle());
  p.SharpenWidth = 3;
  p.SharpenSigma = 25;
  LockedDib ra(FilterSharpenImage(a.handle(), &p)), rb(FilterSharpenImage(b.handle(), &p));
  for (int y = 0; y < 8; y++) {
    EXPECT_EQ(ra.pixel(0, y), 100);
    EXPECT_LT(rb.pixel(0, y), 100) << "the left column sees the brighter right column beside it";
    EXPECT_EQ(rb.pixel(5, y), 100) << "the middle sees nothing of it";
  }
}

// Widths: an even one is made odd; a kernel wider or higher than the image gives no result (a selection of
// 4 x 20 pixels under the factory Emboss); the convolution itself refuses an even width.
TEST(Convolution, KernelWidthsAndImagesTooSmall)
{
  LockedDib noise(MakeNoise(TrueColourFixture(), 13, 11, 3));
  FILTERPARAM p = RecordFor(noise.handle());
  p.EmbossSigma = 25;
  p.EmbossWidth = 4;
  LockedDib four(FilterEmbossImage(noise.handle(), &p));
  p.EmbossWidth = 5;
  LockedDib five(FilterEmbossImage(noise.handle(), &p));
  EXPECT_EQ(SameImage(four, five), "");
  for (auto size : {std::make_pair(4, 20), std::make_pair(20, 4)}) {
    LockedDib small(MakeNoise(TrueColourFixture(), size.first, size.second));
    EXPECT_EQ(FilterEmbossImage(small.handle(), &p), (HDIB)0) << size.first << " x " << size.second;
  }
  LockedDib fits(MakeNoise(TrueColourFixture(), 5, 5));
  LockedDib fitted(FilterEmbossImage(fits.handle(), &p));
  EXPECT_TRUE(fitted) << "a kernel as wide as the image fits";
  const double kernel[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(FilterConvolveImage(noise.handle(), 4, kernel, &p), (HDIB)0);
  EXPECT_EQ(FilterConvolveImage(noise.handle(), 0, kernel, &p), (HDIB)0);
  p.EmbossWidth = -4;
  EXPECT_EQ(FilterEmbossImage(noise.handle(), &p), (HDIB)0);
}

TEST(Convolution, OptimalKernelWidth)
{
  EXPECT_EQ(FilterGetOptimalKernelWidth(0, 1.0), 7);
  EXPECT_EQ(FilterGetOptimalKernelWidth(0, 0.5), 3);
  EXPECT_EQ(FilterGetOptimalKernelWidth(0, 2.0), 11);
  EXPECT_EQ(FilterGetOptimalKernelWidth(2.5, 1.0), 7);
  EXPECT_EQ(FilterGetOptimalKernelWidth(1.0, 9.0), 3);
  // No sigma to speak of still ends: the narrowest window.
  EXPECT_EQ(FilterGetOptimalKernelWidth(0, 0.0), 3);
}
