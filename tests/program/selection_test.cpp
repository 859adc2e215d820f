// The rectangle selector and the Edit commands driven from outside: lifting, moving and putting back a
// fragment, Select All on a scrolled view, Cut, Copy and Paste through the clipboard.
#include <vector>
#include "painting.h"

static const char RectSelectClass[] = "KorvintBresnolixPaintRectSelect";

// Moves a floating fragment by (dx, dy) client pixels with the mouse, pressing at client point (x, y) of
// the fragment's window. The gesture begins once the program has handled what it had queued (a paste posts
// its fragment a press and a release of its own, which must not come after this press) and ends once it has
// handled the release (a press sent to the document afterwards would otherwise overtake the posted release,
// and the document would keep the region of the drag).
static std::string MoveFragment(const Program &program, HWND document, HWND tool, int x, int y, int dx, int dy)
{
  if (!Settle(document)) return "the program did not handle what it had queued";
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
  if (!Settle(document)) return "the program did not handle the release";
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

// The sample picture with the block lifted from from moved by (dx, dy): the block at its new place and the
// paper colour in the rest of its old place, for CompareMoved.
static std::function<bool(int, int, int *, int *)> BlockMoved(RECT from, int dx, int dy)
{
  return [=](int x, int y, int *sx, int *sy) {
    if (x >= from.left + dx && x < from.right + dx && y >= from.top + dy && y < from.bottom + dy) {
      *sx = x - dx;
      *sy = y - dy;
      return true;
    }
    return !(x >= from.left && x < from.right && y >= from.top && y < from.bottom);
  };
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
  EXPECT_EQ(CompareMoved(image, BlockMoved({10, 10, 50, 40}, 30, 20)), "");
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
  // Copy puts the whole image on the clipboard. It is asked again only once the program has handled the ask
  // before: a copy of nine megabytes can take longer than the wait between asks, and copies asked unchecked
  // queue up, the clipboard then nearly always emptied for the next one.
  ASSERT_TRUE(WaitUntil([&] { return program.Command(202) && program.Settle() && IsClipboardFormatAvailable(CF_DIB); }));
  ASSERT_TRUE(OpenTheClipboard());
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
  if (!OpenTheClipboard()) return false;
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

// The picture after the clicks below: the block lifted from (10,10)-(30,30) lies at (30,10), the paper colour
// in its old place, and the 30 x 20 sample pasted and moved lies at (60,50).
static bool AfterClicks(int x, int y, int *sx, int *sy)
{
  if (x >= 60 && x < 90 && y >= 50 && y < 70) {
    *sx = x - 60;
    *sy = y - 50;
    return true;
  }
  return BlockMoved({10, 10, 30, 30}, 20, 0)(x, y, sx, sy);
}

// Makes the rectangle selector current and lifts block with it; the floating selection's window, or null.
static HWND LiftBlock(const Program &program, HWND document, RECT block)
{
  ChooseTool(document, 0);
  HWND tool = nullptr;
  EXPECT_EQ(DragTool(program, document, RectSelectClass, block.left, block.top, block.right, block.bottom, 0, &tool), "");
  return tool;
}

// A press and release on the document outside the selection, as a click elsewhere on the image.
static void ClickDocument(HWND document, int x, int y)
{
  Ask(document, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  Ask(document, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A click elsewhere on the image puts a moved selection, and a moved paste, where they lie. Undo while a
// moved selection floats gives back the picture before the move, which the next commit keeps; a click of the
// rectangle selector that lifts nothing leaves Undo to take back the rectangle drawn before it.
TEST_F(ProgramTest, AClickCommitsWhereTheSelectionLiesAndUndoTakesBackWholeGestures)
{
  HWND document = StartWithImage(SamplePng("click.png", 120, 90));
  ASSERT_TRUE(document);
  HWND tool = LiftBlock(program, document, {10, 10, 30, 30});
  ASSERT_TRUE(tool) << "nothing floats";
  ASSERT_EQ(MoveFragment(program, document, tool, 5, 5, 20, 0), "");
  ClickDocument(document, 100, 70);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); })) << "the click did not commit the selection";
  ASSERT_TRUE(ClipboardSample32(30, 20));
  program.Command(203); // Paste
  ASSERT_TRUE(WaitUntil([&] {
    tool = ToolWindowOf(document, RectSelectClass);
    return tool && RectInParent(tool).right == 30 && RectInParent(tool).bottom == 20;
  }));
  ASSERT_EQ(MoveFragment(program, document, tool, 3, 3, 60, 50), "");
  ClickDocument(document, 10, 80);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); })) << "the click did not commit the paste";
  {
    LockedDib image(SavedImage(program, "click-out.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(CompareMoved(image, AfterClicks), "");
  }

  // Undo while a moved selection floats; then a click of the selector and another tool commit nothing more.
  tool = LiftBlock(program, document, {90, 10, 110, 30});
  ASSERT_TRUE(tool) << "nothing floats";
  ASSERT_EQ(MoveFragment(program, document, tool, 5, 5, 0, 40), "");
  program.Command(50); // Undo
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); })) << "Undo left the selection floating";
  ASSERT_EQ(DragTool(program, document, RectSelectClass, 100, 80, 100, 80), "");
  ChooseTool(document, 12);
  {
    LockedDib image(SavedImage(program, "click-undo.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(CompareMoved(image, AfterClicks), "");
  }

  // A rectangle, a click of the rectangle selector that lifts nothing, Undo: the rectangle is gone.
  ASSERT_EQ(DragTool(program, document, "KorvintBresnolixPaintRectangle", 92, 5, 115, 30), "");
  ChooseTool(document, 0);
  ASSERT_EQ(DragTool(program, document, RectSelectClass, 5, 80, 5, 80), "");
  program.Command(50); // Undo
  LockedDib image(SavedImage(program, "click-rectangle.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(CompareMoved(image, AfterClicks), "");
  Exit();
}

// The document's client area from the screen, width x height pixels from its top-left corner, as
// 0x00BBGGRR colours row by row; pixels where another window lies over the document are -1.
static std::vector<int64_t> ScreenOf(HWND document, HWND tool, int width, int height)
{
  std::vector<int64_t> pixels((size_t)width * height, -1);
  POINT origin = {0, 0};
  ClientToScreen(document, &origin);
  const std::vector<uint32_t> screen = ScreenPixels({origin.x, origin.y, origin.x + width, origin.y + height});
  if (screen.size() != pixels.size()) return pixels;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      POINT p = {origin.x + x, origin.y + y};
      HWND under = WindowFromPoint(p);
      if (under != document && under != tool) continue;
      uint32_t v = screen[(size_t)y * width + x];
      pixels[(size_t)y * width + x] = (int64_t)RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
  return pixels;
}

// A selection nudged to (13,17) goes through every zoom level and back to 100 percent: its window is where
// it was, the view around it shows the picture with the lifted area's hole (no pixels of another zoom),
// and Save puts it into the picture at (13,17) before it writes the file.
TEST_F(ProgramTest, AFloatingSelectionKeepsItsPlaceAndTheViewThroughEveryZoom)
{
  HWND document = StartWithImage(SamplePng("zoomselect.png", 120, 90));
  ASSERT_TRUE(document);
  HWND tool = LiftBlock(program, document, {10, 10, 30, 30});
  ASSERT_TRUE(tool) << "nothing floats";
  for (int i = 0; i < 3; i++) Ask(tool, WM_KEYDOWN, VK_RIGHT);
  for (int i = 0; i < 7; i++) Ask(tool, WM_KEYDOWN, VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return RectInParent(tool).left == 13 && RectInParent(tool).top == 17; }));
  const int percents[] = {10, 20, 25, 50, 75, 100, 200, 400, 800, 1200, 1600};
  for (int level : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 5}) {
    SCOPED_TRACE(percents[level]);
    Ask(document, WM_SYSCOMMAND, 1600 + level);
    const LONG side = 20 * percents[level] / 100;
    EXPECT_TRUE(WaitUntil([&] {
      RECT at = RectInParent(tool);
      return at.right - at.left == side && at.bottom - at.top == side;
    })) << "the selection is " << RectInParent(tool).right - RectInParent(tool).left << " wide";
  }
  RECT at = RectInParent(tool);
  EXPECT_EQ(at.left, 13);
  EXPECT_EQ(at.top, 17);
  // Every pixel of the view as a repaint would show it; the window's dotted border is the selection's own.
  std::string wrong;
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<int64_t> view = ScreenOf(document, tool, 120, 90);
    wrong.clear();
    for (int y = 0; y < 90 && wrong.empty(); y++)
      for (int x = 0; x < 120 && wrong.empty(); x++) {
        const int64_t got = view[(size_t)y * 120 + x];
        if (got < 0 || x == 13 || x == 32 || y == 17 || y == 36) continue;
        const bool inside = x > 13 && x < 32 && y > 17 && y < 36, hole = x >= 10 && x < 30 && y >= 10 && y < 30;
        const COLORREF want = inside ? SampleColour(x - 3, y - 7) : hole ? 0xFFFFFF : SampleColour(x, y);
        if ((COLORREF)got != want)
          wrong = "view pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(got);
      }
    return wrong.empty();
  })) << wrong;
  LockedDib image(SavedImage(program, "zoomselect-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(CompareMoved(image, BlockMoved({10, 10, 30, 30}, 3, 7)), "");
  Exit();
}

// Whether the document holds the window region a drag sets for its length (the document clipped to its
// image).
static bool ClippedToImage(HWND document)
{
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool clipped = GetWindowRgn(document, region) != ERROR;
  DeleteObject(region);
  return clipped;
}

// While the rubber band is held, the settings window loading the tool's settings again (as it does when the
// tool box tells it of a tool, and an activation may do that late) leaves the band its mouse and keyboard;
// Undo by key in the middle of the band ends it, and the document is no longer clipped to its image.
TEST_F(ProgramTest, ABandCutShortLeavesTheDocumentWhole)
{
  HWND document = StartWithImage(SamplePng("bandcut.png", 120, 90));
  ASSERT_TRUE(document);
  ChooseTool(document, 0);
  PointAtSeen(program, document, 10, 10);
  Ask(document, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  HWND tool = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (tool = ToolWindowOf(document, RectSelectClass)) != nullptr; }));
  ASSERT_TRUE(WaitUntil([&] { return ClippedToImage(document); })) << "the band did not start";
  PointAtSeen(program, document, 40, 30);
  Ask(tool, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 0));
  GUITHREADINFO before = {sizeof before};
  ASSERT_TRUE(GetGUIThreadInfo(program.ThreadId(), &before));
  EXPECT_EQ(before.hwndCapture, tool);
  HWND settings = FindWindowA("KorvintBresnolixPaintSettings", nullptr);
  ASSERT_TRUE(settings);
  for (int shown : {16, 0}) PostMessageA(settings, WM_USER + 101, 0, shown); // UM_UPDATE: another tool's controls
  ASSERT_TRUE(Settle(document));
  GUITHREADINFO after = {sizeof after};
  ASSERT_TRUE(GetGUIThreadInfo(program.ThreadId(), &after));
  EXPECT_EQ(after.hwndCapture, tool) << "capture went to " << ClassOf(after.hwndCapture);
  EXPECT_EQ(after.hwndFocus, before.hwndFocus) << "focus went from " << ClassOf(before.hwndFocus) << " to " << ClassOf(after.hwndFocus);
  EXPECT_EQ(after.hwndActive, before.hwndActive);
  EXPECT_TRUE(ClippedToImage(document));
  program.Command(50); // Undo, by key while the button is held
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tool); })) << "the band stayed";
  ASSERT_TRUE(Settle(document));
  EXPECT_FALSE(ClippedToImage(document)) << "the document is still clipped to its image";
  Exit();
}
