// Every filter of this build driven through the program's menus and filter dialog on every image type its
// row allows, each run compared with the filter's own function: one program session per list of runs. A
// new family of filters adds its runs to the list of its session (or a new list with its own session test,
// named in sessions below), a row per filter, image type and set of parameters.
#include "filterruns.h"
#include "offeredfilters.h"
#include <time.h>
#include <set>

namespace {

const int T = IMAGE_TRUECOLOUR, G = IMAGE_GREY, P = IMAGE_PALETTED, M = IMAGE_MONO;

// The point filters of the lookup tables, and the blurs they came with.
const std::vector<FILTERRUN> pointFilterRuns = {
    {"Invert Colours", T, {}},
    {"Invert Colours", G, {}},
    {"Invert Colours", P, {}},
    {"Invert Colours", M, {}},
    {"Solarize", T, {{&FILTERPARAM::SolarizeThreshold, 200}}},
    {"Solarize", G, {}},
    {"Contrast and Brightness", T, {{&FILTERPARAM::Contrast, 190}, {&FILTERPARAM::Brightness, 100}}},
    {"Contrast and Brightness", G, {{&FILTERPARAM::Contrast, 60}, {&FILTERPARAM::Brightness, 170}}},
    {"Contrast and Brightness", P, {{&FILTERPARAM::Contrast, 160}}},
    {"Color and Intensity", T,
     {{&FILTERPARAM::Red, 200}, {&FILTERPARAM::Green, 90}, {&FILTERPARAM::Blue, 150}, {&FILTERPARAM::Intensity, 110}}},
    {"Color and Intensity", P, {{&FILTERPARAM::Blue, 20}, {&FILTERPARAM::Intensity, 170}}},
    {"Gaussian Blur", T, {{&FILTERPARAM::GaussianRadius, 25}}},
    {"Gaussian Blur", G, {}},
    {"Unsharp Mask", T, {{&FILTERPARAM::UnsharpAmount, 20}}},
    {"Unsharp Mask", G, {}},

    // Convolution, despeckle, shade and raise, average and edge enhancement, thresholds and equalize, edge
    // trace and fatten.
    {"Average", T, {{&FILTERPARAM::AverageWide, 1}}},
    {"Average", G, {}},
    {"Black Threshold", T, {{&FILTERPARAM::BlackThresholdLevel, 100}}},
    {"Black Threshold", G, {}},
    {"Despeckle", T, {}},
    {"Edge Enhancement", T, {{&FILTERPARAM::EdgeEnhanceLevel, 2}}},
    {"Edge Enhancement", G, {{&FILTERPARAM::EdgeEnhanceLevel, 1}}},
    {"Edge Trace and Fatten", M, {{&FILTERPARAM::EdgeTraceFatten, 1}}},
    {"Emboss", T, {{&FILTERPARAM::EmbossWidth, 7}, {&FILTERPARAM::EmbossSigma, 30}}},
    {"Emboss", G, {}},
    {"Equalize", T, {{&FILTERPARAM::EqualizeShadow, 100}, {&FILTERPARAM::EqualizeHighlight, 180}}},
    {"Equalize", G, {}},
    {"Raise", T, {{&FILTERPARAM::RaiseSize, 20}, {&FILTERPARAM::RaiseRaise, 0}}},
    {"Raise", G, {}},
    {"Shade", T, {{&FILTERPARAM::ShadeAzimuth, 45}, {&FILTERPARAM::ShadeElevation, 60}, {&FILTERPARAM::ShadeLevel, 0}}},
    {"Sharpen", T, {}},
    {"Sharpen", G, {{&FILTERPARAM::SharpenWidth, 3}}},
    {"White Threshold", T, {}},
    {"White Threshold", G, {{&FILTERPARAM::WhiteThresholdLevel, 150}}},

    // The colour filters, the frame (its matte the document's paper colour) and the Bayer dither.
    {"Frame", T, {{&FILTERPARAM::FrameBevel, 3}, {&FILTERPARAM::FrameMatte, 5}}, RGB(180, 120, 40)},
    {"Hue Saturation Brightness", T,
     {{&FILTERPARAM::HSBHue, 250}, {&FILTERPARAM::HSBSaturation, 150}, {&FILTERPARAM::HSBBrightness, 80}}},
    {"Posterize", T, {{&FILTERPARAM::PosterizeSteps, 3}}},
    {"Posterize", G, {}},
    {"Posterize", P, {{&FILTERPARAM::PosterizeSteps, 1}}},
    {"Gamma", T, {{&FILTERPARAM::GammaLevel, 150}}},
    {"Gamma", G, {{&FILTERPARAM::GammaLevel, 45}}},
    {"Gamma", P, {{&FILTERPARAM::GammaLevel, 180}}},
    {"Normalize", T, {}},
    {"White Balance", T, {}},
    {"Channels", T, {{&FILTERPARAM::ChannelMode, 5}}},
    {"Bayer Dither", T, {{&FILTERPARAM::BayerType, 1}}},
    {"Bayer Dither", G, {{&FILTERPARAM::BayerType, 0}}},
    {"Bayer Dither", P, {}},
};

// Noise, vignette, the neighbourhood filters, warps, directional blurs, relief and lens flare.
const std::vector<FILTERRUN> neighbourhoodRuns = {
    {"Add Noise", T, {{&FILTERPARAM::NoiseType, 2}, {&FILTERPARAM::NoiseColour, 1}, {&FILTERPARAM::NoiseLevel, 20}}},
    {"Add Noise", G, {}},
    {"Vignette", T, {{&FILTERPARAM::VignetteLevel, 30}, {&FILTERPARAM::VignetteOffsetLevel, 5}}},
    {"Vignette", G, {}},
    {"Oil Painting", T, {{&FILTERPARAM::OilpaintRadius, 150}}},
    {"Median", T, {{&FILTERPARAM::MedianRadius, 150}}},
    {"Swirl", T, {{&FILTERPARAM::SwirlDegrees, -200}}},
    {"Implode", T, {{&FILTERPARAM::ImplodeRadius, 80}, {&FILTERPARAM::ImplodeXOff, 40}}},
    {"Implode", G, {}},
    {"Explode", T, {{&FILTERPARAM::ExplodeYOff, 60}}},
    {"Explode", G, {}},
    {"Motion blur", T, {{&FILTERPARAM::MotionBlurAngle, 120}, {&FILTERPARAM::MotionBlurRadius, 8}}},
    {"Radial Blur", T, {{&FILTERPARAM::RadialBlurAngle, 20}}},
    {"Reduce Noise", T, {{&FILTERPARAM::ReduceNoiseRadius, 25}}},
    {"Round", T, {{&FILTERPARAM::RoundBevelsize, 6}, {&FILTERPARAM::RoundRaised, 0}}},
    {"Neon", T, {}},
    {"Bump", T, {}},
    {"Bump", G, {}},
    {"Ripple", T, {{&FILTERPARAM::WaterAmplitude, 900}, {&FILTERPARAM::WaterDissipate, 0}, {&FILTERPARAM::WaterCenterX, 60}}},
    {"Zoom Blur", T, {{&FILTERPARAM::ZoomBlurDisp, 500}, {&FILTERPARAM::ZoomBlurCycles, 12}}},
    {"Lens Flare", T, {{&FILTERPARAM::LensFlareX, 70}, {&FILTERPARAM::LensFlareIntensity, 120}}},
    {"Add Noise", T, {{&FILTERPARAM::NoiseType, 4}}},
};

// Every list above, for the check that no filter of this build goes undriven.
const std::vector<const std::vector<FILTERRUN> *> sessions = {&pointFilterRuns, &neighbourhoodRuns};

} // namespace

