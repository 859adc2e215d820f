// What the native ImageMagick peers of the benchmarks share: the clock, the start of a peer run (the results
// file and the number of runs from the command line, ImageMagick started on one thread) and the best of
// several runs of an operation.
#pragma once
#include <magick/MagickCore.h>
#include <stdio.h>
#include <stdlib.h>
#include <functional>
#include "nativepeer.h"

struct MAGICKPEER {
  int Runs;          // best of this many runs
  ExceptionInfo *Ex; // ImageMagick's exception record
  FILE *Out;         // the results file, "name seconds" lines
};

// Reads "results-file [runs]", starts ImageMagick single-threaded and opens the results file. False (after
// the usage line) when the command line or the file is wrong.
inline bool StartMagickPeer(int argc, char **argv, MAGICKPEER *peer)
{
  if (!OpenPeerResults(argc, argv, &peer->Runs, &peer->Out)) return false;
  MagickCoreGenesis(argv[0], MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  peer->Ex = AcquireExceptionInfo();
  return true;
}

// Best of runs: prepare (untimed; may be empty) makes the working copy an in-place operation changes; run
// is timed and returns the copy or a new image, which is destroyed untimed. A failed run ends the peer.
inline double BestMagick(int runs, const std::function<Image *()> &prepare, const std::function<Image *(Image *)> &run)
{
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    Image *work = prepare ? prepare() : nullptr;
    double t0 = Now();
    Image *out = run(work);
    double t = Now() - t0;
    if (!out) {
      fprintf(stderr, "ImageMagick operation failed\n");
      exit(1);
    }
    if (t < best) best = t;
    if (out != work) DestroyImage(out);
    if (work) DestroyImage(work);
  }
  return best;
}
