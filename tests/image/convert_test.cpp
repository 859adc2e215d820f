// Image type conversions from every depth: true colour, grey, and 8, 4 and 1 bits against a palette.
#include "convert.h"
#include "imagecases.h"
#include "imageutil.h"
#include "palette.h"
#include <string.h>

TEST(ConvertToTrueColour, EveryDepthKeepsEachPixelsColour)
{
  // Each depth's sample image is 13 x 6, and the result is compared through PixelColour, by colour
  // rather than by stored value. A paletted source therefore passes only if its indices are
  // resolved to their entries.
  for (int bits : everyDepth) {
    SCOPED_TRACE(bits);
    LockedDib src(MakeSampleImage(13, 6, bits));
    LockedDib out(ConvertToTrueColour(src.handle()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->biBitCount, 24);
    EXPECT_EQ(out->biWidth, 13);
    EXPECT_EQ(out->biHeight, 6);
    for (int y = 0; y < 6; y++)
      for (int x = 0; x < 13; x++) {
        int a[3], b[3];
        PixelColour(src.get(), x, y, a);
        PixelColour(out.get(), x, y, b);
        ASSERT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) << x << "," << y;
      }
  }
}

TEST(ConvertToTrueColour, MonoBecomesBlackAndWhite)
{
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  // The default mono palette makes index 0 black and index 1 white, and the true-colour result
  // shows exactly those two colours.
  LockedDib src(MakeImage(3, 1, 1, {0, 1, 0}, mono));
  LockedDib out(ConvertToTrueColour(src.handle()));
  ASSERT_TRUE(out);
  EXPECT_EQ(out.pixel(0, 0), 0);
  EXPECT_EQ(out.pixel(1, 0), 0xFFFFFF);
}

// Four 255 bytes are opaque white: the colour survives, the fourth byte is dropped.
TEST(ConvertToTrueColour, OpaqueWhite32BitPixelsStayWhite)
{
  // 0x7F102030 keeps 0x102030 whatever its fourth byte. 0x00FFFFFF and 0xFFFFFFFF both give white,
  // although an all-255 pixel reads as no pixel through pixel().
  LockedDib src(MakeImage(3, 2, 32, {0xFFFFFFFFu, 0x7F102030u, 0xFF000000u, 0x00FFFFFFu, 0xFFFFFFFFu, 0}));
  LockedDib out(ConvertToTrueColour(src.handle()));
  ASSERT_TRUE(out);
  const int32_t expected[] = {0xFFFFFF, 0x102030, 0, 0xFFFFFF, 0xFFFFFF, 0};
  for (int i = 0; i < 6; i++) EXPECT_EQ(out.pixel(i % 3, i / 3), expected[i]) << i;
}

