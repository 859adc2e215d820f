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

// Puts a 20 x 12 piece of the sample picture on the clipboard as other programs often do: a top-down 32-bit
// DIB, which the program brings to its own kind of image.
void ClipboardTopDown32()
{
  const int w = 20, h = 12;
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + (size_t)w * h * 4);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(data);
  *bi = {sizeof *bi, w, -h, 1, 32, BI_RGB};
  BYTE *p = (BYTE *)(bi + 1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++, p += 4) {
      const COLORREF c = SampleColour(x + 7, y + 3);
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c), p[3] = 0xFF;
    }
  GlobalUnlock(data);
  ASSERT_TRUE(OpenTheClipboard());
  EmptyClipboard();
  EXPECT_TRUE(SetClipboardData(CF_DIB, data));
  CloseClipboard();
}

// Puts a damaged DIB on the clipboard: its header claims 1000 x 1000 pixels that the data does not hold.
void ClipboardDamaged()
{
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 64);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(data);
  *bi = {sizeof *bi, 1000, 1000, 1, 24, BI_RGB};
  GlobalUnlock(data);
  ASSERT_TRUE(OpenTheClipboard());
  EmptyClipboard();
  EXPECT_TRUE(SetClipboardData(CF_DIB, data));
  CloseClipboard();
}

// Shear, Rotate and Flip, Water Drops and Waves, Resize with each of its kernels, Paper Curl over the matte
// and over the clipboard's image (a sound one, and a damaged one that leaves the matte), Obscure, Glass Block,
// Tile, Seamless, Jigsaw and Big Screen.
const std::vector<FILTERRUN> geometryFilterRuns = {
    {"Shear", T, {}},
    {"Shear", G, {{&FILTERPARAM::ShearDegreeX, 45}, {&FILTERPARAM::ShearDegreeY, 22}}},
    {"Rotate", T, {{&FILTERPARAM::RotateAngle, 173}}},
    {"Rotate", T, {{&FILTERPARAM::RotateAngle, 2255}, {&FILTERPARAM::RotateShear, 0}, {&FILTERPARAM::RotatePreserve, 1}}},
    {"Rotate", G, {{&FILTERPARAM::RotateAngle, 300}, {&FILTERPARAM::RotateDirection, 1}}},
    {"Rotate", P, {{&FILTERPARAM::RotateAngle, 900}}},
    {"Rotate", M, {{&FILTERPARAM::RotateAngle, 455}}},
    {"Flip", T, {}},
    {"Flip", G, {{&FILTERPARAM::FlipDirection, 1}}},
    {"Flip", P, {{&FILTERPARAM::FlipDirection, 1}}},
    {"Flip", M, {}},
    {"Water Drops", T, {}},
    {"Water Drops", G, {{&FILTERPARAM::WaterDropsAperture, 8}}},
    {"Water Drops", P, {}},
    {"Water Drops", M, {{&FILTERPARAM::WaterDropsAperture, 3}}},
    {"Waves", T, {}},
    {"Waves", G, {{&FILTERPARAM::WaveHorizontal, 1}, {&FILTERPARAM::WaveIntensity, 9}}},
    {"Waves", P, {{&FILTERPARAM::WaveFrequency, 7}}},
    {"Waves", M, {{&FILTERPARAM::WaveHorizontal, 1}}},
    {"Resize", T, {{&FILTERPARAM::ResizeWidth, 150}, {&FILTERPARAM::ResizeFilter, 0}}},
    {"Resize", T, {{&FILTERPARAM::ResizeWidth, 50}, {&FILTERPARAM::ResizeFilter, 1}}},
    {"Resize", T, {{&FILTERPARAM::ResizeWidth, 150}, {&FILTERPARAM::ResizeFilter, 2}}},
    {"Resize", T,
     {{&FILTERPARAM::ResizeConstant, 0}, {&FILTERPARAM::ResizeWidth, 60}, {&FILTERPARAM::ResizeDepth, 130}}},
    {"Resize", T, {{&FILTERPARAM::ResizeWidth, 150}, {&FILTERPARAM::ResizeFilter, 4}}},
    {"Resize", T, {{&FILTERPARAM::ResizeWidth, 50}, {&FILTERPARAM::ResizeFilter, 5}}},
    {"Resize", G, {{&FILTERPARAM::ResizeWidth, 75}}},
    {"Resize", P, {{&FILTERPARAM::ResizeWidth, 150}}},
    {"Resize", M, {{&FILTERPARAM::ResizeWidth, 50}, {&FILTERPARAM::ResizeInterpolate, 0}}},
    {"Paper Curl", T, {}},
    {"Paper Curl", T,
     {{&FILTERPARAM::CurlClipboard, 1}, {&FILTERPARAM::CurlDirection, 6}, {&FILTERPARAM::CurlAntialias, 0},
      {&FILTERPARAM::CurlSize, 70}},
     CLR_INVALID, ClipboardTopDown32},
    {"Paper Curl", T, {{&FILTERPARAM::CurlClipboard, 1}, {&FILTERPARAM::CurlDirection, 3}}, CLR_INVALID, ClipboardDamaged},
    {"Obscure", T, {}},
    {"Obscure", G, {{&FILTERPARAM::ObscureLevel, 5}}},
    {"Glass Block", T, {{&FILTERPARAM::GlassBlockX, 9}}},
    {"Glass Block", G, {}},
    {"Tile", T, {{&FILTERPARAM::TileWide, 100}, {&FILTERPARAM::TileDeep, 50}}},
    {"Tile", G, {{&FILTERPARAM::TileIntegral, 0}, {&FILTERPARAM::TileWide, 70}, {&FILTERPARAM::TileDeep, 16}}},
    {"Tile", P, {{&FILTERPARAM::TileWide, 200}, {&FILTERPARAM::TileDeep, 100}}},
    {"Seamless", T, {}},
    {"Seamless", G, {{&FILTERPARAM::SeamlessMaintain, 1}}},
    {"Seamless", P, {}},
    {"Seamless", M, {{&FILTERPARAM::SeamlessMaintain, 1}}},
    {"Jigsaw", T, {{&FILTERPARAM::JigsawSize, 10}}},
    {"Big Screen", T, {{&FILTERPARAM::BigscreenSize, 8}}, RGB(40, 90, 160)}, // lamps on a paper of its own
};

