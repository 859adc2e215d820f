// Clipboard images of other programs become images of the program's own kind, or are refused.
#include "clipimage.h"
#include "dibtest.h"
#include <string.h>
#include <vector>

namespace {

// A packed DIB as another program may write it: a header of headerSize bytes, optional masks after a
// 40-byte header, a colour table of tableEntries, and rows.
struct Fixture {
  std::vector<BYTE> bytes;
  Fixture(int width, int height, int bits, DWORD compression, DWORD headerSize, DWORD clrUsed,
          int tableEntries, const std::vector<uint32_t> &masksAfter = {})
  {
    BITMAPV5HEADER h = {};
    h.bV5Size = headerSize;
    h.bV5Width = width;
    h.bV5Height = height;
    h.bV5Planes = 1;
    h.bV5BitCount = (WORD)bits;
    h.bV5Compression = compression;
    h.bV5ClrUsed = clrUsed;
    bytes.assign((BYTE *)&h, (BYTE *)&h + headerSize);
    for (uint32_t m : masksAfter) bytes.insert(bytes.end(), (BYTE *)&m, (BYTE *)&m + 4);
    for (int i = 0; i < tableEntries; i++) {
      BYTE q[4] = {(BYTE)(i * 3), (BYTE)(i * 5), (BYTE)(i * 7), 0};
      bytes.insert(bytes.end(), q, q + 4);
    }
    pixels = bytes.size();
    stride = ((width * bits + 31) / 32) * 4;
    bytes.resize(bytes.size() + stride * (height < 0 ? -height : height));
  }
  BYTE *Row(int stored) { return bytes.data() + pixels + stride * stored; }
  BITMAPV5HEADER *Header() { return (BITMAPV5HEADER *)bytes.data(); }
  size_t pixels, stride;
};

HDIB Normalise(Fixture &f, size_t size = 0) { return NormaliseClipboardImage(f.bytes.data(), size ? size : f.bytes.size()); }

} // namespace

TEST(ClipboardImage, ThirtyTwoBitsBecomeTwentyFour)
{
  Fixture f(2, 2, 32, BI_RGB, 40, 0, 0);
  memset(f.Row(0), 0xFF, 4);                       // bottom-left: four 255 bytes, opaque white
  BYTE colour[4] = {0x30, 0x20, 0x10, 0x00};       // blue, green, red, unused
  memcpy(f.Row(1) + 4, colour, 4);                 // top-right
  LockedDib d(Normalise(f));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->biBitCount, 24);
  EXPECT_EQ(d.pixel(0, 1), 0xFFFFFF);  // white stays white
  EXPECT_EQ(d.pixel(1, 0), 0x302010);
  EXPECT_EQ(d.pixel(1, 1), 0);
}

TEST(ClipboardImage, BitFieldsAndNewerHeaders)
{
  // 16 bits, 5-6-5 masks after a 40-byte header.
  Fixture f565(1, 1, 16, BI_BITFIELDS, 40, 0, 0, {0xF800, 0x07E0, 0x001F});
  f565.Row(0)[0] = 0x1F;  // pure blue
  LockedDib a(Normalise(f565));
  ASSERT_TRUE(a);
  EXPECT_EQ(a.pixel(0, 0), 0xFF0000);
  // 16 bits without fields: 5-5-5.
  Fixture f555(1, 1, 16, BI_RGB, 40, 0, 0);
  f555.Row(0)[0] = 0x00;
  f555.Row(0)[1] = 0x7C;  // pure red
  LockedDib b(Normalise(f555));
  ASSERT_TRUE(b);
  EXPECT_EQ(b.pixel(0, 0), 0x0000FF);
  // A version 5 header with its masks inside, top-down rows.
  Fixture v5(1, -2, 32, BI_BITFIELDS, sizeof(BITMAPV5HEADER), 0, 0);
  v5.Header()->bV5RedMask = 0x000000FF;  // red in the first byte
  v5.Header()->bV5GreenMask = 0x0000FF00;
  v5.Header()->bV5BlueMask = 0x00FF0000;
  v5.Row(0)[0] = 0xAA;  // first stored row is the top of the picture
  LockedDib c(Normalise(v5));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->biHeight, 2);
  EXPECT_EQ(c.pixel(0, 0), 0x0000AA);
  EXPECT_EQ(c.pixel(0, 1), 0);
  // Version 4, plain 24 bits.
  Fixture v4(2, 1, 24, BI_RGB, sizeof(BITMAPV4HEADER), 0, 0);
  v4.Row(0)[3] = 9;
  LockedDib e(Normalise(v4));
  ASSERT_TRUE(e);
  EXPECT_EQ(e.pixel(1, 0), 0x090000);
}

