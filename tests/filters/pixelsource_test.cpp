// The depth guard of the filters of true-colour and grey pixels: whatever image type a record names, each
// reads its source at the depth the image has; a source of a depth its row does not take (1, 4 or 8-bit
// colour) is widened to true colour first, so the filter gives what it gives for the widened image. Edge
// Trace and Fatten works on 1-bit rows only and refuses any other depth.
#include "convert.h"
#include "edgetrace.h"
#include "filterparams.h"
#include "noisefixtures.h"

namespace {

// Every filter whose pixel code reads true-colour or grey bytes, and the rows that take grey images too.
const char *const pixelFilters[] = {"Average", "Black Threshold", "Despeckle", "Edge Enhancement", "Emboss",
                                    "Equalize", "Raise", "Shade", "Sharpen", "White Threshold",
                                    "Hue Saturation Brightness", "Frame", "Normalize", "White Balance", "Channels"};

// The record of a run at the factory values, naming an image type.
FILTERPARAM FactoryRecord(int imageType)
{
  FILTERPARAM p;
  memset(&p, 0, sizeof p);
  RestoreFilterDefaults(&p);
  p.RaiseSize = 20; // a bevel on the small images below
  p.ImageType = imageType;
  return p;
}

} // namespace

TEST(DepthGuard, EveryImageTypeUnderEveryNamedType)
{
  for (const char *name : pixelFilters) {
    const int row = FilterRow(name);
    ASSERT_GE(row, 0) << name;
    const FILTERFUNCTION filter = filtertype[row].Function;
    ASSERT_TRUE(filter) << name;
    const bool greyToo = (filtertype[row].Flags & FILTER_GREY) != 0;
    for (const FIXTURE &f : fixtures) {
      LockedDib source(MakeNoise(f, 21, 13, 9));
      // What the filter must give: its result on the image itself where its row takes the image's type,
      // else on the image widened to true colour.
      const bool own = f.ImageType == IMAGE_TRUECOLOUR || (greyToo && f.ImageType == IMAGE_GREY);
      LockedDib wide(own ? 0 : ConvertToTrueColour(source.handle()));
      FILTERPARAM right = FactoryRecord(own ? f.ImageType : IMAGE_TRUECOLOUR);
      LockedDib expected(filter(own ? source.handle() : wide.handle(), &right));
      ASSERT_TRUE(expected) << name << " on " << f.Name;
      EXPECT_EQ(expected->biBitCount, own ? f.Bits : 24) << name << " on " << f.Name;
      for (int told : {0, 1, 2, 3, 4, 9}) { // every image type, none, and no type at all
        FILTERPARAM p = FactoryRecord(told);
        LockedDib result(filter(source.handle(), &p));
        EXPECT_EQ(SameImage(result, expected), "") << name << " on " << f.Name << " told image type " << told;
      }
    }
  }
}

TEST(DepthGuard, EdgeTraceTakesOneBitRowsOnly)
{
  const int row = FilterRow("Edge Trace and Fatten");
  for (const FIXTURE &f : fixtures)
    for (int told : {(int)IMAGE_TRUECOLOUR, (int)IMAGE_MONO}) {
      LockedDib source(MakeNoise(f, 21, 13, 9));
      FILTERPARAM p = FactoryRecord(told);
      LockedDib result(filtertype[row].Function(source.handle(), &p));
      if (f.Bits != 1) {
        EXPECT_FALSE(result) << f.Name;
      } else {
        LockedDib traced(MonoTraceFilter(source.handle()));
        EXPECT_EQ(SameImage(result, traced), "") << "told image type " << told;
      }
    }
}

// A header that claims more rows than its block holds is refused by every filter tested here.
TEST(DepthGuard, UnsoundImagesAreRefused)
{
  for (int bits : {24, 8, 1}) {
    HDIB unsound = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 1024 + 16);
    BITMAPINFOHEADER *bi = LockDib(unsound);
    *bi = {sizeof(BITMAPINFOHEADER), 100, 100, 1, (WORD)bits};
    UnlockDib(unsound);
    for (const char *name : pixelFilters) {
      FILTERPARAM p = FactoryRecord(bits == 24 ? IMAGE_TRUECOLOUR : IMAGE_GREY);
      EXPECT_EQ(filtertype[FilterRow(name)].Function(unsound, &p), (HDIB)0) << name << ", " << bits << " bits";
    }
    FILTERPARAM p = FactoryRecord(IMAGE_MONO);
    EXPECT_EQ(filtertype[FilterRow("Edge Trace and Fatten")].Function(unsound, &p), (HDIB)0) << bits << " bits";
    GlobalFree(unsound);
  }
}
