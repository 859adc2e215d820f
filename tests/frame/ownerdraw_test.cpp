// The owner-drawn painters, drawn into a 32-bit DIB section and checked pixel by pixel.
#include "config.h"
#include "globals.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace {

// A 64 by 64 drawing surface and an owner-draw request on it.
class Surface : public ::testing::Test {
protected:
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr, old = nullptr;
  DWORD *bits = nullptr;
  HWND parent = nullptr, button = nullptr;
  DRAWITEMSTRUCT item = {};
  static const int Size = 64;

  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Size;
    info.bmiHeader.biHeight = -Size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
    ASSERT_TRUE(bitmap);
    old = (HBITMAP)SelectObject(dc, bitmap);
    memset(bits, 0x11, Size * Size * 4);
    parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    button = CreateWindowA("BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 40, 30, parent, (HMENU)33, nullptr, nullptr);
    item.CtlType = ODT_BUTTON;
    item.CtlID = 33;
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = {0, 0, 20, 20};
  }

  void TearDown() override
  {
    DestroyWindow(parent);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  COLORREF Pixel(int x, int y)
  {
    GdiFlush();
    DWORD v = bits[y * Size + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

  static COLORREF Sys(int index) { return GetSysColor(index) & 0xFFFFFF; }
};

// Glyph 0 of the text style strip (bold B, 14-pixel tiles): a pixel of the glyph and one beside it.
const POINT GlyphPixel = {3, 2};
const POINT FacePixel = {0, 0};

} // namespace

TEST_F(Surface, StaticButtonShowsTheGlyphOnAFlatFace)
{
  EXPECT_EQ(DrawBitmapStaticButton(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33), 1);
  EXPECT_EQ(Pixel(1 + GlyphPixel.x, 1 + GlyphPixel.y), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(1 + FacePixel.x, 1 + FacePixel.y), Sys(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(0, 0), Sys(COLOR_BTNFACE)); // no edge
  EXPECT_EQ(Pixel(19, 19), Sys(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(25, 25), RGB(0x11, 0x11, 0x11)); // nothing outside the item
}

TEST_F(Surface, TileIsTheControlIdLessTheBase)
{
  // Tile 2 is the underline glyph: its bar in row 12 spans columns 2 to 11; the bold glyph has none there.
  DrawBitmapStaticButton(parent, WM_DRAWITEM, 35, &item, 35, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33);
  EXPECT_EQ(Pixel(1 + 5, 1 + 12), RGB(0, 0, 0));
  DrawBitmapStaticButton(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33);
  EXPECT_EQ(Pixel(1 + 5, 1 + 12), Sys(COLOR_BTNFACE));
}

TEST_F(Surface, DisabledGlyphShowsItsShapeInTheShadowColour)
{
  item.itemState = ODS_DISABLED;
  DrawBitmapStaticButton(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33);
  EXPECT_EQ(Pixel(1 + GlyphPixel.x, 1 + GlyphPixel.y), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(1 + FacePixel.x, 1 + FacePixel.y), Sys(COLOR_BTNFACE));
}

TEST_F(Surface, ToolButtonSinksForTheCurrentTile)
{
  item.rcItem = {0, 0, 24, 24};
  // Not the current tile: raised, the button face around the glyph, the glyph at (1, 1).
  DrawBitmapToolButton(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33, 1);
  EXPECT_EQ(Pixel(21, 12), Sys(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(1 + GlyphPixel.x, 1 + GlyphPixel.y), RGB(0, 0, 0));
  // The current tile: sunk, a shadow-coloured face that shows through the glyph, the glyph at (2, 2).
  DrawBitmapToolButton(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33, 0);
  EXPECT_EQ(Pixel(21, 12), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(2 + GlyphPixel.x, 2 + GlyphPixel.y), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(2 + FacePixel.x + 1, 2 + FacePixel.y + 1), Sys(COLOR_BTNSHADOW));
}

TEST_F(Surface, CheckboxSinksWhileChecked)
{
  item.rcItem = {0, 0, 24, 24};
  DrawBitmapCheckbox(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33, 1);
  EXPECT_EQ(Pixel(21, 12), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(2 + GlyphPixel.x, 2 + GlyphPixel.y), RGB(0, 0, 0));
  DrawBitmapCheckbox(parent, WM_DRAWITEM, 33, &item, 33, MAKEINTRESOURCEA(IDB_TEXTSTYLE), 33, 0);
  EXPECT_EQ(Pixel(21, 12), Sys(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(1 + GlyphPixel.x, 1 + GlyphPixel.y), RGB(0, 0, 0));
}

TEST_F(Surface, MissingStripLeavesTheFace)
{
  EXPECT_EQ(DrawBitmapStaticButton(parent, WM_DRAWITEM, 33, &item, 33, "NoSuchStrip", 33), 1);
  EXPECT_EQ(Pixel(1 + GlyphPixel.x, 1 + GlyphPixel.y), Sys(COLOR_BTNFACE));
}

TEST_F(Surface, EveryStripHasItsTiles)
{
  struct { int id, tiles, tile; } strips[] = {
      {IDB_ANCHORS, 5, 20}, {IDB_TEXTSTYLE, 6, 14}, {IDB_SHADOWDIRECTIONS, 8, 20}, {IDB_ROTATEDIRECTIONS, 2, 18}};
  for (auto &s : strips) {
    HBITMAP strip = LoadBitmapA(hInst, MAKEINTRESOURCEA(s.id));
    ASSERT_TRUE(strip) << s.id;
    BITMAP info;
    GetObjectA(strip, sizeof info, &info);
    EXPECT_EQ(info.bmHeight, 2 * s.tile + 1) << s.id;
    EXPECT_EQ(info.bmWidth, s.tiles * s.tile + 1) << s.id;
    DeleteObject(strip);
  }
}

static LRESULT CALLBACK RedButtonsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  static HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  if (message == WM_CTLCOLORBTN) return (LRESULT)red;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Colour swatches: the caption is black on a light swatch and white on a dark one.
struct CaptionCount {
  int black = 0, white = 0;
};

TEST_F(Surface, SwatchCaptionFollowsItsBrightness)
{
  SetWindowTextA(button, "X");
  item.rcItem = {0, 0, 40, 30};
  struct { int grey; bool whiteText; } cases[] = {{128, true}, {130, false}, {0, true}, {255, false}};
  for (auto &c : cases) {
    memset(bits, 0x11, Size * Size * 4);
    EXPECT_EQ(DrawColourButton(parent, WM_DRAWITEM, 33, &item, nullptr, RGB(c.grey, c.grey, c.grey),
                               COLOURBUTTON_NOEDGE | COLOURBUTTON_NOFOCUS, 24),
              0);
    CaptionCount count;
    for (int y = 0; y < 28; y++)
      for (int x = 0; x < 38; x++) {
        COLORREF p = Pixel(x, y);
        if (p == RGB(0, 0, 0) && c.grey != 0) count.black++;
        if (p == RGB(255, 255, 255) && c.grey != 255) count.white++;
      }
    EXPECT_EQ(Pixel(30, 25), RGB(c.grey, c.grey, c.grey)) << c.grey;
    if (c.whiteText) {
      EXPECT_GT(count.white, 0) << c.grey;
      EXPECT_EQ(count.black, 0) << c.grey;
    } else {
      EXPECT_GT(count.black, 0) << c.grey;
      EXPECT_EQ(count.white, 0) << c.grey;
    }
  }
}

TEST_F(Surface, SwatchColourFromThePaletteAtEightBits)
{
  BYTE palette[768] = {};
  palette[3 * 7] = 10, palette[3 * 7 + 1] = 200, palette[3 * 7 + 2] = 30;
  item.rcItem = {0, 0, 40, 30};
  DrawColourButton(parent, WM_DRAWITEM, 33, &item, palette, 0x12345607, COLOURBUTTON_NOCAPTION, 8);
  EXPECT_EQ(Pixel(20, 15), RGB(10, 200, 30));
  // Fill only: the whole item, no edge.
  DrawColourButton(parent, WM_DRAWITEM, 33, &item, nullptr, RGB(1, 2, 3), COLOURBUTTON_FILLONLY, 24);
  EXPECT_EQ(Pixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(Pixel(39, 29), RGB(1, 2, 3));
  EXPECT_EQ(Pixel(40, 30), RGB(0x11, 0x11, 0x11));
}

TEST_F(Surface, DisabledSwatchShowsTheFaceAndNoCaption)
{
  SetWindowTextA(button, "XXXX");
  item.rcItem = {0, 0, 40, 30};
  item.itemState = ODS_DISABLED;
  DrawColourButton(parent, WM_DRAWITEM, 33, &item, nullptr, RGB(0, 0, 0), COLOURBUTTON_NOEDGE, 24);
  for (int y = 0; y < 28; y++)
    for (int x = 0; x < 38; x++) ASSERT_EQ(Pixel(x, y), Sys(COLOR_BTNFACE)) << x << "," << y;
}

TEST_F(Surface, ParentBrushFillsBehindTheSwatch)
{
  // The parent answers WM_CTLCOLORBTN: a window procedure returning a red brush.
  SetWindowLongPtrA(parent, GWLP_WNDPROC, (LONG_PTR)RedButtonsProc);
  item.rcItem = {0, 0, 40, 30};
  DrawColourButton(parent, WM_DRAWITEM, 33, &item, nullptr, RGB(0, 0, 255),
                   COLOURBUTTON_NOEDGE | COLOURBUTTON_NOCAPTION | COLOURBUTTON_NOFOCUS, 24);
  EXPECT_EQ(Pixel(20, 15), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(38, 28), RGB(255, 0, 0)); // the margin on the right and bottom
  EXPECT_EQ(Pixel(39, 29), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(40, 30), RGB(0x11, 0x11, 0x11));
}

TEST_F(Surface, DrawImageOfAPackedDib)
{
  // A 2 by 2 8-bit packed DIB in a fixed block stands in for a loaded resource.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD table[256];
    BYTE rows[2][4];
  } dib = {};
  dib.header = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 8, 0, 0, 256, 256};
  dib.table[1] = {30, 20, 10, 0}; // blue, green, red
  dib.table[2] = {0, 0, 250, 0};
  dib.rows[1][0] = 1; // top-left (rows are stored bottom-up)
  dib.rows[0][1] = 2; // bottom-right
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof dib);
  memcpy(block, &dib, sizeof dib);
  DrawImage(dc, 10, 12, block, SRCCOPY);
  EXPECT_EQ(Pixel(10, 12), RGB(10, 20, 30));
  EXPECT_EQ(Pixel(11, 13), RGB(250, 0, 0));
  EXPECT_EQ(Pixel(12, 12), RGB(0x11, 0x11, 0x11));
  GlobalFree(block);

  // The default matrix tile resource: a brick at its top-left corner.
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(IDB_DEFAULTTILE), (LPCSTR)RT_BITMAP);
  ASSERT_TRUE(found);
  DrawImage(dc, 0, 0, LoadResource(hInst, found), SRCCOPY);
  EXPECT_EQ(Pixel(0, 0), RGB(150, 60, 40));
  EXPECT_EQ(Pixel(0, 14), RGB(200, 196, 186)); // mortar
  DrawImage(dc, 0, 0, nullptr, SRCCOPY);       // no resource: nothing happens
}

TEST_F(Surface, DrawImageWithMaskKeepsTheBackgroundWhereMasked)
{
  // A 2 by 4 24-bit DIB: the upper half as shown is the picture, the lower half its mask.
  struct {
    BITMAPINFOHEADER header;
    BYTE rows[4][8];
  } dib = {};
  dib.header = {sizeof(BITMAPINFOHEADER), 2, 4, 1, 24, BI_RGB, 32, 0, 0, 0, 0};
  // Stored bottom-up: stored rows 0-1 are the mask (shown rows 2-3), stored rows 2-3 the picture.
  // Shown picture row 0: pixel 0 opaque red, pixel 1 transparent (black picture, white mask).
  BYTE red[3] = {0, 0, 255}, white[3] = {255, 255, 255};
  memcpy(&dib.rows[3][0], red, 3);
  memcpy(&dib.rows[1][3], white, 3); // mask row 0 (shown row 2), pixel 1 white
  memcpy(&dib.rows[0][3], white, 3);
  memcpy(&dib.rows[0][0], white, 3); // mask row 1, pixel 0 white too
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof dib);
  memcpy(block, &dib, sizeof dib);
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  RECT all = {0, 0, Size, Size};
  FillRect(dc, &all, green);
  DeleteObject(green);
  DrawImageWithMask(dc, 4, 4, block);
  EXPECT_EQ(Pixel(4, 4), RGB(255, 0, 0));  // picture where the mask is black
  EXPECT_EQ(Pixel(5, 4), RGB(0, 128, 0));  // background where the mask is white
  EXPECT_EQ(Pixel(4, 5), RGB(0, 128, 0));
  EXPECT_EQ(Pixel(4, 6), RGB(0, 128, 0));  // only the upper half is drawn
  GlobalFree(block);
}

TEST(HandleCtlColour, DialogColoursAndTheSharedBrush)
{
  HBRUSH saved = backbrush;
  backbrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HWND window = CreateWindowA("STATIC", "", WS_POPUP, 30, 40, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  EXPECT_EQ(HandleCtlColour(window, dc, nullptr), backbrush);
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
  POINT origin, screen = {0, 0};
  GetBrushOrgEx(dc, &origin);
  ClientToScreen(window, &screen);
  EXPECT_EQ(origin.x, screen.x);
  EXPECT_EQ(origin.y, screen.y);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  DeleteObject(backbrush);
  backbrush = saved;
}

TEST(SetAllFontControls, EveryDescendantGetsTheFont)
{
  HWND top = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowA("BUTTON", "a", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  HWND grandchild = CreateWindowA("BUTTON", "b", WS_CHILD, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
  HFONT font = CreateFontA(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_TRUE(SetAllFontControls(top, font));
  EXPECT_EQ((HFONT)SendMessageA(child, WM_GETFONT, 0, 0), font);
  EXPECT_EQ((HFONT)SendMessageA(grandchild, WM_GETFONT, 0, 0), font);
  DestroyWindow(top);
  DeleteObject(font);
}

TEST(formatlong, ThousandsSeparators)
{
  struct { int32_t value; const char *text; } cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {16777216, "16,777,216"}, {-1, "4,294,967,295"},
      {100000, "100,000"}, {1234567, "1,234,567"}};
  for (auto &c : cases) EXPECT_STREQ(formatlong(c.value), c.text) << c.value;
}

TEST(FontList, SamplesOnAndOff)
{
  int savedSamples = ShowFontNameSamples, savedSize = FontListSampleSize;
  HWND combo = CreateWindowA("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS |
                                                 CBS_OWNERDRAWVARIABLE,
                             0, 0, 200, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(combo);
  LOGFONTA font = {};
  TEXTMETRICA metric = {};

  ShowFontNameSamples = 1;
  struct { const char *face; int size, height; } on[] = {{"Zeta", 5, 10}, {"Alpha", 40, 32}, {"Mid", 22, 22}};
  for (auto &c : on) {
    strcpy(font.lfFaceName, c.face);
    FontListSampleSize = c.size;
    EXPECT_EQ(ChooseFontEnumProc(&font, &metric, TRUETYPE_FONTTYPE, (LPARAM)combo), 1);
    int index = (int)SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)c.face);
    ASSERT_GE(index, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, index, 0), c.height) << c.face;
    HGLOBAL data = (HGLOBAL)SendMessageA(combo, CB_GETITEMDATA, index, 0);
    ASSERT_TRUE(data);
    EXPECT_STREQ((const char *)GlobalLock(data), c.face);
    GlobalUnlock(data);
    EXPECT_GE(GlobalSize(data), strlen(c.face) + 16);
  }
  font.lfFaceName[0] = 0;
  ChooseFontEnumProc(&font, &metric, TRUETYPE_FONTTYPE, (LPARAM)combo);
  // A family enumerated again (once per character set) is listed once.
  strcpy(font.lfFaceName, "Mid");
  EXPECT_EQ(ChooseFontEnumProc(&font, &metric, TRUETYPE_FONTTYPE, (LPARAM)combo), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);

  std::vector<HGLOBAL> blocks;
  for (int i = 0; i < 3; i++) blocks.push_back((HGLOBAL)SendMessageA(combo, CB_GETITEMDATA, i, 0));
  FreeComboBoxData(combo);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3); // the items stay
  for (HGLOBAL block : blocks) EXPECT_TRUE(block);
  for (int i = 0; i < 3; i++) EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, i, 0), 0); // nothing freed twice

  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  ShowFontNameSamples = 0;
  strcpy(font.lfFaceName, "Plain");
  ChooseFontEnumProc(&font, &metric, TRUETYPE_FONTTYPE, (LPARAM)combo);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), 0);
  FreeComboBoxData(combo);
  DestroyWindow(combo);
  ShowFontNameSamples = savedSamples;
  FontListSampleSize = savedSize;
}

// A family's vertical form ("@" before its name, for text written top to bottom) is not offered, with
// samples or without: only the family itself.
TEST(FontList, VerticalFacesAreLeftOut)
{
  const int savedSamples = ShowFontNameSamples;
  for (int samples : {0, 1}) {
    ShowFontNameSamples = samples;
    HWND combo = CreateWindowA("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS |
                                                   (samples ? CBS_OWNERDRAWVARIABLE : 0),
                               0, 0, 200, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(combo);
    LOGFONTA font = {};
    TEXTMETRICA metric = {};
    for (const char *face : {"@Droid Sans Fallback", "Droid Sans Fallback", "@Vertical Only"}) {
      strcpy(font.lfFaceName, face);
      EXPECT_EQ(ChooseFontEnumProc(&font, &metric, TRUETYPE_FONTTYPE, (LPARAM)combo), 1) << face;
    }
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 1) << samples;
    char listed[LF_FACESIZE] = "";
    SendMessageA(combo, CB_GETLBTEXT, 0, (LPARAM)listed);
    EXPECT_STREQ(listed, "Droid Sans Fallback");
    FreeComboBoxData(combo);
    DestroyWindow(combo);
  }
  ShowFontNameSamples = savedSamples;
}
