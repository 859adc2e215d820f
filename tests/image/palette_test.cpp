// Standard palettes, the nearest-colour search, colour ramps, palette realisation and blitting.
#include "dibtest.h"
#include "palette.h"
#include <string.h>

// Checks entry i of a palette held as three bytes per entry in red, green, blue order, naming the
// entry on failure.
static void Rgb(const BYTE *p, int i, int r, int g, int b)
{
  EXPECT_EQ(p[3 * i], r) << "entry " << i;
  EXPECT_EQ(p[3 * i + 1], g) << "entry " << i;
  EXPECT_EQ(p[3 * i + 2], b) << "entry " << i;
}

TEST(DefaultPalette, CountsAndDepths)
{
  // Each case is a palette kind, its entry count and the bit depth it reports. The depth is the
  // smallest that holds the entries, so 216 entries report 8 bits. Kinds -1 and 11 are expected to
  // report 256 entries at 8 bits.
  struct { int kind, entries, bits; } cases[] = {{0, 2, 1},    {2, 8, 3},    {3, 16, 4},   {4, 32, 5},
                                                 {5, 64, 6},   {6, 128, 7},  {7, 216, 8},  {8, 256, 8},
                                                 {9, 256, 8},  {10, 256, 8}, {1, 256, 8},  {11, 256, 8},
                                                 {-1, 256, 8}};
  for (auto c : cases) {
    int bits = 0;
    // A null palette buffer is accepted here, so only the count and depth come back.
    EXPECT_EQ(GetDefaultPalette(nullptr, &bits, c.kind), c.entries) << c.kind;
    EXPECT_EQ(bits, c.bits) << c.kind;
  }
}

TEST(DefaultPalette, Contents)
{
  BYTE p[PALETTE_BYTES];
  GetDefaultPalette(p, nullptr, PALETTE_MONO);
  Rgb(p, 0, 0, 0, 0);
  Rgb(p, 1, 255, 255, 255);
  // Entry 2 lies past the two mono entries and is expected to read zero.
  Rgb(p, 2, 0, 0, 0);
  GetDefaultPalette(p, nullptr, PALETTE_8);
  Rgb(p, 1, 255, 0, 0);
  Rgb(p, 3, 255, 255, 0);
  Rgb(p, 6, 0, 255, 255);
  GetDefaultPalette(p, nullptr, PALETTE_16);
  Rgb(p, 1, 128, 0, 0);
  Rgb(p, 8, 192, 192, 192);
  Rgb(p, 14, 0, 255, 255);
  Rgb(p, 15, 255, 255, 255);
  GetDefaultPalette(p, nullptr, PALETTE_32);
  // The index is built from per-channel levels: 8*2 + 2*3 + 1 = 23.
  Rgb(p, 8 * 2 + 2 * 3 + 1, 170, 255, 255);
  GetDefaultPalette(p, nullptr, PALETTE_64);
  Rgb(p, 16 * 1 + 4 * 2 + 3, 85, 170, 255);
  GetDefaultPalette(p, nullptr, PALETTE_128);
  Rgb(p, 32 * 3 + 4 * 5 + 1, 255, 180, 85);
  GetDefaultPalette(p, nullptr, PALETTE_256);
  Rgb(p, 32 * 7 + 4 * 1 + 2, 255, 36, 170);
  Rgb(p, 255, 255, 255, 255);
  GetDefaultPalette(p, nullptr, PALETTE_GREY);
  for (int i = 0; i < 256; i++) Rgb(p, i, i, i, i);
}

