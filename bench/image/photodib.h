// The benchmark picture (photo.h) as a 24-bit packed DIB, for the benchmarks that work on images.
#pragma once
#include "dibrows.h"
#include "photo.h"

inline HDIB MakePhoto(const std::vector<uint8_t> &rgb)
{
  HDIB image = CreateDib(photo::kWidth, photo::kHeight, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < photo::kHeight; y++) {
    BYTE *row = StoredRow(bi, photo::kHeight - 1 - y);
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
