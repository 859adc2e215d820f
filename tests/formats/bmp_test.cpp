// BMP files of every header kind, depth and coding the reader takes, built byte by byte, and the malformed
// ones it must refuse.
#include "formats.h"

namespace {

// The picture every variant stores: 5 x 3 pixels, colours given as 0x00BBGGRR, top row first.
const uint32_t picture[3][5] = {
  {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000},
  {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0},
  {0x0000F8, 0x00FC00, 0xF80000, 0x080808, 0x7C7C7C},
};
// Index pictures for the paletted variants, top row first.
const BYTE indices8[3][5] = {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}};

// A file header and a 40-byte or larger information header.
Bytes InfoHeader(uint32_t headerSize, int32_t width, int32_t height, unsigned bits, unsigned compression,
                 uint32_t used, uint32_t offset)
{
  Bytes f;
  f.text("BM").u32(0).u32(0).u32(offset);
  f.u32(headerSize).u32((uint32_t)width).u32((uint32_t)height).u16(1).u16(bits).u32(compression).u32(0);
  f.u32(2835).u32(2835).u32(used).u32(0);
  return f;
}

void PadRow(Bytes &f, size_t rowBytes)
{
  while (rowBytes++ % 4) f.u8(0);
}

// A 256-entry palette where entry i is (i * 16 + 1, 255 - i, i) in red, green, blue.
uint32_t PaletteColour(unsigned i) { return ((i * 16 + 1) & 0xFF) | ((255 - i) << 8) | (i << 16); }

void Table(Bytes &f, unsigned entries, unsigned entrySize)
{
  for (unsigned i = 0; i < entries; i++) {
    uint32_t c = PaletteColour(i);
    f.u8(c >> 16).u8(c >> 8).u8(c);
    if (entrySize == 4) f.u8(0);
  }
}

// Checks a read image against the 24-bit picture, allowing `slack` for channels stored with fewer bits.
void ExpectPicture(HDIB image, int slack)
{
  LockedDib bi(image);
  ASSERT_TRUE(bi);
  ASSERT_EQ(bi->biBitCount, 24);
  ASSERT_EQ(bi->biWidth, 5);
  ASSERT_EQ(bi->biHeight, 3);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++) {
      uint32_t got = (uint32_t)bi.pixel(x, y), want = picture[y][x];
      for (int s = 0; s < 24; s += 8)
        EXPECT_NEAR((int)((got >> s) & 0xFF), (int)((want >> s) & 0xFF), slack) << x << "," << y;
    }
}

void ExpectIndices(HDIB image, int depth)
{
  LockedDib bi(image);
  ASSERT_TRUE(bi);
  ASSERT_EQ(bi->biBitCount, depth);
  ASSERT_EQ(bi->biWidth, 5);
  ASSERT_EQ(bi->biHeight, 3);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++) EXPECT_EQ(bi.pixel(x, y), indices8[y][x]) << x << "," << y;
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(bi.get(), palette);
  for (int i = 0; i < 15; i++) {
    uint32_t c = palette[3 * i] | (palette[3 * i + 1] << 8) | (palette[3 * i + 2] << 16);
    EXPECT_EQ(c, PaletteColour(i)) << "entry " << i;
  }
}

// Variants with 24-bit results: the pixel writer for each row, with its header.
Bytes Rgb24(uint32_t headerSize, bool topDown)
{
  Bytes f = InfoHeader(headerSize, 5, topDown ? -3 : 3, 24, BI_RGB, 0, 14 + headerSize);
  f.fill(headerSize - 40, 0);
  for (int r = 0; r < 3; r++) {
    int y = topDown ? r : 2 - r;
    for (int x = 0; x < 5; x++) f.u8(picture[y][x] >> 16).u8(picture[y][x] >> 8).u8(picture[y][x]);
    PadRow(f, 15);
  }
  return f;
}

