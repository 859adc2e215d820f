// The text tool driven from outside: text typed into a box, pasted from the clipboard and given another font
// in the settings window, committed into the image and checked on the saved file. Wine's GDI+ ignores the
// text rendering hint (the font's own quality decides whether edges are smoothed), and glyph shapes and
// advances differ between systems: the checks hold to what does not depend on them (ink inside the box, in
// the fill colour, nothing outside it).
#include <string.h>
#include "painting.h"

namespace {

const char TextClass[] = "KorvintBresnolixPaintText";
const COLORREF White = 0xFFFFFF;

class TextTest : public ProgramTest {
protected:
  // Opaque solid red text without smoothing (each pixel is ink or paper), no shadow.
  void SetUp() override
  {
    std::vector<std::string> ini = QuietStart();
    for (const char *line : {"DefaultAntialias = 0", "DefaultFillColour = 200", "DefaultOpacity = 255", "DefaultShadow = 0",
                             "DefaultFillType = 0", "DefaultSolidFillMode = 0", "DefaultTextFontName = Arial",
                             "DefaultTextFontSize = 24", "DefaultTextFontJust = 0", "DefaultTextFontCharacterSpace = 100",
                             "DefaultTextFontLineSpace = 100"})
      ini.push_back(line);
    WriteIni(ini);
  }

  // Waits for the box's text and for the end of the drag it starts with (the document is no longer clipped).
  static bool Settled(HWND document, HWND box, const std::string &text)
  {
    return WaitUntil([&] {
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      bool clipped = GetWindowRgn(document, region) != ERROR;
      DeleteObject(region);
      return !clipped && WindowText(box) == text;
    });
  }

  // A white picture of w x h pixels with a text box opened at (x, y) of its document; null (after the
  // failure) when no box came.
  HWND OpenBox(const std::string &picture, int w, int h, int x, int y, HWND *document)
  {
    *document = StartWithImage(PlainPng(picture, w, h, White));
    if (!*document) return nullptr;
    ChooseTool(*document, 16);
    HWND box = nullptr;
    EXPECT_EQ(DragTool(program, *document, TextClass, x, y, x, y, 0, &box), "");
    EXPECT_TRUE(box) << "no text box";
    return box;
  }

  // Another tool commits the box; the document then asks to be saved when closed.
  void Commit(HWND document, HWND box)
  {
    ChooseTool(document, 12);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the box stayed";
    ASSERT_TRUE(program.Close());
    EXPECT_NE(program.Answer(IDCANCEL), "<no box>") << "the document was not marked modified";
  }
};

// Whether c is the fill colour blended over white with some coverage a (1 to 255), by the blend rule of
// the commit: green and blue come to 255 - a, red to (255 - a) + 200 a / 255.
bool RedOverWhite(COLORREF c)
{
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c), a = 255 - g;
  return g == b && a > 0 && r == (255 - a) + 200 * a / 255;
}

// "" when the image holds ink and every pixel that is not white lies inside the box's commit area and is the
// fill colour (or, where the font is smoothed, the fill colour over white); else the first pixel that breaks
// it. upper and lower get the count of inked pixels in each half of the box's height.
// The commit's mask reaches 8 pixels past the box's right and bottom edges, for the overhang of a last
// letter (GDI+ draws a letter a little right of its pen, by half the padding its measure adds).
std::string InkInside(const LockedDib &image, RECT box, int *upper = nullptr, int *lower = nullptr)
{
  const int middle = (box.top + box.bottom) / 2;
  box.right += 8;
  box.bottom += 8;
  int inked = 0, top = 0, bottom = 0;
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) {
      COLORREF c = ColourAt(image, x, y);
      if (c == White) continue;
      std::string at = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(c);
      if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return at + ", outside the box";
      if (!RedOverWhite(c)) return at + ", not the fill colour";
      inked++;
      (y < middle ? top : bottom)++;
    }
  if (upper) *upper = top;
  if (lower) *lower = bottom;
  return inked ? "" : "no ink";
}

} // namespace

// Two lines typed with the caret keys, Backspace and Enter: the text goes in inside its box in the fill
// colour when another tool is chosen.
TEST_F(TextTest, TypedLinesCommitInsideTheirBoxInTheFillColour)
{
  HWND document = nullptr, box = OpenBox("text.png", 300, 200, 40, 30, &document);
  ASSERT_TRUE(box);
  // "Ab", Enter, "xd", Left, Backspace (the x goes), "c", Home, End: "Ab" over "cd".
  for (int c : {'A', 'b', '\r', 'x', 'd'}) PostMessageA(box, WM_CHAR, c, 0);
  PostMessageA(box, WM_KEYDOWN, VK_LEFT, 0);
  PostMessageA(box, WM_CHAR, '\b', 0);
  PostMessageA(box, WM_CHAR, 'c', 0);
  PostMessageA(box, WM_KEYDOWN, VK_HOME, 0);
  PostMessageA(box, WM_KEYDOWN, VK_END, 0);
  ASSERT_TRUE(Settled(document, box, "Ab\rcd")) << "the box holds \"" << WindowText(box) << "\"";
  const RECT at = RectInParent(box);
  EXPECT_EQ(at.left, 40);
  EXPECT_EQ(at.top, 30);
  // Two lines of a 24-pixel font: the box is more than two lines high.
  EXPECT_GT(at.bottom - at.top, 40);
  // The box follows the zoom: at 25 percent it lies at a quarter of its place, and back at 100 percent it
  // is where it was put, which a quarter cannot say.
  for (const POINT zoom : {POINT{2, 10}, POINT{5, 40}}) {
    Ask(document, WM_SYSCOMMAND, 1600 + zoom.x);
    EXPECT_TRUE(WaitUntil([&] { return RectInParent(box).left == zoom.y; })) << "at zoom " << zoom.x;
  }
  EXPECT_EQ(RectInParent(box).top, 30);
  ASSERT_NO_FATAL_FAILURE(Commit(document, box));

  LockedDib image(SavedImage(program, "text-out.png"));
  ASSERT_TRUE(image);
  int upper = 0, lower = 0;
  EXPECT_EQ(InkInside(image, at, &upper, &lower), "");
  EXPECT_GT(upper, 0) << "nothing on the first line";
  EXPECT_GT(lower, 0) << "nothing on the second line";
  Exit();
}

