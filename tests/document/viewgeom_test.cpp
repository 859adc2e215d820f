// View geometry: zoom arithmetic at every level, scroll ranges, the limit rectangle and window fit.
#include "blockset.h"
#include "config.h"
#include "dibtest.h"
#include "viewgeom.h"

namespace {

// At gives a zero-filled BLOCKSET whose only set field is ViewMode, an index into viewmodetable (5
// is 100 percent). It has no image, so each caller attaches one when the function under test needs
// it.
BLOCKSET At(int viewMode)
{
  BLOCKSET r = {};
  r.ViewMode = viewMode;
  return r;
}

// A top-level window whose client area has exactly the given size.
HWND MakeWindow(int width, int height, DWORD style = WS_OVERLAPPED | WS_HSCROLL | WS_VSCROLL)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "GeometryTestWindow";
  // RegisterClassA fails on every call after the first because the class already exists. The
  // result is ignored and the first registration serves every window.
  RegisterClassA(&wc);
  HWND window = CreateWindowA("GeometryTestWindow", "", style, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
  RECT client;
  GetClientRect(window, &client);
  RECT outer;
  GetWindowRect(window, &outer);
  // The new outer size is the current outer size plus the difference between the wanted and
  // current client sizes. For example, a 100-wide window with an 84-wide client asked for 400
  // becomes 416 wide. GetClientRect gives left and top as 0, so right and bottom are the width and
  // height.
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + width - client.right,
               outer.bottom - outer.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);
  return window;
}

} // namespace

TEST(Zoom, EveryLevel)
{
  const int32_t percent[VIEWMODE_COUNT] = {10, 20, 25, 50, 75, 100, 200, 400, 800, 1200, 1600};
  for (int i = 0; i < VIEWMODE_COUNT; i++) {
    BLOCKSET r = At(i);
    EXPECT_EQ(viewmodetable[i], percent[i]);
    for (int32_t v : {0, 1, 99, 101, 1000, -37}) {
      // Integer division truncates toward zero: at 75 percent, 101 gives 7575 / 100 = 75 and -37
      // gives -2775 / 100 = -27. At 100 percent the value passes through unchanged.
      EXPECT_EQ(Zoom(&r, v), percent[i] == 100 ? v : v * percent[i] / 100) << i << " " << v;
      EXPECT_EQ(UnZoom(&r, v), percent[i] == 100 ? v : v * 100 / percent[i]) << i << " " << v;
    }
  }
  BLOCKSET r = At(4); // 75 percent
  EXPECT_EQ(Zoom(&r, 101), 75);
  // 75 unzooms to 7500 / 75 = 100, so 101 zoomed and unzoomed comes back as 100; truncation loses
  // the difference.
  EXPECT_EQ(UnZoom(&r, 75), 100);
  RECT rc = {4, 8, 100, 200};
  ZoomRect(&r, &rc);
  // The left edge is 4 * 75 / 100 = 3 and the bottom is 200 * 75 / 100 = 150.
  EXPECT_EQ(rc.left, 3);
  EXPECT_EQ(rc.bottom, 150);
  UnZoomRect(&r, &rc);
  // 150 * 100 / 75 = 200 restores the bottom exactly, because 200 zooms without a remainder.
  EXPECT_EQ(rc.bottom, 200);
  POINT p = {75, -75};
  UnZoomPoint(&r, &p);
  // -7500 / 75 gives -100; negative coordinates scale symmetrically.
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, -100);
}

TEST(Rectangles, SmallHelpers)
{
  RECT rc = {30, 40, 10, 20};
  // NormalizeRect swaps the edges so that left <= right and top <= bottom: {30, 40, 10, 20}
  // becomes {10, 20, 30, 40}, which is 20 by 20.
  NormalizeRect(&rc);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.top, 20);
  EXPECT_EQ(RectWidth(&rc), 20);
  EXPECT_EQ(RectDepth(&rc), 20);
  POINT a = {1, 2}, b;
  CopyPoint(&b, &a);
  EXPECT_EQ(b.y, 2);
}

