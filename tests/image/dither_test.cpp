// Error diffusion, remapping and Bayer dithers, checked against straightforward models of the rules
// (pixel functions, picture coordinates, the plain nearest-colour search) and against hand-worked cases.
#include "dither.h"
#include "imagecases.h"
#include "imagesettings.h"
#include "palette.h"
#include <string.h>

// Restores the dithering settings after a test changes them.
struct DitherSettings {
  // Both settings are read when the object is built, so declaring it before a test changes them
  // lets the destructor put back the values from before the test.
  int brightness = DitherBrightness, contrast = DitherContrast;
  ~DitherSettings()
  {
    DitherBrightness = brightness;
    DitherContrast = contrast;
  }
};

// Fills transfer[level] by adding the slope 256 / (256 - 2 * contrast) once per level, starting
// from brightness - contrast, then clamps to 1..254. With 25/25 the slope is 256/206, about
// 1.2427, so level 100 gives 124.27, which truncates to 124.
static void ModelTransfer(int brightness, int contrast, int *transfer)
{
  int divisor = 256 - 2 * contrast;
  // At contrast 128 the divisor would be 0, so 1 is used instead, giving a slope of 256. With
  // brightness 25, v starts at -103, so level 0 clamps to 1 and level 1 is 153.
  double slope = 256.0 / (divisor ? divisor : 1), v = brightness - contrast;
  for (int h = 0; h < 256; h++, v += slope) transfer[h] = v > 254 ? 254 : v < 1 ? 1 : (int)v;
}

// Luminance of pixel (x, y), worked out from the colour that PixelColour reports for it.
static int Luma(const BITMAPINFOHEADER *bi, int x, int y)
{
  int c[3];
  PixelColour(bi, x, y, c);
  return Luminance(c[0], c[1], c[2]);
}

// Black-and-white diffusion over the picture from its bottom row up; result [y][x] from the top.
static std::vector<int> ModelMonoDither(const BITMAPINFOHEADER *bi, int brightness, int contrast)
{
  int w = bi->biWidth, h = bi->biHeight, transfer[256];
  ModelTransfer(brightness, contrast, transfer);
  std::vector<int> work(w * h), out(w * h, 0);
  int lowest = 255, highest = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      work[y * w + x] = Luma(bi, x, y);
      lowest = std::min(lowest, work[y * w + x]);
      highest = std::max(highest, work[y * w + x]);
    }
  // The split point is the middle of the image's own range of levels, not of 0..255. Levels 40 to
  // 200 give 120. A flat image has no range, so it falls back to 127.
  int threshold = highest == lowest ? 127 : (highest + lowest) >> 1;
  // Each share is clamped, so work stays within 0..255 and can always index transfer.
  auto add = [&](int x, int y, int share) { work[y * w + x] = std::min(255, std::max(0, work[y * w + x] + share)); };
  // Rows are visited from h - 1 down to 0, and the error goes to row y - 1. That row is the next
  // one visited, so no share lands on a row already decided.
  for (int y = h - 1; y >= 0; y--)
    for (int x = 0; x < w; x++) {
      // The transfer is applied to the level after earlier errors have been added, not to the
      // original luminance.
      int u = transfer[work[y * w + x]], error;
      if (u > threshold) {
        out[y * w + x] = 1;
        // The error is measured against the image's own highest and lowest levels, not against 255
        // and 0. This is why the model needs lowest and highest first.
        error = u - highest;
      } else {
        error = u - lowest;
      }
      // The four shares are multiples of one rounded sixteenth. An error of 37 gives e = 2 and
      // shares of 2, 6, 10 and 14, so only 32 of the 37 is passed on.
      int e = error >> 4;
      if (y > 0) {
        if (x + 1 < w) add(x + 1, y - 1, e);
        // The 3/16 share to the lower-left neighbour is only given from x = 2 on, so column 0 of
        // the next row never receives one from column 1.
        if (x >= 2) add(x - 1, y - 1, 3 * e);
        add(x, y - 1, 5 * e);
      }
      if (x + 1 < w) add(x + 1, y, 7 * e);
    }
  return out;
}

