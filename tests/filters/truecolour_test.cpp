// Widening to true colour: every image type gives a 24-bit image of the same size whose every pixel has
// the colour the source shows there.
#include "convert.h"
#include "filterfixtures.h"
#include "truecolour.h"

TEST(ConvertToRGB, EveryPixelKeepsItsColour)
{
  // Each fixture's widened pixel must equal the colour its source shows at that point. The result
  // must also match the image library's own conversion.
  for (const FIXTURE &f : fixtures) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    LockedDib wide(FilterConvertToRGB(source.handle(), &p));
    ASSERT_TRUE(wide) << f.Name;
    EXPECT_EQ(wide->biBitCount, 24) << f.Name;
    ASSERT_EQ(wide->biWidth, source->biWidth);
    ASSERT_EQ(wide->biHeight, source->biHeight);
    for (int y = 0; y < source->biHeight; y++)
      for (int x = 0; x < source->biWidth; x++)
        ASSERT_EQ((COLORREF)wide.pixel(x, y), ColourOf(source, x, y)) << f.Name << " at " << x << ", " << y;
    LockedDib library(ConvertToTrueColour(source.handle()));
    EXPECT_EQ(SameImage(wide, library), "") << f.Name << ": the image library's conversion";
  }
}

TEST(ConvertToRGB, BlackAndWhiteAndAnUnsoundImage)
{
  // Entry 0 is black and entry 1 white; the other entries stay zero.
  BYTE blackWhite[PALETTE_BYTES] = {0, 0, 0, 255, 255, 255};
  LockedDib mono(CreateDib(9, 2, blackWhite, 1));
  mono.put(3, 1, 1);
  // The record is passed as nullptr here, and the filter still gives a result.
  LockedDib wide(FilterConvertToRGB(mono.handle(), nullptr));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide.pixel(3, 1), 0xFFFFFF);
  EXPECT_EQ(wide.pixel(4, 1), 0);
  // The block holds only a header for a 50 x 50 8-bit image, with no palette or pixels after it.
  // The test expects the filter to return 0.
  HDIB unsound = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER *bi = LockDib(unsound);
  *bi = {sizeof(BITMAPINFOHEADER), 50, 50, 1, 8};
  UnlockDib(unsound);
  EXPECT_EQ(FilterConvertToRGB(unsound, nullptr), (HDIB)0);
  GlobalFree(unsound);
}
