// Filter benchmark: the Gaussian blur (radius 4.0 / sigma 2.0 and radius 40 / sigma 10) and the unsharp
// mask on the 4000 x 3000 true-colour benchmark picture, beside single-threaded ImageMagick's -blur 0x2,
// -blur 0x10 and -unsharp 0x2+1+0.1 on the same picture (bench_image_peer.txt, written by the native peer
// in the same run). Each result is also checked byte for byte against the per-pixel form of the blur.
//   bench_filters [runs]
#include "gaussianblur.h"
#include "dibrows.h"
#include "benchclock.h"
#include "photodib.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <map>
#include <string>

static bool SameImage(HDIB a, HDIB b)
{
  if (!a || !b) return false;
  SIZE_T n = GlobalSize(a);
  if (n != GlobalSize(b)) return false;
  bool same = memcmp(GlobalLock(a), GlobalLock(b), n) == 0;
  GlobalUnlock(a);
  GlobalUnlock(b);
  return same;
}

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  std::map<std::string, double> peer = ReadPeer("bench_image_peer.txt");
  HDIB image = MakePhoto(photo::Make());
  struct Row {
    const char *name, *what;
    int radius, sigma;
    bool unsharp;
  } rows[] = {{"blur-2", "Gaussian blur radius 4.0 sigma 2.0 | -blur 0x2", 40, 20, false},
              {"blur-10", "Gaussian blur radius 40 sigma 10 | -blur 0x10", 400, 100, false},
              {"unsharp", "unsharp mask radius 4.0 sigma 2.0 +1+0.1 | -unsharp 0x2+1+0.1", 40, 20, true}};
  printf("Filters on a %d x %d true-colour picture, best of %d runs, against ImageMagick single-threaded%s\n",
         photo::kWidth, photo::kHeight, runs, peer.empty() ? " (peer not measured: no bench_image_peer.txt)" : "");
  printf("%-66s %8s %9s %9s %8s %s\n", "operation (ours | theirs)", "ours s", "plain s", "theirs s", "speed-up",
         "fast = plain");
  for (const Row &r : rows) {
    FILTERPARAM p;
    memset(&p, 0, sizeof p);
    p.ImageType = IMAGE_TRUECOLOUR;
    p.GaussianRadius = r.radius;
    p.GaussianSigma = r.sigma;
    p.UnsharpAmount = 10;
    p.UnsharpThreshold = 1;
    double best = 1e30;
    HDIB fast = 0;
    for (int i = 0; i < runs; i++) {
      if (fast) GlobalFree(fast);
      double t0 = Seconds();
      fast = r.unsharp ? FilterUnsharpMaskImage(image, &p) : FilterGaussianBlur(image, &p);
      double t = Seconds() - t0;
      if (t < best) best = t;
    }
    // The per-pixel form, once: the unsharp mask is checked through its blur.
    double t0 = Seconds();
    HDIB plain = FilterGaussianBlurPerPixel(image, &p);
    double plainTime = Seconds() - t0;
    HDIB check = r.unsharp ? FilterGaussianBlur(image, &p) : 0;
    const bool same = SameImage(r.unsharp ? check : fast, plain);
    auto theirs = peer.find(r.name);
    if (theirs == peer.end())
      printf("%-66s %8.3f %9.3f %9s %8s %s\n", r.what, best, plainTime, "-", "-", same ? "yes" : "NO");
    else
      printf("%-66s %8.3f %9.3f %9.3f %7.2fx %s\n", r.what, best, plainTime, theirs->second, theirs->second / best,
             same ? "yes" : "NO");
    for (HDIB h : {fast, plain, check})
      if (h) GlobalFree(h);
  }
  GlobalFree(image);
  return 0;
}
