// Text: measuring (with the blank taken off in mode 0), drawing onto a device context, rendering an image.
#include "drawlib.h"
#include "surface.h"
#include <string>

// A white drawing surface for the device context, with a 20-pixel font description.
class TextTest : public DrawlibTest {
protected:
  void SetUp() override
  {
    DrawlibTest::SetUp();
    font_ = {};
    font_.lfHeight = -20;
    font_.lfWeight = FW_NORMAL;
    font_.lfCharSet = ANSI_CHARSET;
    strcpy(font_.lfFaceName, "Arial");
  }
  void Clear() { surface_.Fill(PAPER); }
  // A text request on the device context.
  WRAPPERPARAM Request(const char *text, int32_t mode)
  {
    WRAPPERPARAM param = NewRequest(WRAPPER_TEXT);
    param.Text = text;
    param.TextMode = mode;
    param.DC = surface_.dc();
    param.LogFont = &font_;
    param.Opacity = 255;
    return param;
  }
  // Width written by a request in the given mode (with its result checked).
  int32_t Width(const char *text, int32_t mode)
  {
    WRAPPERPARAM param = Request(text, mode);
    EXPECT_EQ(CallDrawlib(&param), 1) << text;
    return param.TextWidth;
  }

  enum { WIDTH = 200, HEIGHT = 60 };
  static constexpr COLORREF PAPER = RGB(255, 255, 255);
  Surface surface_{WIDTH, HEIGHT, PAPER};
  LOGFONTA font_;
};

TEST_F(TextTest, MeasuringTakesTheBlankOffAPrintableFirstCharacter)
{
  int32_t blank = Width(" ", WRAPPER_TEXT_MEASURE);
  EXPECT_GT(blank, 0);
  struct CASE {
    const char *text;
    bool reduced;
  } cases[] = {{"W", true}, {"a", true}, {"~", true}, {"!x", true}, {" W", false}, {"\tW", false},
               {"\xE9", false}, {"\xC9t\xE9", false}, {"\x80", false}};
  for (const CASE &c : cases) {
    int32_t whole = Width(c.text, WRAPPER_TEXT_DRAW);
    EXPECT_GT(whole, 0) << c.text;
    EXPECT_EQ(Width(c.text, WRAPPER_TEXT_MEASURE), c.reduced ? whole - blank : whole) << c.text;
  }
  EXPECT_GT(Width("W", WRAPPER_TEXT_MEASURE), 0);

  // Both measures are written, the height too.
  WRAPPERPARAM param = Request("Wg", WRAPPER_TEXT_MEASURE);
  ASSERT_EQ(CallDrawlib(&param), 1);
  EXPECT_GE(param.TextHeight, 20);
  EXPECT_LT(param.TextHeight, 40);
}

// The text tool lays text out a character at a time: the measured advances of a word's letters add up to
// the word's own (within a pixel a letter for kerning and rounding), and blanks ending a text are not
// measured, as GDI+ documents (Wine's GDI+ measured them, which made each advance one blank narrower).
TEST_F(TextTest, CharacterAdvancesAddUpToTheWord)
{
  EXPECT_EQ(Width("W  ", WRAPPER_TEXT_DRAW), Width("W", WRAPPER_TEXT_DRAW));
  EXPECT_EQ(Width("   ", WRAPPER_TEXT_MEASURE), Width(" ", WRAPPER_TEXT_MEASURE));
  for (const char *word : {"Tintara", "Wimbledon", "iiii"}) {
    int32_t sum = 0;
    for (const char *c = word; *c; c++) {
      const char letter[2] = {*c, 0};
      int32_t advance = Width(letter, WRAPPER_TEXT_MEASURE);
      EXPECT_GT(advance, 0) << letter;
      sum += advance;
    }
    EXPECT_NEAR(sum, Width(word, WRAPPER_TEXT_MEASURE), (double)strlen(word)) << word;
  }
}

TEST_F(TextTest, RenderingMakesAnImageOfTheUnreducedSize)
{
  WRAPPERPARAM measured = Request("W", WRAPPER_TEXT_DRAW);
  ASSERT_EQ(CallDrawlib(&measured), 1);
  for (int32_t antialias : {0, 1}) {
    WRAPPERPARAM param = Request("W", WRAPPER_TEXT_RENDER);
    param.TextColour = 0xFFFFFF;
    param.Antialias = antialias;
    param.TextWidth = 3; // the caller's guess is replaced by the measurement
    param.TextHeight = 1000;
    LockedDib image(RenderImage(&param));
    EXPECT_EQ(param.TextWidth, measured.TextWidth);
    EXPECT_EQ(param.TextHeight, measured.TextHeight);
    ExpectRenderedImage(image, measured.TextWidth, measured.TextHeight);
    ASSERT_TRUE(image);
    // White text on black: grey coverage only, fully covered in the strokes, black at the top-left corner.
    int full = 0;
    for (int y = 0; y < image->biHeight; y++)
      for (int x = 0; x < image->biWidth; x++) {
        COLORREF c = PixelAt(image, x, y);
        ASSERT_EQ(c, (c & 0xFF) * 0x010101u) << x << "," << y;
        full += c == 0xFFFFFF;
      }
    EXPECT_GT(full, 10) << Picture(image);
    EXPECT_EQ(PixelAt(image, 0, 0), 0u);
  }

  // The text colour itself, channels in place.
  WRAPPERPARAM coloured = Request("W", WRAPPER_TEXT_RENDER);
  coloured.TextColour = 0x30A0F0;
  LockedDib image(RenderImage(&coloured));
  ASSERT_TRUE(image);
  int exact = 0;
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) exact += PixelAt(image, x, y) == 0x30A0F0u;
  EXPECT_GT(exact, 10) << Picture(image);
}

