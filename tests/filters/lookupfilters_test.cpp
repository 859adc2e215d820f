// The lookup-table colour filters on real packed DIBs of every image type their rows allow. Each case is a
// filter of the table with its parameters and the new value it must give each channel value, written out as
// the filter's own formula; it is checked on every pixel of a true-colour or grey image and on every
// colour-table entry of a paletted or mono one, whose pixel indices must stay as they are.
#include "filterfixtures.h"
#include "lookupfilters.h"

namespace {

struct LOOKUPCASE {
  const char *Filter;             // its row's name
  void (*Set)(FILTERPARAM *param); // its parameters
  CHANNELMAP Expect;
};

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The contrast curve of contrast c and brightness b at an input value: a double accumulated from b - c by
// 256 / (256 - 2c) per step (a span below 1 counts as 1), clamped and truncated.
int Contrast(int c, int b, int value)
{
  const double step = 256.0 / (256 - 2 * c < 1 ? 1 : 256 - 2 * c);
  double v = b - c;
  for (int i = 0; i < value; i++) v += step;
  return v > 255 ? 255 : v < 0 ? 0 : (int)v;
}

const LOOKUPCASE cases[] = {
    {"Invert Colours", [](FILTERPARAM *) {}, [](int, int v) { return 255 - v; }},
    {"Solarize", [](FILTERPARAM *p) { p->SolarizeThreshold = 1; }, [](int, int v) { return v < 1 ? 255 - v : v; }},
    {"Solarize", [](FILTERPARAM *p) { p->SolarizeThreshold = 128; }, [](int, int v) { return v < 128 ? 255 - v : v; }},
    {"Solarize", [](FILTERPARAM *p) { p->SolarizeThreshold = 255; }, [](int, int v) { return v < 255 ? 255 - v : v; }},
    // The factory values 128 and 128: contrast 1, brightness 1.
    {"Contrast and Brightness", [](FILTERPARAM *p) { p->Contrast = p->Brightness = 128; },
     [](int, int v) { return Contrast(1, 1, v); }},
    {"Contrast and Brightness", [](FILTERPARAM *p) { p->Contrast = 255, p->Brightness = 200; },
     [](int, int v) { return Contrast(128, 73, v); }},
    {"Contrast and Brightness", [](FILTERPARAM *p) { p->Contrast = 0, p->Brightness = 100; },
     [](int, int v) { return Contrast(-127, -27, v); }},
    {"Contrast and Brightness", [](FILTERPARAM *p) { p->Contrast = 190, p->Brightness = 20; },
     [](int, int v) { return Contrast(63, -107, v); }},
    {"Color and Intensity", [](FILTERPARAM *p) { p->Red = p->Green = p->Blue = p->Intensity = 128; },
     [](int, int v) { return v; }},
    {"Color and Intensity", [](FILTERPARAM *p) { p->Red = 200, p->Green = 60, p->Blue = 128, p->Intensity = 150; },
     [](int channel, int v) { return Clamp(v + (channel == 0 ? 72 : channel == 1 ? -68 : 0) + 22); }},
    {"Color and Intensity", [](FILTERPARAM *p) { p->Red = 0, p->Green = 255, p->Blue = 30, p->Intensity = 0; },
     [](int channel, int v) { return Clamp(v + (channel == 0 ? -128 : channel == 1 ? 127 : -98) - 128); }},
};

} // namespace

TEST(LookupFilters, EveryChannelOnEveryImageTypeOfItsRow)
{
  for (const LOOKUPCASE &c : cases) ExpectMappedOnEveryTypeOfItsRow(c.Filter, c.Set, c.Expect, c.Filter);
}

TEST(LookupFilters, InvertTwiceGivesTheSourceBack)
{
  for (const FIXTURE &f : fixtures) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    LockedDib once(FilterInvertColours(source.handle(), &p));
    ASSERT_TRUE(once) << f.Name;
    LockedDib twice(FilterInvertColours(once.handle(), &p));
    EXPECT_EQ(SameImage(twice, source), "") << f.Name;
  }
}

