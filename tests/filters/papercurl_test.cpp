// Paper Curl on real packed DIBs, with the uncovered image handed in: the curl square at its corner, the page
// left alone on the flat side of the fold, the peeled area showing the matte or the image handed in.
#include "filterfixtures.h"
#include "papercurl.h"

namespace {

// A true-colour picture whose every pixel differs from the matte and the curl colour used below.
HDIB Picture(int width, int height)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, RGB(40 + x % 200, 30 + y % 200, 100));
  UnlockDib(image);
  return image;
}

FILTERPARAM CurlRecord(HDIB source, int size, int direction, int antialias)
{
  FILTERPARAM p = RecordFor(source);
  p.CurlSize = size;
  p.CurlDirection = direction;
  p.CurlAntialias = antialias;
  p.CurlColor = 0x808080;
  p.MatteColour = 0x00FF00;
  return p;
}

// The pixels that differ from the source lie inside the square at the corner and on the corner's side of
// its fold diagonal; "" when they do.
std::string ChangedOnlyBeyondTheFold(const LockedDib &result, const LockedDib &source, RECT square, bool cornerRight,
                                     bool cornerBottom)
{
  int changed = 0;
  for (int y = 0; y < source->biHeight; y++)
    for (int x = 0; x < source->biWidth; x++) {
      if (result.pixel(x, y) == source.pixel(x, y)) continue;
      changed++;
      const bool inside = x >= square.left && x < square.right && y >= square.top && y < square.bottom;
      // Distance towards the corner along each axis, from the square's far sides.
      const int along = cornerRight ? x - square.left : square.right - 1 - x;
      const int down = cornerBottom ? y - square.top : square.bottom - 1 - y;
      if (!inside || along + down < square.right - square.left - 2)
        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " changed on the page's side";
    }
  return changed ? "" : "nothing changed";
}

} // namespace

TEST(PaperCurl, SizeZeroLeavesThePageAlone)
{
  LockedDib source(Picture(60, 40));
  FILTERPARAM p = CurlRecord(source.handle(), 0, 3, 0);
  LockedDib result(FilterPaperCurlOver(source.handle(), &p, 0));
  EXPECT_EQ(SameImage(result, source), "");
}

// Size 50 of a 200 x 100 picture: a square of 100 at the corner, the peeled corner showing the matte, the
// page on the other side of the fold as it was; every direction.
TEST(PaperCurl, EachDirectionPeelsItsCorner)
{
  LockedDib source(Picture(200, 100));
  for (int direction = 0; direction < 8; direction++) {
    FILTERPARAM p = CurlRecord(source.handle(), direction < 4 ? 50 : 100, direction, 0);
    LockedDib result(FilterPaperCurlOver(source.handle(), &p, 0));
    ASSERT_TRUE(result);
    const bool right = direction % 2 == 1, bottom = direction % 4 >= 2;
    const RECT square = {right ? 100 : 0, 0, right ? 200 : 100, 100};
    EXPECT_EQ(ChangedOnlyBeyondTheFold(result, source, square, right, bottom), "") << "direction " << direction;
    EXPECT_EQ(result.pixel(right ? 199 : 0, bottom ? 99 : 0), 0x00FF00) << "direction " << direction;
  }
}

// The image handed in lies in the peeled corner (widened to true colour when paletted), the matte beyond it.
TEST(PaperCurl, PeeledAreaShowsTheImageHandedIn)
{
  LockedDib source(Picture(200, 100));
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  for (int bits : {24, 8}) {
    LockedDib under(CreateDib(10, 10, bits == 8 ? palette : nullptr, bits));
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 10; x++) under.put(x, y, bits == 8 ? 3 * x + y : RGB(255, 7 * x, 9 * y));
    FILTERPARAM p = CurlRecord(source.handle(), 50, 3, 0);
    LockedDib result(FilterPaperCurlOver(source.handle(), &p, under.handle()));
    ASSERT_TRUE(result);
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 10; x++)
        EXPECT_EQ((COLORREF)result.pixel(190 + x, 90 + y), ColourOf(under, x, y)) << bits << " bits, " << x << ", " << y;
    EXPECT_EQ(result.pixel(199, 80), 0x00FF00) << "the matte beyond the image";
  }
}

// With "Antialias" the curl is made at twice the size and reduced: the same size comes back, the square
// measured on the doubled picture, so the corner is peeled in the same proportion.
TEST(PaperCurl, AntialiasKeepsSizeAndProportions)
{
  LockedDib source(Picture(200, 100));
  FILTERPARAM p = CurlRecord(source.handle(), 50, 3, 1);
  const FILTERPARAM before = p;
  LockedDib result(FilterPaperCurlOver(source.handle(), &p, 0));
  ASSERT_TRUE(result);
  EXPECT_EQ(memcmp(&before, &p, sizeof p), 0);
  EXPECT_EQ(result->biWidth, 200);
  EXPECT_EQ(result->biHeight, 100);
  EXPECT_EQ(result.pixel(199, 99), 0x00FF00);
  int peeled = 0, peeledPlain = 0;
  p.CurlAntialias = 0;
  LockedDib plain(FilterPaperCurlOver(source.handle(), &p, 0));
  for (int y = 0; y < 100; y++)
    for (int x = 0; x < 200; x++) peeled += result.pixel(x, y) == 0x00FF00, peeledPlain += plain.pixel(x, y) == 0x00FF00;
  EXPECT_NEAR(peeled, peeledPlain, peeledPlain / 10);
}