// 16- or 32-bit pixels with the given masks; masks inside a V4 header or after a 40-byte one.
Bytes Masked(unsigned bits, const uint32_t masks[3], bool bitfields, uint32_t headerSize)
{
  uint32_t extra = (bitfields && headerSize == 40) ? 12 : 0;
  Bytes f = InfoHeader(headerSize, 5, 3, bits, bitfields ? BI_BITFIELDS : BI_RGB, 0, 14 + headerSize + extra);
  if (headerSize > 40) {
    f.u32(masks[0]).u32(masks[1]).u32(masks[2]);
    f.fill(headerSize - 52, 0);
  } else if (bitfields) {
    f.u32(masks[0]).u32(masks[1]).u32(masks[2]);
  }
  for (int y = 2; y >= 0; y--) {
    for (int x = 0; x < 5; x++) {
      uint32_t c = picture[y][x], v = 0;
      unsigned channel[3] = {c & 0xFF, (c >> 8) & 0xFF, c >> 16};
      for (int k = 0; k < 3; k++) {
        uint32_t m = masks[k];
        unsigned shift = 0;
        while (!((m >> shift) & 1)) shift++;
        uint32_t top = m >> shift;
        v |= ((channel[k] * top + 127) / 255) << shift;
      }
      if (bits == 16) f.u16(v);
      else f.u32(v);
    }
    PadRow(f, 5 * bits / 8);
  }
  return f;
}

TEST(Bmp, TrueColourVariants)
{
  const uint32_t rgb555[3] = {0x7C00, 0x03E0, 0x001F}, rgb565[3] = {0xF800, 0x07E0, 0x001F};
  const uint32_t bgrx[3] = {0xFF0000, 0x00FF00, 0x0000FF}, xbgr[3] = {0x0000FF00, 0x00FF0000, 0xFF000000};
  struct CASE {
    const char *name;
    Bytes file;
    int slack;
  } cases[] = {
    {"24-bit bottom-up", Rgb24(40, false), 0},
    {"24-bit top-down", Rgb24(40, true), 0},
    {"24-bit V4 header", Rgb24(108, false), 0},
    {"24-bit V5 header", Rgb24(124, false), 0},
    {"16-bit plain (5-5-5)", Masked(16, rgb555, false, 40), 4},
    {"16-bit bit fields 5-6-5", Masked(16, rgb565, true, 40), 4},
    {"16-bit bit fields in a V5 header", Masked(16, rgb565, true, 124), 4},
    {"32-bit plain", Masked(32, bgrx, false, 40), 0},
    {"32-bit bit fields, other order", Masked(32, xbgr, true, 40), 0},
    {"32-bit bit fields in a V4 header", Masked(32, xbgr, true, 108), 0},
  };
  for (CASE &c : cases) {
    SCOPED_TRACE(c.name);
    HDIB image = ReadFixture("BMP", c.file.b);
    ExpectPicture(image, c.slack);
  }
}

// Colour masks as wide as the pixel: a 32-bit red channel in a 40-byte header, three 32-bit channels in a V5
// header, and a 28-bit blue beside a 4-bit green. Five pixels, each channel rounded to the nearest level.
TEST(Bmp, ChannelsWiderThanAByte)
{
  const uint32_t pixels[5] = {0xFFFFFFFF, 0x00000000, 0x80000000, 0x12345678, 0x7FFFFFFF};
  struct CASE {
    const char *name;
    uint32_t headerSize;
    uint32_t masks[3];
    uint32_t colours[5];  // 0x00BBGGRR
  } const cases[] = {
      {"32-bit red", 40, {0xFFFFFFFF, 0x0000FF00, 0x000000FF}, {0xFFFFFF, 0, 0x000080, 0x785612, 0xFFFF7F}},
      {"three 32-bit channels", 124, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFFFF, 0, 0x808080, 0x121212, 0x7F7F7F}},
      {"28-bit blue, 4-bit green", 40, {0, 0xF0000000, 0x0FFFFFFF}, {0xFFFF00, 0, 0x008800, 0x231100, 0xFF7700}},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t extra = c.headerSize == 40 ? 12 : 0;
    Bytes f = InfoHeader(c.headerSize, 5, 1, 32, BI_BITFIELDS, 0, 14 + c.headerSize + extra);
    f.u32(c.masks[0]).u32(c.masks[1]).u32(c.masks[2]);
    if (c.headerSize > 40) f.fill(c.headerSize - 52, 0);
    for (uint32_t p : pixels) f.u32(p);
    LockedDib bi(ReadFixture("BMP", f.b));
    ASSERT_TRUE(bi);
    ASSERT_EQ(bi->biBitCount, 24);
    for (int x = 0; x < 5; x++) EXPECT_EQ((uint32_t)bi.pixel(x, 0), c.colours[x]) << "pixel " << x;
  }
}

