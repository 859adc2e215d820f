// The benchmark picture, made the same way bit for bit by the Windows benchmark and its native peer:
// integer arithmetic only (no floating-point library whose last bits could differ between run-times).
// A sky shading towards the horizon, textured hills, a large flat lake with islands (the flood-fill
// target) and fine grain, stored top row first as red, green, blue bytes.
#pragma once
#include <stdint.h>
#include <math.h>
#include <vector>

namespace photo {

const int kWidth = 4000, kHeight = 3000;
const uint8_t kLake[3] = {32, 96, 160};  // the lake's one colour
const int kLakeSeedX = 2000, kLakeSeedY = 2900;

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
  uint32_t v = x * 374761393u + y * 668265263u + seed * 2246822519u;
  v = (v ^ (v >> 13)) * 1274126177u;
  return v ^ (v >> 16);
}

// Smooth value noise in 0..65535: a lattice of random values every cell pixels, blended bilinearly.
inline int ValueNoise(int x, int y, int cell, uint32_t seed)
{
  int cx = x / cell, cy = y / cell, fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
  int v00 = Hash(cx, cy, seed) & 0xFFFF, v10 = Hash(cx + 1, cy, seed) & 0xFFFF;
  int v01 = Hash(cx, cy + 1, seed) & 0xFFFF, v11 = Hash(cx + 1, cy + 1, seed) & 0xFFFF;
  int top = v00 + (v10 - v00) * fx / 256, bottom = v01 + (v11 - v01) * fx / 256;
  return top + (bottom - top) * fy / 256;
}

// Three octaves, 0..65535.
inline int Fractal(int x, int y, uint32_t seed)
{
  return (ValueNoise(x, y, 256, seed) * 4 + ValueNoise(x, y, 64, seed + 1) * 2 + ValueNoise(x, y, 16, seed + 2)) / 7;
}

inline uint8_t Clamp(int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

// The picture as red, green, blue bytes, top row first.
inline std::vector<uint8_t> Make()
{
  std::vector<uint8_t> rgb((size_t)kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++) {
      uint8_t *p = &rgb[((size_t)y * kWidth + x) * 3];
      int horizon = 1100 + (ValueNoise(x, 0, 512, 9) - 32768) / 160;
      int grain = (int)(Hash(x, y, 5) & 15) - 8;
      if (y < horizon) {  // sky: deep blue above, pale near the horizon, soft clouds
        int t = y * 256 / horizon, cloud = Fractal(x, y, 11) > 40000 ? (Fractal(x, y, 11) - 40000) / 120 : 0;
        p[0] = Clamp(60 + t * 120 / 256 + cloud + grain / 2);
        p[1] = Clamp(110 + t * 100 / 256 + cloud + grain / 2);
        p[2] = Clamp(200 + t * 40 / 256 + cloud / 2 + grain / 2);
        continue;
      }
      int depth = (y - horizon) * 256 / (kHeight - horizon);
      int lake = (ValueNoise(x, y, 512, 21) * 3 + ValueNoise(x, y, 128, 22) * 2 + ValueNoise(x, y, 32, 23)) / 6 +
                 (depth - 120) * 220;
      if (lake > 40000 && ValueNoise(x, y, 24, 31) < 60000) {  // flat water with islands
        p[0] = kLake[0];
        p[1] = kLake[1];
        p[2] = kLake[2];
        continue;
      }
      int texture = Fractal(x, y, 41) / 256, fine = (int)(Hash(x / 3, y / 3, 7) & 31);
      p[0] = Clamp(70 + texture / 3 + depth / 8 + fine + grain);
      p[1] = Clamp(90 + texture / 2 - depth / 10 + fine / 2 + grain);
      p[2] = Clamp(40 + texture / 5 + fine / 3 + grain);
      if (p[0] == kLake[0] && p[1] == kLake[1] && p[2] == kLake[2]) p[2]++;  // the lake's colour is its own
    }
  return rgb;
}

// Peak signal-to-noise ratio in decibels of b against a over all channels.
inline double Psnr(const uint8_t *a, const uint8_t *b, size_t bytes)
{
  double sum = 0;
  for (size_t i = 0; i < bytes; i++) {
    double d = (double)a[i] - b[i];
    sum += d * d;
  }
  if (sum == 0) return 99.0;
  return 10.0 * log10(255.0 * 255.0 * (double)bytes / sum);
}

}  // namespace photo
