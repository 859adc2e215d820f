// The fill styles in the running program: the status bar's fill-type menu switches the document's fill,
// and the fill swatch shows the fill image itself (read back from the screen).
#include <algorithm>
#include "session.h"

namespace {

const int FillSwatch = 502, FillTypeCommand = 2100; // the swatch and the fill-type menu's first item

// The colours of the swatch's middle row, left to right, read from the screen.
std::vector<COLORREF> SwatchRow(HWND swatch)
{
  std::vector<COLORREF> row;
  SIZE size = ClientSize(swatch);
  HDC screen = GetDC(nullptr);
  for (int x = 0; x < size.cx; x++) {
    POINT p = {x, size.cy / 2};
    ClientToScreen(swatch, &p);
    row.push_back(GetPixel(screen, p.x, p.y));
  }
  ReleaseDC(nullptr, screen);
  return row;
}

int Red(COLORREF c) { return GetRValue(c); }

// Chooses a fill style from the menu (the menu reports its item to the status bar).
void ChooseFill(const Program &program, int style)
{
  PostMessageA(program.StatusBar(), WM_COMMAND, FillTypeCommand + style, 0);
}

} // namespace

TEST_F(ProgramTest, FillMenuSwitchesTheSwatchBetweenFills)
{
  ASSERT_TRUE(StartWithImage(SamplePng("fills.png", 64, 48)));
  HWND swatch = Descendant(program.StatusBar(), FillSwatch);
  ASSERT_TRUE(swatch);
  const int inner0 = 3, inner1 = (int)ClientSize(swatch).cx - 3; // inside the solid swatch's edge

  // Solid: the fill colour, grey 128, across the swatch.
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin() + inner0, row.begin() + inner1, [](COLORREF c) { return c == RGB(128, 128, 128); });
  })) << "the solid swatch is not the fill colour";

  // Gradient: the default linear one, from white at the left to black at the right.
  ChooseFill(program, 1);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    if (Red(row.front()) < 200 || Red(row.back()) > 60) return false;
    for (size_t x = 1; x < row.size(); x++)
      if (Red(row[x]) > Red(row[x - 1]) || row[x] != RGB(Red(row[x]), Red(row[x]), Red(row[x]))) return false;
    return true;
  })) << "the gradient swatch does not run from white to black";

  // Texture: the default clouds, white over pure blue, so every pixel has full blue and equal red and green,
  // and both the background and clouds show somewhere in the swatch or not at all in one row; check the
  // colours' kind.
  ChooseFill(program, 2);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin(), row.end(), [](COLORREF c) {
      return GetBValue(c) == 255 && GetRValue(c) == GetGValue(c);
    }) && !std::all_of(row.begin(), row.end(), [](COLORREF c) { return c == RGB(128, 128, 128); });
  })) << "the texture swatch is not the default clouds";

  // Tile: the built-in tile's top-left corner, which is neither the clouds nor the grey fill colour.
  std::vector<COLORREF> clouds = SwatchRow(swatch);
  ChooseFill(program, 3);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return row != clouds &&
           !std::all_of(row.begin() + inner0, row.begin() + inner1, [](COLORREF c) { return c == RGB(128, 128, 128); });
  })) << "the tile swatch did not change";

  // Back to solid.
  ChooseFill(program, 0);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin() + inner0, row.begin() + inner1, [](COLORREF c) { return c == RGB(128, 128, 128); });
  }));
  Exit();
}

// On a grey document only solid and gradient fills are offered: choosing a texture changes nothing.
TEST_F(ProgramTest, GreyDocumentRefusesTextureAndTileFills)
{
  HWND grey = StartWithGreyCopy("fills-grey.png");
  ASSERT_TRUE(grey);
  HWND swatch = Descendant(program.StatusBar(), FillSwatch);
  ASSERT_TRUE(swatch);
  const int inner0 = 3, inner1 = (int)ClientSize(swatch).cx - 3;
  auto solid = [&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin() + inner0, row.begin() + inner1, [&](COLORREF c) { return c == row[inner0]; });
  };
  ASSERT_TRUE(WaitUntil(solid));
  ChooseFill(program, 2);
  ChooseFill(program, 3);
  // Once the program has handled both choices and painted what they changed, the swatch is still solid.
  EXPECT_TRUE(program.Settle() && Painted(swatch));
  EXPECT_TRUE(solid()) << "a texture or tile was taken on a grey document";
  ChooseFill(program, 1);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return Red(row.front()) > 200 && Red(row.back()) < 60;
  })) << "the gradient is offered on grey documents";
  Exit();
}
