// The median-cut quantizer: exact palettes, the cut itself, its sort and the luminance order.
#include "convert.h"
#include "dither.h"
#include "imagecases.h"
#include "palette.h"
#include "quantize.h"
#include <algorithm>
#include <set>
#include <string.h>

static std::vector<uint32_t> PaletteColours(const BYTE *palette, int count)
{
  std::vector<uint32_t> colours;
  for (int i = 0; i < count; i++) colours.push_back(palette[3 * i] | palette[3 * i + 1] << 8 | palette[3 * i + 2] << 16);
  return colours;
}

static bool AllBlackFrom(const BYTE *palette, int first)
{
  for (int i = 3 * first; i < PALETTE_BYTES; i++)
    if (palette[i]) return false;
  return true;
}

struct QUANTIZECASE {
  const char *what;
  int width, height, n;
  std::vector<uint32_t> pixels;   // 24-bit values, rows from the top
  std::vector<uint32_t> palette;  // expected entries, in order
};

TEST(Quantize, WorkedCases)
{
  QUANTIZECASE cases[] = {
      // The scan starts at the bottom-left pixel: colours in order of first appearance from there.
      {"three colours", 3, 2, 256, {0x0000FF, 0x00FF00, 0x0000FF, 0x123456, 0x0000FF, 0x0000FF},
       {0x123456, 0x0000FF, 0x00FF00}},
      {"one colour", 4, 4, 256, std::vector<uint32_t>(16, 0x808080), {0x808080}},
      // Exactly n colours are the image's own palette, wherever the last new one stands.
      {"exactly n colours", 3, 2, 4, {0x010101, 0x020202, 0x030303, 0x040404, 0x040404, 0x010101},
       {0x040404, 0x010101, 0x020202, 0x030303}},
      // More colours than n: a box holding only the white cell gives white, the black cell black.
      {"white cell", 3, 2, 2, {0xFFFFFF, 0x000000, 0x010101, 0x020202, 0x000000, 0x000000},
       {0xFFFFFF, 0x000000}},
      // Five colours in three occupied cells, n = 4: every box ends with one cell.
      {"fewer cells than n", 5, 1, 4, {0x000000, 0x050505, 0xF0F0F0, 0xFAFAFA, 0x808080},
       {0xFFFFFF, 0x888888, 0x000000}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    LockedDib src(MakeImage(c.width, c.height, 24, c.pixels));
    BYTE palette[PALETTE_BYTES];
    memset(palette, 0xEE, sizeof palette);
    int count = c.n;
    ASSERT_EQ(Quantize(c.width, c.height, &count, palette, src.handle()), 1);
    ASSERT_EQ(count, (int)c.palette.size());
    EXPECT_EQ(PaletteColours(palette, count), c.palette);
    EXPECT_TRUE(AllBlackFrom(palette, count));
  }
}

// The cut keeps every occupied cell in exactly one box and makes n entries, each the centre of its cells
// at the full 0 to 255 scale.
TEST(Quantize, MedianCutOfAPhotographLikeImage)
{
  TestRandom random(31);
  std::vector<uint32_t> pixels(96 * 64);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 96; x++)
      pixels[y * 96 + x] = (x * 255 / 95) | (y * 255 / 63) << 8 | (uint32_t)random.Below(256) << 16;
  LockedDib src(MakeImage(96, 64, 24, pixels));
  for (int n : {256, 240, 16, 2}) {
    SCOPED_TRACE(n);
    BYTE palette[PALETTE_BYTES];
    int count = n;
    ASSERT_EQ(Quantize(96, 64, &count, palette, src.handle()), 1);
    EXPECT_EQ(count, n);
    EXPECT_TRUE(AllBlackFrom(palette, count));
    std::set<uint32_t> distinct;
    for (uint32_t c : PaletteColours(palette, count)) distinct.insert(c);
    EXPECT_GT(distinct.size(), (size_t)n / 2);
  }
}