TEST(ScrollBars, RangesFollowZoomAndClientSize)
{
  struct {
    int width, height, viewMode, clientW, clientH, maxX, maxY;
  } cases[] = {
      {2000, 1500, 5, 500, 400, 1500, 1100}, // 100 percent
      {100, 100, 7, 500, 500, 0, 0},         // 400 percent: nothing to scroll
      {400, 300, 6, 500, 400, 150, 100},     // 200 percent: (800 - 500) / 2, (600 - 400) / 2
      {1000, 1000, 3, 300, 200, 400, 600},   // 50 percent: (500 - 300) * 2, (500 - 200) * 2
  };
  // Each case gets a fresh window, so no range or position carries over between cases. The
  // expected maximum is the zoomed image size minus the client size, converted back to image
  // pixels, and 0 when the zoomed image fits.
  for (auto c : cases) {
    HWND window = MakeWindow(c.clientW, c.clientH);
    BLOCKSET r = At(c.viewMode);
    r.Image = CreateDib(c.width, c.height, nullptr, 24);
    // SetScrollBars returns 1 when there is an image and 0 without one.
    EXPECT_EQ(SetScrollBars(window, &r, 0, 0), 1);
    int lo, hi;
    GetScrollRange(window, SB_HORZ, &lo, &hi);
    EXPECT_EQ(hi, c.maxX) << c.width << "@" << c.viewMode;
    GetScrollRange(window, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, c.maxY) << c.height << "@" << c.viewMode;
    // Nothing to scroll: the bar stays shown but disabled.
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(window, OBJID_HSCROLL, &info));
    // rgstate[0] describes the whole bar: it is disabled exactly when the range is 0, and it is
    // never hidden.
    EXPECT_EQ((info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0, c.maxX == 0) << c.width << "@" << c.viewMode;
    EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
    // Only the cases with ranges 1500, 150 and 400 run this part.
    if (c.maxX > 16) {
      // Page steps are an eighth of the range; positions are clamped to it.
      EXPECT_EQ(HandleScrollMessage(window, WM_HSCROLL, SB_PAGEDOWN, 0), 1);
      // One page is the range divided by 8, so from 0 the position moves to 187 for the range of
      // 1500.
      EXPECT_EQ(GetScrollPos(window, SB_HORZ), c.maxX / 8);
      // A thumb position 50 beyond the range is clamped to the range's end.
      EXPECT_EQ(HandleScrollMessage(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.maxX + 50), 0), 1);
      EXPECT_EQ(GetScrollPos(window, SB_HORZ), c.maxX);
      // At the end a line step cannot move, so it returns 0; the line step back returns 1 and
      // lands on maxX - 1.
      EXPECT_EQ(HandleScrollMessage(window, WM_HSCROLL, SB_LINEDOWN, 0), 0);
      EXPECT_EQ(HandleScrollMessage(window, WM_HSCROLL, SB_LINEUP, 0), 1);
      int x = -1, y = -1;
      EXPECT_EQ(GetScrollBars(window, &r, &x, &y), 1);
      // GetScrollBars reports the position zoomed. At 200 percent, 149 gives 298; at 50 percent,
      // 399 gives 199.
      EXPECT_EQ(x, Zoom(&r, c.maxX - 1));
      EXPECT_EQ(y, 0);
      // A negative position keeps the bar where it is.
      SetScrollBars(window, &r, -1, -1);
      // A negative position leaves the bar at maxX - 1, where the line step left it.
      EXPECT_EQ(GetScrollPos(window, SB_HORZ), c.maxX - 1);
    }
    GlobalFree(r.Image);
    r.Image = 0;
    // Without an image the range collapses to 0. GetScrollBars then returns 0 and accepts null
    // out-pointers.
    EXPECT_EQ(SetScrollBars(window, &r, 0, 0), 0);
    GetScrollRange(window, SB_HORZ, &lo, &hi);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(GetScrollBars(window, &r, nullptr, nullptr), 0);
    DestroyWindow(window);
  }
}

// A dialog's scroll bar control whose range does not start at 0 (the shadow softness, 5 to 100): every
// value of the range is reached by lines, pages, the thumb and Home and End, and nothing passes its ends.
TEST(ScrollBars, DialogBarReachesBothEndsOfItsRange)
{
  HWND bar = CreateWindowA("SCROLLBAR", "", WS_POPUP | SBS_HORZ, 0, 0, 200, 16, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(bar);
  // The fields are cbSize, fMask, min 5, max 100, page 0 and position 100, so the bar starts at
  // its upper end.
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_POS, 5, 100, 0, 100, 0};
  SetScrollInfo(bar, SB_CTL, &info, FALSE);
  // The code goes in the low word and the thumb position in the high word. lParam is the control
  // itself, as a dialog sends it.
  auto step = [&](UINT code, int thumb = 0) {
    return HandleDlgScrollMessage(bar, WM_HSCROLL, MAKEWPARAM(code, thumb), (LPARAM)bar);
  };
  const struct {
    UINT code;
    int thumb, changed, position;
  } steps[] = {
      {SB_LINEDOWN, 0, 0, 100}, {SB_PAGEDOWN, 0, 0, 100}, {SB_LINEUP, 0, 1, 99},     {SB_LINEDOWN, 0, 1, 100},
      {SB_PAGEUP, 0, 1, 88},    {SB_PAGEDOWN, 0, 1, 100}, {SB_TOP, 0, 1, 5},         {SB_LINEUP, 0, 0, 5},
      {SB_PAGEUP, 0, 0, 5},     {SB_BOTTOM, 0, 1, 100},   {SB_THUMBTRACK, 50, 1, 50}, {SB_THUMBPOSITION, 100, 1, 100},
      {SB_THUMBPOSITION, 2, 1, 5}, {SB_PAGEDOWN, 0, 1, 17}, {SB_ENDSCROLL, 0, 0, 17},
  };
  // A page is 12 positions here: 100 goes to 88 and 5 goes to 17. Thumb position 2 is clamped to
  // 5. A step returns 1 only when the position changed, so steps at either end and SB_ENDSCROLL
  // return 0.
  for (const auto &s : steps) {
    EXPECT_EQ(step(s.code, s.thumb), s.changed) << "code " << s.code << " thumb " << s.thumb;
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), s.position) << "code " << s.code << " thumb " << s.thumb;
  }
  DestroyWindow(bar);
}