TEST_F(TextTest, DrawingOnTheDeviceContextUsesTheOpacityAndPosition)
{
  struct CASE {
    int32_t opacity;
    int darkest;
  } cases[] = {{255, 0}, {128, 255 - 128}, {0x180, 255 - 128}};
  for (const CASE &c : cases) {
    Clear();
    WRAPPERPARAM param = Request("Wm", WRAPPER_TEXT_DRAW);
    param.TextColour = 0;
    param.TextX = 30;
    param.TextY = 10;
    param.Opacity = c.opacity;
    EXPECT_EQ(CallDrawlib(&param), 1);
    int darkest = 255;
    RECT ink = {WIDTH, HEIGHT, 0, 0};
    for (int y = 0; y < HEIGHT; y++)
      for (int x = 0; x < WIDTH; x++) {
        int level = GetBValue(surface_.At(x, y));
        if (level == 255) continue;
        darkest = level < darkest ? level : darkest;
        ink.left = x < ink.left ? x : ink.left;
        ink.top = y < ink.top ? y : ink.top;
        ink.right = x + 1 > ink.right ? x + 1 : ink.right;
        ink.bottom = y + 1 > ink.bottom ? y + 1 : ink.bottom;
      }
    EXPECT_NEAR(darkest, c.darkest, 2) << "opacity " << c.opacity;
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 30 + param.TextWidth);
    EXPECT_LE(ink.bottom, 10 + param.TextHeight);
  }
}

TEST_F(TextTest, WithoutAFontDescriptionTheSelectedFontServes)
{
  int32_t described = Width("Tintara", WRAPPER_TEXT_DRAW);
  LOGFONTA large = font_;
  large.lfHeight = -40;
  for (const LOGFONTA *selected : {(const LOGFONTA *)&font_, (const LOGFONTA *)&large}) {
    HFONT font = CreateFontIndirectA(selected);
    HGDIOBJ old = SelectObject(surface_.dc(), font);
    WRAPPERPARAM param = Request("Tintara", WRAPPER_TEXT_DRAW);
    param.LogFont = nullptr;
    EXPECT_EQ(CallDrawlib(&param), 1);
    if (selected == &font_) {
      EXPECT_EQ(param.TextWidth, described);
    } else {
      EXPECT_GT(param.TextWidth, described * 3 / 2);
    }
    SelectObject(surface_.dc(), old);
    DeleteObject(font);
  }
}

TEST_F(TextTest, OtherModesOnlyMeasure)
{
  int32_t whole = Width("W", WRAPPER_TEXT_DRAW);
  for (int32_t mode : {3, -1, 100}) {
    Clear();
    WRAPPERPARAM param = Request("W", mode);
    EXPECT_EQ(CallDrawlib(&param), 0) << mode;
    EXPECT_EQ(param.TextWidth, whole) << mode;
    ASSERT_TRUE(surface_.AllOf({0, 0, WIDTH, HEIGHT}, PAPER)) << "drew in mode " << mode;
  }
}

TEST_F(TextTest, MissingTextOrDeviceContextGivesZero)
{
  for (int32_t mode : {0, 1, 2}) {
    WRAPPERPARAM param = Request(nullptr, mode);
    param.TextWidth = param.TextHeight = 99;
    EXPECT_EQ(CallDrawlib(&param), 0) << mode;
    EXPECT_EQ(param.TextWidth, 0);
    EXPECT_EQ(param.TextHeight, 0);
    param = Request("W", mode);
    param.DC = nullptr;
    EXPECT_EQ(CallDrawlib(&param), 0) << mode;
  }
  // An empty text measures nothing and has no image.
  WRAPPERPARAM empty = Request("", WRAPPER_TEXT_MEASURE);
  EXPECT_EQ(CallDrawlib(&empty), 1);
  EXPECT_EQ(empty.TextWidth, 0);
  empty.TextMode = WRAPPER_TEXT_RENDER;
  EXPECT_EQ(CallDrawlib(&empty), 0);
}

TEST_F(TextTest, LongTextIsCutAt260CharactersAndNeverReadPast)
{
  std::string cut(260, 'i');
  std::string longer = cut + std::string(300, 'W');
  int32_t expected = Width(cut.c_str(), WRAPPER_TEXT_DRAW);
  EXPECT_GT(expected, 0);
  EXPECT_EQ(Width(longer.c_str(), WRAPPER_TEXT_DRAW), expected);

  // 260 characters with no terminator, right before a page that cannot be read.
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  BYTE *pages = (BYTE *)VirtualAlloc(nullptr, 2 * system.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(pages, nullptr);
  DWORD old;
  ASSERT_TRUE(VirtualProtect(pages + system.dwPageSize, system.dwPageSize, PAGE_NOACCESS, &old));
  char *edge = (char *)pages + system.dwPageSize - 260;
  memset(edge, 'i', 260);
  WRAPPERPARAM param = Request(edge, WRAPPER_TEXT_DRAW);
  EXPECT_EQ(CallDrawlib(&param), 1);
  EXPECT_EQ(param.TextWidth, expected);
  VirtualFree(pages, 0, MEM_RELEASE);
}

TEST(DrawlibText, NothingWithoutGdiplus)
{
  HDC dc = CreateCompatibleDC(nullptr);
  WRAPPERPARAM param = NewRequest(WRAPPER_TEXT);
  param.Text = "W";
  param.DC = dc;
  for (int32_t mode : {0, 1, 2}) {
    param.TextMode = mode;
    EXPECT_EQ(CallDrawlib(&param), 0);
  }
  DeleteDC(dc);
}
