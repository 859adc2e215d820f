// The flood fill tool driven from outside.
#include <stdio.h>
#include <stdlib.h>
#include <functional>
#include <string.h>
#include "fillstyles.h"
#include "painting.h"

TEST_F(ProgramTest, FloodFillOnAGreyImageFinishes)
{
  HWND document = StartWithImage(PlainPng("grey-fill.png", 64, 48, 0x808080, 8));
  ASSERT_TRUE(document);
  ChooseTool(document, 15, "KorvintBresnolixPaintBucket");
  HWND tool = ToolWindowOf(document, "KorvintBresnolixPaintBucket");
  // A right click fills with the fill colour (grey 128 by default, so the paper colour's white is used
  // through Shift instead): the program must answer afterwards.
  EXPECT_NE(Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 10)), -1) << "the fill did not finish";
  LockedDib image(SavedImage(program, "grey-fill-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(GetImageType(image.handle(), image.get()), 1);
  std::string wrong;
  for (int y = 0; y < 48 && wrong.empty(); y++)
    for (int x = 0; x < 64 && wrong.empty(); x++)
      if (image.pixel(x, y) != 255) wrong = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(image.pixel(x, y));
  EXPECT_EQ(wrong, "");
  Exit();
}

namespace {

const int FillTypeCommand = 2100; // the status bar's fill-type menu: solid, gradient, texture, tile
const int ImageWidth = 64, ImageHeight = 48;
const COLORREF FillColour = RGB(30, 140, 200), GradientStart = RGB(200, 20, 40), GradientEnd = RGB(20, 180, 240);
const int TileWidth = 5, TileHeight = 3;
const char TileName[] = "filltest-tile.png";

COLORREF TileColour(int x, int y) { return RGB(40 * x + 10, 70 * y + 20, 90 + 30 * ((x + y) % 2)); }

int Channel(COLORREF c, int shift) { return (int)((c >> shift) & 0xFF); }

// The first pixel that breaks a rule, as "pixel (x,y) is 0x...: why", or "".
std::string Broken(const LockedDib &image, const std::function<std::string(int, int)> &rule)
{
  for (int y = 0; y < ImageHeight; y++)
    for (int x = 0; x < ImageWidth; x++) {
      std::string why = rule(x, y);
      if (!why.empty()) {
        char text[64];
        snprintf(text, sizeof text, "pixel (%d,%d) is 0x%06X: ", x, y, (unsigned)ColourAt(image, x, y));
        return text + why;
      }
    }
  return "";
}

std::string CheckSolid(const LockedDib &image)
{
  return Broken(image, [&](int x, int y) { return ColourAt(image, x, y) == FillColour ? "" : "not the fill colour"; });
}

// The linear gradient at angle 0 runs from the start colour at the left to the end colour at the right.
// The drawing library lays it across a rectangle one pixel wider than the image at each side, and GDI+
// rounds its interpolation its own way (under Wine the end columns measured up to 4 levels off), so the end
// columns come within a few levels of the two colours rather than exactly onto them; every channel moves
// one way only from left to right, and each column is one colour.
std::string CheckGradient(const LockedDib &image)
{
  const int tolerance = 8;
  return Broken(image, [&](int x, int y) -> std::string {
    const COLORREF c = ColourAt(image, x, y);
    for (int shift = 0; shift < 24; shift += 8) {
      const int start = Channel(GradientStart, shift), end = Channel(GradientEnd, shift), v = Channel(c, shift);
      if (x == 0 && abs(v - start) > tolerance) return "the left end is not the start colour";
      if (x == ImageWidth - 1 && abs(v - end) > tolerance) return "the right end is not the end colour";
      if (x > 0) {
        const int step = v - Channel(ColourAt(image, x - 1, y), shift);
        if (end > start ? step < 0 : step > 0) return "the gradient turns back";
      }
    }
    if (y > 0 && c != ColourAt(image, x, y - 1)) return "the column is not one colour";
    return "";
  });
}

// Before the texture fill, the seed of the first cloud layer is typed into the texture dialog, which is
// left with OK: the next fill must use the record the dialog wrote back.
const char TextureSeed[] = "1234";

bool TypeTextureSeed(Program &program)
{
  program.Command(502); // the fill colour: the texture dialog for a texture fill
  HWND dialog = program.WaitDialog([](HWND d) { return WindowText(d) == "Texture"; });
  if (!dialog) return false;
  Ask(GetDlgItem(dialog, 512), WM_SETTEXT, 0, (LPARAM)TextureSeed); // "Seed #1:"
  return ControlText(dialog, 512) == TextureSeed && Click(dialog, IDOK) && WaitUntil([&] { return !IsWindow(dialog); });
}

// The default clouds with the dialog's seed: white to light blue over pure blue, so full blue with equal red
// and green everywhere, more than one colour, and pixel for pixel what the program's own texture function
// makes of that record (which is not the default seed's image).
std::string CheckTexture(const LockedDib &image)
{
  std::string wrong = Broken(image, [&](int x, int y) {
    const COLORREF c = ColourAt(image, x, y);
    return GetBValue(c) == 255 && GetRValue(c) == GetGValue(c) ? "" : "not a colour of the default clouds";
  });
  bool varied = false;
  for (int y = 0; y < ImageHeight; y++)
    for (int x = 0; x < ImageWidth; x++) varied = varied || ColourAt(image, x, y) != ColourAt(image, 0, 0);
  if (!wrong.empty() || !varied) return !wrong.empty() ? wrong : "the clouds are one colour throughout";
  TEXTURE record;
  memset(&record, 0, sizeof record);
  CreateDefaultTexture(&record);
  record.Rect = {0, 0, ImageWidth, ImageHeight};
  LockedDib standard(CreateTexture(&record));
  record.SeedValue1 = (uint32_t)atoi(TextureSeed);
  LockedDib expected(CreateTexture(&record));
  if (!standard || !expected) return "the texture function made no image";
  if (Broken(expected, [&](int x, int y) { return ColourAt(expected, x, y) == ColourAt(standard, x, y) ? "" : "-"; }).empty())
    return "the dialog's seed renders as the default one: the check would show nothing";
  return Broken(image, [&](int x, int y) {
    return ColourAt(image, x, y) == ColourAt(expected, x, y) ? "" : "not the texture the dialog's record renders";
  });
}

// The configured tile, laid from the image's top left corner: the image repeats with the tile's period and
// holds the tile itself.
std::string CheckTile(const LockedDib &image)
{
  return Broken(image, [&](int x, int y) -> std::string {
    const COLORREF c = ColourAt(image, x, y);
    if (x + TileWidth < ImageWidth && c != ColourAt(image, x + TileWidth, y))
      return "differs from the pixel a tile to the right";
    if (y + TileHeight < ImageHeight && c != ColourAt(image, x, y + TileHeight))
      return "differs from the pixel a tile below";
    if (c != TileColour(x % TileWidth, y % TileHeight)) return "not the tile's pixel";
    return "";
  });
}

struct FILLCASE {
  const char *Name;
  int Style; // the fill-type menu's item
  std::string (*Check)(const LockedDib &);
  bool (*Prepare)(Program &); // done after the fill type is chosen, or none
};

const FILLCASE fillcases[] = {
    {"solid", 0, CheckSolid, nullptr},
    {"gradient", 1, CheckGradient, nullptr},
    {"texture", 2, CheckTexture, TypeTextureSeed},
    {"tile", 3, CheckTile, nullptr},
};

// The tile file the configuration names, in the program's data folder.
std::string TilePath() { return ConfigFolder() + "Tintara\\" + TileName; }

// Writes the tile file; the file goes again when the test ends, however it ends.
struct TileFile {
  bool Written = false;
  TileFile();
  ~TileFile() { DeleteFileA(TilePath().c_str()); }
};

TileFile::TileFile()
{
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  CreateDirectoryA((ConfigFolder() + "Tintara").c_str(), nullptr);
  HDIB tile = CreateDib(TileWidth, TileHeight, nullptr, 24);
  BITMAPINFOHEADER *bi = tile ? LockDib(tile) : nullptr;
  if (!bi) return;
  for (int y = 0; y < TileHeight; y++)
    for (int x = 0; x < TileWidth; x++) PutDibPixel(bi, x, y, (int32_t)TileColour(x, y));
  UnlockDib(tile);
  Written = WritePng(TilePath(), tile);
  GlobalFree(tile);
}

} // namespace

// One press of the flood fill on a white image, with each fill type chosen in the status bar's menu, fills
// the whole image the way the fill says; the texture fill follows the texture dialog's OK.
TEST_F(ProgramTest, FloodFillTakesEachFillType)
{
  TileFile tile;
  ASSERT_TRUE(tile.Written) << "could not write " << TilePath();
  std::vector<std::string> ini = QuietStart();
  const std::vector<std::string> fills = {"DefaultFillColour = " + std::to_string(FillColour),
                                          "FillTypeRightClick = 0", "DefaultFillType = 0", "DefaultShadow = 0",
                                          "GradientType = 0", "GradientAngle = 0",
                                          "GradientStartColour = " + std::to_string(GradientStart),
                                          "GradientEndColour = " + std::to_string(GradientEnd),
                                          std::string("MatrixDefaultTile = ") + TileName};
  ini.insert(ini.end(), fills.begin(), fills.end());
  const std::string white = PlainPng("white-fill.png", ImageWidth, ImageHeight, RGB(255, 255, 255));
  for (const FILLCASE &fill : fillcases) {
    SCOPED_TRACE(fill.Name);
    WriteIni(ini);
    HWND document = StartWithImage(white);
    ASSERT_TRUE(document);
    Ask(program.StatusBar(), WM_COMMAND, FillTypeCommand + fill.Style);
    if (fill.Prepare) {
      ASSERT_TRUE(fill.Prepare(program));
    }
    ChooseTool(document, 15, "KorvintBresnolixPaintBucket");
    HWND tool = ToolWindowOf(document, "KorvintBresnolixPaintBucket");
    // The right button fills with the fill colour, or with the fill style when one is chosen.
    EXPECT_NE(Ask(tool, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10)), -1) << "the fill did not finish";
    LockedDib image(SavedImage(program, std::string("fill-") + fill.Name + ".png"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biBitCount, 24);
    ASSERT_EQ(image->biWidth, ImageWidth);
    ASSERT_EQ(abs(image->biHeight), ImageHeight);
    EXPECT_EQ(fill.Check(image), "");
    Exit();
  }
}

