// Zooming a document through its system menu and scrolling it: the zoom box, the window fit and the
// scroll ranges, read back through the mouse position that the status bar shows in image pixels. (Wine
// keeps a window's scroll-bar state in the process that owns the window: GetScrollInfo from another
// process answers nothing, so a range is found by pushing the thumb past its end and reading the image
// point the view then starts at.)
#include "session.h"

static const int Levels[] = {10, 20, 25, 50, 75, 100, 200, 400, 800, 1200, 1600};

static int Zoomed(int value, int percent) { return percent == 100 ? value : value * percent / 100; }
static int UnZoomed(int value, int percent) { return percent == 100 ? value : value * 100 / percent; }

// Whether the status bar shows the image point (ix, iy) for the client point (x, y) of the document: the
// pointer is put on that point and the document is told that the mouse moved there, until it shows it or
// the wait ends.
static testing::AssertionResult ShowsPoint(const Program &program, HWND document, int x, int y, int ix, int iy)
{
  std::string expected = "(" + std::to_string(ix) + "," + std::to_string(iy) + ")", text;
  bool shown = WaitUntil([&] {
    POINT p = {x, y};
    ClientToScreen(document, &p);
    SetCursorPos(p.x, p.y);
    Ask(document, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    text = program.StatusText();
    return text == expected;
  });
  if (shown) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "client point (" << x << "," << y << ") shows " << text << ", not " << expected;
}

// Chooses zoom level i in the document's system menu. The zoom box is set at once; the zoom itself
// reaches the document through the frame's queue, and has arrived when a client point maps through the
// new level from the view's top-left image point (left, top).
static void ZoomTo(const Program &program, HWND document, int i, int left = 0, int top = 0)
{
  const int p = Levels[i];
  Ask(document, WM_SYSCOMMAND, 1600 + i);
  EXPECT_EQ(Ask(program.ZoomCombo(), CB_GETCURSEL), i);
  EXPECT_TRUE(ShowsPoint(program, document, 40, 30, left + UnZoomed(40, p), top + UnZoomed(30, p)));
}

// The thumb position that lies past the end of every range.
static const int PastTheEnd = 32767;

// Moves both scroll bars of the document with the thumb.
static void ScrollTo(HWND document, int x, int y)
{
  Ask(document, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, x));
  Ask(document, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, y));
}

TEST_F(ProgramTest, ZoomLevelsFitTheWindowAndSetTheScrollRanges)
{
  const int width = 640, height = 480;
  HWND document = StartWithImage(SamplePng("zoom.png", width, height));
  ASSERT_TRUE(document);
  const int frameX = 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL);
  const int frameY = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYHSCROLL);

  for (int i = 0; i < 11; i++) {
    const int p = Levels[i];
    SCOPED_TRACE(std::to_string(p) + " percent");
    ZoomTo(program, document, i);

    // The window fits the zoomed image, kept inside the MDI client from where it stands, at least 128
    // pixels each way.
    RECT r = RectInParent(document);
    SIZE area = ClientSize(program.Client());
    int w = std::min<int>(Zoomed(width, p) + frameX, area.cx), h = std::min<int>(Zoomed(height, p) + frameY, area.cy);
    w = std::max(128, std::min<int>(w, area.cx - r.left));
    h = std::max(128, std::min<int>(h, area.cy - r.top));
    EXPECT_EQ(r.right - r.left, w);
    EXPECT_EQ(r.bottom - r.top, h);

    // The scroll range is the part of the zoomed image outside the client area, in image pixels: the thumb
    // pushed past the end stops there, and the top-left client pixel then shows that image point.
    SIZE client = ClientSize(document);
    int rangeX = std::max(0, UnZoomed(Zoomed(width, p) - client.cx, p));
    int rangeY = std::max(0, UnZoomed(Zoomed(height, p) - client.cy, p));
    ScrollTo(document, PastTheEnd, PastTheEnd);
    EXPECT_TRUE(ShowsPoint(program, document, 0, 0, rangeX, rangeY));
    // A client point maps back through the zoom.
    EXPECT_TRUE(ShowsPoint(program, document, 40, 30, rangeX + UnZoomed(40, p), rangeY + UnZoomed(30, p)));
    ScrollTo(document, 0, 0);
    EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 0, 0));
  }
  Exit();
}