// Every filter a selection of a paletted picture offers, on such a selection (the dither to each of its
// colour counts, which brings a colour table of its own), and the dither on a selection of a grey picture.
const std::vector<FILTERRUN> palettedSelectionRuns = {
    {"Bayer Dither", P, {{&FILTERPARAM::BayerType, 0}}},
    {"Bayer Dither", P, {{&FILTERPARAM::BayerType, 1}}},
    {"Bayer Dither", P, {{&FILTERPARAM::BayerType, 2}}},
    {"Bayer Dither", G, {{&FILTERPARAM::BayerType, 2}}},
    {"Flip", P, {{&FILTERPARAM::FlipDirection, 1}}},
    {"Resize", P, {{&FILTERPARAM::ResizeWidth, 150}}},
    {"Rotate", P, {{&FILTERPARAM::RotateAngle, 300}}},
    {"Water Drops", P, {}},
    {"Waves", P, {{&FILTERPARAM::WaveFrequency, 7}}},
};

// Every list above, for the check that no filter of this build goes undriven.
const std::vector<const std::vector<FILTERRUN> *> sessions = {&pointFilterRuns, &neighbourhoodRuns, &geometryFilterRuns};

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

TEST(FilterRuns, EveryFilterOfAPalettedSelectionIsDrivenOnOne)
{
  std::set<std::string> driven;
  for (const FILTERRUN &run : palettedSelectionRuns)
    if (run.ImageType == P) driven.insert(run.Filter);
  for (int row = 0; row < FILTER_COUNT; row++)
    if (filtertype[row].Function && FilterIsValidFilter(P, 1, 0, row)) {
      EXPECT_TRUE(driven.count(filtertype[row].Name)) << filtertype[row].Name;
    }
}

TEST_F(ProgramTest, FiltersOnASelectionOfAPalettedPictureGoBackByColour)
{
  ASSERT_TRUE(Start());
  for (const FILTERRUN &run : palettedSelectionRuns) RunOnSelection(program, run, 96, 72, {8, 8, 38, 28});
  Exit();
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

TEST_F(ProgramTest, GeometryAndBlockFiltersFromTheMenusEqualTheirFunctions)
{
  ASSERT_TRUE(Start());
  RunFilters(program, geometryFilterRuns);
  // A rectangle selection turned by 30 degrees: its image and its new mask, put back by a click.
  RunOnSelection(program, {"Rotate", T, {{&FILTERPARAM::RotateAngle, 300}}}, 96, 72, {8, 8, 38, 28});
  // 5 percent of 10 pixels is none: the dialog says so instead of making an image without pixels.
  EXPECT_EQ(RefusedRun(program, {"Resize", P, {{&FILTERPARAM::ResizeWidth, 5}}}, 10, 10),
            "The filter would make an image without any pixels with these settings. Choose a larger size.");
  // A thin picture turned by 45 degrees would be a square beyond any image, at "Maximum quality" and
  // sampled directly: OK says so once, before anything runs, and the document stays as it was.
  const char *tooLarge = "The filter would make an image too large to be held with these settings. Choose a smaller size.";
  EXPECT_EQ(RefusedRun(program, {"Rotate", T, {{&FILTERPARAM::RotateAngle, 450}}}, 40000, 1, IDOK), tooLarge);
  EXPECT_EQ(RefusedRun(program, {"Rotate", T, {{&FILTERPARAM::RotateAngle, 450}, {&FILTERPARAM::RotateShear, 0}}}, 40000, 1, IDOK),
            tooLarge);
  Exit();
}
