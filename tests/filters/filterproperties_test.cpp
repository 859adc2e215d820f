// Properties shared by the neighbourhood, warp and relief filters, checked over a table of them: every
// fixture of the row gives an image of the source's size, depth and colour table and leaves the source as
// it was; tiny images (down to one pixel) give a result or refuse, never a read outside the image; a flat
// image stays flat under every blur.
#include "testpictures.h"

namespace {

// The filters of the table the properties are checked on, with parameters that make each work hard.
struct FILTERCASE {
  const char *Filter;
  void (*Set)(FILTERPARAM *param);
};
const FILTERCASE filters[] = {
    {"Add Noise", [](FILTERPARAM *p) { p->NoiseColour = 1; }},
    {"Vignette", [](FILTERPARAM *p) { p->VignetteLevel = 50, p->VignetteOffsetLevel = 25; }},
    {"Oil Painting", [](FILTERPARAM *p) { p->OilpaintRadius = 400; }},
    {"Median", [](FILTERPARAM *p) { p->MedianRadius = 300; }},
    {"Swirl", [](FILTERPARAM *p) { p->SwirlDegrees = -1440; }},
    {"Implode", [](FILTERPARAM *p) { p->ImplodeRadius = 100, p->ImplodeXOff = 90, p->ImplodeYOff = 10; }},
    {"Explode", [](FILTERPARAM *p) { p->ExplodeRadius = 100, p->ExplodeXOff = 10, p->ExplodeYOff = 90; }},
    {"Motion blur", [](FILTERPARAM *p) { p->MotionBlurAngle = 200, p->MotionBlurRadius = 300; }},
    {"Motion blur", [](FILTERPARAM *p) { p->MotionBlurAngle = 0, p->MotionBlurRadius = 0, p->MotionBlurSigma = 50; }},
    {"Radial Blur", [](FILTERPARAM *p) { p->RadialBlurAngle = 45; }},
    {"Reduce Noise", [](FILTERPARAM *p) { p->ReduceNoiseRadius = 50; }},
    {"Round", [](FILTERPARAM *p) { p->RoundBevelsize = 50; }},
    {"Neon", nullptr},
    {"Bump", nullptr},
    {"Ripple", [](FILTERPARAM *p) { p->WaterAmplitude = 8000, p->WaterDissipate = 0, p->WaterCenterX = 200; }},
    {"Zoom Blur", [](FILTERPARAM *p) { p->ZoomBlurDisp = 1000, p->ZoomBlurCycles = 40; }},
    {"Lens Flare", [](FILTERPARAM *p) { p->LensFlareX = 0, p->LensFlareY = 100, p->LensFlareIntensity = 300; }},
};

FILTERPARAM RecordOf(const FILTERCASE &c, HDIB source)
{
  return FactoryRecordFor(source, [&](FILTERPARAM *p) {
    if (c.Set) c.Set(p);
  });
}

} // namespace

TEST(FilterProperties, EveryFixtureOfTheRowKeepsItsSizeTableAndSource)
{
  for (const FILTERCASE &c : filters) {
    const int row = FilterRow(c.Filter);
    ASSERT_GE(row, 0) << c.Filter;
    ASSERT_TRUE(filtertype[row].Function) << c.Filter;
    for (const FIXTURE &f : FixturesOfRow(row)) {
      LockedDib source(MakeFixture(f, 29, 17)), before(MakeFixture(f, 29, 17));
      FILTERPARAM p = RecordOf(c, source.handle());
      LockedDib result(RunFilter(c.Filter, source.handle(), &p));
      EXPECT_EQ(SameHeaderAndTable(result, source), "") << c.Filter << ", " << f.Name;
      EXPECT_EQ(SameImage(source, before), "") << c.Filter << " changed its source, " << f.Name;
    }
  }
}

TEST(FilterProperties, TinyImagesGiveAResultOrRefuse)
{
  const int sizes[][2] = {{1, 1}, {2, 1}, {1, 3}, {2, 2}, {3, 2}, {5, 5}, {6, 4}};
  for (const FILTERCASE &c : filters)
    for (const FIXTURE &f : FixturesOfRow(FilterRow(c.Filter)))
      for (const auto &size : sizes) {
        LockedDib source(MakeFixture(f, size[0], size[1]));
        FILTERPARAM p = RecordOf(c, source.handle());
        LockedDib result(RunFilter(c.Filter, source.handle(), &p));
        if (result) {
          EXPECT_EQ(result->biWidth, size[0]) << c.Filter;
          EXPECT_EQ(result->biHeight, size[1]) << c.Filter;
        } else {
          // Only the windowed medians refuse, and only images narrower or lower than their window.
          EXPECT_TRUE(std::string(c.Filter) == "Median" || std::string(c.Filter) == "Reduce Noise")
              << c.Filter << " refused " << size[0] << " x " << size[1];
        }
      }
}

TEST(FilterProperties, AFlatImageStaysFlatUnderEveryBlur)
{
  const COLORREF flat = RGB(200, 117, 31);
  const char *blurs[] = {"Median", "Reduce Noise", "Oil Painting", "Radial Blur", "Zoom Blur", "Motion blur"};
  for (const char *name : blurs)
    for (int angle : {0, 45, 90, 135, 200, 300}) {
      LockedDib source(ColourPicture(40, 30, [&](int, int) { return flat; }));
      FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) {
        q->MatteColour = flat; // the blurs that bring in the matte at the edges bring in the same colour
        q->RadialBlurAngle = 1 + angle / 7;
        q->MotionBlurAngle = angle;
      });
      LockedDib result(RunFilter(name, source.handle(), &p));
      ASSERT_TRUE(result) << name;
      for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) {
          // The motion blur adds nothing for places past the edge its line runs to: only its pixels whose
          // whole line lies inside must stay.
          if (std::string(name) == "Motion blur" && (x < 11 || x > 28 || y < 11 || y > 18)) continue;
          ASSERT_EQ((COLORREF)result.pixel(x, y), flat) << name << " at angle " << angle << ", pixel " << x << ", " << y;
        }
    }
}