// A 640 by 480 picture at 400 percent, its view scrolled to the image point (100, 50).
static HWND ScrolledAt400(const Program &program, HWND document)
{
  if (!document) return nullptr;
  ZoomTo(program, document, 7);
  ScrollTo(document, 100, 50);
  EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 100, 50));
  return document;
}

TEST_F(ProgramTest, ZoomKeepsTheImagePointAtTheTopLeftOfTheView)
{
  HWND document = ScrolledAt400(program, StartWithImage(SamplePng("zoomkeep.png", 640, 480)));
  ASSERT_TRUE(document);
  // One line down; a page down and up again, a page being an eighth of the range.
  Ask(document, WM_HSCROLL, SB_LINEDOWN);
  EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 101, 50));
  int page = UnZoomed(Zoomed(640, 400) - ClientSize(document).cx, 400) / 8;
  Ask(document, WM_HSCROLL, SB_PAGEDOWN);
  EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 101 + page, 50));
  Ask(document, WM_HSCROLL, SB_PAGEUP);
  EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 101, 50));
  for (int i : {8, 9, 10}) {  // 800, 1200 and 1600 percent
    SCOPED_TRACE(Levels[i]);
    ZoomTo(program, document, i, 101, 50);
    EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 101, 50));
  }
  // Back to 100 percent the whole image fits: nothing left to scroll.
  ZoomTo(program, document, 5);
  EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 0, 0));
  EXPECT_EQ(ClientSize(document).cx, 640);
  Exit();
}

TEST_F(ProgramTest, ResizingKeepsTheViewAndAtLeast128Pixels)
{
  HWND document = ScrolledAt400(program, StartWithImage(SamplePng("resize.png", 640, 480)));
  ASSERT_TRUE(document);

  // A user drags the window smaller and larger: the view keeps its image point.
  RECT r = RectInParent(document);
  for (int size : {400, 700}) {
    SCOPED_TRACE(size);
    SetWindowPos(document, nullptr, r.left, r.top, size, size, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(ShowsPoint(program, document, 0, 0, 100, 50));
  }
  // Below 128 pixels it grows back to 128 each way.
  SetWindowPos(document, nullptr, r.left, r.top, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(WaitUntil([&] {
    RECT now = RectInParent(document);
    return now.right - now.left == 128 && now.bottom - now.top == 128;
  })) << "the window stayed " << RectInParent(document).right - RectInParent(document).left << " wide";
  Exit();
}

TEST_F(ProgramTest, ActivatingADocumentShowsItsZoom)
{
  HWND first = StartWithImage(SamplePng("activate.png", 160, 120));
  ASSERT_TRUE(first);
  ZoomTo(program, first, 6);  // 200 percent
  program.Command(303);
  HWND second = program.WaitDocuments(2);
  ASSERT_TRUE(second && second != first);
  EXPECT_TRUE(WaitUntil([&] { return Ask(program.ZoomCombo(), CB_GETCURSEL) == 5; })) << "the new document is not at 100 percent";
  EXPECT_TRUE(program.Activate(first));
  EXPECT_TRUE(WaitUntil([&] { return Ask(program.ZoomCombo(), CB_GETCURSEL) == 6; }));
  EXPECT_TRUE(program.Activate(second));
  EXPECT_TRUE(WaitUntil([&] { return Ask(program.ZoomCombo(), CB_GETCURSEL) == 5; }));
  Exit();
}

TEST_F(ProgramTest, AMaximizedDocumentFitsTheClientArea)
{
  HWND document = StartWithImage(SamplePng("maximized.png", 2000, 1500));
  ASSERT_TRUE(document);
  Ask(program.Client(), WM_MDIMAXIMIZE, (WPARAM)document);
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(document) != FALSE; })) << "the document was not maximized";
  Ask(program.Frame(), WM_NULL);
  Ask(document, WM_NULL);

  // The client area and the two scroll bars beside it lie inside the MDI client: nothing under the status
  // bar or past the frame's edge.
  auto screenClient = [](HWND window) {
    RECT rc;
    GetClientRect(window, &rc);
    MapWindowPoints(window, nullptr, (POINT *)&rc, 2);
    return rc;
  };
  RECT area = screenClient(program.Client()), view = screenClient(document);
  RECT withBars = view;
  withBars.right += GetSystemMetrics(SM_CXVSCROLL);
  withBars.bottom += GetSystemMetrics(SM_CYHSCROLL);
  RECT inside;
  IntersectRect(&inside, &withBars, &area);
  EXPECT_TRUE(EqualRect(&inside, &withBars))
      << "the view with its scroll bars " << withBars.left << "," << withBars.top << "-" << withBars.right << ","
      << withBars.bottom << " passes the MDI client " << area.left << "," << area.top << "-" << area.right << ","
      << area.bottom;
  // And it fills it: the maximized document takes the whole client area.
  EXPECT_EQ(withBars.left, area.left);
  EXPECT_EQ(withBars.top, area.top);
  EXPECT_EQ(withBars.right, area.right);
  EXPECT_EQ(withBars.bottom, area.bottom);
  Exit();
}

