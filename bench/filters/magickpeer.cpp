// The ImageMagick peer of the filter benchmark: each filter's nearest ImageMagick operation, single-threaded,
// on the same picture as bench_filters.exe, best of a few runs of the operation alone; writes "name seconds"
// lines to the file named on its command line. A filter with an ImageMagick counterpart is one row here.
#include "magickpeer.h"
#include "photo.h"

namespace {

struct MAGICKROW {
  const char *Name; // the key bench_filters reads
  bool InPlace;     // the operation changes a copy of the picture (made untimed) instead of making an image
  std::function<Image *(Image *picture, ExceptionInfo *ex)> Run;
};

// The colour offsets of the Color and Intensity row of bench_filters, on a 0 to 1 scale: red +42, green
// +32, blue +12 levels.
const char colourOffsets[] = "6x6: 1 0 0 0 0 0.1647  0 1 0 0 0 0.1255  0 0 1 0 0 0.0471"
                             "  0 0 0 1 0 0  0 0 0 0 1 0  0 0 0 0 0 1";

// The picture resized to percent of its size on both axes with a resize filter, or by percent scaling
// ("-scale", our resize without a kernel) for UndefinedFilter.
Image *Resized(Image *im, FilterTypes filter, int percent, ExceptionInfo *ex)
{
  const size_t w = im->columns * percent / 100, h = im->rows * percent / 100;
  return filter == UndefinedFilter ? ScaleImage(im, w, h, ex) : ResizeImage(im, w, h, filter, 1.0, ex);
}

// The offsets of a white balance (red +20, green +10, blue +30 levels) and the exchange of red and blue.
const char whiteOffsets[] = "6x6: 1 0 0 0 0 0.0784  0 1 0 0 0 0.0392  0 0 1 0 0 0.1176"
                            "  0 0 0 1 0 0  0 0 0 0 1 0  0 0 0 0 0 1";
const char redBlueSwap[] = "3x3: 0 0 1  0 1 0  1 0 0";

Image *ColorMatrix(Image *im, const char *text, ExceptionInfo *ex)
{
  KernelInfo *matrix = AcquireKernelInfo(text);
  Image *out = matrix ? ColorMatrixImage(im, matrix, ex) : nullptr;
  if (matrix) DestroyKernelInfo(matrix);
  return out;
}

const MAGICKROW rows[] = {
    {"negate", true, [](Image *im, ExceptionInfo *) { return NegateImage(im, MagickFalse) ? im : nullptr; }},
    {"solarize", true,
     [](Image *im, ExceptionInfo *) { return SolarizeImage(im, QuantumRange / 2.0) ? im : nullptr; }},
    {"contrast", true,
     [](Image *im, ExceptionInfo *) { return BrightnessContrastImage(im, 5.0, 25.0) ? im : nullptr; }},
    {"colour", false, [](Image *im, ExceptionInfo *ex) { return ColorMatrix(im, colourOffsets, ex); }},
    {"blur-2", false, [](Image *im, ExceptionInfo *ex) { return BlurImage(im, 0.0, 2.0, ex); }},
    {"blur-10", false, [](Image *im, ExceptionInfo *ex) { return BlurImage(im, 0.0, 10.0, ex); }},
    {"unsharp", false, [](Image *im, ExceptionInfo *ex) { return UnsharpMaskImage(im, 0.0, 2.0, 1.0, 0.1, ex); }},
    {"median-5", false, [](Image *im, ExceptionInfo *ex) { return StatisticImage(im, MedianStatistic, 5, 5, ex); }},
    {"reducenoise", false, [](Image *im, ExceptionInfo *ex) { return StatisticImage(im, NonpeakStatistic, 5, 5, ex); }},
    {"oilpaint", false, [](Image *im, ExceptionInfo *ex) { return OilPaintImage(im, 2.5, ex); }},
    {"motion", false, [](Image *im, ExceptionInfo *ex) { return MotionBlurImage(im, 5.0, 25.0, 45.0, ex); }},
    {"radial", false, [](Image *im, ExceptionInfo *ex) { return RotationalBlurImage(im, 5.0, ex); }},
    {"swirl", false, [](Image *im, ExceptionInfo *ex) { return SwirlImage(im, 45.0, ex); }},
    {"implode", false, [](Image *im, ExceptionInfo *ex) { return ImplodeImage(im, 0.5, ex); }},
    // Convolution, despeckle, shade, average and edge enhancement, thresholds and equalize.
    {"emboss", false, [](Image *im, ExceptionInfo *ex) { return EmbossImage(im, 2.0, 2.5, ex); }},
    {"sharpen", false, [](Image *im, ExceptionInfo *ex) { return SharpenImage(im, 2.0, 2.5, ex); }},
    {"despeckle", false, [](Image *im, ExceptionInfo *ex) { return DespeckleImage(im, ex); }},
    {"shade", false, [](Image *im, ExceptionInfo *ex) { return ShadeImage(im, MagickFalse, 135.0, 30.0, ex); }},
    {"shade-grey", false, [](Image *im, ExceptionInfo *ex) { return ShadeImage(im, MagickTrue, 135.0, 30.0, ex); }},
    {"average", false,
     [](Image *im, ExceptionInfo *ex) {
       const double box[9] = {1 / 9.0, 1 / 9.0, 1 / 9.0, 1 / 9.0, 1 / 9.0, 1 / 9.0, 1 / 9.0, 1 / 9.0, 1 / 9.0};
       return ConvolveImage(im, 3, box, ex);
     }},
    {"edge", false, [](Image *im, ExceptionInfo *ex) { return EdgeImage(im, 1.0, ex); }},
    {"black-threshold", true,
     [](Image *im, ExceptionInfo *) { return BlackThresholdImage(im, "25%") ? im : nullptr; }},
    {"white-threshold", true,
     [](Image *im, ExceptionInfo *) { return WhiteThresholdImage(im, "78%") ? im : nullptr; }},
    {"threshold", true, [](Image *im, ExceptionInfo *) { return BilevelImage(im, QuantumRange / 2.0) ? im : nullptr; }},
    {"equalize", true, [](Image *im, ExceptionInfo *) { return EqualizeImage(im) ? im : nullptr; }},
    {"resize-none-50", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, UndefinedFilter, 50, ex); }},
    {"resize-none-200", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, UndefinedFilter, 200, ex); }},
    {"resize-linear-50", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, TriangleFilter, 50, ex); }},
    {"resize-linear-200", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, TriangleFilter, 200, ex); }},
    {"resize-gaussian-50", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, GaussianFilter, 50, ex); }},
    {"resize-gaussian-200", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, GaussianFilter, 200, ex); }},
    {"resize-blackman-50", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, BlackmanFilter, 50, ex); }},
    {"resize-blackman-200", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, BlackmanFilter, 200, ex); }},
    {"resize-triangle-50", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, TriangleFilter, 50, ex); }},
    {"resize-triangle-200", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, TriangleFilter, 200, ex); }},
    {"resize-quadratic-50", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, QuadraticFilter, 50, ex); }},
    {"resize-quadratic-200", false, [](Image *im, ExceptionInfo *ex) { return Resized(im, QuadraticFilter, 200, ex); }},
    {"rotate-17", false, [](Image *im, ExceptionInfo *ex) { return RotateImage(im, 17.0, ex); }},
    {"shear", false, [](Image *im, ExceptionInfo *ex) { return ShearImage(im, 15.0, 10.0, ex); }},
    {"waves", false, [](Image *im, ExceptionInfo *ex) { return WaveImage(im, 4.0, 15.7, ex); }},
    {"flip", false, [](Image *im, ExceptionInfo *ex) { return FlipImage(im, ex); }},
    {"flop", false, [](Image *im, ExceptionInfo *ex) { return FlopImage(im, ex); }},
    // The colour filters, the frame and the Bayer dither.
    // Hue +20 degrees of 180 (100 + 20 / 180 x 100 percent), saturation 120 %, brightness 110 %.
    {"modulate", true, [](Image *im, ExceptionInfo *) { return ModulateImage(im, "110,120,111.1") ? im : nullptr; }},
    {"posterize", true, [](Image *im, ExceptionInfo *) { return PosterizeImage(im, 4, MagickFalse) ? im : nullptr; }},
    // ImageMagick's gamma is the reciprocal of the exponent.
    {"gamma", true, [](Image *im, ExceptionInfo *) { return GammaImage(im, "0.6667") ? im : nullptr; }},
    {"normalize", true, [](Image *im, ExceptionInfo *) { return NormalizeImage(im) ? im : nullptr; }},
    {"whitebalance", false, [](Image *im, ExceptionInfo *ex) { return ColorMatrix(im, whiteOffsets, ex); }},
    {"channels", false, [](Image *im, ExceptionInfo *ex) { return ColorMatrix(im, redBlueSwap, ex); }},
    {"frame", false,
     [](Image *im, ExceptionInfo *ex) {
       FrameInfo frame = {im->columns + 36, im->rows + 36, 18, 18, 4, 4};
       return FrameImage(im, &frame, ex);
     }},
    {"dither-8", true,
     [](Image *im, ExceptionInfo *ex) { return OrderedPosterizeImage(im, "o8x8", ex) ? im : nullptr; }},
    {"dither-332", true,
     [](Image *im, ExceptionInfo *ex) { return OrderedPosterizeImage(im, "o8x8,8,8,4", ex) ? im : nullptr; }},
};

} // namespace

int main(int argc, char **argv)
{
  MAGICKPEER peer;
  if (!StartMagickPeer(argc, argv, &peer)) return argc < 2 ? 2 : 1;
  ExceptionInfo *ex = peer.Ex;
  std::vector<uint8_t> rgb = photo::Make();
  Image *src = ConstituteImage(photo::kWidth, photo::kHeight, "RGB", CharPixel, rgb.data(), ex);
  if (!src) return 1;
  for (const MAGICKROW &row : rows) {
    auto copy = [&]() { return CloneImage(src, 0, 0, MagickTrue, ex); };
    const double t = BestMagick(peer.Runs, row.InPlace ? std::function<Image *()>(copy) : nullptr,
                                [&](Image *work) { return row.Run(row.InPlace ? work : src, ex); });
    fprintf(peer.Out, "%s %.6f\n", row.Name, t);
  }
  fclose(peer.Out);
  DestroyImage(src);
  DestroyExceptionInfo(ex);
  MagickCoreTerminus();
  return 0;
}