// The paletted forms: plain 8-bit with a 40-byte or an OS/2 core header, top-down, a short colour table,
// 4-bit, and both run-length codings.
TEST(Bmp, PalettedVariants)
{
  struct CASE {
    const char *name;
    int depth;
    Bytes file;
  };
  std::vector<CASE> cases;
  Bytes f = InfoHeader(40, 5, 3, 8, BI_RGB, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  for (int y = 2; y >= 0; y--) {
    for (int x = 0; x < 5; x++) f.u8(indices8[y][x]);
    PadRow(f, 5);
  }
  cases.push_back({"8-bit", 8, f});

  f = InfoHeader(40, 5, -3, 8, BI_RGB, 16, 14 + 40 + 64);
  Table(f, 16, 4);
  for (int y = 0; y < 3; y++) {
    for (int x = 0; x < 5; x++) f.u8(indices8[y][x]);
    PadRow(f, 5);
  }
  cases.push_back({"8-bit top-down with 16 colours", 8, f});

  f = Bytes();
  f.text("BM").u32(0).u32(0).u32(14 + 12 + 768).u32(12).u16(5).u16(3).u16(1).u16(8);
  Table(f, 256, 3);
  for (int y = 2; y >= 0; y--) {
    for (int x = 0; x < 5; x++) f.u8(indices8[y][x]);
    PadRow(f, 5);
  }
  cases.push_back({"8-bit OS/2 core header", 8, f});

  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  // Bottom row: two runs of one and a literal of three (padded to a word); middle row: a literal of five;
  // top row: two runs and a literal, then the end of the picture.
  f.u8(1).u8(10).u8(1).u8(11).u8(0).u8(3).u8(12).u8(13).u8(14).u8(0).u8(0).u8(0);
  f.u8(0).u8(5).u8(5).u8(6).u8(7).u8(8).u8(9).u8(0).u8(0).u8(0);
  f.u8(1).u8(0).u8(1).u8(1).u8(0).u8(3).u8(2).u8(3).u8(4).u8(0).u8(0).u8(1);
  cases.push_back({"RLE8", 8, f});

  f = InfoHeader(40, 5, 3, 4, BI_RLE4, 0, 14 + 40 + 64);
  Table(f, 16, 4);
  // Runs alternate the two nibbles of their byte; literals hold two indices a byte, padded to words.
  f.u8(2).u8(0xAB).u8(0).u8(3).u8(0xCD).u8(0xE0).u8(0).u8(0);
  f.u8(0).u8(5).u8(0x56).u8(0x78).u8(0x90).u8(0).u8(0).u8(0);
  f.u8(0).u8(5).u8(0x01).u8(0x23).u8(0x40).u8(0).u8(0).u8(1);
  cases.push_back({"RLE4", 4, f});

  f = InfoHeader(40, 5, 3, 4, BI_RGB, 0, 14 + 40 + 64);
  Table(f, 16, 4);
  for (int y = 2; y >= 0; y--) {
    f.u8(indices8[y][0] << 4 | indices8[y][1]).u8(indices8[y][2] << 4 | indices8[y][3]).u8(indices8[y][4] << 4);
    PadRow(f, 3);
  }
  cases.push_back({"4-bit", 4, f});

  for (CASE &c : cases) {
    SCOPED_TRACE(c.name);
    HDIB image = ReadFixture("BMP", c.file.b);
    ExpectIndices(image, c.depth);
  }
}

TEST(Bmp, RunLengthJumpsLeaveSkippedPixelsAtIndexZero)
{
  Bytes f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  // A run of one at the bottom left, a jump of 3 right and 2 up, a run of one, end of picture.
  f.u8(1).u8(7).u8(0).u8(2).u8(3).u8(2).u8(1).u8(9).u8(0).u8(1);
  std::string path = WorkPath("delta.bmp");
  WriteBytes(path, f.b);
  LockedDib bi(ReadThrough(GetPlugin("BMP"), path, true));
  ASSERT_TRUE(bi);
  EXPECT_EQ(bi.pixel(0, 2), 7);
  EXPECT_EQ(bi.pixel(4, 0), 9);
  EXPECT_EQ(bi.pixel(3, 2), 0);
  EXPECT_EQ(bi.pixel(1, 0), 0);
}

TEST(Bmp, MalformedFilesAreRefused)
{
  std::vector<std::pair<const char *, Bytes>> cases;
  auto plain = [](int32_t w, int32_t h, unsigned bits) {
    Bytes f = InfoHeader(40, w, h, bits, BI_RGB, 0, 14 + 40 + (bits <= 8 ? 4u << bits : 0));
    if (bits <= 8) Table(f, 1u << bits, 4);
    return f;
  };
  Bytes f = plain(5, 3, 24);
  f.fill(48, 0);
  f.b[1] = 'X';
  cases.push_back({"bad magic", f});
  cases.push_back({"zero width", plain(0, 3, 24).fill(48, 0)});
  cases.push_back({"zero height", plain(5, 0, 24).fill(48, 0)});
  cases.push_back({"width past 65535", plain(70000, 1, 24).fill(210000, 0)});
  cases.push_back({"huge picture, tiny file", plain(65535, 65535, 24).fill(64, 0)});
  cases.push_back({"most negative height", plain(5, INT32_MIN, 24).fill(64, 0)});
  cases.push_back({"unknown depth", plain(5, 3, 7).fill(64, 0)});
  cases.push_back({"pixels cut short", plain(5, 3, 24).fill(40, 0)});
  f = plain(5, 3, 24).fill(48, 0);
  f.b[14] = 41;
  cases.push_back({"unknown header size", f});
  f = plain(5, 3, 24).fill(48, 0);
  f.b[10] = 0xFF;
  f.b[11] = 0xFF;
  cases.push_back({"pixel offset past the end", f});
  f = InfoHeader(40, 5, 3, 8, BI_RGB, 0, 14 + 40 + 1024);
  cases.push_back({"colour table cut short", f.fill(100, 0)});
  f = InfoHeader(40, 5, 3, 8, BI_RGB, 4, 14 + 40 + 16);
  Table(f, 4, 4);
  f.fill(16, 1);
  f.b[14 + 40 + 16 + 2] = 4;
  cases.push_back({"index outside a short colour table", f.fill(32, 0)});
  f = InfoHeader(40, 5, 3, 16, BI_BITFIELDS, 0, 14 + 40 + 12);
  f.u32(0xF00F).u32(0x0FF0).u32(0x0000);
  cases.push_back({"broken colour mask", f.fill(48, 0)});
  f = InfoHeader(40, 5, 3, 24, BI_BITFIELDS, 0, 14 + 40 + 12);
  f.u32(0xFF).u32(0xFF00).u32(0xFF0000);
  cases.push_back({"bit fields on 24-bit pixels", f.fill(48, 0)});
  f = InfoHeader(40, 5, -3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"run-length coding top-down", f.u8(0).u8(1)});
  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"run past the end of its row", f.u8(6).u8(1).u8(0).u8(1)});
  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"literal past the end of its row", f.u8(3).u8(1).u8(0).u8(3).u8(1).u8(2).u8(3).u8(0).u8(0).u8(1)});
  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"jump past the picture", f.u8(0).u8(2).u8(1).u8(4).u8(1).u8(1).u8(0).u8(1)});
  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"rows past the picture", f.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1)});
  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"literal cut short", f.u8(0).u8(5).u8(1).u8(2)});
  f = InfoHeader(40, 5, 3, 8, BI_RLE8, 0, 14 + 40 + 1024);
  Table(f, 256, 4);
  cases.push_back({"codes end before the picture", f.u8(5).u8(1).u8(0).u8(0)});
  f = InfoHeader(40, 5, 3, 4, BI_RLE4, 2, 14 + 40 + 8);
  Table(f, 2, 4);
  cases.push_back({"run-length index outside the table", f.u8(2).u8(0x03).u8(0).u8(1)});

  ExpectRefused("BMP", cases, false);
}

} // namespace
