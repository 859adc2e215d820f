// Creating packed DIBs and reading and writing their pixels at every depth.
#include "dibtest.h"
#include <string.h>

TEST(AdjustDIBits, DepthRule)
{
  // Requested depths rise to the next stored depth of 1, 4, 8, 24 or 32. For example, 2 becomes 4,
  // 5 becomes 8, 9 and 16 become 24, and 25 becomes 32. 0 and anything above 32 become 32.
  struct { unsigned in, out; } cases[] = {{0, 32}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 24},
                                           {16, 24}, {24, 24}, {25, 32}, {32, 32}, {33, 32}};
  for (auto c : cases) EXPECT_EQ(AdjustDIBits(c.in), c.out) << c.in;
}

TEST(CreateDib, HeaderTableAndBlockSize)
{
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  // Stride is the row size rounded up to four bytes. 33 pixels at 1 bit need 5 bytes, padded to 8.
  // 9 pixels at 4 bits need 5 bytes, also padded to 8. 3 pixels at 24 bits need 9 bytes, padded to
  // 12. Entries are 2, 16 or 256 for paletted depths and 0 otherwise.
  struct { int w, h, bits, depth, entries, stride; } cases[] = {
      {1, 3, 1, 1, 2, 4},   {33, 2, 1, 1, 2, 8},  {5, 2, 2, 4, 16, 4}, {9, 2, 4, 4, 16, 8},
      {3, 2, 8, 8, 256, 4}, {3, 2, 24, 24, 0, 12}, {3, 2, 16, 24, 0, 12}, {3, 2, 32, 32, 0, 12}};
  for (auto c : cases) {
    SCOPED_TRACE(c.bits);
    LockedDib d(CreateDib(c.w, c.h, c.depth > 8 ? nullptr : palette, c.bits));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->biSize, 40u);
    EXPECT_EQ(d->biWidth, c.w);
    EXPECT_EQ(d->biHeight, c.h);
    EXPECT_EQ(d->biPlanes, 1);
    EXPECT_EQ(d->biBitCount, c.depth);
    EXPECT_EQ(d->biCompression, (DWORD)BI_RGB);
    EXPECT_EQ(d->biSizeImage, (DWORD)(c.stride * c.h));
    EXPECT_EQ(d->biClrUsed, (DWORD)c.entries);
    EXPECT_EQ(d->biClrImportant, (DWORD)c.entries);
    // The block is exactly the 40-byte header, 4 bytes per table entry, and the pixel rows, with
    // nothing after.
    EXPECT_EQ(GlobalSize(d.handle()), (SIZE_T)(40 + 4 * c.entries + c.stride * c.h));
    // A movable block reports its lock count here, and a fixed one would report none.
    EXPECT_EQ(GlobalFlags(d.handle()) & GMEM_LOCKCOUNT, 1u);  // movable: only our lock
    // The table follows the header directly. Each 3-byte palette colour is spread into an RGBQUAD,
    // with the reserved byte 0.
    const RGBQUAD *table = (const RGBQUAD *)(d.get() + 1);
    for (int i = 0; i < c.entries; i++) {
      ASSERT_EQ(table[i].rgbRed, palette[3 * i]);
      ASSERT_EQ(table[i].rgbGreen, palette[3 * i + 1]);
      ASSERT_EQ(table[i].rgbBlue, palette[3 * i + 2]);
      ASSERT_EQ(table[i].rgbReserved, 0);
    }
    // A new image is all index 0 or black.
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) ASSERT_EQ(d.pixel(x, y), 0);
  }
}

TEST(CreateDib, RefusesSizesThatDoNotFit)
{
  // 65536 x 65536 at 8 bits is 4 GiB: the block size must not wrap to something small.
  EXPECT_EQ(CreateDib(65536, 65536, nullptr, 24), (HDIB)0);
  BYTE palette[PALETTE_BYTES] = {};
  EXPECT_EQ(CreateDib(65536, 65536, palette, 8), (HDIB)0);
  EXPECT_EQ(CreateDib(-5, 10, nullptr, 24), (HDIB)0);
  EXPECT_EQ(CreateDib(0x7FFFFFFF, 2, nullptr, 32), (HDIB)0);
}