TEST(Quantize, OtherDepthsAreQuantizedAsTrueColour)
{
  BYTE own[PALETTE_BYTES];
  MakeTestPalette(own);
  for (int bits : {1, 4, 8, 32}) {
    SCOPED_TRACE(bits);
    LockedDib src(MakeSampleImage(17, 11, bits, own));
    LockedDib colour(ConvertToTrueColour(src.handle()));
    ASSERT_TRUE(colour);
    for (int n : {256, 8}) {
      BYTE a[PALETTE_BYTES], b[PALETTE_BYTES];
      int ca = n, cb = n;
      ASSERT_EQ(Quantize(17, 11, &ca, a, src.handle()), 1);
      ASSERT_EQ(Quantize(17, 11, &cb, b, colour.handle()), 1);
      EXPECT_EQ(ca, cb);
      EXPECT_EQ(memcmp(a, b, PALETTE_BYTES), 0);
    }
    EXPECT_EQ(GlobalFlags(src.handle()) & GMEM_LOCKCOUNT, 1u);
  }
  // Opaque white of a 32-bit image is white.
  LockedDib white(MakeImage(2, 1, 32, {0xFFFFFFFFu, 0xFF000000u}));
  BYTE palette[PALETTE_BYTES];
  int count = 256;
  ASSERT_EQ(Quantize(2, 1, &count, palette, white.handle()), 1);
  EXPECT_EQ(PaletteColours(palette, count), (std::vector<uint32_t>{0xFFFFFF, 0x000000}));
}

TEST(Quantize, ArgumentsOutOfRange)
{
  LockedDib src(MakeSampleImage(8, 8, 24));
  BYTE palette[PALETTE_BYTES];
  int count = 0;
  EXPECT_EQ(Quantize(8, 8, &count, palette, src.handle()), 0);
  count = 1000;  // at most 256 entries
  ASSERT_EQ(Quantize(8, 8, &count, palette, src.handle()), 1);
  EXPECT_LE(count, 256);
  count = 256;  // an area larger than the image scans the image
  int again = 256;
  BYTE other[PALETTE_BYTES];
  ASSERT_EQ(Quantize(5000, 5000, &count, palette, src.handle()), 1);
  ASSERT_EQ(Quantize(8, 8, &again, other, src.handle()), 1);
  EXPECT_EQ(count, again);
  EXPECT_EQ(memcmp(palette, other, PALETTE_BYTES), 0);
  count = 16;
  EXPECT_EQ(Quantize(8, 8, &count, palette, 0), 0);
  EXPECT_TRUE(AllBlackFrom(palette, 0));
}

TEST(AddColourToPalette, ListsEachColourOnceUntilANewOneFindsItFull)
{
  BYTE list[PALETTE_BYTES] = {};
  const BYTE red[3] = {0, 0, 255}, green[3] = {0, 255, 0}, blue[3] = {255, 0, 0};  // blue, green, red bytes
  struct { const BYTE *pixel; int count, n, result; } steps[] = {
      {red, 0, 2, 1}, {red, 1, 2, 1}, {green, 1, 2, 2}, {green, 2, 2, 2}, {red, 2, 2, 2},
      {blue, 2, 2, -1}, {red, -1, 2, -1}};
  for (auto &s : steps) EXPECT_EQ(AddColourToPalette(list, s.pixel, s.count, s.n), s.result);
  EXPECT_EQ(PaletteColours(list, 3), (std::vector<uint32_t>{0x0000FF, 0x00FF00, 0}));
}

static COLOURCELL MakeCell(int r, int g, int b, DWORD count)
{
  COLOURCELL c = {};
  c.Value[0] = (BYTE)r;
  c.Value[1] = (BYTE)g;
  c.Value[2] = (BYTE)b;
  c.Count = count;
  return c;
}

TEST(psort, SortsByTheChosenChannelLargestFirst)
{
  TestRandom random(41);
  for (int axis = 0; axis < 3; axis++)
    for (int count : {0, 1, 2, 7, 8, 9, 50, 333, 4096}) {
      std::vector<COLOURCELL> cells;
      for (int i = 0; i < count; i++) cells.push_back(MakeCell(random.Below(16), random.Below(16), random.Below(4), i));
      std::vector<COLOURCELL *> order;
      for (auto &c : cells) order.push_back(&c);
      SortRGBAxis = axis;
      psort(order.data(), count);
      std::vector<COLOURCELL *> sorted(order);
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < count; i++) ASSERT_EQ(sorted[i], &cells[i]);  // a permutation
      for (int i = 1; i < count; i++) ASSERT_GE(order[i - 1]->Value[axis], order[i]->Value[axis]);
    }
}

