// Widening to true colour: every image type gives a 24-bit image of the same size whose every pixel has
// the colour the source shows there.
#include "bayerfilter.h"
#include "convert.h"
#include "filterfixtures.h"
#include "hsb.h"
#include "normalizechannels.h"
#include "pictureframe.h"
#include "truecolour.h"

TEST(ConvertToRGB, EveryPixelKeepsItsColour)
{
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
  BYTE blackWhite[PALETTE_BYTES] = {0, 0, 0, 255, 255, 255};
  LockedDib mono(CreateDib(9, 2, blackWhite, 1));
  mono.put(3, 1, 1);
  LockedDib wide(FilterConvertToRGB(mono.handle(), nullptr));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide.pixel(3, 1), 0xFFFFFF);
  EXPECT_EQ(wide.pixel(4, 1), 0);
  HDIB unsound = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER *bi = LockDib(unsound);
  *bi = {sizeof(BITMAPINFOHEADER), 50, 50, 1, 8};
  UnlockDib(unsound);
  EXPECT_EQ(FilterConvertToRGB(unsound, nullptr), (HDIB)0);
  GlobalFree(unsound);
}

// The filters whose rows allow true colour alone, and the Bayer dither, given a source of fewer bits (which
// the menus and the dialog never offer them, but a caller may): each works on the source's true-colour copy,
// whatever image type the record names, and never reads the narrower rows as 24-bit pixels.
TEST(ConvertToRGB, TrueColourFiltersWidenANarrowerSource)
{
  const struct {
    const char *Name;
    FILTERFUNCTION Filter;
  } filters[] = {{"Hue Saturation Brightness", FilterHSB}, {"Frame", FilterFrame},
                 {"Normalize", FilterNormalize},           {"White Balance", FilterWhiteBalanceImage},
                 {"Channels", FilterChannels},             {"Bayer Dither", FilterBayer}};
  for (const auto &filter : filters)
    for (const FIXTURE &f : fixtures) {
      if (f.Bits == 24) continue;
      LockedDib source(MakeFixture(f));
      LockedDib wide(FilterConvertToRGB(source.handle(), nullptr));
      for (int told : {(int)IMAGE_TRUECOLOUR, f.ImageType}) {
        FILTERPARAM p = RecordFor(source.handle());
        p.ImageType = told;
        p.HSBHue = 250, p.HSBSaturation = 150, p.HSBBrightness = 90, p.FrameBevel = 3, p.FrameMatte = 5;
        p.MatteColour = RGB(10, 200, 30), p.ChannelMode = 3, p.BayerType = 1;
        LockedDib result(filter.Filter(source.handle(), &p));
        FILTERPARAM q = p;
        q.ImageType = IMAGE_TRUECOLOUR;
        LockedDib want(filter.Filter(wide.handle(), &q));
        ASSERT_TRUE(want) << filter.Name;
        EXPECT_EQ(SameImage(result, want), "") << filter.Name << " on " << f.Name << " told type " << told;
      }
    }
  // A true-colour source is worked on as it is.
  LockedDib colour(MakeFixture(fixtures[0]));
  HDIB widened = (HDIB)1;
  EXPECT_EQ(FilterTrueColourSource(colour.handle(), &widened), colour.handle());
  EXPECT_EQ(widened, (HDIB)0);
}