// 32-bit bit-field images whose masks another program may choose: channels as wide as the whole pixel,
// empty ones, 16-bit ones, and broken masks, which are refused. The picture is 2 x 2, top row first; the
// expected colours are 0x00BBGGRR, every channel rounded to the nearest of 256 levels.
TEST(ClipboardImage, ChannelMasksOfEveryWidth)
{
  const uint32_t stored[2][2] = {{0xFFFFFFFF, 0x80000000}, {0x12345678, 0x00000000}};
  const DWORD v5 = sizeof(BITMAPV5HEADER);
  struct CASE {
    const char *name;
    DWORD headerSize;
    uint32_t red, green, blue;
    bool refused;
    uint32_t colour[2][2];
  } const cases[] = {
      {"32-bit red, 40-byte header", 40, 0xFFFFFFFF, 0x0000FF00, 0x000000FF, false,
       {{0xFFFFFF, 0x000080}, {0x785612, 0}}},
      {"32-bit red, version 5", v5, 0xFFFFFFFF, 0x0000FF00, 0x000000FF, false,
       {{0xFFFFFF, 0x000080}, {0x785612, 0}}},
      {"three 32-bit masks, 40-byte header", 40, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false,
       {{0xFFFFFF, 0x808080}, {0x121212, 0}}},
      {"three 32-bit masks, version 5", v5, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false,
       {{0xFFFFFF, 0x808080}, {0x121212, 0}}},
      {"no red, 40-byte header", 40, 0, 0x0000FF00, 0x000000FF, false, {{0xFFFF00, 0}, {0x785600, 0}}},
      {"no channels at all, version 5", v5, 0, 0, 0, false, {{0, 0}, {0, 0}}},
      {"16-bit red, 40-byte header", 40, 0xFFFF0000, 0x0000FF00, 0x000000FF, false,
       {{0xFFFFFF, 0x000080}, {0x785612, 0}}},
      {"16-bit red, version 5", v5, 0xFFFF0000, 0x0000FF00, 0x000000FF, false,
       {{0xFFFFFF, 0x000080}, {0x785612, 0}}},
      {"broken red, 40-byte header", 40, 0x0F0F0000, 0x0000FF00, 0x000000FF, true, {}},
      {"broken red, version 5", v5, 0x0F0F0000, 0x0000FF00, 0x000000FF, true, {}},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> after;
    if (c.headerSize == 40) after = {c.red, c.green, c.blue};
    Fixture f(2, 2, 32, BI_BITFIELDS, c.headerSize, 0, 0, after);
    if (c.headerSize != 40) {
      f.Header()->bV5RedMask = c.red;
      f.Header()->bV5GreenMask = c.green;
      f.Header()->bV5BlueMask = c.blue;
    }
    for (int y = 0; y < 2; y++) memcpy(f.Row(1 - y), stored[y], sizeof stored[y]);  // rows stored bottom-up
    LockedDib d(Normalise(f));
    if (c.refused) {
      EXPECT_FALSE(d);
      continue;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d->biBitCount, 24);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 2; x++) EXPECT_EQ((uint32_t)d.pixel(x, y), c.colour[y][x]) << x << "," << y;
  }
}