TEST_F(ProgramTest, TheStatusBarShowsThePointerOnlyOverTheImage)
{
  // An image smaller than the smallest window: the window shows room beside and below it.
  HWND document = StartWithImage(SamplePng("pointer.png", 40, 30));
  ASSERT_TRUE(document);
  ASSERT_GT(ClientSize(document).cx, 60);
  ASSERT_GT(ClientSize(document).cy, 45);
  EXPECT_TRUE(ShowsPoint(program, document, 10, 20, 10, 20));

  // Beside the image: no position.
  EXPECT_TRUE(WaitUntil([&] {
    POINT p = {55, 20};
    ClientToScreen(document, &p);
    SetCursorPos(p.x, p.y);
    Ask(document, WM_MOUSEMOVE, 0, MAKELPARAM(55, 20));
    return program.StatusText().empty();
  })) << "beside the image the status bar still shows " << program.StatusText();

  // Out of the window, onto the empty MDI client: the last position goes.
  EXPECT_TRUE(ShowsPoint(program, document, 10, 20, 10, 20));
  RECT area;
  GetClientRect(program.Client(), &area);
  POINT away = {area.right - 5, area.bottom - 5};
  ClientToScreen(program.Client(), &away);
  SetCursorPos(away.x, away.y);
  EXPECT_TRUE(WaitUntil([&] { return program.StatusText().empty(); }))
      << "after the mouse left the document the status bar still shows " << program.StatusText();
  Exit();
}

TEST_F(ProgramTest, TheStatusBarLabelsHoldTheirTexts)
{
  ASSERT_TRUE(Start());
  HWND bar = program.StatusBar();
  ASSERT_TRUE(bar);
  // The labels are drawn in the program's small control font.
  HFONT font = CreateFontA(13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  int previousRight = 0;
  for (const char *label : {"Paint: ", "Paper: ", "Fill: "}) {
    SCOPED_TRACE(label);
    HWND control = nullptr;
    for (HWND c : ChildWindows(bar, "Static"))
      if (WindowText(c) == label) control = c;
    ASSERT_TRUE(control);
    SIZE text;
    GetTextExtentPoint32A(dc, label, (int)strlen(label), &text);
    RECT place = RectInParent(control);
    EXPECT_GE(place.right - place.left, text.cx) << "the label is cut";
    EXPECT_GE(place.left, previousRight) << "the label lies over the swatch before it";
    previousRight = place.right;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  // The swatches stand beside their labels, each clear of the next label.
  RECT paint = RectInParent(GetDlgItem(bar, 501)), paper = RectInParent(GetDlgItem(bar, 503)),
       fill = RectInParent(GetDlgItem(bar, 502)), field = RectInParent(GetDlgItem(bar, 504));
  EXPECT_LT(paint.right, paper.left);
  EXPECT_LT(paper.right, fill.left);
  EXPECT_LE(fill.right, field.left);
  Exit();
}
