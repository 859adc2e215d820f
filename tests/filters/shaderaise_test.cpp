// Shade and Raise on real packed DIBs: each filter against its formula written out pixel by pixel through
// GetDibPixel, on the image types of its row, and the filters' documented edge cases; Shade on images too small for its
// window.
#include <math.h>
#include "noisefixtures.h"
#include "shaderaise.h"

namespace {

const double kPi = 3.14159265358979323846;

int Level(int32_t c) { return (9798 * (c & 255) + 19235 * ((c >> 8) & 255) + 3735 * ((c >> 16) & 255)) >> 15; }

// Shade as the filter computes it, for images of at least two columns and three rows.
HDIB PlainShade(const LockedDib &source, const FILTERPARAM &p)
{
  const int w = source->biWidth, h = source->biHeight;
  const double a = p.ShadeAzimuth * kPi * (1.0 / 180), e = p.ShadeElevation * kPi * (1.0 / 180);
  const double light[3] = {255 * cos(a) * cos(e), 255 * sin(a) * cos(e), 255 * sin(e)};
  HDIB result = CreateDib(w, h, nullptr, 24);
  BITMAPINFOHEADER *out = LockDib(result);
  for (int y = 0; y < h; y++) {
    const int middle = y == 0 ? 1 : y == h - 1 ? h - 2 : y, above = middle - 1, below = middle + 1;
    for (int x = 0; x < w; x++) {
      const int l = x == 0 ? x + 1 : x - 1, r = x == w - 1 ? x - 1 : x + 1;
      auto I = [&](int row, int column) { return Level(source.pixel(column, row)); };
      const int nx = I(below, l) + I(middle, l) + I(above, l) - I(below, r) - I(middle, r) - I(above, r);
      const int ny = I(above, l) + I(above, x) + I(above, r) - I(below, l) - I(below, x) - I(below, r);
      double s = light[2];
      if (nx != 0 || ny != 0) {
        s = 0;
        const double d = nx * light[0] + ny * light[1] + 510 * light[2];
        const double length = (double)nx * nx + (double)ny * ny + 510.0 * 510.0;
        if (d > 0 && length > 1e-7) s = d / sqrt(length);
      }
      int32_t value = 0;
      const int32_t c = source.pixel(x, middle);
      for (int k = 0; k < 3; k++) {
        const int channel = p.ShadeLevel ? (int)((int)(((c >> (8 * k)) & 255) * s) * 0.00392156862745098) : (int)s;
        value |= channel << (8 * k);
      }
      PutDibPixel(out, x, y, value);
    }
  }
  UnlockDib(result);
  return result;
}

// Raise as the filter computes it.
HDIB PlainRaise(const LockedDib &source, const FILTERPARAM &p)
{
  const int w = source->biWidth, h = source->biHeight;
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(source.get(), palette);
  HDIB result = CreateDib(w, h, palette, source->biBitCount);
  BITMAPINFOHEADER *out = LockDib(result);
  const int b = (w < h ? w : h) * p.RaiseSize / 100;
  const int f = p.RaiseRaise ? 255 : 0, g = 255 - f;
  auto mix = [](int32_t v, int tone, int k) {
    int32_t m = 0;
    for (int i = 0; i < 3; i++)
      m |= (int)((((v >> (8 * i)) & 255) * k + tone * (255 - k)) * 0.00392156862745098 + 0.5) << (8 * i);
    return m;
  };
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const int32_t v = source.pixel(x, y);
      int32_t m;
      if (y < b) m = x < y ? mix(v, f, 190) : x < w - y ? mix(v, f, 135) : mix(v, g, 190);
      else if (y < h - b) m = x < b ? mix(v, f, 190) : x < w - b ? v : mix(v, g, 190);
      else m = x < h - y ? mix(v, f, 190) : x < w + y - h ? mix(v, g, 135) : mix(v, g, 190);
      PutDibPixel(out, x, y, m);
    }
  UnlockDib(result);
  return result;
}

struct SHADECASE {
  int Azimuth, Elevation, Coloured;
};
const SHADECASE shades[] = {{135, 30, 1}, {135, 30, 0}, {0, 90, 1}, {270, 1, 0}, {359, 45, 1}, {45, 60, 0}, {200, 10, 1}};

} // namespace

