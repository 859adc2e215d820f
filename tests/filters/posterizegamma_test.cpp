// Posterize and Gamma on real packed DIBs of every image type their rows allow: each case is the filter
// with its parameter and the value it must give each channel value, written out from the curve's rule; it
// is checked on every pixel of a true-colour or grey image and on every colour-table entry of a paletted
// one, whose pixel indices must stay as they are.
#include <math.h>
#include "filterfixtures.h"
#include "posterizegamma.h"

namespace {

struct CURVECASE {
  const char *Filter;
  int Value; // FILTERPARAM.PosterizeSteps or FILTERPARAM.GammaLevel
  CHANNELMAP Expect;
};

// Posterize keeps the top s bits of a value; Gamma raises it, on the 0 to 1 scale, to the level / 100.
template <int steps> int Posterized(int, int v) { return v & ~((256 >> steps) - 1); }
template <int level> int Gamma(int, int v) { return (int)(255 * pow(v / 255.0, level * 0.01) + 0.5); }

const CURVECASE cases[] = {
    {"Posterize", 1, Posterized<1>}, {"Posterize", 2, Posterized<2>}, {"Posterize", 5, Posterized<5>},
    {"Posterize", 8, [](int, int v) { return v; }},
    {"Gamma", 10, Gamma<10>},        {"Gamma", 45, Gamma<45>},        {"Gamma", 100, [](int, int v) { return v; }},
    {"Gamma", 137, Gamma<137>},      {"Gamma", 200, Gamma<200>},
};

} // namespace

TEST(PosterizeGamma, EveryChannelOnEveryImageTypeOfItsRow)
{
  for (const CURVECASE &c : cases)
    ExpectMappedOnEveryTypeOfItsRow(c.Filter, [&](FILTERPARAM *p) { p->PosterizeSteps = p->GammaLevel = c.Value; },
                                    c.Expect, std::string(c.Filter) + " " + std::to_string(c.Value));
}

// The curves' own points: one step splits at 128; eight steps and level 100 are the identity; level 200
// maps 128 to 64 (64.75 truncated) and every level keeps both ends.
TEST(PosterizeGamma, CurvePoints)
{
  LOOKUPTABLE t;
  FilterInitLookupTable(&t);
  MakePosterizeCurve(1, &t);
  EXPECT_EQ(t.Map[127], 0);
  EXPECT_EQ(t.Map[128], 128);
  EXPECT_EQ(t.Map[255], 128);
  MakePosterizeCurve(2, &t);
  EXPECT_EQ(t.Map[191], 128);
  EXPECT_EQ(t.Map[192], 192);
  for (int steps : {8, 9, 40}) { // beyond 8 steps the bands stay one value wide
    MakePosterizeCurve(steps, &t);
    for (int i = 0; i < 256; i++) ASSERT_EQ(t.Map[i], i) << steps;
  }
  for (int steps : {0, -3}) { // below 1 step, one
    MakePosterizeCurve(steps, &t);
    EXPECT_EQ(t.Map[200], 128) << steps;
  }
  MakeGammaCurve(256, 2.0, &t);
  EXPECT_EQ(t.Map[128], 64);
  for (int level = 10; level <= 200; level += 10) {
    MakeGammaCurve(256, level * 0.01, &t);
    EXPECT_EQ(t.Map[0], 0) << level;
    EXPECT_EQ(t.Map[255], 255) << level;
    for (int i = 1; i < 256; i++) ASSERT_GE(t.Map[i], t.Map[i - 1]) << level << " rises at " << i;
  }
  // A shorter curve fills only its own entries.
  FilterInitLookupTable(&t);
  MakeGammaCurve(16, 2.0, &t);
  EXPECT_EQ(t.Map[15], 15);
  EXPECT_EQ(t.Map[8], 4); // 15 x (8/15)^2 + 0.5 = 4.77
  EXPECT_EQ(t.Map[16], 16);
}

// The image is classified by itself, whatever the record says: a paletted image keeps its indices with
// its colour table mapped even when the record names true colour, and a mono image (which the row does not
// offer) has its two colours mapped rather than its bits read as levels.
TEST(PosterizeGamma, TheImageIsClassifiedByItself)
{
  for (const FIXTURE &f : fixtures) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    p.ImageType = IMAGE_TRUECOLOUR;
    p.PosterizeSteps = 1;
    LockedDib result(FilterPosterize(source.handle(), &p));
    EXPECT_EQ(Mapped(source, result, Posterized<1>), "") << f.Name;
  }
  HDIB unsound = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 16);
  BITMAPINFOHEADER *bi = LockDib(unsound);
  *bi = {sizeof(BITMAPINFOHEADER), 100, 100, 1, 24};
  UnlockDib(unsound);
  FILTERPARAM p = {};
  p.GammaLevel = 150;
  EXPECT_EQ(FilterGamma(unsound, &p), (HDIB)0);
  EXPECT_EQ(FilterPosterize(unsound, &p), (HDIB)0);
  GlobalFree(unsound);
}
