// Colour channels given by bit masks, as 16- and 32-bit pixels of bitmap files and of other programs'
// clipboard images store them, scaled to 0..255. Free of the platform: the image library, the format
// plug-ins and the native builds of the readers (fuzzing) share it.
#pragma once
#include <stdint.h>

// One channel of a masked pixel: where its bits start and the largest value they hold.
struct CHANNELMASK {
  uint32_t mask;
  unsigned shift;
  uint32_t top;  // mask >> shift: 2^width - 1 for a channel of 1 to 32 bits, 0 for an empty mask
};

// True when a mask can describe a channel of a pixel of bits bits: it is empty, or one unbroken run of
// bits, all of them inside the pixel.
inline bool ChannelMaskUsable(uint32_t mask, unsigned bits)
{
  if (bits < 32 && (mask >> bits)) return false;
  if (!mask) return true;
  while (!(mask & 1)) mask >>= 1;
  return (mask & (mask + 1)) == 0;
}

inline CHANNELMASK MakeChannelMask(uint32_t mask)
{
  CHANNELMASK c = {mask, 0, 0};
  while (mask && !(mask & 1)) {
    mask >>= 1;
    c.shift++;
  }
  c.top = mask;
  return c;
}

// The channel of a pixel scaled to 0..255 and rounded to the nearest level; 0 for an empty mask. Channels
// wider than 24 bits would overflow 32-bit products, so they are scaled in 64 bits.
inline uint8_t ChannelValue(const CHANNELMASK &c, uint32_t pixel)
{
  if (!c.top) return 0;
  const uint32_t v = (pixel & c.mask) >> c.shift;  // never above top
  if (c.top <= 0xFFFFFF) return (uint8_t)((v * 255 + c.top / 2) / c.top);
  return (uint8_t)(((uint64_t)v * 255 + c.top / 2) / c.top);
}
