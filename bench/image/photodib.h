// What the Windows benchmarks of image operations share: the benchmark picture as a packed DIB, an image
// back as red, green, blue bytes, best-of-runs timing and the peer's figures.
#pragma once
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "dib.h"
#include "palette.h"
#include "photo.h"

inline double Seconds()
{
  static LARGE_INTEGER frequency;
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (double)now.QuadPart / (double)frequency.QuadPart;
}

// The picture as a 24-bit packed DIB.
inline HDIB MakePhoto(const std::vector<uint8_t> &rgb)
{
  HDIB image = CreateDib(photo::kWidth, photo::kHeight, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  const size_t stride = DibStride(photo::kWidth, 24);
  for (int y = 0; y < photo::kHeight; y++) {
    BYTE *row = DibPixels(bi) + stride * (photo::kHeight - 1 - y);
    const uint8_t *in = &rgb[(size_t)y * photo::kWidth * 3];
    for (int x = 0; x < photo::kWidth; x++, row += 3, in += 3) {
      row[0] = in[2];
      row[1] = in[1];
      row[2] = in[0];
    }
  }
  UnlockDib(image);
  return image;
}

// Red, green, blue bytes of any image, top row first.
inline std::vector<uint8_t> RgbOf(HDIB image)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(bi, palette);
  std::vector<uint8_t> rgb((size_t)bi->biWidth * bi->biHeight * 3);
  for (int y = 0; y < bi->biHeight; y++)
    for (int x = 0; x < bi->biWidth; x++) {
      uint32_t v = (uint32_t)GetDibPixel(bi, x, y);
      uint8_t *p = &rgb[((size_t)y * bi->biWidth + x) * 3];
      if (bi->biBitCount <= 8) {
        memcpy(p, palette + 3 * v, 3);
      } else {
        p[0] = (uint8_t)v;
        p[1] = (uint8_t)(v >> 8);
        p[2] = (uint8_t)(v >> 16);
      }
    }
  UnlockDib(image);
  return rgb;
}

// Best of runs of one operation; prepare (untimed) may make what the operation works on.
inline double Best(int runs, const std::function<void()> &prepare, const std::function<HDIB()> &run,
                   const std::function<void()> &cleanup = nullptr)
{
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    if (prepare) prepare();
    double t0 = Seconds();
    HDIB out = run();
    double t = Seconds() - t0;
    if (out) GlobalFree(out);
    if (cleanup) cleanup();
    if (t < best) best = t;
  }
  return best;
}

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