// Four cells of one pixel each, all red extents equal: the cut goes along red, the two larger values stay.
TEST(dividemap, SplitsAtThePixelMedian)
{
  COLOURCELL cells[5] = {MakeCell(0, 1, 1, 1), MakeCell(15, 2, 2, 1), MakeCell(5, 3, 3, 1), MakeCell(10, 4, 4, 1),
                         MakeCell(10, 9, 9, 3)};
  NEWCOLOUR boxes[256] = {};
  for (auto &b : boxes) memset(b.Extent, 255, 3);
  for (int i = 0; i < 3; i++) cells[i].Next = &cells[i + 1];
  boxes[0].First = &cells[0];
  boxes[0].Cells = 4;
  boxes[0].Pixels = 4;
  COLOURCELL *buffer[4096];
  int boxCount = 1;
  EXPECT_EQ(dividemap(boxes, 2, &boxCount, buffer), 1);
  EXPECT_EQ(SortRGBAxis, 0);
  ASSERT_EQ(boxCount, 2);
  EXPECT_EQ(boxes[0].Cells, 2u);
  EXPECT_EQ(boxes[0].Pixels, 2u);
  EXPECT_EQ(boxes[0].First, &cells[1]);
  EXPECT_EQ(boxes[0].First->Next, &cells[3]);
  EXPECT_EQ(boxes[0].First->Next->Next, nullptr);
  EXPECT_EQ(boxes[1].Cells, 2u);
  EXPECT_EQ(boxes[1].First, &cells[2]);
  EXPECT_EQ(boxes[1].First->Next, &cells[0]);
  // The box keeps red from 160 up, the new box red up to 95; the other channels are untouched.
  EXPECT_EQ(boxes[0].Min[0], 160);
  EXPECT_EQ(boxes[0].Extent[0], 95);
  EXPECT_EQ(boxes[1].Min[0], 0);
  EXPECT_EQ(boxes[1].Extent[0], 95);
  EXPECT_EQ(boxes[1].Extent[1], 255);

  // A heavy first cell: it stays alone and the rest move. Boxes of one cell are never split.
  cells[4].Next = &cells[0];
  cells[0].Next = nullptr;
  NEWCOLOUR more[256] = {};
  for (auto &b : more) memset(b.Extent, 255, 3);
  more[0].First = &cells[4];
  more[0].Cells = 2;
  more[0].Pixels = 4;
  boxCount = 1;
  dividemap(more, 256, &boxCount, buffer);
  EXPECT_EQ(boxCount, 2);
  EXPECT_EQ(more[0].First, &cells[4]);
  EXPECT_EQ(more[0].Pixels, 3u);
  EXPECT_EQ(more[1].First, &cells[0]);
}

TEST(SortPalette, AscendingLuminanceKeepingTies)
{
  BYTE palette[PALETTE_BYTES] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 10, 10, 10, 10, 10, 9, 11, 10};
  // Luminances: 76, 150, 28, 9, 9, 9 (the last three tie and keep their order).
  SortPalette(palette, 6);
  EXPECT_EQ(PaletteColours(palette, 6),
            (std::vector<uint32_t>{0x0A0A0A, 0x0A0A0A, 0x0A0B09, 0xFF0000, 0x0000FF, 0x00FF00}));
}

// The conversion the paletted dialog runs: quantize to 256, sort, diffuse.
TEST(Quantize, QuantizeSortAndDiffuse)
{
  std::vector<uint32_t> pixels(64 * 48);
  for (int y = 0; y < 48; y++)
    for (int x = 0; x < 64; x++) pixels[y * 64 + x] = (x * 4) | (y * 5) << 8 | ((x + y) * 2) << 16;
  LockedDib src(MakeImage(64, 48, 24, pixels));
  BYTE palette[PALETTE_BYTES];
  int count = 256;
  ASSERT_EQ(Quantize(64, 48, &count, palette, src.handle()), 1);
  SortPalette(palette, count);
  LockedDib out(DitherDib(src.handle(), palette, 8, 0));
  ASSERT_TRUE(out);
  BYTE table[PALETTE_BYTES];
  GetDibPalette(out.get(), table);
  EXPECT_EQ(memcmp(table, palette, PALETTE_BYTES), 0);
  for (int y = 0; y < 48; y++)
    for (int x = 0; x < 64; x++) ASSERT_LT(out.pixel(x, y), count);
}