TEST(LimitRect, ClientAreaCutToTheZoomedImage)
{
  // The parent has no scroll bars, so its whole 400 by 300 client area is available.
  HWND parent = MakeWindow(400, 300, WS_OVERLAPPED);
  HWND tool = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  BLOCKSET r = At(6);
  r.Image = CreateDib(50, 50, nullptr, 24);
  RECT rc;
  // GetLimitRect is given the child tool window, but the rectangle comes from the parent's client
  // area. At 200 percent the 50 by 50 image becomes 100 by 100, which cuts the 400 by 300 client.
  GetLimitRect(tool, &r, &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right, 100);
  EXPECT_EQ(rc.bottom, 100);
  GlobalFree(r.Image);
  r.Image = 0;
  GetLimitRect(tool, &r, &rc);
  EXPECT_EQ(rc.right, 400);
  EXPECT_EQ(rc.bottom, 300);
  // Without an image the limit is the whole client area, and GetImageRect returns 0.
  EXPECT_EQ(GetImageRect(tool, &r, &rc), 0);
  DestroyWindow(parent);
}

TEST(WindowFit, MinimumSizeAndSwitch)
{
  // An MDI-like parent: the fit is limited to the parent's client area.
  HWND parent = MakeWindow(700, 500, WS_OVERLAPPED);
  // The caption and thick frame make the window rectangle larger than the client, so the fit must
  // account for the frame.
  HWND child = CreateWindowA("STATIC", "", WS_CHILD | WS_CAPTION | WS_THICKFRAME, 0, 0, 300, 300, parent, nullptr,
                             nullptr, nullptr);
  BLOCKSET r = At(5);
  r.Image = CreateDib(10, 10, nullptr, 24);
  int saved = AutoAdjustTaskWindow;
  AutoAdjustTaskWindow = 0;
  // With AutoAdjustTaskWindow off, AdjustTaskWindow returns 0 and leaves the size at 300.
  EXPECT_EQ(AdjustTaskWindow(child, &r), 0);
  RECT rc;
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc.right - rc.left, 300);
  AutoAdjustTaskWindow = 1;
  EXPECT_EQ(AdjustTaskWindow(child, &r), 1);
  GetWindowRect(child, &rc);
  // A 10 by 10 image at 100 percent still gives an outer size of 128 by 128, which is well above
  // the image plus its frame.
  EXPECT_EQ(rc.right - rc.left, 128);
  EXPECT_EQ(rc.bottom - rc.top, 128);
  // A large image is limited to the parent's client area.
  GlobalFree(r.Image);
  r.Image = CreateDib(2000, 2000, nullptr, 24);
  // A 2000 by 2000 image is cut to the parent's 700 by 500 client area.
  SetBrowserSize(child, &r);
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc.right - rc.left, 700);
  EXPECT_EQ(rc.bottom - rc.top, 500);
  // Fitted from a place inside the client, whatever the setting: the window ends at the client's edges.
  AutoAdjustTaskWindow = 0;
  // A child's position is in the parent's client coordinates.
  SetWindowPos(child, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(FitTaskWindow(child, &r), 1);
  GetWindowRect(child, &rc);
  // The window rectangle is mapped from the screen into the parent's client coordinates. Right and
  // bottom of 700 and 500 show that FitTaskWindow fills from the window's place to the client's
  // far corner, even with the setting off.
  MapWindowPoints(nullptr, parent, (POINT *)&rc, 2);
  EXPECT_EQ(rc.left, 40);
  EXPECT_EQ(rc.top, 30);
  EXPECT_EQ(rc.right, 700);
  EXPECT_EQ(rc.bottom, 500);
  // The global is restored so that later tests see the configured value.
  AutoAdjustTaskWindow = saved;
  GlobalFree(r.Image);
  DestroyWindow(parent);
}
