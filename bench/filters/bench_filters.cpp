// Filter benchmark: each filter with a counterpart on the 4000 x 3000 true-colour benchmark picture, beside
// the nearest single-threaded ImageMagick and libvips operations on the same picture, timed in the same run
// by the native peers (magickpeer.cpp, vipspeer.cpp; scripts/bench.sh runs them first and they write
// bench_filters_magick.txt and bench_filters_vips.txt). One line per filter: our time, each peer's time and
// the ratio of theirs to ours (above 1: ours is faster). A filter is added as one row here and one row in
// each peer that has its operation, under the same name. The blur's fast path is also checked byte for byte
// against its per-pixel form.
//   bench_filters [runs] [the start of the names of the rows to run]
#include "bayerfilter.h"
#include "convolution.h"
#include "despeckle.h"
#include "gaussianblur.h"
#include "hsb.h"
#include "kernelfilters.h"
#include "lookupfilters.h"
#include "motionradial.h"
#include "normalizechannels.h"
#include "oilmedian.h"
#include "pictureframe.h"
#include "posterizegamma.h"
#include "reducenoise.h"
#include "resize.h"
#include "ripplezoom.h"
#include "rotateflip.h"
#include "shaderaise.h"
#include "shear.h"
#include "thresholds.h"
#include "warps.h"
#include "waves.h"
#include "benchclock.h"
#include "imageutil.h"
#include "photodib.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <map>
#include <string>