TEST(FilterRuns, EveryFilterOfThisBuildIsDrivenOnEveryImageTypeOfItsRow)
{
  std::set<std::pair<std::string, int>> driven;
  for (const std::vector<FILTERRUN> *runs : sessions)
    for (const FILTERRUN &run : *runs) driven.insert({run.Filter, run.ImageType});
  for (int row = 0; row < FILTER_COUNT; row++)
    for (int type = IMAGE_TRUECOLOUR; type <= IMAGE_MONO; type++)
      if (filtertype[row].Function && FilterIsValidFilter(type, 0, 0, row)) {
        EXPECT_TRUE(driven.count({filtertype[row].Name, type})) << filtertype[row].Name << ", image type " << type;
      }
}

TEST_F(ProgramTest, PointFiltersAndBlursFromTheMenusEqualTheirFunctions)
{
  ASSERT_TRUE(Start());
  RunFilters(program, pointFilterRuns);
  Exit();
}

TEST_F(ProgramTest, NoiseWarpsNeighbourhoodAndReliefFiltersFromTheMenusEqualTheirFunctions)
{
  STARTSEEDS seeds;
  seeds.First = (uint32_t)time(nullptr);
  ASSERT_TRUE(Start());
  seeds.Last = (uint32_t)time(nullptr);
  RunFilters(program, neighbourhoodRuns, seeds);
  Exit();
}