TEST(ClipboardImage, ShortColourTableIsFilledOut)
{
  Fixture f(3, 1, 8, BI_RGB, 40, 3, 3);
  f.Row(0)[0] = 2;
  f.Row(0)[1] = 1;
  LockedDib d(Normalise(f));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->biBitCount, 8);
  EXPECT_EQ(d->biClrUsed, 256u);
  BYTE palette[PALETTE_BYTES];
  EXPECT_EQ(GetDibPalette(d.get(), palette), 256);
  EXPECT_EQ(palette[3 * 2], 14);  // red of entry 2
  EXPECT_EQ(palette[3 * 2 + 2], 6); // blue
  EXPECT_EQ(palette[3 * 3], 0);   // beyond the table: black
  EXPECT_EQ(d.pixel(0, 0), 2);
  EXPECT_EQ(d.pixel(1, 0), 1);
  // A 1-bit image keeps its depth and table.
  Fixture m(9, 2, 1, BI_RGB, 40, 0, 2);
  m.Row(1)[1] = 0x80;
  LockedDib mono(Normalise(m));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->biBitCount, 1);
  EXPECT_EQ(mono.pixel(8, 0), 1);
}

TEST(ClipboardImage, MalformedDataIsRefused)
{
  Fixture good(4, 4, 24, BI_RGB, 40, 0, 0);
  {
    LockedDib ok(Normalise(good));
    EXPECT_TRUE(ok);
  }
  EXPECT_EQ(Normalise(good, good.bytes.size() - 1), (HDIB)0);  // truncated rows
  EXPECT_EQ(NormaliseClipboardImage(good.bytes.data(), 20), (HDIB)0);
  EXPECT_EQ(NormaliseClipboardImage(nullptr, 100), (HDIB)0);
  struct Damage {
    const char *what;
    void (*apply)(BITMAPV5HEADER *);
  } damages[] = {
      {"header size", [](BITMAPV5HEADER *h) { h->bV5Size = 41; }},
      {"planes", [](BITMAPV5HEADER *h) { h->bV5Planes = 2; }},
      {"bit count", [](BITMAPV5HEADER *h) { h->bV5BitCount = 7; }},
      {"compression", [](BITMAPV5HEADER *h) { h->bV5Compression = BI_RLE8; }},
      {"zero width", [](BITMAPV5HEADER *h) { h->bV5Width = 0; }},
      {"negative width", [](BITMAPV5HEADER *h) { h->bV5Width = -4; }},
      {"zero height", [](BITMAPV5HEADER *h) { h->bV5Height = 0; }},
      {"huge size", [](BITMAPV5HEADER *h) { h->bV5Width = 0x7FFFFFFF; h->bV5Height = 0x7FFFFFFF; }},
      {"bit fields on 24 bits", [](BITMAPV5HEADER *h) { h->bV5Compression = BI_BITFIELDS; }},
  };
  for (auto d : damages) {
    Fixture f(4, 4, 24, BI_RGB, 40, 0, 0);
    d.apply(f.Header());
    EXPECT_EQ(Normalise(f), (HDIB)0) << d.what;
  }
  Fixture table(4, 4, 8, BI_RGB, 40, 300, 0);  // more colours than an 8-bit table holds
  EXPECT_EQ(Normalise(table), (HDIB)0);
  Fixture shortTable(4, 4, 8, BI_RGB, 40, 0, 16);  // says 256 entries, holds 16: not enough bytes
  EXPECT_EQ(Normalise(shortTable), (HDIB)0);
}

TEST(ClipboardImage, SwabMakesTwentyFourBitCopies)
{
  LockedDib deep(CreateDib(2, 1, nullptr, 32));
  memset(DibPixels(deep.get()), 0xFF, 4);
  deep.put(1, 0, 0x00123456);
  LockedDib copy(SwabClipboardImage(deep.handle()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->biBitCount, 24);
  EXPECT_EQ(copy.pixel(0, 0), 0xFFFFFF);
  EXPECT_EQ(copy.pixel(1, 0), 0x123456);
  LockedDib flat(CreateDib(2, 1, nullptr, 24));
  EXPECT_EQ(SwabClipboardImage(flat.handle()), (HDIB)0);
}
