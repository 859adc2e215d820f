// The native peer of the flood fill benchmark: ImageMagick's flood fill (no fuzz), single-threaded, on the
// same pictures, best of a few runs of the fill alone; writes "name seconds" lines to the file named on its
// command line.
#include "magickpeer.h"
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include "bucketimages.h"

static double Fill(const std::vector<uint8_t> &rgb, int runs, ExceptionInfo *ex)
{
  Image *src = ConstituteImage(bucket::kWidth, bucket::kHeight, "RGB", CharPixel, rgb.data(), ex);
  if (!src) exit(1);
  DrawInfo *draw = CloneDrawInfo(nullptr, nullptr);
  QueryColorDatabase("#FF0000", &draw->fill, ex);
  MagickPixelPacket target;
  GetMagickPixelPacket(src, &target);
  target.red = (MagickRealType)QuantumRange * bucket::kArea[0] / 255.0;
  target.green = (MagickRealType)QuantumRange * bucket::kArea[1] / 255.0;
  target.blue = (MagickRealType)QuantumRange * bucket::kArea[2] / 255.0;
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    Image *im = CloneImage(src, 0, 0, MagickTrue, ex);
    im->fuzz = 0;
    double t0 = Now();
    if (!FloodfillPaintImage(im, DefaultChannels, draw, &target, bucket::kSeedX, bucket::kSeedY, MagickFalse)) exit(1);
    double t = Now() - t0;
    if (t < best) best = t;
    DestroyImage(im);
  }
  DestroyDrawInfo(draw);
  DestroyImage(src);
  return best;
}

int main(int argc, char **argv)
{
  MAGICKPEER peer;
  if (!StartMagickPeer(argc, argv, &peer)) return argc < 2 ? 2 : 1;
  const int runs = peer.Runs;
  ExceptionInfo *ex = peer.Ex;
  FILE *out = peer.Out;
  fprintf(out, "halves %.6f\n", Fill(bucket::Halves(), runs, ex));
  fprintf(out, "maze %.6f\n", Fill(bucket::Maze(), runs, ex));
  fclose(out);
  DestroyExceptionInfo(ex);
  MagickCoreTerminus();
  return 0;
}