// Writes a distinct value into every pixel and reads it back; checks where the bytes went.
TEST(Pixels, RoundTripAtEveryDepth)
{
  BYTE palette[PALETTE_BYTES] = {};
  for (int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    const int w = 13, h = 5;
    LockedDib d(CreateDib(w, h, palette, bits));
    ASSERT_TRUE(d);
    // Each value is masked to the depth. At 32 bits an all-ones value is replaced by 0, because it
    // would read back as no pixel.
    auto value = [&](int x, int y) -> int32_t {
      uint32_t v = (uint32_t)(x * 31 + y * 17 + 5) * 2654435761u;
      if (bits < 32) v &= (1u << bits) - 1;
      if (v == 0xFFFFFFFFu) v = 0;
      return (int32_t)v;
    };
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) d.put(x, y, value(x, y));
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) ASSERT_EQ(d.pixel(x, y), value(x, y)) << x << "," << y;
    // Padding bytes of every row stay zero.
    uint32_t stride = DibStride(w, bits);
    // 13 pixels at 1 bit use 2 of the row's 4 bytes, and at 4 bits they use 7 of 8. The bytes from
    // used up to the stride must stay 0.
    uint32_t used = (w * bits + 7) / 8;
    const BYTE *rows = DibPixels(d.get());
    for (int r = 0; r < h; r++)
      for (uint32_t i = used; i < stride; i++) ASSERT_EQ(rows[r * stride + i], 0) << r;
  }
}

TEST(Pixels, RowsAreStoredBottomUp)
{
  LockedDib d(CreateDib(2, 3, nullptr, 24));
  BYTE *rows = DibPixels(d.get());
  const uint32_t stride = DibStride(2, 24);
  rows[0] = 0x11;  // blue of the first stored row: the bottom of the picture
  rows[2 * stride + 2] = 0x22;  // red of the last stored row: the top
  // In a 3-row image, pixel row 2 is the first stored row. Blue appears in bits 16 to 23 of the
  // value, and red in the low byte.
  EXPECT_EQ(d.pixel(0, 2), 0x110000);
  EXPECT_EQ(d.pixel(0, 0), 0x22);
}

TEST(Pixels, LayoutWithinRows)
{
  BYTE palette[PALETTE_BYTES] = {};
  {
    LockedDib d(CreateDib(10, 1, palette, 1));
    // Pixel 0 is the most significant bit of byte 0. Pixel 9 is bit 6 of byte 1, and any non-zero
    // value such as 7 sets it.
    d.put(0, 0, 1);
    d.put(9, 0, 7);
    EXPECT_EQ(DibPixels(d.get())[0], 0x80);
    EXPECT_EQ(DibPixels(d.get())[1], 0x40);
    d.put(9, 0, -1);  // no pixel: does not count as non-zero, changes nothing
    EXPECT_EQ(d.pixel(9, 0), 1);
    d.put(9, 0, 0);
    EXPECT_EQ(d.pixel(9, 0), 0);
  }
  {
    LockedDib d(CreateDib(4, 1, palette, 4));
    d.put(0, 0, 0x13);
    d.put(1, 0, 0xA);
    // The even pixel takes the high nibble and each value keeps its low four bits: 0x13 and 0xA
    // give 0x3A.
    EXPECT_EQ(DibPixels(d.get())[0], 0x3A);
  }
  {
    LockedDib d(CreateDib(4, 1, palette, 8));
    d.put(2, 0, 0x1FF);
    // At 8 bits only the low byte of 0x1FF is stored.
    EXPECT_EQ(DibPixels(d.get())[2], 0xFF);
  }
  {
    LockedDib d(CreateDib(2, 1, nullptr, 24));
    d.put(1, 0, 0x123456);
    const BYTE *p = DibPixels(d.get()) + 3;
    EXPECT_EQ(p[0], 0x12);  // blue
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x56);  // red
  }
  {
    LockedDib d(CreateDib(2, 1, nullptr, 32));
    d.put(1, 0, (int32_t)0x80123456);
    const BYTE *p = DibPixels(d.get()) + 4;
    EXPECT_EQ(p[0], 0x12);
    EXPECT_EQ(p[2], 0x56);
    // The fourth byte keeps the value's top byte.
    EXPECT_EQ(p[3], 0x80);
    EXPECT_EQ(d.pixel(1, 0), (int32_t)0x80123456);
    memset(DibPixels(d.get()), 0xFF, 4);
    EXPECT_EQ(d.pixel(0, 0), NOPIXEL);  // all four bytes 255 read as "no pixel"
  }
}

