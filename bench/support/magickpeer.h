// What the native ImageMagick peers of the benchmarks share: the clock, and the start of a peer run (the
// results file and the number of runs from the command line, ImageMagick started on one thread).
#pragma once
#include <magick/MagickCore.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

// Seconds on the monotonic clock.
inline double Now()
{
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

struct MAGICKPEER {
  int Runs;          // best of this many runs
  ExceptionInfo *Ex; // ImageMagick's exception record
  FILE *Out;         // the results file, "name seconds" lines
};

// Reads "results-file [runs]", starts ImageMagick single-threaded and opens the results file. False (after
// the usage line) when the command line or the file is wrong.
inline bool StartMagickPeer(int argc, char **argv, MAGICKPEER *peer)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s results-file [runs]\n", argv[0]);
    return false;
  }
  peer->Runs = argc > 2 ? atoi(argv[2]) : 3;
  MagickCoreGenesis(argv[0], MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  peer->Ex = AcquireExceptionInfo();
  peer->Out = fopen(argv[1], "w");
  return peer->Out != nullptr;
}