TEST(DefaultPalette, ResourcePalettes)
{
  BYTE p[PALETTE_BYTES];
  GetDefaultPalette(p, nullptr, PALETTE_216);
  Rgb(p, 0, 0, 0, 0);
  Rgb(p, 1, 0, 0, 51);      // blue varies fastest
  Rgb(p, 6, 51, 0, 0);      // then red
  Rgb(p, 36, 0, 51, 0);     // then green
  Rgb(p, 215, 255, 255, 255);
  // Entry 216 lies past the 216-colour cube and is expected to be black.
  Rgb(p, 216, 0, 0, 0);
  GetDefaultPalette(p, nullptr, PALETTE_256G);
  Rgb(p, 0, 0, 0, 0);
  Rgb(p, 111, 128, 109, 255);
  Rgb(p, 112, 1, 1, 1);
  Rgb(p, 113, 8, 8, 8);
  Rgb(p, 143, 254, 254, 254);
  Rgb(p, 144, 128, 146, 0);
  Rgb(p, 255, 255, 255, 255);
}

TEST(FindPaletteColour, Nearest)
{
  BYTE mono[PALETTE_BYTES];
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  EXPECT_EQ(FindPaletteColour(255, 255, 255, mono, 2), 1);
  EXPECT_EQ(FindPaletteColour(100, 100, 100, mono, 2), 0);
  // Yellowish (200,200,10) is nearer white than black under the weighted distance.
  EXPECT_EQ(FindPaletteColour(200, 200, 10, mono, 2), 1);
  BYTE two[6] = {10, 0, 0, 0, 0, 10};
  EXPECT_EQ(FindPaletteColour(0, 0, 0, two, 2), 1);  // blue weighs least: 200 against 300
  BYTE ties[9] = {9, 9, 9, 50, 50, 50, 50, 50, 50};
  // Entries 1 and 2 are identical, so the first of equally near entries wins.
  EXPECT_EQ(FindPaletteColour(60, 60, 60, ties, 3), 1);
  EXPECT_EQ(FindPaletteColour(50, 50, 50, ties, 3), 1);
  // With a count of zero there is nothing to search, and the result is 0.
  EXPECT_EQ(FindPaletteColour(1, 2, 3, ties, 0), 0);
}

