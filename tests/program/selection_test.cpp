// The rectangle selector and the Edit commands driven from outside: lifting, moving and putting back a
// fragment, Select All on a scrolled view, Cut, Copy and Paste through the clipboard.
#include "painting.h"

static const char RectSelectClass[] = "KorvintBresnolixPaintRectSelect";

// Moves a floating fragment by (dx, dy) client pixels with the mouse, pressing at client point (x, y) of
// the fragment's window.
static std::string MoveFragment(const Program &program, HWND document, HWND tool, int x, int y, int dx, int dy)
{
  RECT at = RectInParent(tool);
  PointAtSeen(program, document, at.left + x, at.top + y);
  Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PointAtSeen(program, document, at.left + x + dx, at.top + y + dy);
  PostMessageA(tool, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y + dy));
  PostMessageA(tool, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y + dy));
  if (!WaitUntil([&] {
        RECT now = RectInParent(tool);
        return now.left == at.left + dx && now.top == at.top + dy;
      }))
    return "the fragment did not move";
  Ask(tool, WM_NULL);
  return "";
}

// Every pixel of the image against the sample picture moved as expect says: expect(x, y) gives the
// sample point (sx, sy) the pixel must show, or false for the paper colour.
static std::string CompareMoved(const LockedDib &image, const std::function<bool(int, int, int *, int *)> &expect)
{
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) {
      int sx = x, sy = y;
      COLORREF want = expect(x, y, &sx, &sy) ? SampleColour(sx, sy) : 0xFFFFFF;
      if (ColourAt(image, x, y) != want)
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(ColourAt(image, x, y)) +
               ", not " + std::to_string(want);
    }
  return "";
}

TEST_F(ProgramTest, MovedSelectionLeavesAPaperColouredHole)
{
  HWND document = StartWithImage(SamplePng("select.png", 120, 90));
  ASSERT_TRUE(document);
  ChooseTool(document, 0);
  HWND tool = nullptr;
  ASSERT_EQ(DragTool(program, document, RectSelectClass, 10, 10, 50, 40, 0, &tool), "");
  ASSERT_TRUE(tool) << "nothing floats";
  RECT at = RectInParent(tool);
  EXPECT_EQ(at.left, 10);
  EXPECT_EQ(at.top, 10);
  EXPECT_EQ(at.right, 50);
  EXPECT_EQ(at.bottom, 40);
  ASSERT_EQ(MoveFragment(program, document, tool, 5, 5, 30, 20), "");
  // Another tool commits the fragment where it lies.
  ChooseTool(document, 12);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); }));
  LockedDib image(SavedImage(program, "select-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(CompareMoved(image,
                         [](int x, int y, int *sx, int *sy) {
                           if (x >= 40 && x < 80 && y >= 30 && y < 60) {
                             *sx = x - 30;
                             *sy = y - 20;
                             return true;
                           }
                           return !(x >= 10 && x < 50 && y >= 10 && y < 40);
                         }),
            "");
  Exit();
}

TEST_F(ProgramTest, SelectAllOnAScrolledViewLiftsTheWholeImage)
{
  HWND document = StartWithImage(SamplePng("selectall.png", 2000, 1500));
  ASSERT_TRUE(document);
  Ask(document, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100));
  Ask(document, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 80));
  EmptyTheClipboard();
  program.Command(205); // Select All
  HWND tool = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (tool = ToolWindowOf(document, RectSelectClass)) != nullptr; }));
  // The window lies over the whole image, its origin above and left of the view by the scroll.
  ASSERT_TRUE(WaitUntil([&] {
    RECT at = RectInParent(tool);
    return at.right - at.left == 2000 && at.bottom - at.top == 1500;
  }));
  RECT at = RectInParent(tool);
  EXPECT_EQ(at.left, -100);
  EXPECT_EQ(at.top, -80);
  // Copy puts the whole image on the clipboard.
  ASSERT_TRUE(WaitUntil([&] { return program.Command(202) && IsClipboardFormatAvailable(CF_DIB); }));
  // The program, a clipboard viewer, may still hold the clipboard for a moment.
  ASSERT_TRUE(WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }));
  HGLOBAL data = GetClipboardData(CF_DIB);
  ASSERT_TRUE(data);
  HDIB copy = GlobalAlloc(GMEM_MOVEABLE, GlobalSize(data));
  memcpy(GlobalLock(copy), GlobalLock(data), GlobalSize(data));
  GlobalUnlock(copy);
  GlobalUnlock(data);
  CloseClipboard();
  LockedDib clip(copy);
  EXPECT_EQ(clip->biWidth, 2000);
  EXPECT_EQ(clip->biHeight, 1500);
  EXPECT_EQ(CompareWithSample(clip, 2000, 1500, false), "");
  Exit();
}

// Puts a top-down 32-bit DIB (as other programs often do) of w x h pixels of the sample picture on the
// clipboard.
static bool ClipboardSample32(int w, int h)
{
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + (size_t)w * h * 4);
  if (!data) return false;
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(data);
  *bi = {};
  bi->biSize = sizeof *bi;
  bi->biWidth = w;
  bi->biHeight = -h;
  bi->biPlanes = 1;
  bi->biBitCount = 32;
  bi->biCompression = BI_RGB;
  BYTE *p = (BYTE *)(bi + 1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++, p += 4) {
      COLORREF c = SampleColour(x, y);
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c), p[3] = 0xFF;
    }
  GlobalUnlock(data);
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool ok = SetClipboardData(CF_DIB, data) != nullptr;
  CloseClipboard();
  return ok;
}

TEST_F(ProgramTest, PastedImageFloatsAtTheTopLeftAndGoesInWhereMoved)
{
  HWND document = StartWithImage(PlainPng("paste-base.png", 100, 80, 0xFFFFFF));
  ASSERT_TRUE(document);
  ASSERT_TRUE(ClipboardSample32(30, 20));
  program.Command(203); // Paste
  HWND tool = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (tool = ToolWindowOf(document, RectSelectClass)) != nullptr; }));
  ASSERT_TRUE(WaitUntil([&] {
    RECT at = RectInParent(tool);
    return at.left == 0 && at.top == 0 && at.right == 30 && at.bottom == 20;
  }));
  ASSERT_EQ(MoveFragment(program, document, tool, 3, 3, 40, 25), "");
  ChooseTool(document, 12);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); }));
  LockedDib image(SavedImage(program, "paste-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(CompareMoved(image,
                         [](int x, int y, int *sx, int *sy) {
                           *sx = x - 40;
                           *sy = y - 25;
                           return x >= 40 && x < 70 && y >= 25 && y < 45;
                         }),
            "");
  Exit();
}
