// What the Windows benchmarks of image operations share: the benchmark picture as a packed DIB and an image
// back as red, green, blue bytes (with the clock, best-of-runs timing and the peer's figures of every
// benchmark).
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
#include "benchclock.h" // the clock, best-of-runs and the peer's figures (bench/support)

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
