// Flood fill benchmark: the flood fill tool's whole path (InsetBucketFill: the area's mask on a copy, the
// fill style's image, the blend) on a 30-megapixel picture, a 15-megapixel area filled with a solid colour
// and with a gradient, and a maze; beside ImageMagick's single-threaded flood fill on the same pictures,
// measured by the native peer in the same run (bench_bucket_peer.txt in the current folder).
//   bench_bucket [runs]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <functional>
#include <map>
#include <string>
#include "benchclock.h"
#include "blockset.h"
#include "bucketfill.h"
#include "bucketimages.h"
#include "fillstyles.h"
#include "imageutil.h"
#include "wrapper.h"

static HDIB MakeImage(const std::vector<uint8_t> &rgb)
{
  HDIB image = CreateDib(bucket::kWidth, bucket::kHeight, nullptr, 24);
  if (!image) return nullptr;
  BITMAPINFOHEADER *bi = LockDib(image);
  const size_t stride = DibStride(bucket::kWidth, 24);
  for (int y = 0; y < bucket::kHeight; y++) {
    BYTE *row = DibPixels(bi) + stride * (bucket::kHeight - 1 - y);
    const uint8_t *in = &rgb[(size_t)y * bucket::kWidth * 3];
    for (int x = 0; x < bucket::kWidth; x++, row += 3, in += 3) row[0] = in[2], row[1] = in[1], row[2] = in[0];
  }
  UnlockDib(image);
  return image;
}

// Best of runs of the tool's fill from the seed on a fresh copy of image.
static double Best(int runs, HDIB image, int fillType, int64_t *filled)
{
  BLOCKSET *r = (BLOCKSET *)calloc(1, sizeof(BLOCKSET));
  r->ImageType = IMAGE_TRUECOLOUR;
  r->Opacity = 255;
  r->RedTolerance = r->GreenTolerance = r->BlueTolerance = 1; // exactly the seed's colour, as -fuzz 0
  r->FillType = fillType;
  r->Gradient.Type = GRADIENT_LINEAR;
  r->Gradient.StartColour = 0x0000FF;
  r->Gradient.EndColour = 0xFF0000;
  const int32_t seed = bucket::kArea[0] | (bucket::kArea[1] << 8) | (bucket::kArea[2] << 16);
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    r->Image = DuplicateObject(image);
    if (!r->Image) exit(1);
    double t0 = Seconds();
    if (!InsetBucketFill(r, 0x0000FF, seed, bucket::kSeedX, bucket::kSeedY)) {
      fprintf(stderr, "the fill failed\n");
      exit(1);
    }
    double t = Seconds() - t0;
    if (t < best) best = t;
    if (i == 0) {
      BITMAPINFOHEADER *bi = LockDib(r->Image), *before = LockDib(image);
      *filled = 0;
      for (int y = 0; y < bucket::kHeight; y++)
        for (int x = 0; x < bucket::kWidth; x++) *filled += GetDibPixel(bi, x, y) != GetDibPixel(before, x, y);
      UnlockDib(image);
      UnlockDib(r->Image);
    }
    GlobalFree(r->Image);
  }
  free(r);
  return best;
}

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  WRAPPERPARAM start = {};
  start.Command = WRAPPER_INIT;
  TNTRWRPR_proc(&start); // the gradient is rendered through GDI+
  std::map<std::string, double> peer = ReadPeer("bench_bucket_peer.txt");
  HDIB halves = MakeImage(bucket::Halves()), maze = MakeImage(bucket::Maze());
  if (!halves || !maze) return 1;
  struct ROW {
    const char *what, *peerName;
    HDIB image;
    int fillType;
  } rows[] = {{"15 MP area of a 30 MP picture, solid colour", "halves", halves, FILL_SOLID},
              {"15 MP area of a 30 MP picture, linear gradient", "halves", halves, FILL_GRADIENT},
              {"maze of one-pixel paths, 30 MP, solid colour", "maze", maze, FILL_SOLID}};
  printf("Flood fill tool path, %d x %d, best of %d runs, against ImageMagick -fuzz 0 -floodfill single-threaded%s\n",
         bucket::kWidth, bucket::kHeight, runs, peer.empty() ? " (peer not measured: no bench_bucket_peer.txt)" : "");
  printf("%-52s %10s %9s %9s %8s\n", "fill", "pixels", "ours s", "theirs s", "speed-up");
  for (const ROW &row : rows) {
    int64_t filled = 0;
    double ours = Best(runs, row.image, row.fillType, &filled);
    auto p = peer.find(row.peerName);
    if (p == peer.end()) printf("%-52s %10lld %9.3f %9s %8s\n", row.what, (long long)filled, ours, "-", "-");
    else printf("%-52s %10lld %9.3f %9.3f %7.2fx\n", row.what, (long long)filled, ours, p->second, p->second / ours);
  }
  GlobalFree(halves);
  GlobalFree(maze);
  start.Command = WRAPPER_DEINIT;
  TNTRWRPR_proc(&start);
  return 0;
}