TEST(Pixels, OutsideTheImage)
{
  BYTE palette[PALETTE_BYTES] = {};
  LockedDib d(CreateDib(4, 3, palette, 8));
  // Points one step past each edge read as no pixel, and writes there are dropped, so all twelve
  // pixels stay 0.
  for (auto p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 3}}) {
    EXPECT_EQ(d.pixel(p.x, p.y), NOPIXEL);
    d.put(p.x, p.y, 9);  // must not write anywhere
  }
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(d.pixel(x, y), 0);
  // Depths the library does not know read as no pixel everywhere.
  d->biBitCount = 16;
  EXPECT_EQ(d.pixel(0, 0), NOPIXEL);
}

TEST(Palettes, InAndOutOfTheColourTable)
{
  BYTE palette[PALETTE_BYTES], out[PALETTE_BYTES];
  MakeTestPalette(palette);
  LockedDib mono(CreateDib(3, 3, palette, 1));
  // The buffer is pre-filled with 0x55 to catch bytes GetDibPalette leaves unwritten. It returns
  // the entry count and zero-fills the rest.
  memset(out, 0x55, sizeof out);
  EXPECT_EQ(GetDibPalette(mono.get(), out), 2);
  EXPECT_EQ(memcmp(out, palette, 6), 0);
  for (int i = 6; i < PALETTE_BYTES; i++) ASSERT_EQ(out[i], 0);

  LockedDib rgb(CreateDib(3, 3, nullptr, 24));
  memset(out, 0x55, sizeof out);
  EXPECT_EQ(GetDibPalette(rgb.get(), out), 0);
  for (int i = 0; i < PALETTE_BYTES; i++) ASSERT_EQ(out[i], 0);
  // A true-colour image has no table, so nothing is written and 0 is returned.
  EXPECT_EQ(PutDibPalette(rgb.get(), palette), 0);

  BYTE zero[PALETTE_BYTES] = {};
  LockedDib eight(CreateDib(3, 3, zero, 8));
  eight.put(1, 1, 77);
  EXPECT_EQ(PutDibPalette(eight.get(), palette), 256);
  EXPECT_EQ(GetDibPalette(eight.get(), out), 256);
  EXPECT_EQ(memcmp(out, palette, PALETTE_BYTES), 0);
  EXPECT_EQ(eight.pixel(1, 1), 77);  // pixels keep their indices

  int w = 0, h = 0, bits = 0;
  EXPECT_EQ(GetBitmapDimensions(eight.handle(), &w, &h, &bits, out), 1);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(bits, 8);
  // Null output pointers are skipped, and the call still returns 1 for a lockable image.
  EXPECT_EQ(GetBitmapDimensions(eight.handle(), nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(ImageType, Classification)
{
  BYTE grey[PALETTE_BYTES], other[PALETTE_BYTES];
  // Grey entry i is (i, i, i). Swapping entries 10 and 11 keeps every grey colour but breaks the
  // order, which is enough to make the 8-bit image paletted. The same grey table at 4 bits is also
  // only paletted.
  for (int i = 0; i < PALETTE_BYTES; i++) grey[i] = (BYTE)(i / 3);
  memcpy(other, grey, sizeof other);
  other[3 * 10] = 11;  // swap two entries
  other[3 * 11] = 10;
  memcpy(other + 30, grey + 33, 3);
  memcpy(other + 33, grey + 30, 3);
  struct { const BYTE *palette; int bits, type; } cases[] = {
      {grey, 8, IMAGE_GREY}, {other, 8, IMAGE_PALETTED}, {grey, 4, IMAGE_PALETTED},
      {grey, 1, IMAGE_MONO}, {nullptr, 24, IMAGE_TRUECOLOUR}, {nullptr, 32, IMAGE_TRUECOLOUR}};
  for (auto c : cases) {
    HDIB image = CreateDib(2, 2, c.palette, c.bits);
    EXPECT_EQ(GetImageType(image, nullptr), c.type) << c.bits;
    BITMAPINFOHEADER *bi = LockDib(image);
    EXPECT_EQ(GetImageType(0, bi), c.type) << c.bits;
    UnlockDib(image);
    GlobalFree(image);
  }
  // A discarded block cannot be locked.
  HDIB gone = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 64);
  // GlobalDiscard leaves a handle with no memory behind it, so both calls fail: IMAGE_NONE and 0.
  gone = GlobalDiscard(gone);
  EXPECT_EQ(GetImageType(gone, nullptr), IMAGE_NONE);
  EXPECT_EQ(GetBitmapDimensions(gone, nullptr, nullptr, nullptr, nullptr), 0);
  GlobalFree(gone);
}
