// The clock of the native peers of the benchmarks: seconds on the monotonic clock.
#pragma once
#include <time.h>

inline double Now()
{
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}