// Colour diffusion with two rows of error.
static std::vector<int> ModelColourDither(const BITMAPINFOHEADER *bi, const BYTE *palette, int count)
{
  int w = bi->biWidth, h = bi->biHeight;
  // Each buffer holds three channel sums per pixel. here holds the row being decided, and next
  // collects error for the row visited after it.
  std::vector<int> out(w * h), here(3 * w + 6, 0), next(3 * w + 6, 0);
  for (int y = h - 1; y >= 0; y--) {
    for (int x = 0; x < w; x++) {
      int c[3];
      PixelColour(bi, x, y, c);
      // The source colour is added on top of the error already carried into this row.
      for (int k = 0; k < 3; k++) here[3 * x + k] += c[k];
    }
    for (int x = 0; x < w; x++) {
      // The sums are clamped before the search, so the error below is measured from the clamped
      // colour.
      for (int k = 0; k < 3; k++) here[3 * x + k] = std::min(255, std::max(0, here[3 * x + k]));
      int i = FindPaletteColour(here[3 * x], here[3 * x + 1], here[3 * x + 2], palette, count);
      out[y * w + x] = i;
      for (int k = 0; k < 3; k++) {
        int error = here[3 * x + k] - palette[3 * i + k];
        // Unlike the mono model, each share is rounded on its own. An error of 37 gives 16, 6, 2
        // and 11.
        if (x + 1 < w) here[3 * (x + 1) + k] += (7 * error) >> 4;
        if (y > 0) {
          if (x >= 2) next[3 * (x - 1) + k] += (3 * error) >> 4;
          if (x + 1 < w) next[3 * (x + 1) + k] += error >> 4;
          next[3 * x + k] += (5 * error) >> 4;
        }
      }
    }
    // The collected row becomes the next row's starting error, and next is cleared so no error is
    // carried twice.
    here = next;
    std::fill(next.begin(), next.end(), 0);
  }
  return out;
}

// expected is indexed [y][x] from the top. ASSERT stops at the first differing pixel and reports
// its coordinates.
static void ExpectPixels(const LockedDib &out, const std::vector<int> &expected)
{
  int w = out->biWidth;
  for (int y = 0; y < out->biHeight; y++)
    for (int x = 0; x < w; x++) ASSERT_EQ(out.pixel(x, y), expected[y * w + x]) << x << "," << y;
}

TEST(DitherTransfer, DefaultSettingsStretchByOnePointTwoFour)
{
  int transfer[256];
  ModelTransfer(25, 25, transfer);
  // Levels up to 0 clamp to 1. 204 gives 253.5, which truncates to 253. From 205 on the value
  // would pass 254 and is clamped.
  struct { int level, value; } cases[] = {{0, 1}, {1, 1}, {100, 124}, {204, 253}, {205, 254}, {255, 254}};
  for (auto &c : cases) EXPECT_EQ(transfer[c.level], c.value) << c.level;
}

TEST(DitherDib, BlackAndWhiteFollowsTheDiffusionRule)
{
  DitherSettings keep;
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  TestRandom random(11);
  // The settings include {128, 128}, which uses the zero-divisor fallback, and {0, 127}, whose
  // divisor of 2 gives a slope of 128.
  struct { int brightness, contrast; } settings[] = {{25, 25}, {1, 1}, {128, 128}, {60, 100}, {0, 127}};
  // The sizes include a single pixel and a one-column image, where no neighbour to the right or
  // left exists.
  struct { int w, h; } sizes[] = {{1, 1}, {1, 6}, {7, 3}, {33, 17}};
  for (auto &s : settings)
    for (auto &z : sizes)
      for (int bits : {4, 8, 24, 32}) {
        SCOPED_TRACE(testing::Message() << s.brightness << "/" << s.contrast << " " << z.w << "x" << z.h << " "
                                        << bits << " bits");
        DitherBrightness = s.brightness;
        DitherContrast = s.contrast;
        BYTE palette[PALETTE_BYTES];
        RandomPalette(random, palette);
        LockedDib src(RandomImage(random, z.w, z.h, bits, palette));
        LockedDib out(DitherDib(src.handle(), mono, 1, 0));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->biBitCount, 1);
        ExpectPixels(out, ModelMonoDither(src.get(), s.brightness, s.contrast));
      }
}