TEST(Shade, FollowsItsFormula)
{
  const int row = FilterRow("Shade");
  ASSERT_TRUE(filtertype[row].Function);
  for (const SHADECASE &c : shades)
    for (const FIXTURE &f : FixturesOfRow(row))
      for (HDIB image : {MakeFixture(f), MakeNoise(f, 31, 17, 5), MakeNoise(f, 2, 3, 9)}) {
        LockedDib source(image);
        FILTERPARAM p = RecordFor(image);
        p.ShadeAzimuth = c.Azimuth, p.ShadeElevation = c.Elevation, p.ShadeLevel = c.Coloured;
        LockedDib result(filtertype[row].Function(image, &p));
        LockedDib plain(PlainShade(source, p));
        EXPECT_EQ(SameImage(result, plain), "") << c.Azimuth << ", " << c.Elevation << ", " << c.Coloured << " on "
                                                << source->biWidth << " x " << source->biHeight;
      }
}

// A flat image gets 255 sin(elevation) everywhere: at the factory 30 degrees just below 127.5, so grey
// shading gives 127 and coloured shading turns 255 into 127. The top row's result is the second row's, the
// bottom row's the second-to-last row's.
TEST(Shade, FlatImagesAndTheEdgeRows)
{
  LockedDib flat(MakeFlat(TrueColourFixture(), 12, 7, RGB(255, 255, 80)));
  FILTERPARAM p = RecordFor(flat.handle());
  p.ShadeAzimuth = 135, p.ShadeElevation = 30;
  for (int coloured : {0, 1}) {
    p.ShadeLevel = coloured;
    LockedDib result(FilterShade(flat.handle(), &p));
    ASSERT_TRUE(result);
    for (int y = 0; y < 7; y++)
      for (int x = 0; x < 12; x++)
        ASSERT_EQ(result.pixel(x, y), coloured ? (int32_t)RGB(127, 127, 39) : (int32_t)RGB(127, 127, 127)) << x << ", " << y;
  }
  LockedDib noise(MakeNoise(TrueColourFixture(), 10, 6, 2));
  for (int coloured : {0, 1}) {
    p.ShadeLevel = coloured;
    LockedDib result(FilterShade(noise.handle(), &p));
    for (int x = 0; x < 10; x++) {
      EXPECT_EQ(result.pixel(x, 0), result.pixel(x, 1)) << x;
      EXPECT_EQ(result.pixel(x, 5), result.pixel(x, 4)) << x;
    }
  }
}

// Images too small for the window of three rows and two columns are shaded from the rows and columns they
// have, never read outside the image: a flat one gets the flat shading, a single column has no slope
// across it, and two rows make the slope between them.
TEST(Shade, ImagesTooSmallForItsWindow)
{
  FILTERPARAM p = {};
  p.ImageType = IMAGE_TRUECOLOUR;
  p.ShadeAzimuth = 135, p.ShadeElevation = 30, p.ShadeLevel = 0;
  for (auto size : {std::make_pair(1, 1), std::make_pair(1, 2), std::make_pair(2, 1), std::make_pair(2, 2),
                    std::make_pair(1, 5), std::make_pair(5, 1), std::make_pair(3, 2)}) {
    const std::string name = std::to_string(size.first) + " x " + std::to_string(size.second);
    LockedDib flat(MakeFlat(TrueColourFixture(), size.first, size.second, RGB(30, 200, 90)));
    LockedDib shaded(FilterShade(flat.handle(), &p));
    ASSERT_TRUE(shaded) << name;
    for (int y = 0; y < size.second; y++)
      for (int x = 0; x < size.first; x++) EXPECT_EQ(shaded.pixel(x, y), (int32_t)RGB(127, 127, 127)) << name;
    LockedDib noise(MakeNoise(TrueColourFixture(), size.first, size.second, 4));
    LockedDib result(FilterShade(noise.handle(), &p));
    ASSERT_TRUE(result) << name;
    EXPECT_EQ(result->biWidth, size.first);
    EXPECT_EQ(result->biHeight, size.second);
  }
  // One column, three rows: no slope across, the rows' slope from the one above to the one below.
  LockedDib column(CreateDib(1, 3, nullptr, 24));
  column.put(0, 0, RGB(200, 200, 200));
  column.put(0, 1, RGB(100, 100, 100));
  column.put(0, 2, RGB(0, 0, 0));
  p.ShadeAzimuth = 90, p.ShadeElevation = 45; // light from above: the slope faces it
  LockedDib lit(FilterShade(column.handle(), &p));
  ASSERT_TRUE(lit);
  const int ny = 3 * (Level(RGB(200, 200, 200)) - 0);
  const int s = (int)((ny * (255 * sin(90 * kPi / 180) * cos(45 * kPi / 180)) + 510 * (255 * sin(45 * kPi / 180))) /
                      sqrt((double)ny * ny + 510.0 * 510.0));
  for (int y = 0; y < 3; y++) EXPECT_EQ(lit.pixel(0, y), (int32_t)RGB(s, s, s)) << y;
}

