// Small helpers for tests that work on packed DIBs.
#pragma once
#include <gtest/gtest.h>
#include "dib.h"

// Owns an image handle and keeps it locked while the test looks at it.
class LockedDib {
public:
  explicit LockedDib(HDIB image) : image_(image), bi_(image ? LockDib(image) : nullptr) {}
  ~LockedDib()
  {
    if (bi_) UnlockDib(image_);
    if (image_) GlobalFree(image_);
  }
  LockedDib(const LockedDib &) = delete;
  LockedDib &operator=(const LockedDib &) = delete;
  BITMAPINFOHEADER *operator->() const { return bi_; }
  BITMAPINFOHEADER *get() const { return bi_; }
  explicit operator bool() const { return bi_ != nullptr; }
  HDIB handle() const { return image_; }
  int32_t pixel(int x, int y) const { return GetDibPixel(bi_, x, y); }
  void put(int x, int y, int32_t v) const { PutDibPixel(bi_, x, y, v); }

private:
  HDIB image_;
  BITMAPINFOHEADER *bi_;
};

// A palette of 256 distinct colours, entry i = (i, 255 - i, i * 7).
inline void MakeTestPalette(BYTE *palette)
{
  for (int i = 0; i < 256; i++) {
    palette[3 * i] = (BYTE)i;
    palette[3 * i + 1] = (BYTE)(255 - i);
    palette[3 * i + 2] = (BYTE)(i * 7);
  }
}