namespace {

struct BENCHROW {
  const char *Name;        // the key of the peers' figures
  const char *Ours;        // our filter
  const char *Magick;      // the ImageMagick operation ("" none)
  const char *Vips;        // the libvips operation ("" none)
  void (*Set)(FILTERPARAM *param);
  HDIB (*Filter)(HDIB source, FILTERPARAM *param);
};

// Resize by percent on both axes, interpolated with the kernel of the "Filter:" list's position.
void Resize(FILTERPARAM *p, int percent, int position)
{
  p->ResizeWidth = p->ResizeDepth = percent;
  p->ResizeConstant = p->ResizeInterpolate = 1;
  p->ResizeFilter = position;
}

// Rotate as the filter dialog runs it: the turned image and its selection mask, which the dialog frees.
HDIB RotateWithMask(HDIB source, FILTERPARAM *p)
{
  HDIB turned = FilterRotateImage(source, p);
  if (p->NewMask) GlobalFree(p->NewMask);
  p->NewMask = 0;
  return turned;
}

const BENCHROW rows[] = {
    {"negate", "Invert Colours", "-negate", "invert", [](FILTERPARAM *) {}, FilterInvertColours},
    {"solarize", "Solarize 128", "-solarize 50%", "maplut", [](FILTERPARAM *p) { p->SolarizeThreshold = 128; },
     FilterSolarize},
    {"contrast", "Contrast and Brightness 160, 140", "-brightness-contrast 5x25", "linear",
     [](FILTERPARAM *p) { p->Contrast = 160, p->Brightness = 140; }, FilterContrastBrightness},
    {"colour", "Color and Intensity +42 +32 +12", "-color-matrix", "linear",
     [](FILTERPARAM *p) { p->Red = 160, p->Green = 150, p->Blue = 130, p->Intensity = 138; }, FilterColourIntensity},
    {"blur-2", "Gaussian Blur radius 4.0 sigma 2.0", "-blur 0x2", "gaussblur 2",
     [](FILTERPARAM *p) { p->GaussianRadius = 40, p->GaussianSigma = 20; }, FilterGaussianBlur},
    {"blur-10", "Gaussian Blur radius 40 sigma 10", "-blur 0x10", "gaussblur 10",
     [](FILTERPARAM *p) { p->GaussianRadius = 400, p->GaussianSigma = 100; }, FilterGaussianBlur},
    {"unsharp", "Unsharp Mask radius 4.0 sigma 2.0 +1+0.1", "-unsharp 0x2+1+0.1", "",
     [](FILTERPARAM *p) { p->GaussianRadius = 40, p->GaussianSigma = 20, p->UnsharpAmount = 10, p->UnsharpThreshold = 1; },
     FilterUnsharpMaskImage},
    // The medians, oil paint, the directional blurs and the warps.
    {"median-5", "Median 5 x 5 (radius 2.00)", "-statistic Median 5x5", "median 5",
     [](FILTERPARAM *p) { p->MedianRadius = 200; }, FilterMedian},
    {"reducenoise", "Reduce Noise 5 x 5 (radius 1.5)", "-statistic Nonpeak 5x5", "median 5",
     [](FILTERPARAM *p) { p->ReduceNoiseRadius = 15; }, FilterReduceNoise},
    {"oilpaint", "Oil Painting radius 2.50", "-paint 2.5", "", [](FILTERPARAM *p) { p->OilpaintRadius = 250; },
     FilterOilPaint},
    {"motion", "Motion blur radius 5 sigma 25 at 45", "-motion-blur 5x25+45", "",
     [](FILTERPARAM *p) { p->MotionBlurRadius = 5, p->MotionBlurSigma = 25, p->MotionBlurAngle = 45; }, FilterMotionBlur},
    {"radial", "Radial Blur 5 degrees", "-rotational-blur 5", "", [](FILTERPARAM *p) { p->RadialBlurAngle = 5; },
     FilterRadialBlur},
    {"zoom", "Zoom Blur 2.40 x 8", "", "", [](FILTERPARAM *p) { p->ZoomBlurDisp = 240, p->ZoomBlurCycles = 8; },
     FilterZoomBlur},
    {"swirl", "Swirl 45 degrees", "-swirl 45", "", [](FILTERPARAM *p) { p->SwirlDegrees = 45; }, FilterSwirl},
    {"implode", "Implode 0.50 at the centre", "-implode 0.5", "",
     [](FILTERPARAM *p) { p->ImplodeRadius = 50, p->ImplodeXOff = 50, p->ImplodeYOff = 50; }, FilterImplode},
    // Convolution, despeckle, shade, average and edge enhancement, thresholds and equalize (libvips' conv
    // rows run the same kernels).
    {"emboss", "Emboss 5 x 5, depth 2.5", "-emboss 2x2.5", "conv",
     [](FILTERPARAM *p) { p->EmbossWidth = 5, p->EmbossSigma = 25; }, FilterEmbossImage},
    {"sharpen", "Sharpen 5 x 5, depth 2.5", "-sharpen 2x2.5", "conv",
     [](FILTERPARAM *p) { p->SharpenWidth = 5, p->SharpenSigma = 25; }, FilterSharpenImage},
    {"despeckle", "Despeckle", "-despeckle", "", [](FILTERPARAM *) {}, FilterDespeckleImage},
    {"shade", "Shade 135, 30, colored", "+shade 135x30", "",
     [](FILTERPARAM *p) { p->ShadeAzimuth = 135, p->ShadeElevation = 30, p->ShadeLevel = 1; }, FilterShade},
    {"shade-grey", "Shade 135, 30, grey", "-shade 135x30", "",
     [](FILTERPARAM *p) { p->ShadeAzimuth = 135, p->ShadeElevation = 30, p->ShadeLevel = 0; }, FilterShade},
    {"average", "Average 3 x 3", "-convolve 3x3 box", "conv",
     [](FILTERPARAM *p) { p->AverageWide = 0; }, FilterAverage},
    {"edge", "Edge Enhancement heavy", "-edge 1", "conv",
     [](FILTERPARAM *p) { p->EdgeEnhanceLevel = 2; }, FilterEnhanceEdgeImage},
    {"black-threshold", "Black Threshold 64", "-black-threshold 25%", "",
     [](FILTERPARAM *p) { p->BlackThresholdLevel = 64; }, FilterBlackThreshold},
    {"white-threshold", "White Threshold 200", "-white-threshold 78%", "",
     [](FILTERPARAM *p) { p->WhiteThresholdLevel = 200; }, FilterWhiteThreshold},
    {"threshold", "Black Threshold 128", "-threshold 50%", "",
     [](FILTERPARAM *p) { p->BlackThresholdLevel = 128; }, FilterBlackThreshold},
    {"equalize", "Equalize 128, 128", "-equalize", "hist_equal",
     [](FILTERPARAM *p) { p->EqualizeShadow = 128, p->EqualizeHighlight = 128; }, FilterEqualize},
    // Resize with each entry of its "Filter:" list, at 50 and 200 percent; rotation, shear, waves and flips.
    {"resize-none-50", "Resize 50% None", "-scale 50%", "shrink 2", [](FILTERPARAM *p) { Resize(p, 50, 0); }, FilterResizeImage},
    {"resize-none-200", "Resize 200% None", "-scale 200%", "resize linear", [](FILTERPARAM *p) { Resize(p, 200, 0); }, FilterResizeImage},
    {"resize-linear-50", "Resize 50% Linear", "-filter Triangle -resize 50%", "reduce linear", [](FILTERPARAM *p) { Resize(p, 50, 1); }, FilterResizeImage},
    {"resize-linear-200", "Resize 200% Linear", "-filter Triangle -resize 200%", "resize linear", [](FILTERPARAM *p) { Resize(p, 200, 1); }, FilterResizeImage},
    {"resize-gaussian-50", "Resize 50% Gaussian", "-filter Gaussian -resize 50%", "reduce cubic", [](FILTERPARAM *p) { Resize(p, 50, 2); }, FilterResizeImage},
    {"resize-gaussian-200", "Resize 200% Gaussian", "-filter Gaussian -resize 200%", "resize cubic", [](FILTERPARAM *p) { Resize(p, 200, 2); }, FilterResizeImage},
    {"resize-blackman-50", "Resize 50% Blackman", "-filter Blackman -resize 50%", "reduce linear", [](FILTERPARAM *p) { Resize(p, 50, 3); }, FilterResizeImage},
    {"resize-blackman-200", "Resize 200% Blackman", "-filter Blackman -resize 200%", "resize linear", [](FILTERPARAM *p) { Resize(p, 200, 3); }, FilterResizeImage},
    {"resize-triangle-50", "Resize 50% Triangle", "-filter Triangle -resize 50%", "reduce linear", [](FILTERPARAM *p) { Resize(p, 50, 4); }, FilterResizeImage},
    {"resize-triangle-200", "Resize 200% Triangle", "-filter Triangle -resize 200%", "resize linear", [](FILTERPARAM *p) { Resize(p, 200, 4); }, FilterResizeImage},
    {"resize-quadratic-50", "Resize 50% Quadratic", "-filter Quadratic -resize 50%", "reduce cubic", [](FILTERPARAM *p) { Resize(p, 50, 5); }, FilterResizeImage},
    {"resize-quadratic-200", "Resize 200% Quadratic", "-filter Quadratic -resize 200%", "resize cubic", [](FILTERPARAM *p) { Resize(p, 200, 5); }, FilterResizeImage},
    {"rotate-17", "Rotate 17 degrees, maximum quality", "-rotate 17", "rotate 17",
     [](FILTERPARAM *p) { p->RotateAngle = 170, p->RotateInterpolate = p->RotateShear = 1; }, RotateWithMask},
    {"shear", "Shear 15 across, 10 down", "-shear 15x10", "affine",
     [](FILTERPARAM *p) { p->ShearDegreeX = 60, p->ShearDegreeY = 40, p->MatteColour = 0xFFFFFF; }, FilterShear},
    {"waves", "Waves 4, 4", "-wave 4x15.7", "", [](FILTERPARAM *p) { p->WaveIntensity = 4, p->WaveFrequency = 4; },
     FilterWaves},
    {"flip", "Flip vertical", "-flip", "flip vertical", [](FILTERPARAM *p) { p->FlipDirection = 1; }, FilterFlipImage},
    {"flop", "Flip horizontal", "-flop", "flip horizontal", [](FILTERPARAM *p) { p->FlipDirection = 0; }, FilterFlipImage},
    // The colour filters, the frame and the Bayer dither.
    {"modulate", "Hue Saturation Brightness +20 120 110", "-modulate 110,120,111.1", "HSV linear",
     [](FILTERPARAM *p) { p->HSBHue = 200, p->HSBSaturation = 120, p->HSBBrightness = 110; }, FilterHSB},
    {"posterize", "Posterize 2 steps", "-posterize 4", "maplut", [](FILTERPARAM *p) { p->PosterizeSteps = 2; },
     FilterPosterize},
    {"gamma", "Gamma 1.50", "-gamma 0.667", "gamma", [](FILTERPARAM *p) { p->GammaLevel = 150; }, FilterGamma},
    {"normalize", "Normalize", "-normalize", "hist_find (3 bands) maplut", [](FILTERPARAM *) {}, FilterNormalize},
    {"whitebalance", "White Balance", "-color-matrix offsets", "linear", [](FILTERPARAM *) {},
     FilterWhiteBalanceImage},
    {"channels", "Channels Red - Blue", "-color-matrix swap", "extract_band bandjoin",
     [](FILTERPARAM *p) { p->ChannelMode = 0; }, FilterChannels},
    {"frame", "Frame bevel 4 matte 10", "-frame 18x18+4+4", "",
     [](FILTERPARAM *p) { p->FrameBevel = 4, p->FrameMatte = 10, p->MatteColour = 0xC0C0C0; }, FilterFrame},
    {"dither-8", "Bayer Dither 16 colors", "-ordered-dither o8x8", "",
     [](FILTERPARAM *p) { p->BayerType = 1; }, FilterBayer},
    {"dither-332", "Bayer Dither 256 colors", "-ordered-dither o8x8,8,8,4", "",
     [](FILTERPARAM *p) { p->BayerType = 2; }, FilterBayer},
};

bool SameImage(HDIB a, HDIB b)
{
  if (!a || !b) return false;
  SIZE_T n = GlobalSize(a);
  if (n != GlobalSize(b)) return false;
  bool same = memcmp(GlobalLock(a), GlobalLock(b), n) == 0;
  GlobalUnlock(a);
  GlobalUnlock(b);
  return same;
}

// "<operation> <seconds> <ratio>" columns of one peer, blank where it has no figure.
void PrintPeer(const char *operation, const std::map<std::string, double> &peer, const char *name, double ours)
{
  auto found = peer.find(name);
  if (!*operation || found == peer.end()) printf("  %-26s %8s %7s", *operation ? operation : "-", "-", "-");
  else printf("  %-26s %8.3f %6.2fx", operation, found->second, found->second / ours);
}

} // namespace

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  const char *only = argc > 2 ? argv[2] : "";  // rows whose name begins so, or all
  const std::map<std::string, double> magick = ReadPeer("bench_filters_magick.txt"), vips = ReadPeer("bench_filters_vips.txt");
  HDIB image = MakePhoto(photo::Make());
  printf("Filters on a %d x %d true-colour picture, best of %d runs, against ImageMagick and libvips on one thread "
         "(ratio: their time / ours)%s%s\n",
         photo::kWidth, photo::kHeight, runs, magick.empty() ? "; ImageMagick not measured" : "",
         vips.empty() ? "; libvips not measured" : "");
  printf("%-40s %8s  %-26s %8s %7s  %-26s %8s %7s\n", "filter", "ours s", "ImageMagick", "s", "ratio", "libvips", "s",
         "ratio");
  for (const BENCHROW &row : rows) {
    if (strncmp(row.Name, only, strlen(only)) != 0) continue;
    FILTERPARAM p;
    memset(&p, 0, sizeof p);
    p.ImageType = IMAGE_TRUECOLOUR;
    row.Set(&p);
    const double ours = Best(runs, nullptr, [&]() { return row.Filter(image, &p); });
    printf("%-40s %8.3f", row.Ours, ours);
    PrintPeer(row.Magick, magick, row.Name, ours);
    PrintPeer(row.Vips, vips, row.Name, ours);
    printf("\n");
  }

  // The fast paths against their plain forms, when every row ran.
  if (*only) {
    GlobalFree(image);
    return 0;
  }
  // The blur's fast path equals its per-pixel form bit for bit (the unsharp mask is built on the blur).
  printf("\nGaussian blur, fast path against the per-pixel form\n");
  for (const BENCHROW &row : rows) {
    if (row.Filter != FilterGaussianBlur) continue;
    FILTERPARAM p;
    memset(&p, 0, sizeof p);
    p.ImageType = IMAGE_TRUECOLOUR;
    row.Set(&p);
    HDIB fast = FilterGaussianBlur(image, &p);
    const double t0 = Seconds();
    HDIB plain = FilterGaussianBlurPerPixel(image, &p);
    const double plainTime = Seconds() - t0;
    printf("%-40s per-pixel %8.3f s, fast = plain: %s\n", row.Ours, plainTime, SameImage(fast, plain) ? "yes" : "NO");
    for (HDIB h : {fast, plain})
      if (h) GlobalFree(h);
  }
  // The sliding-histogram medians and oil paint equal the forms that take every window on its own (checked on a corner of
  // the picture: the plain forms sort or list every window and take minutes on all of it).
  printf("\nMedians and oil paint, sliding counts against the window-by-window forms (a 400 x 300 corner)\n");
  RECT corner = {0, 0, 400, 300};
  HDIB part = CropImage(image, &corner);
  FILTERPARAM m;
  memset(&m, 0, sizeof m);
  m.ImageType = IMAGE_TRUECOLOUR, m.MedianRadius = 200, m.ReduceNoiseRadius = 15, m.OilpaintRadius = 250;
  const struct {
    const char *Name;
    HDIB (*Fast)(HDIB, FILTERPARAM *);
    HDIB (*Plain)(HDIB, FILTERPARAM *);
  } medians[] = {{"Median 5 x 5", FilterMedian, FilterMedianPerPixel}, {"Reduce Noise 5 x 5", FilterReduceNoise, FilterReduceNoisePerPixel},
                 {"Oil Painting radius 2.50", FilterOilPaint, FilterOilPaintPerPixel}};
  for (const auto &pair : medians) {
    HDIB fast = pair.Fast(part, &m), plain = pair.Plain(part, &m);
    printf("%-40s fast = plain: %s\n", pair.Name, SameImage(fast, plain) ? "yes" : "NO");
    for (HDIB h : {fast, plain})
      if (h) GlobalFree(h);
  }
  GlobalFree(part);
  GlobalFree(image);
  return 0;
}