// The luminance rule: each weighted product divided by 100 on its own, truncated.
TEST(ConvertToGrey, LuminanceOfTrueColourPixels)
{
  // The cases pin the weights to 30, 59 and 11 for the low, middle and high bytes, since 255 × 30
  // / 100 truncates to 76. For 0x010101, each product (30, 59, 11) divides to 0, giving 0, whereas
  // dividing their sum of 100 would give 1. For 0x808080 the products give 38 + 75 + 14 = 127, and
  // for white 76 + 150 + 28 = 254.
  struct { uint32_t colour; int level; } cases[] = {
      {0x646464, 100}, {0x010101, 0}, {0xFFFFFF, 254}, {0x0000FF, 76}, {0x00FF00, 150},
      {0xFF0000, 28},  {0x000000, 0}, {0x808080, 127}, {0x0A1E32, 33}};
  for (int bits : {24, 32}) {
    std::vector<uint32_t> values;
    // At 32 bits the fourth byte is set to 0xFF, so white becomes 0xFFFFFFFF and must still
    // convert to 254.
    for (auto &c : cases) values.push_back(c.colour | (bits == 32 ? 0xFF000000u : 0));
    LockedDib src(MakeImage((int)values.size(), 1, bits, values));
    LockedDib out(ConvertToGrey(src.handle()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->biBitCount, 8);
    // A grey result needs an 8-bit table whose entry i is (i, i, i), the same table the
    // Classification test in dib_test counts as grey.
    EXPECT_EQ(GetImageType(0, out.get()), IMAGE_GREY);
    for (size_t i = 0; i < values.size(); i++) EXPECT_EQ(out.pixel((int)i, 0), cases[i].level) << bits << " " << i;
  }
}

TEST(ConvertToGrey, PalettedPixelsThroughTheirEntries)
{
  // Palette bytes run red, green, blue, so entry 1 is pure red, and its level of 76 matches the
  // red weight found above.
  BYTE two[PALETTE_BYTES] = {0, 0, 0, 255, 0, 0};
  LockedDib red(MakeImage(2, 1, 1, {0, 1}, two));
  LockedDib redGrey(ConvertToGrey(red.handle()));
  ASSERT_TRUE(redGrey);
  EXPECT_EQ(redGrey.pixel(0, 0), 0);
  EXPECT_EQ(redGrey.pixel(1, 0), 76);

  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  LockedDib bw(MakeImage(2, 1, 1, {0, 1}, mono));
  LockedDib bwGrey(ConvertToGrey(bw.handle()));
  ASSERT_TRUE(bwGrey);
  EXPECT_EQ(bwGrey.pixel(1, 0), 254);

  for (int bits : everyDepth) {
    SCOPED_TRACE(bits);
    LockedDib src(MakeSampleImage(21, 5, bits));
    LockedDib out(ConvertToGrey(src.handle()));
    ASSERT_TRUE(out);
    for (int y = 0; y < 5; y++)
      for (int x = 0; x < 21; x++) {
        int c[3];
        PixelColour(src.get(), x, y, c);
        ASSERT_EQ(out.pixel(x, y), Luminance(c[0], c[1], c[2]));
      }
  }
}

// The three palette conversions ask the platform's palette manager for the nearest entry of each colour.
TEST(ConvertToPalette, EveryPixelTakesThePlatformsNearestEntry)
{
  TestRandom random(7);
  BYTE palette[PALETTE_BYTES];
  RandomPalette(random, palette);
  struct { HDIB (*convert)(HDIB, const BYTE *); int depth; } targets[] = {
      {ConvertToEightBit, 8}, {ConvertToFourBit, 4}, {ConvertToMono, 1}};
  for (auto &t : targets) {
    // The logical palette holds only the first 1 << depth entries, since the result can only index
    // those. It is deleted once every source depth has been tried against it.
    HPALETTE hp = CreatePaletteEx(palette, 1 << t.depth);
    for (int bits : everyDepth) {
      SCOPED_TRACE(testing::Message() << bits << " to " << t.depth);
      LockedDib src(RandomImage(random, 19, 7, bits, palette));
      LockedDib out(t.convert(src.handle(), palette));
      ASSERT_TRUE(out);
      EXPECT_EQ(out->biBitCount, t.depth);
      BYTE table[PALETTE_BYTES], expected[PALETTE_BYTES] = {};
      GetDibPalette(out.get(), table);
      // 3u << depth is the number of table bytes the result may use (48 for 4 bits). The rest of
      // expected stays zero, because GetDibPalette zero-fills the unused part of its buffer.
      memcpy(expected, palette, 3u << t.depth);
      EXPECT_EQ(memcmp(table, expected, PALETTE_BYTES), 0);
      for (int y = 0; y < 7; y++)
        for (int x = 0; x < 19; x++) {
          int c[3];
          PixelColour(src.get(), x, y, c);
          ASSERT_EQ(out.pixel(x, y), (int32_t)GetNearestPaletteIndex(hp, RGB(c[0], c[1], c[2]))) << x << "," << y;
        }
    }
    DeleteObject(hp);
  }
}

// The same answers over a lattice of colours, against palettes with repeated entries and with entries at
// equal distances, where only the lowest-index rule decides.
TEST(ConvertToPalette, TiesAndRepeatsGoAsThePlatformDecides)
{
  TestRandom random(11);
  BYTE palettes[3][PALETTE_BYTES];
  RandomPalette(random, palettes[0]);
  for (int i = 0; i < 256; i++) // few distinct entries, each repeated
    for (int c = 0; c < 3; c++) palettes[1][3 * i + c] = (BYTE)((i % 5) * 60 + c * 3);
  for (int i = 0; i < 256; i++) // a coarse lattice: many colours lie half-way between entries
    for (int c = 0; c < 3; c++) palettes[2][3 * i + c] = (BYTE)(((i >> (2 * c)) & 3) * 64 + 32);
  const int side = 22; // channel values 0, 12, ..., 252: 22^3 colours
  for (auto &palette : palettes) {
    LockedDib src(CreateDib(side * side, side, nullptr, 24));
    for (int b = 0; b < side; b++)
      for (int g = 0; g < side; g++)
        for (int r = 0; r < side; r++) src.put(g * side + r, b, RGB(r * 12, g * 12, b * 12));
    for (int depth : {8, 4, 1}) {
      HPALETTE hp = CreatePaletteEx(palette, 1 << depth);
      LockedDib out(depth == 8 ? ConvertToEightBit(src.handle(), palette)
                               : depth == 4 ? ConvertToFourBit(src.handle(), palette)
                                            : ConvertToMono(src.handle(), palette));
      ASSERT_TRUE(out);
      // All 10648 colours are counted into one mismatch total, so a failure reports a count
      // instead of one message per pixel.
      int wrong = 0;
      for (int b = 0; b < side; b++)
        for (int x = 0; x < side * side; x++) {
          COLORREF c = RGB((x % side) * 12, (x / side) * 12, b * 12);
          wrong += out.pixel(x, b) != (int32_t)GetNearestPaletteIndex(hp, c);
        }
      EXPECT_EQ(wrong, 0) << "depth " << depth;
      DeleteObject(hp);
    }
  }
}

TEST(ConvertToPalette, LightAndDarkToMonoAndExactSixteenColours)
{
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  LockedDib src(MakeImage(5, 1, 24, {0xF0F0F0, 0x101010, 0xFFFFFF, 0, 0xC0D0E0}));
  LockedDib out(ConvertToMono(src.handle(), mono));
  ASSERT_TRUE(out);
  // Light colours, including the non-grey 0xC0D0E0, take index 1 (white), and dark ones take index
  // 0.
  const int32_t expected[] = {1, 0, 1, 0, 1};
  for (int x = 0; x < 5; x++) EXPECT_EQ(out.pixel(x, 0), expected[x]);

  // An 8-bit image whose entries all lie in the 16-colour palette keeps every colour.
  BYTE sixteen[PALETTE_BYTES], entries[PALETTE_BYTES] = {};
  GetDefaultPalette(sixteen, nullptr, PALETTE_16);
  // Entry i copies 16-colour entry (i × 7) % 16. Because 7 and 16 share no factor, i = 0..15
  // reaches every entry (i = 1 gives 7, i = 3 gives 5). Every 8-bit colour therefore has an exact
  // match.
  for (int i = 0; i < 256; i++) memcpy(entries + 3 * i, sixteen + 3 * ((i * 7) % 16), 3);
  LockedDib eight(MakeSampleImage(16, 16, 8, entries));
  LockedDib four(ConvertToFourBit(eight.handle(), sixteen));
  ASSERT_TRUE(four);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      int a[3], b[3];
      PixelColour(eight.get(), x, y, a);
      PixelColour(four.get(), x, y, b);
      ASSERT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]);
    }
}