// A flat image has no range of levels to split: black stays black, white white, and with the default
// settings mid-grey is brightened to white.
TEST(DitherDib, FlatImagesKeepBlackAndWhite)
{
  DitherSettings keep;
  DitherBrightness = DitherContrast = 25;
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  // Mid-grey: the image is flat, so the threshold is 127, and transfer[128] is 159, which is above
  // it.
  struct { int level, bit; } cases[] = {{0, 0}, {255, 1}, {128, 1}};
  for (auto &c : cases)
    for (int bits : {4, 8, 24, 32}) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << bits << " bits");
      BYTE palette[PALETTE_BYTES] = {};
      for (int i = 0; i < 256; i++) memset(palette + 3 * i, c.level, 3);
      // At 4 and 8 bits every palette entry holds the level, so index 3 stands for it. At 24 and
      // 32 bits the level fills each channel byte, and 32-bit pixels also set the top byte.
      uint32_t value = bits <= 8 ? 3 : (uint32_t)c.level * 0x010101u | (bits == 32 ? 0xFF000000u : 0);
      LockedDib src(MakeImage(9, 5, bits, std::vector<uint32_t>(45, value), palette));
      LockedDib out(DitherDib(src.handle(), mono, 1, 0));
      ASSERT_TRUE(out);
      for (int y = 0; y < 5; y++)
        for (int x = 0; x < 9; x++) ASSERT_EQ(out.pixel(x, y), c.bit) << x << "," << y;
    }
}

// A contrast of 128 would divide by 0; it gives the steepest transfer: level 0 stays dark, 1 goes light.
TEST(DitherDib, TopContrastIsAHardStep)
{
  DitherSettings keep;
  DitherBrightness = 25;
  DitherContrast = 128;
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  // The image is flat, so the threshold is 127. transfer[0] clamps to 1, which stays dark;
  // transfer[1] is 153, which goes light.
  for (int level : {0, 1}) {
    // Green 2 has luminance 1.
    LockedDib src(MakeImage(4, 4, 24, std::vector<uint32_t>(16, level ? 0x000200 : 0)));
    LockedDib out(DitherDib(src.handle(), mono, 1, 0));
    ASSERT_TRUE(out);
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) EXPECT_EQ(out.pixel(x, y), level);
  }
}

TEST(DitherDib, ColourFollowsTheDiffusionRule)
{
  TestRandom random(5);
  // Each target gives the requested bits and the depth of the image made. 2 bits are stored at 4,
  // and 6 bits at 8.
  struct { int bits, depth; } targets[] = {{8, 8}, {4, 4}, {2, 4}, {6, 8}};
  for (auto &t : targets)
    for (int bits : {4, 8, 24, 32}) {
      SCOPED_TRACE(testing::Message() << bits << " bits to " << t.bits);
      BYTE palette[PALETTE_BYTES], own[PALETTE_BYTES];
      RandomPalette(random, palette);
      RandomPalette(random, own);
      LockedDib src(RandomImage(random, 29, 13, bits, own));
      LockedDib out(DitherDib(src.handle(), palette, t.bits, 0));
      ASSERT_TRUE(out);
      EXPECT_EQ(out->biBitCount, t.depth);
      ExpectPixels(out, ModelColourDither(src.get(), palette, 1 << t.bits));
    }
}

// Every source colour is in the palette, so each nearest entry has the exact colour and no error
// is spread. Colours are compared rather than indices, so repeated palette entries do not matter.
TEST(DitherDib, PaletteHoldingEverySourceColourReproducesTheSource)
{
  TestRandom random(3);
  BYTE palette[PALETTE_BYTES];
  RandomPalette(random, palette);
  std::vector<uint32_t> values(40 * 30);
  for (auto &v : values) {
    const BYTE *e = palette + 3 * random.Below(256);
    v = e[0] | e[1] << 8 | e[2] << 16;
  }
  LockedDib src(MakeImage(40, 30, 24, values));
  LockedDib out(DitherDib(src.handle(), palette, 8, 0));
  ASSERT_TRUE(out);
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 40; x++) {
      int c[3];
      PixelColour(out.get(), x, y, c);
      ASSERT_EQ((uint32_t)(c[0] | c[1] << 8 | c[2] << 16), values[y * 40 + x]);
    }
}

// Refused: 1-bit sources to 1 or 8 bits, targets of 0 or 24 bits, and a null palette. Each must
// return no image.
TEST(DitherDib, RefusesMonoSourcesAndOtherDepths)
{
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  LockedDib bw(MakeSampleImage(8, 8, 1, mono));
  EXPECT_EQ(DitherDib(bw.handle(), mono, 1, 0), (HDIB)0);
  EXPECT_EQ(DitherDib(bw.handle(), mono, 8, 0), (HDIB)0);
  LockedDib colour(MakeSampleImage(8, 8, 24));
  EXPECT_EQ(DitherDib(colour.handle(), mono, 0, 0), (HDIB)0);
  EXPECT_EQ(DitherDib(colour.handle(), mono, 24, 0), (HDIB)0);
  EXPECT_EQ(DitherDib(colour.handle(), nullptr, 8, 0), (HDIB)0);
  // The only lock left on the source is the one held by the test's LockedDib, so the refusals
  // leave no extra lock.
  EXPECT_EQ(GlobalFlags(colour.handle()) & GMEM_LOCKCOUNT, 1u);
}

