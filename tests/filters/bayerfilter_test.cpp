// The Bayer Dither filter on every image type: each type of dither equals the image library's on the
// source's true colours, with the depth and colour table of its palette, whatever image type the record
// names; the black and white dither is also checked against the 8 x 8 matrix pixel by pixel.
#include "bayerfilter.h"
#include "convert.h"
#include "dither.h"
#include "filterfixtures.h"

namespace {

// The ordered-dither matrix, row by row (values 0 to 63); a pixel's threshold is its value x 4.
const int matrix[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                          {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                          {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                          {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

} // namespace

TEST(BayerFilter, EachTypeDithersTheTrueColours)
{
  const struct {
    int Type, Bits;
    HDIB (*Dither)(HDIB);
  } types[] = {{0, 1, ConvertToBayerDither2},   {1, 4, ConvertToBayerDither16}, {2, 8, ConvertToBayerDither256},
               {3, 8, ConvertToBayerDither256}, {-1, 8, ConvertToBayerDither256}};
  const int row = FilterRow("Bayer Dither");
  ASSERT_EQ(filtertype[row].Function, FilterBayer);
  for (const FIXTURE &f : fixtures)
    for (const auto &t : types) {
      LockedDib source(MakeFixture(f));
      LockedDib wide(ConvertToTrueColour(source.handle()));
      LockedDib want(t.Dither(wide.handle()));
      for (int told : {0, 1, 2, 3, 4, 9}) { // the image's own depth decides, whatever type the record names
        FILTERPARAM p = RecordFor(source.handle());
        p.ImageType = told;
        p.BayerType = t.Type;
        LockedDib result(FilterBayer(source.handle(), &p));
        ASSERT_TRUE(result) << f.Name << ", type " << t.Type;
        EXPECT_EQ(result->biBitCount, t.Bits) << f.Name << ", type " << t.Type;
        EXPECT_EQ(SameImage(result, want), "") << f.Name << ", type " << t.Type << ", told image type " << told;
      }
    }
}

// "2 colors" on every source: a 1-bit black and white image, 1 where the matrix's threshold lies below the
// luminance of the pixel's colour. A paletted source is dithered on its colours: its colour table here runs
// against its indices (entry i is the grey 255 - i).
TEST(BayerFilter, BlackAndWhiteFollowsTheMatrix)
{
  std::vector<HDIB> sources;
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Bayer Dither"))) sources.push_back(MakeFixture(f, 37, 19));
  BYTE reversed[PALETTE_BYTES];
  for (int i = 0; i < 256; i++) memset(reversed + 3 * i, 255 - i, 3);
  HDIB grey = CreateDib(37, 19, reversed, 8);
  {
    BITMAPINFOHEADER *bi = LockDib(grey);
    for (int y = 0; y < 19; y++)
      for (int x = 0; x < 37; x++) PutDibPixel(bi, x, y, (x * 7 + y * 3) & 255);
    UnlockDib(grey);
  }
  sources.push_back(grey);
  for (HDIB h : sources) {
    LockedDib source(h);
    FILTERPARAM p = RecordFor(source.handle());
    p.BayerType = 0;
    LockedDib result(FilterBayer(source.handle(), &p));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->biBitCount, 1);
    BYTE palette[PALETTE_BYTES];
    ASSERT_EQ(GetDibPalette(result.get(), palette), 2);
    const BYTE blackWhite[6] = {0, 0, 0, 255, 255, 255};
    EXPECT_EQ(memcmp(palette, blackWhite, 6), 0);
    for (int y = 0; y < source->biHeight; y++)
      for (int x = 0; x < source->biWidth; x++) {
        const COLORREF c = ColourOf(source, x, y);
        const int luminance = GetRValue(c) * 30 / 100 + GetGValue(c) * 59 / 100 + GetBValue(c) * 11 / 100;
        ASSERT_EQ(result.pixel(x, y), matrix[y % 8][x % 8] * 4 < luminance ? 1 : 0)
            << source->biBitCount << " bits at " << x << ", " << y;
      }
  }
}