TEST(Conversions, FailWithoutAnImageAndLeaveTheSourceAlone)
{
  BYTE palette[PALETTE_BYTES] = {};
  // A null handle and a null palette each give no image, while an all-zero palette is still
  // accepted further down.
  EXPECT_EQ(ConvertToTrueColour(0), (HDIB)0);
  EXPECT_EQ(ConvertToGrey(0), (HDIB)0);
  EXPECT_EQ(ConvertToEightBit(0, palette), (HDIB)0);
  LockedDib src(MakeSampleImage(9, 9, 24));
  EXPECT_EQ(ConvertToMono(src.handle(), nullptr), (HDIB)0);
  HGLOBAL before = DuplicateObject(src.handle());
  HDIB outs[] = {ConvertToTrueColour(src.handle()), ConvertToGrey(src.handle()),
                 ConvertToEightBit(src.handle(), palette), ConvertToFourBit(src.handle(), palette),
                 ConvertToMono(src.handle(), palette)};
  for (HDIB h : outs) {
    EXPECT_TRUE(h);
    GlobalFree(h);
  }
  // The copy taken before the five conversions must match the source byte for byte. Each result is
  // freed as it is checked.
  EXPECT_EQ(memcmp(GlobalLock(before), src.get(), GlobalSize(before)), 0);
  GlobalUnlock(before);
  GlobalFree(before);
  // The lock count is back to 1, only LockedDib's own lock, so each conversion releases any lock
  // it takes on its source.
  EXPECT_EQ(GlobalFlags(src.handle()) & GMEM_LOCKCOUNT, 1u);
}