TEST(RemapDib, MapsEachPixelByDepth)
{
  // reversed puts white at index 0 and black at index 1. Its remaining entries are zero.
  BYTE mono[PALETTE_BYTES], sixteen[PALETTE_BYTES], reversed[PALETTE_BYTES] = {255, 255, 255, 0, 0, 0};
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  GetDefaultPalette(sixteen, nullptr, PALETTE_16);
  LockedDib bw(MakeImage(4, 1, 1, {0, 1, 1, 0}, mono));
  // 1 bit to 1 bit copies the bit, whatever the palettes say.
  LockedDib copied(RemapDib(bw.handle(), reversed, 1, 0));
  // 1 bit to 4 bits: the entries nearest white (15) and black (0).
  LockedDib widened(RemapDib(bw.handle(), sixteen, 4, 0));
  ASSERT_TRUE(copied && widened);
  const int expect1[] = {0, 1, 1, 0}, expect4[] = {0, 15, 15, 0};
  for (int x = 0; x < 4; x++) {
    EXPECT_EQ(copied.pixel(x, 0), expect1[x]);
    EXPECT_EQ(widened.pixel(x, 0), expect4[x]);
  }
  // To 1 bit by luminance: 128 is dark, 129 light.
  BYTE greys[PALETTE_BYTES] = {129, 129, 129, 130, 130, 130};
  LockedDib paletted(MakeImage(2, 1, 8, {0, 1}, greys));
  LockedDib rgb(MakeImage(2, 1, 24, {0x818181, 0x828282}));
  // The top byte of a 32-bit pixel does not count: 0xFF000000 still maps to black.
  LockedDib white32(MakeImage(2, 1, 32, {0xFFFFFFFFu, 0xFF000000u}));
  for (const LockedDib *src : {&paletted, &rgb}) {
    LockedDib out(RemapDib(src->handle(), mono, 1, 0));
    ASSERT_TRUE(out);
    EXPECT_EQ(out.pixel(0, 0), 0);
    EXPECT_EQ(out.pixel(1, 0), 1);
  }
  LockedDib out32(RemapDib(white32.handle(), mono, 1, 0));
  ASSERT_TRUE(out32);
  EXPECT_EQ(out32.pixel(0, 0), 1);
  EXPECT_EQ(out32.pixel(1, 0), 0);
}

// Every pixel gets the plain nearest-colour answer, for palettes of 4 to 256 entries with repeated entries.
TEST(RemapDib, NearestEntryOfEveryPixel)
{
  TestRandom random(17);
  for (int bits : {2, 4, 8}) {
    BYTE palette[PALETTE_BYTES];
    RandomPalette(random, palette);
    memcpy(palette + 3 * 3, palette, 3);  // a repeated entry: the lower index wins
    // For 8 bits the default palette replaces the random one, so the repeated entry is only
    // exercised at 2 and 4 bits.
    if (bits == 8) GetDefaultPalette(palette, nullptr, PALETTE_256);
    for (int depth : everyDepth) {
      SCOPED_TRACE(testing::Message() << depth << " bits to " << bits);
      BYTE own[PALETTE_BYTES];
      RandomPalette(random, own);
      LockedDib src(RandomImage(random, 64, 48, depth, own));
      LockedDib out(RemapDib(src.handle(), palette, bits, 0));
      ASSERT_TRUE(out);
      for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) {
          int c[3];
          PixelColour(src.get(), x, y, c);
          // A 1-bit source is mapped by its bit, to the entry nearest white or black. Its own
          // palette colours are not used.
          int expected = depth == 1 ? (GetDibPixel(src.get(), x, y)
                                           ? FindPaletteColour(255, 255, 255, palette, 1 << bits)
                                           : FindPaletteColour(0, 0, 0, palette, 1 << bits))
                                    : FindPaletteColour(c[0], c[1], c[2], palette, 1 << bits);
          ASSERT_EQ(out.pixel(x, y), expected) << x << "," << y;
        }
    }
  }
}