// Paste with text on the clipboard floats it in a text box at the top-left of the view, which the next tool
// commits; Undo takes it out again.
TEST_F(TextTest, PastedClipboardTextFloatsAndCommits)
{
  HWND document = StartWithImage(PlainPng("text-paste.png", 200, 120, White));
  ASSERT_TRUE(document);
  const char pasted[] = "Tintara";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
  ASSERT_TRUE(block);
  memcpy(GlobalLock(block), pasted, sizeof pasted);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenTheClipboard());
  EmptyClipboard();
  ASSERT_TRUE(SetClipboardData(CF_TEXT, block));
  CloseClipboard();

  program.Command(203); // Paste
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = ToolWindowOf(document, TextClass)) != nullptr; })) << "no text box";
  ASSERT_TRUE(Settled(document, box, pasted)) << "the box holds \"" << WindowText(box) << "\"";
  const RECT at = RectInParent(box);
  EXPECT_EQ(at.left, 0);
  EXPECT_EQ(at.top, 0);
  ASSERT_NO_FATAL_FAILURE(Commit(document, box));

  LockedDib image(SavedImage(program, "text-paste-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(InkInside(image, at), "");
  // The paste is one undo step.
  program.Command(50);
  LockedDib undone(SavedImage(program, "text-paste-undone.png"));
  ASSERT_TRUE(undone);
  EXPECT_EQ(InkInside(undone, at), "no ink");
  Exit();
}

// The settings window changes an open box: a size typed there and a face chosen from its font list rebuild
// the box's font at once (the box grows with them), the bold toggle gives the keyboard back to the box, which
// types on, and the text goes in at the new size.
TEST_F(TextTest, TheSettingsWindowChangesTheFontOfAnOpenBox)
{
  HWND document = nullptr, box = OpenBox("text-font.png", 400, 200, 20, 20, &document);
  ASSERT_TRUE(box);
  for (int c : {'i', 'i', 'i', 'i'}) PostMessageA(box, WM_CHAR, c, 0);
  ASSERT_TRUE(Settled(document, box, "iiii")) << "the box holds \"" << WindowText(box) << "\"";
  HWND settings = FindWindowA("KorvintBresnolixPaintSettings", nullptr);
  ASSERT_TRUE(settings);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(settings) == "Tool Settings - Text"; }));
  const RECT small = RectInParent(box);

  Ask(GetDlgItem(settings, 31), WM_SETTEXT, 0, (LPARAM) "48"); // the size box
  EXPECT_TRUE(WaitUntil([&] { return RectInParent(box).bottom - RectInParent(box).top >= 2 * (small.bottom - small.top) - 4; }))
      << "the box is " << RectInParent(box).bottom - RectInParent(box).top << " high, at 24 points " << small.bottom - small.top;
  const RECT large = RectInParent(box);

  // A fixed-pitch face, whose i is as wide as any letter.
  HWND list = GetDlgItem(settings, 30);
  const LRESULT faces = Ask(list, CB_GETCOUNT);
  int mono = -1;
  for (int i = 0; i < faces && mono < 0; i++)
    if (ComboItemText(list, i) == "Liberation Mono") mono = i;
  ASSERT_GE(mono, 0) << "no Liberation Mono among " << faces << " faces";
  Ask(list, CB_SETCURSEL, mono);
  Ask(settings, WM_COMMAND, MAKEWPARAM(30, CBN_CLOSEUP), (LPARAM)list); // the list closes on its choice
  EXPECT_TRUE(WaitUntil([&] { return RectInParent(box).right - RectInParent(box).left > 2 * (large.right - large.left); }))
      << "the box is " << RectInParent(box).right - RectInParent(box).left << " wide, in Arial " << large.right - large.left;

  Ask(GetDlgItem(settings, 33), BM_CLICK); // bold
  GUITHREADINFO gui = {sizeof gui};
  EXPECT_TRUE(WaitUntil([&] { return GetGUIThreadInfo(program.ThreadId(), &gui) && gui.hwndFocus == box; }))
      << "the keyboard is with " << ClassOf(gui.hwndFocus);
  PostMessageA(gui.hwndFocus, WM_CHAR, 'i', 0);
  ASSERT_TRUE(Settled(document, box, "iiiii")) << "the box holds \"" << WindowText(box) << "\"";
  const RECT at = RectInParent(box);
  ASSERT_NO_FATAL_FAILURE(Commit(document, box));

  LockedDib image(SavedImage(program, "text-font-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(InkInside(image, at), "");
  // The letters of a 48-pixel font: an i is higher than the whole 24-pixel font (it is about 30 pixels).
  const RECT ink = ChangedBox(image, White);
  EXPECT_GT(ink.bottom - ink.top, 24);
  Exit();
}
