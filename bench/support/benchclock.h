// What the Windows benchmarks share: the clock they time with, the best of several runs, and the figures
// their native peer wrote.
#pragma once
#include <windows.h>
#include <stdio.h>
#include <functional>
#include <map>
#include <string>

// Seconds on the performance counter.
inline double Seconds()
{
  static LARGE_INTEGER frequency;
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (double)now.QuadPart / (double)frequency.QuadPart;
}

// The "name seconds" lines of a peer's results file; empty when the peer did not run.
inline std::map<std::string, double> ReadPeer(const char *path)
{
  std::map<std::string, double> peer;
  FILE *f = fopen(path, "r");
  if (!f) return peer;
  char name[64];
  double value;
  while (fscanf(f, "%63s %lf", name, &value) == 2) peer[name] = value;
  fclose(f);
  return peer;
}

// Best of runs of one operation that makes an image (freed untimed); prepare and cleanup (untimed) may make
// and release what the operation works on.
inline double Best(int runs, const std::function<void()> &prepare, const std::function<HGLOBAL()> &run,
                   const std::function<void()> &cleanup = nullptr)
{
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    if (prepare) prepare();
    double t0 = Seconds();
    HGLOBAL out = run();
    double t = Seconds() - t0;
    if (out) GlobalFree(out);
    if (cleanup) cleanup();
    if (t < best) best = t;
  }
  return best;
}
