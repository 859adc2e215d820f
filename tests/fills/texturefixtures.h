// What the texture tests share: a record of the factory settings, a rendered texture's pixel bytes, and a
// hash of them for images pinned across runs and machines.
#pragma once
#include <string.h>
#include <vector>
#include "dibtest.h"
#include "dibrows.h"
#include "fillstyles.h"

// The factory settings with a generator type and a rectangle of width x height.
inline TEXTURE Texture(int type, int width, int height)
{
  TEXTURE t;
  memset(&t, 0, sizeof t);
  CreateDefaultTexture(&t);
  t.TextureType = type;
  t.Rect = {0, 0, width, height};
  return t;
}

// The stored rows of the texture rendered (a 24-bit image), or none when it renders nothing.
inline std::vector<BYTE> Render(TEXTURE t)
{
  std::vector<BYTE> bytes;
  HDIB image = CreateTexture(&t);
  if (!image) return bytes;
  BITMAPINFOHEADER *bi = LockDib(image);
  EXPECT_EQ(bi->biBitCount, 24);
  const BYTE *p = DibPixels(bi);
  bytes.assign(p, p + RowBytes(bi) * bi->biHeight);
  UnlockDib(image);
  GlobalFree(image);
  return bytes;
}

inline uint32_t Fnv(const std::vector<BYTE> &bytes)
{
  uint32_t h = 2166136261u;
  for (BYTE b : bytes) h = (h ^ b) * 16777619u;
  return h;
}
