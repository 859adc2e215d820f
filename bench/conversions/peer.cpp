// The native peer of the conversion benchmark: times the nearest ImageMagick operation to each conversion
// strategy, single-threaded, on the same picture, and writes "name seconds" and "name-psnr dB" lines (best of
// a few runs, the operation alone) to the file named on its command line.
#include "magickpeer.h"
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <functional>
#include <string>
#include "photo.h"

int main(int argc, char **argv)
{
  MAGICKPEER peer;
  if (!StartMagickPeer(argc, argv, &peer)) return argc < 2 ? 2 : 1;
  const int runs = peer.Runs;
  ExceptionInfo *ex = peer.Ex;
  FILE *out = peer.Out;
  std::vector<uint8_t> rgb = photo::Make();
  const size_t W = photo::kWidth, H = photo::kHeight;
  Image *src = ConstituteImage(W, H, "RGB", CharPixel, rgb.data(), ex);
  if (!src) return 1;

  // Each operation works on a fresh copy; the best time of the runs and the PSNR of its result are written.
  auto measure = [&](const char *name, const std::function<bool(Image *)> &run) {
    double best = 1e30;
    double psnr = 0;
    for (int i = 0; i < runs; i++) {
      Image *im = CloneImage(src, 0, 0, MagickTrue, ex);
      double t0 = Now();
      bool ok = run(im);
      double t = Now() - t0;
      if (!ok) {
        fprintf(stderr, "ImageMagick operation %s failed\n", name);
        exit(1);
      }
      if (t < best) best = t;
      if (i == 0) {
        std::vector<uint8_t> q(W * H * 3);
        ExportImagePixels(im, 0, 0, W, H, "RGB", CharPixel, q.data(), ex);
        psnr = photo::Psnr(rgb.data(), q.data(), q.size());
      }
      DestroyImage(im);
    }
    fprintf(out, "%s %.6f\n%s-psnr %.3f\n", name, best, name, psnr);
  };
  auto quantize = [&](DitherMethod method) {
    return [method](Image *im) {
      QuantizeInfo qi;
      GetQuantizeInfo(&qi);
      qi.number_colors = 256;
      qi.dither = method == NoDitherMethod ? MagickFalse : MagickTrue;
      qi.dither_method = method;
      return QuantizeImage(&qi, im) == MagickTrue;
    };
  };
  measure("colors256-floydsteinberg", quantize(FloydSteinbergDitherMethod)); // -colors 256 -dither FloydSteinberg
  measure("colors256-nodither", quantize(NoDitherMethod));                   // -colors 256 +dither
  measure("ordered-332", [&](Image *im) { return OrderedPosterizeImage(im, "o8x8,8,8,4", ex) == MagickTrue; });
  measure("ordered-primaries", [&](Image *im) { return OrderedPosterizeImage(im, "o8x8,2", ex) == MagickTrue; });
  measure("monochrome", [&](Image *im) { return SetImageType(im, BilevelType) == MagickTrue; }); // -monochrome
  measure("ordered-mono", [&](Image *im) {
    return TransformImageColorspace(im, GRAYColorspace) == MagickTrue && OrderedPosterizeImage(im, "o8x8", ex) == MagickTrue;
  });
  fclose(out);
  DestroyImage(src);
  DestroyExceptionInfo(ex);
  MagickCoreTerminus();
  return 0;
}
