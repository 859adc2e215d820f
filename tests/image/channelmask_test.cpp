// Colour channels given by bit masks, as 16- and 32-bit pixels store them, scaled to 0..255.
#include <gtest/gtest.h>
#include <math.h>
#include "channelmask.h"

// Every channel width from 1 to 32 bits, at the bottom and at the top of the pixel: the level is the
// channel's value times 255 over its largest value, rounded to the nearest (never a tie: that value is odd).
TEST(ChannelMask, EveryWidthScalesToTheNearestLevel)
{
  const uint32_t pixels[] = {0x00000000, 0xFFFFFFFF, 0x80000000, 0x00000001, 0x7FFFFFFF, 0x12345678, 0xDEADBEEF,
                             0x55555555, 0xAAAAAAAA, 0xFFFF0000, 0x0000FFFF, 0x00800080};
  for (unsigned width = 1; width <= 32; width++) {
    const uint32_t top = width == 32 ? 0xFFFFFFFF : (1u << width) - 1;
    const uint32_t masks[2] = {top, top << (32 - width)};
    for (uint32_t mask : masks) {
      SCOPED_TRACE(testing::Message() << width << " bits, mask " << std::hex << mask);
      ASSERT_TRUE(ChannelMaskUsable(mask, 32));
      const CHANNELMASK c = MakeChannelMask(mask);
      for (uint32_t pixel : pixels) {
        const unsigned shift = mask == top ? 0 : 32 - width;
        const double value = (double)((pixel >> shift) & top);
        const int want = (int)floor(value * 255.0 / top + 0.5);
        EXPECT_EQ(ChannelValue(c, pixel), want) << "pixel " << std::hex << pixel;
      }
      EXPECT_EQ(ChannelValue(c, mask), 255);
      EXPECT_EQ(ChannelValue(c, ~mask), 0);
    }
  }
  EXPECT_EQ(ChannelValue(MakeChannelMask(0), 0xFFFFFFFF), 0);  // an empty mask: no such channel
}

TEST(ChannelMask, UsableMasksAreOneRunInsideThePixel)
{
  struct {
    uint32_t mask;
    unsigned bits;
    bool usable;
  } const cases[] = {
      {0, 16, true},          {0, 32, true},          {0xFFFFFFFF, 32, true}, {0xFFFF0000, 32, true},
      {0x0000FFFF, 16, true}, {0x8000, 16, true},     {0x00010000, 16, false}, {0xFFFF0000, 16, false},
      {0x0F0F0000, 32, false}, {0xF00F, 16, false},   {0x80000001, 32, false}, {0x7FFFFFFE, 32, true},
  };
  for (const auto &c : cases) EXPECT_EQ(ChannelMaskUsable(c.mask, c.bits), c.usable) << std::hex << c.mask << " in " << std::dec << c.bits;
}
