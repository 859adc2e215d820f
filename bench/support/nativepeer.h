// What every native peer of the benchmarks shares, whatever library it measures: its clock and its command
// line "results-file [runs]".
#pragma once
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

// Reads the command line: the number of runs (3 unless given) and the results file, opened for writing.
// False (after the usage line) when the command line or the file is wrong.
inline bool OpenPeerResults(int argc, char **argv, int *runs, FILE **out)
{
  if (argc < 2) {
    fprintf(stderr, "usage: %s results-file [runs]\n", argv[0]);
    return false;
  }
  *runs = argc > 2 ? atoi(argv[2]) : 3;
  *out = fopen(argv[1], "w");
  return *out != nullptr;
}