TEST(CreateColourBlend, RampsOneStepShort)
{
  BYTE out[12];
  // The return value points just past the last entry written: 4 entries × 3 bytes gives out + 12.
  // Step i is start + (end - start) * i / 4, truncated, so the ramp never reaches the end colour:
  // 255 * 3 / 4 = 191.
  EXPECT_EQ(CreateColourBlend(out, RGB(0, 0, 0), RGB(255, 255, 255), 4), out + 12);
  const BYTE expect[4] = {0, 63, 127, 191};
  for (int i = 0; i < 4; i++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(out[3 * i + c], expect[i]);
  CreateColourBlend(out, RGB(200, 10, 0), RGB(0, 10, 255), 2);
  Rgb(out, 0, 200, 10, 0);
  // Halfway values truncate: (0 - 200) / 2 gives red 100, and 255 / 2 gives blue 127.
  Rgb(out, 1, 100, 10, 127);
}

TEST(RealizeWindowPalette, RaisesCountsAndRestores)
{
  BYTE p[PALETTE_BYTES];
  GetDefaultPalette(p, nullptr, PALETTE_256);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HPALETTE before = (HPALETTE)GetCurrentObject(dc, OBJ_PAL);
  // Counts from 2 to 16 are raised to a 16-entry palette and 17 to 256 are raised to 256, while a
  // count of 1 stays 1.
  struct { int count, entries; } cases[] = {{2, 16}, {16, 16}, {17, 256}, {256, 256}, {1, 1}};
  for (auto c : cases) {
    PALSTATE state;
    // The state is filled with junk bytes, so each field must be set by the call rather than
    // relying on zeroed memory.
    memset(&state, 0x5A, sizeof state);
    ASSERT_EQ(RealizeWindowPalette(dc, &state, p, c.count), 1);
    ASSERT_NE(state.LogPalette, nullptr);
    EXPECT_EQ(state.LogPalette->palNumEntries, c.entries) << c.count;
    EXPECT_EQ(state.LogPalette->palPalEntry[c.entries - 1].peRed, p[3 * (c.entries - 1)]);
    ASSERT_NE(state.Palette, nullptr);
    EXPECT_EQ((HPALETTE)GetCurrentObject(dc, OBJ_PAL), state.Palette);
    UnrealizeWindowPalette(dc, &state);
    EXPECT_EQ(state.Palette, nullptr);
    EXPECT_EQ(state.LogPalette, nullptr);
    EXPECT_EQ((HPALETTE)GetCurrentObject(dc, OBJ_PAL), before);
  }
  PALSTATE state;
  // A count beyond 256 (true colour) still reports success but creates no palette. Unrealizing
  // that state must then leave the DC's palette as it was.
  EXPECT_EQ(RealizeWindowPalette(dc, &state, p, 1 << 24), 1);
  EXPECT_EQ(state.Palette, nullptr);
  EXPECT_EQ(state.OldPalette, nullptr);
  EXPECT_EQ(state.LogPalette, nullptr);
  UnrealizeWindowPalette(dc, &state);
  EXPECT_EQ((HPALETTE)GetCurrentObject(dc, OBJ_PAL), before);

  HPALETTE made = CreatePaletteEx(p, 256);
  ASSERT_NE(made, nullptr);
  PALETTEENTRY e;
  EXPECT_EQ(GetPaletteEntries(made, 255, 1, &e), 1u);
  EXPECT_EQ(e.peRed, 255);
  DeleteObject(made);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST(Display, DepthOfTheScreen)
{
  // The test display is 24-bit; anything above 8 bits reads as 24.
  EXPECT_EQ(GetDisplayBits(), 24);
}

// DrawBitmap blits every depth at its full size; read the pixels back from a 32-bit DIB section.
TEST(DrawBitmap, BlitsEveryDepth)
{
  BYTE p[PALETTE_BYTES];
  MakeTestPalette(p);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 20;
  // A negative height makes the section top-down, so bits[y * 20 + x] is row y counted from the
  // top.
  info.bmiHeader.biHeight = -20;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(target, nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  // Each 32-bit pixel reads as 0x00RRGGBB once the fourth byte is masked off.
  auto at = [&](int x, int y) { return ((const DWORD *)bits)[y * 20 + x] & 0xFFFFFF; };
  for (int depth : {1, 4, 8, 24}) {
    SCOPED_TRACE(depth);
    // The target is cleared each pass so pixels drawn at an earlier depth cannot satisfy a later
    // check.
    memset(bits, 0, 20 * 20 * 4);
    HDIB image = CreateDib(5, 3, p, depth);
    BITMAPINFOHEADER *bi = LockDib(image);
    // Only pixel (4, 0) is set. It gets palette index 1 at paletted depths, or the colour with red
    // in the low byte at 24 bits.
    PutDibPixel(bi, 4, 0, depth == 24 ? RGB(1, 2, 3) : 1);
    UnlockDib(image);
    DrawBitmap(dc, 7, 9, image, SRCCOPY);
    // GDI may batch drawing, so it is flushed before the section's bits are read.
    GdiFlush();
    DWORD expect = depth == 24 ? 0x010203 : (DWORD)(p[3] << 16 | p[4] << 8 | p[5]);
    EXPECT_EQ(at(7 + 4, 9), expect);
    // Unset pixels hold 0, which is palette entry 0 at paletted depths and black at 24 bits.
    DWORD zero = depth == 24 ? 0 : (DWORD)(p[0] << 16 | p[1] << 8 | p[2]);
    EXPECT_EQ(at(7, 9 + 2), zero);
    // The 5 × 3 image at (7, 9) covers x from 7 to 11 and y from 9 to 11, so (12, 9) and (7, 12)
    // lie just outside it.
    EXPECT_EQ(at(12, 9), 0u);   // nothing beyond the image
    EXPECT_EQ(at(7, 12), 0u);
    GlobalFree(image);
  }
  DrawBitmap(dc, 0, 0, 0, SRCCOPY);  // nothing happens for no image
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}
