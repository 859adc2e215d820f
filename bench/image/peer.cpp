// The native peer of the image-library benchmark: times the nearest ImageMagick operation to
// each of ours, single-threaded, on the same picture, and writes "name seconds" lines (best of a few runs,
// the operation alone: no process start-up, no file reading or writing) to the file named on its command
// line.
#include "magickpeer.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <functional>
#include "photo.h"

int main(int argc, char **argv)
{
  MAGICKPEER peer;
  // Exits with 2 when no command-line argument was given, and with 1 on any other start-up
  // failure.
  if (!StartMagickPeer(argc, argv, &peer)) return argc < 2 ? 2 : 1;
  const int runs = peer.Runs;
  ExceptionInfo *ex = peer.Ex;
  FILE *out = peer.Out;
  std::vector<uint8_t> rgb = photo::Make();
  const size_t W = photo::kWidth, H = photo::kHeight;
  // The image is built from the same top-row-first red, green, blue bytes that the Windows side
  // uses.
  Image *src = ConstituteImage(W, H, "RGB", CharPixel, rgb.data(), ex);
  if (!src) return 1;
  // Grey conversion, quantizing and flood fill change their image in place, so copy is handed to
  // BestMagick to give them a fresh clone of src.
  auto copy = [&]() { return CloneImage(src, 0, 0, MagickTrue, ex); };

  KernelInfo *box = AcquireKernelInfo("5x5: 1,1,1,1,1 1,1,1,1,1 1,1,1,1,1 1,1,1,1,1 1,1,1,1,1");
  // NormalizeValue scales the 25 ones so they sum to 1, making each weight 1/25: a plain 5x5
  // average.
  ScaleKernelInfo(box, 1.0, NormalizeValue);
  fprintf(out, "convolve %.6f\n", BestMagick(runs, nullptr, [&](Image *) { return MorphologyImage(src, ConvolveMorphology, 1, box, ex); }));
  DestroyKernelInfo(box);

  fprintf(out, "grey %.6f\n", BestMagick(runs, copy, [&](Image *im) {
            // TransformImageColorspace reports success as a boolean; it is turned into the changed
            // image or a null result.
            return TransformImageColorspace(im, GRAYColorspace) ? im : nullptr;
          }));

  QuantizeInfo qi;
  GetQuantizeInfo(&qi);
  qi.number_colors = 256;
  qi.dither = MagickTrue;
  qi.dither_method = FloydSteinbergDitherMethod;
  double psnr = 0;
  fprintf(out, "quantize %.6f\n", BestMagick(runs, copy, [&](Image *im) {
            if (!QuantizeImage(&qi, im)) return (Image *)nullptr;
            return im;
          }));
  {
    // This untimed pass produces a quantized image for measuring quality, as the Windows side
    // does.
    Image *im = copy();
    QuantizeImage(&qi, im);
    std::vector<uint8_t> q(W * H * 3);
    // Exporting as "RGB" with CharPixel gives bytes in the same layout as rgb, so Psnr compares
    // like with like.
    ExportImagePixels(im, 0, 0, W, H, "RGB", CharPixel, q.data(), ex);
    psnr = photo::Psnr(rgb.data(), q.data(), q.size());
    DestroyImage(im);
  }
  fprintf(out, "quantize-psnr %.3f\n", psnr);

  // Flood fill of the lake: exactly its colour (no fuzz), painted red.
  DrawInfo *draw = CloneDrawInfo(nullptr, nullptr);
  QueryColorDatabase("#FF0000", &draw->fill, ex);
  MagickPixelPacket target;
  GetMagickPixelPacket(src, &target);
  // The lake colour is scaled from 0..255 up to QuantumRange, so that an exact match with fuzz 0
  // can succeed.
  target.red = (MagickRealType)QuantumRange * photo::kLake[0] / 255.0;
  target.green = (MagickRealType)QuantumRange * photo::kLake[1] / 255.0;
  target.blue = (MagickRealType)QuantumRange * photo::kLake[2] / 255.0;
  fprintf(out, "floodfill %.6f\n", BestMagick(runs, copy, [&](Image *im) {
            im->fuzz = 0;
            // MagickFalse means not inverted: pixels that match the target are painted.
            return FloodfillPaintImage(im, DefaultChannels, draw, &target, photo::kLakeSeedX, photo::kLakeSeedY,
                                       MagickFalse)
                       ? im
                       : nullptr;
          }));
  {
    Image *im = copy();
    FloodfillPaintImage(im, DefaultChannels, draw, &target, photo::kLakeSeedX, photo::kLakeSeedY, MagickFalse);
    std::vector<uint8_t> f(W * H * 3);
    ExportImagePixels(im, 0, 0, W, H, "RGB", CharPixel, f.data(), ex);
    size_t filled = 0;
    // Counts every pixel that is exactly 255, 0, 0 after the fill, for comparison with the Windows
    // side's mask count.
    for (size_t i = 0; i < W * H; i++) filled += f[3 * i] == 255 && f[3 * i + 1] == 0 && f[3 * i + 2] == 0;
    fprintf(out, "floodfill-pixels %zu\n", filled);
    DestroyImage(im);
  }
  DestroyDrawInfo(draw);

  // Halving gives 2000 x 1500; W * 3 / 2 in the next call gives 6000 x 4500.
  fprintf(out, "scale-down %.6f\n", BestMagick(runs, nullptr, [&](Image *) { return ScaleImage(src, W / 2, H / 2, ex); }));
  fprintf(out, "scale-up %.6f\n",
          BestMagick(runs, nullptr, [&](Image *) { return ScaleImage(src, W * 3 / 2, H * 3 / 2, ex); }));

  struct { const char *name; FilterTypes filter; } filters[] = {{"resample-triangle", TriangleFilter},
                                                                 {"resample-blackman", BlackmanFilter},
                                                                 {"resample-gaussian", GaussianFilter},
                                                                 {"resample-quadratic", QuadraticFilter}};
  for (auto &f : filters)
    fprintf(out, "%s %.6f\n", f.name,
            BestMagick(runs, nullptr, [&](Image *) { return ResizeImage(src, W / 2, H / 2, f.filter, 1.0, ex); }));

  fprintf(out, "rotate %.6f\n", BestMagick(runs, nullptr, [&](Image *) { return RotateImage(src, 30.0, ex); }));

  // The results file is closed before the library shuts down, so every line reaches the disk.
  fclose(out);
  DestroyImage(src);
  DestroyExceptionInfo(ex);
  MagickCoreTerminus();
  return 0;
}