// The curve's ends: a span below 1 (contrast 128) jumps from b - 128 to b + 128 and then stays at 255; the
// flattest curve (contrast -127) starts at b + 127 and climbs by 256 / 510 per step.
TEST(LookupFilters, ContrastCurveAtItsLimits)
{
  LOOKUPTABLE t;
  for (int b : {-127, 0, 100, 128}) {
    FilterInitLookupTable(&t);
    FilterMakeContrastCurve(128, b, &t);
    EXPECT_EQ(t.Map[0], Clamp(b - 128)) << b;
    EXPECT_EQ(t.Map[1], Clamp(b + 128)) << b;
    for (int i = 2; i < 256; i++) ASSERT_EQ(t.Map[i], 255) << b << " at " << i;
  }
  FilterMakeContrastCurve(-127, -100, &t);
  EXPECT_EQ(t.Map[0], 27);
  // 27 + 255 x 256 / 510 is 155, but the step is added 255 times: 154.9999999999996, truncated.
  EXPECT_EQ(t.Map[255], 154);
  // The factory values: a slope of 256 / 254 from 0 (127 steps give 127.99...), the top entries held at 255.
  FilterMakeContrastCurve(1, 1, &t);
  EXPECT_EQ(t.Map[0], 0);
  EXPECT_EQ(t.Map[127], 127);
  EXPECT_EQ(t.Map[128], 129);
  EXPECT_EQ(t.Map[253], 254);
  EXPECT_EQ(t.Map[254], 255);
  EXPECT_EQ(t.Map[255], 255);
}

// What the filters give where they have nothing to do: Color and Intensity refuses grey and mono images;
// an image type the image's depth does not have, a row-less type, and the identity table give an unchanged
// copy; an unsound image is refused.
TEST(LookupFilters, RefusalsAndUnchangedCopies)
{
  const FIXTURE grey = fixtures[1], mono = fixtures[4], colour = fixtures[0], paletted = fixtures[2];
  for (const FIXTURE &f : {grey, mono}) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    p.Red = 200;
    EXPECT_EQ(FilterColourIntensity(source.handle(), &p), (HDIB)0) << f.Name;
  }
  const struct {
    FIXTURE image;
    int toldType;
  } mismatches[] = {{grey, IMAGE_TRUECOLOUR}, {colour, IMAGE_GREY}, {paletted, IMAGE_TRUECOLOUR},
                    {colour, IMAGE_PALETTED}, {colour, IMAGE_MONO}, {grey, IMAGE_NONE}, {grey, 7}};
  for (auto m : mismatches)
    for (FILTERFUNCTION filter : {FilterInvertColours, FilterSolarize, FilterContrastBrightness, FilterColourIntensity}) {
      LockedDib source(MakeFixture(m.image));
      FILTERPARAM p = RecordFor(source.handle());
      p.ImageType = m.toldType;
      p.SolarizeThreshold = 255;
      p.Contrast = 200;
      p.Red = 0;
      LockedDib result(filter(source.handle(), &p));
      if (filter == FilterColourIntensity && (m.toldType == IMAGE_GREY || m.toldType == IMAGE_MONO)) {
        EXPECT_FALSE(result) << "Color and Intensity refuses a grey or mono image";
        continue;
      }
      EXPECT_EQ(SameImage(result, source), "") << m.image.Name << " told type " << m.toldType;
    }
  LOOKUPTABLE identity;
  FilterInitLookupTable(&identity);
  for (const FIXTURE &f : fixtures) {
    LockedDib source(MakeFixture(f));
    FILTERPARAM p = RecordFor(source.handle());
    LockedDib result(FilterImposeLookupTable(source.handle(), &identity, &p));
    EXPECT_EQ(SameImage(result, source), "") << f.Name;
  }
  // A header that claims more rows than its block holds.
  HDIB unsound = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 16);
  BITMAPINFOHEADER *bi = LockDib(unsound);
  *bi = {sizeof(BITMAPINFOHEADER), 100, 100, 1, 24};
  UnlockDib(unsound);
  FILTERPARAM p = {};
  for (int type : {IMAGE_TRUECOLOUR, IMAGE_PALETTED})
    for (FILTERFUNCTION filter : {FilterInvertColours, FilterSolarize, FilterContrastBrightness, FilterColourIntensity}) {
      p.ImageType = type;
      EXPECT_EQ(filter(unsound, &p), (HDIB)0) << type;
    }
  GlobalFree(unsound);
}
