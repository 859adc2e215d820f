// The pictures of the flood fill benchmark, made the same way by the Windows benchmark and its native peer:
// a 6000 x 5000 picture whose left half (15 megapixels) is one colour and right half another, and a maze
// of the same size whose one-pixel paths wind through vertical walls (the scan-line fill's worst case: a
// segment per pixel row of every path).
#pragma once
#include <stdint.h>
#include <vector>

namespace bucket {

const int kWidth = 6000, kHeight = 5000;
const uint8_t kArea[3] = {40, 120, 200}, kOther[3] = {200, 60, 30}, kWall[3] = {0, 0, 0};
const int kSeedX = 0, kSeedY = 10;

// Red, green, blue bytes, top row first.
inline std::vector<uint8_t> Halves()
{
  std::vector<uint8_t> rgb((size_t)kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++) {
      const uint8_t *c = x < kWidth / 2 ? kArea : kOther;
      uint8_t *p = &rgb[((size_t)y * kWidth + x) * 3];
      p[0] = c[0], p[1] = c[1], p[2] = c[2];
    }
  return rgb;
}

// Paths on the even columns; a wall on every odd column, open at the top for x = 1 mod 4 and at the bottom
// for x = 3 mod 4, so the paths form one snake across the picture.
inline std::vector<uint8_t> Maze()
{
  std::vector<uint8_t> rgb((size_t)kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++) {
      bool wall = (x & 1) && !((x % 4 == 1 && y == 0) || (x % 4 == 3 && y == kHeight - 1));
      const uint8_t *c = wall ? kWall : kArea;
      uint8_t *p = &rgb[((size_t)y * kWidth + x) * 3];
      p[0] = c[0], p[1] = c[1], p[2] = c[2];
    }
  return rgb;
}

} // namespace bucket