TEST(Raise, FollowsItsFormula)
{
  const int row = FilterRow("Raise");
  ASSERT_TRUE(filtertype[row].Function);
  const struct {
    int w, h, size;
  } shapes[] = {{29, 9, 49}, {100, 50, 10}, {37, 41, 30}, {10, 3, 49}, {5, 60, 45}};
  for (auto s : shapes)
    for (int raised : {1, 0})
      for (const FIXTURE &f : FixturesOfRow(row)) {
        LockedDib source(MakeNoise(f, s.w, s.h, 3));
        FILTERPARAM p = RecordFor(source.handle());
        p.RaiseSize = s.size, p.RaiseRaise = raised;
        LockedDib result(filtertype[row].Function(source.handle(), &p));
        LockedDib plain(PlainRaise(source, p));
        EXPECT_EQ(SameImage(result, plain), "") << f.Name << " " << s.w << " x " << s.h << " size " << s.size
                                                << (raised ? " raised" : " sunken");
        EXPECT_EQ(GetImageType(result.handle(), nullptr), f.ImageType);
      }
}

// Size 0 leaves the image as it was. The factory size on 100 x 50 makes a bevel of 5 whose corners are
// split along the diagonals; a white image raised stays white where it is highlighted and accented, and
// sunken swaps the tones.
TEST(Raise, BevelAndTones)
{
  LockedDib grey(MakeFlat(GreyFixture(), 100, 50, 128));
  FILTERPARAM p = RecordFor(grey.handle());
  p.RaiseSize = 0, p.RaiseRaise = 1;
  LockedDib same(FilterRaise(grey.handle(), &p));
  EXPECT_EQ(SameImage(same, grey), "");
  p.RaiseSize = 10;
  LockedDib raised(FilterRaise(grey.handle(), &p));
  const int highlight = (int)((128 * 190 + 255 * 65) * 0.00392156862745098 + 0.5),
            accent = (int)((128 * 135 + 255 * 120) * 0.00392156862745098 + 0.5),
            shadow = (int)((128 * 190) * 0.00392156862745098 + 0.5), trough = (int)((128 * 135) * 0.00392156862745098 + 0.5);
  EXPECT_EQ(raised.pixel(3, 2), accent);
  EXPECT_EQ(raised.pixel(2, 3), highlight);
  EXPECT_EQ(raised.pixel(4, 20), highlight);
  EXPECT_EQ(raised.pixel(5, 20), 128) << "the bevel is 5 pixels wide";
  EXPECT_EQ(raised.pixel(95, 20), shadow);
  EXPECT_EQ(raised.pixel(50, 49), trough);
  EXPECT_EQ(raised.pixel(50, 45), trough);
  EXPECT_EQ(raised.pixel(50, 44), 128);
  p.RaiseRaise = 0;
  LockedDib sunken(FilterRaise(grey.handle(), &p));
  EXPECT_EQ(sunken.pixel(2, 3), shadow);
  EXPECT_EQ(sunken.pixel(95, 20), highlight);
  EXPECT_EQ(sunken.pixel(3, 2), (int)((128 * 135) * 0.00392156862745098 + 0.5));
  LockedDib white(MakeFlat(TrueColourFixture(), 40, 30, 0xFFFFFF));
  p.RaiseRaise = 1;
  LockedDib lit(FilterRaise(white.handle(), &p));
  EXPECT_EQ(lit.pixel(0, 15), 0xFFFFFF);
  EXPECT_EQ(lit.pixel(15, 0), 0xFFFFFF);
  EXPECT_NE(lit.pixel(39, 15), 0xFFFFFF);
}