TEST(Bayer, PatternIsTheOrderedDitherMatrix)
{
  const BYTE expected[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
  // The whole 8-by-8 table is compared byte by byte against the expected matrix.
  EXPECT_EQ(memcmp(bayerPattern, expected, 64), 0);
}

// Each Bayer dither against its rule on random images of every depth.
TEST(Bayer, DithersFollowTheirRules)
{
  TestRandom random(23);
  // Each case gives the conversion, the depth it must produce, the default palette kind its colour
  // table must match, and the index rule each pixel must obey.
  struct { HDIB (*dither)(HDIB); int depth, kind; int (*rule)(int x, int y, const int *c); } cases[] = {
      {ConvertToBayerDither2, 1, PALETTE_MONO,
       [](int x, int y, const int *c) { return (int)(bayerPattern[y % 8][x % 8] * 4 < Luminance(c[0], c[1], c[2])); }},
      {ConvertToBayerDither16, 4, PALETTE_8,
       [](int x, int y, const int *c) {
         // The threshold is the matrix entry times 4, from 0 to 252. Each channel that exceeds it
         // sets one bit: red 1, green 2, blue 4.
         int t = bayerPattern[y % 8][x % 8] * 4;
         return (t < c[0]) + 2 * (t < c[1]) + 4 * (t < c[2]);
       }},
      {ConvertToBayerDither256, 8, PALETTE_256,
       [](int x, int y, const int *c) {
         // This rule reads the matrix at [x][y], while the other two read it at [y][x].
         int t = bayerPattern[x % 8][y % 8] * 4, v[3];
         // Each channel moves a quarter of the way towards the threshold. 255 with a threshold of
         // 128 gives 255 - 31 = 224.
         for (int k = 0; k < 3; k++) v[k] = std::min(255, std::max(0, c[k] - ((c[k] - t) >> 2)));
         // The index packs 3 bits of red, 3 of green and 2 of blue. 224 in every channel gives
         // 0xE0 | 0x1C | 3 = 255, and 192 gives 0xC0 | 0x18 | 3 = 219.
         return (v[0] & 0xE0) | ((v[1] >> 3) & 0x1C) | ((v[2] >> 6) & 3);
       }},
  };
  for (auto &k : cases) {
    BYTE palette[PALETTE_BYTES];
    GetDefaultPalette(palette, nullptr, k.kind);
    for (int bits : everyDepth) {
      SCOPED_TRACE(testing::Message() << k.depth << " from " << bits);
      BYTE own[PALETTE_BYTES];
      RandomPalette(random, own);
      LockedDib src(RandomImage(random, 21, 19, bits, own));
      LockedDib out(k.dither(src.handle()));
      ASSERT_TRUE(out);
      EXPECT_EQ(out->biBitCount, k.depth);
      BYTE table[PALETTE_BYTES];
      GetDibPalette(out.get(), table);
      // The output's colour table must equal the default palette for that depth.
      EXPECT_EQ(memcmp(table, palette, PALETTE_BYTES), 0);
      for (int y = 0; y < 19; y++)
        for (int x = 0; x < 21; x++) {
          int c[3];
          PixelColour(src.get(), x, y, c);
          ASSERT_EQ(out.pixel(x, y), k.rule(x, y, c)) << x << "," << y;
        }
    }
  }
}

TEST(Bayer, WorkedCases)
{
  // Luminance 0 is always 0; luminance 254 where the matrix holds 63 (threshold 252) is 1.
  LockedDib black(MakeImage(8, 8, 24, std::vector<uint32_t>(64, 0)));
  LockedDib white(MakeImage(8, 8, 24, std::vector<uint32_t>(64, 0xFFFFFF)));
  LockedDib b2(ConvertToBayerDither2(black.handle())), w2(ConvertToBayerDither2(white.handle()));
  LockedDib b256(ConvertToBayerDither256(black.handle())), w256(ConvertToBayerDither256(white.handle()));
  ASSERT_TRUE(b2 && w2 && b256 && w256);
  EXPECT_EQ(w2.pixel(0, 7), 1);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) {
      EXPECT_EQ(b2.pixel(x, y), 0);
      // For white, a threshold of 128 gives channels of 224, which is index 255. A threshold of
      // 124 gives 255 - 32 = 223, which packs to 219.
      int m = bayerPattern[x][y];
      // White reaches index 255 where the threshold is 128 or more, else 219; black 0 below 32, else 36.
      EXPECT_EQ(w256.pixel(x, y), m * 4 >= 128 ? 255 : 219) << x << "," << y;
      // For black, a threshold of 128 gives 0 - (-128 >> 2) = 32 per channel, which packs to 32 |
      // 4 = 36. A threshold of 124 gives 31, which packs to 0.
      EXPECT_EQ(b256.pixel(x, y), m < 32 ? 0 : 36) << x << "," << y;
    }
}
