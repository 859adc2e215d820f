// The magic wand and the lasso driven from outside: a grey area selected by the wand, a lasso click that
// lifts nothing, and a lasso outline cut to the clipboard.
#include "painting.h"
#include "palette.h"

static const char WandClass[] = "KorvintBresnolixPaintWand", LassoClass[] = "KorvintBresnolixPaintLasso";

TEST_F(ProgramTest, WandSelectsAGreyArea)
{
  // Black with a square of level 128 (whose complement, 127, lies within the default tolerances).
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB picture = CreateDib(80, 60, grey, 8);
  BITMAPINFOHEADER *bi = LockDib(picture);
  for (int y = 15; y < 45; y++)
    for (int x = 20; x < 50; x++) PutDibPixel(bi, x, y, 128);
  UnlockDib(picture);
  std::string path = ScratchPath("wand.png");
  ASSERT_TRUE(WritePng(path, picture));
  GlobalFree(picture);
  HWND document = StartWithImage(path);
  ASSERT_TRUE(document);
  ChooseTool(document, 2, WandClass);
  HWND wand = ToolWindowOf(document, WandClass);
  Ask(wand, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  Ask(wand, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  ASSERT_TRUE(WaitUntil([&] {
    RECT at = RectInParent(wand);
    return at.left == 20 && at.top == 15 && at.right == 50 && at.bottom == 45;
  })) << "the wand did not select the square";
  EmptyTheClipboard();
  program.Command(202); // Copy
  ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_DIB) != 0; }));
  LockedDib copy(ClipboardCopy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->biWidth, 30);
  EXPECT_EQ(copy->biHeight, 30);
  int wrong = 0;
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 30; x++) wrong += copy.pixel(x, y) != 128;
  EXPECT_EQ(wrong, 0);
  Exit();
}

TEST_F(ProgramTest, LassoClickLiftsNothingAndCutTakesTheOutline)
{
  HWND document = StartWithImage(SamplePng("lasso.png", 120, 90));
  ASSERT_TRUE(document);
  ChooseTool(document, 1, LassoClass);
  HWND lasso = ToolWindowOf(document, LassoClass);
  // A click without a drag: nothing floats, and a fresh lasso covers the image for the next press.
  Ask(lasso, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Ask(lasso, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  const HWND first = lasso;
  ASSERT_TRUE(WaitUntil([&] {
    lasso = ToolWindowOf(document, LassoClass);
    if (!lasso || lasso == first) return false;
    RECT at = RectInParent(lasso);
    return at.left == 0 && at.top == 0 && at.right == 120 && at.bottom == 90;
  })) << "no fresh lasso over the image";
  // The triangle (10,10), (60,10), (10,60).
  Ask(lasso, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  Ask(lasso, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 10));
  Ask(lasso, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 60));
  Ask(lasso, WM_LBUTTONUP, 0, MAKELPARAM(10, 60));
  ASSERT_TRUE(WaitUntil([&] {
    RECT at = RectInParent(lasso);
    return at.left == 10 && at.top == 10 && at.right == 60 && at.bottom == 60;
  })) << "the lasso did not lift the triangle's box";
  EmptyTheClipboard();
  program.Command(201); // Cut
  ASSERT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_DIB) != 0; }));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(lasso) || ToolWindowOf(document, LassoClass) != lasso; }));
  LockedDib cut(ClipboardCopy());
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->biWidth, 50);
  EXPECT_EQ(cut->biHeight, 50);
  // Well inside the outline the picture, well outside the paper colour (the edge itself is the rule's).
  std::string wrong;
  for (int y = 0; y < 50 && wrong.empty(); y++)
    for (int x = 0; x < 50 && wrong.empty(); x++) {
      if (x + y < 46 && x > 0 && y > 0 && (COLORREF)cut.pixel(x, y) != SampleColour(x + 10, y + 10))
        wrong = "inside " + std::to_string(x) + "," + std::to_string(y);
      if (x + y > 52 && (COLORREF)cut.pixel(x, y) != 0xFFFFFF) wrong = "outside " + std::to_string(x) + "," + std::to_string(y);
    }
  EXPECT_EQ(wrong, "");
  // The document keeps the paper colour in the outline's place and the picture around it.
  LockedDib image(SavedImage(program, "lasso-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(ColourAt(image, 15, 15), 0xFFFFFFu);
  EXPECT_EQ(ColourAt(image, 55, 55), SampleColour(55, 55));
  EXPECT_EQ(ColourAt(image, 100, 80), SampleColour(100, 80));
  Exit();
}
