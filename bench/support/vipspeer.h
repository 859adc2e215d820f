// What the native libvips peers of the benchmarks share: the start of a peer run (the results file and the
// number of runs from the command line, libvips on one thread with its operation cache off, so that every
// run computes again) and the timing of one operation from an image in memory to all its pixels in memory.
#pragma once
#include <vips/vips.h>
#include <stdio.h>
#include <stdlib.h>
#include <functional>
#include "nativepeer.h"

struct VIPSPEER {
  int Runs;  // best of this many runs
  FILE *Out; // the results file, "name seconds" lines
};

// Reads "results-file [runs]", starts libvips single-threaded and opens the results file. False (after the
// usage line or libvips' error) when the command line, libvips or the file fails.
inline bool StartVipsPeer(int argc, char **argv, VIPSPEER *peer)
{
  if (!OpenPeerResults(argc, argv, &peer->Runs, &peer->Out)) return false;
  if (VIPS_INIT(argv[0])) {
    fprintf(stderr, "%s\n", vips_error_buffer());
    return false;
  }
  vips_concurrency_set(1);
  vips_cache_set_max(0);
  return true;
}

// An image of width x height pixels of bands bytes each, copied from memory (top row first).
inline VipsImage *VipsFromMemory(const void *pixels, int width, int height, int bands)
{
  return vips_image_new_from_memory_copy(pixels, (size_t)width * height * bands, width, height, bands,
                                         VIPS_FORMAT_UCHAR);
}

// Best of runs of an operation on in: the operation built and every pixel of its output computed into
// memory, which is freed untimed. Negative when the operation fails.
inline double BestVips(int runs, VipsImage *in, const std::function<int(VipsImage *, VipsImage **)> &operation)
{
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    VipsImage *out = nullptr;
    size_t size = 0;
    const double t0 = Now();
    void *pixels = operation(in, &out) == 0 ? vips_image_write_to_memory(out, &size) : nullptr;
    const double t = Now() - t0;
    if (out) g_object_unref(out);
    if (!pixels) {
      fprintf(stderr, "libvips operation failed: %s\n", vips_error_buffer());
      return -1;
    }
    g_free(pixels);
    if (t < best) best = t;
  }
  return best;
}
