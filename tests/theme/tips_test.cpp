// Tool tips on real windows: creation, the control's subclass, placement near the screen edges, arming and
// stopping, the timer showing the tip under the control, and the tip's paint.
#include "themetest.h"
#include "buttons.h"
#include "commands.h"
#include <string.h>

namespace {

// A control that notes whether its tip was visible when a click reached it.
HWND watchedTip;
int clicks;
bool tipVisibleAtClick;
bool destroyed;

// Window procedure of the probe class. It records clicks and destruction in the globals and hands
// every message on to DefWindowProcA, so the control otherwise acts as a plain window.
LRESULT CALLBACK ProbeControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN) {
    clicks++;
    // watchedTip stays null in tests that never set it, and a click then counts as "tip not
    // visible" without calling IsWindowVisible.
    tipVisibleAtClick = watchedTip && IsWindowVisible(watchedTip);
  }
  // destroyed shows that a subclassed control still passes WM_DESTROY on to its own procedure.
  if (message == WM_DESTROY) destroyed = true;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Counts the calling thread's windows of class tipclass. Tests compare the count before and after
// a call to show that no tip window was created.
int CountTipWindows()
{
  struct Counter {
    static BOOL CALLBACK Count(HWND window, LPARAM count)
    {
      char name[64];
      GetClassNameA(window, name, sizeof name);
      // The counter arrives through the LPARAM, and only an exact class-name match with tipclass
      // is counted.
      if (strcmp(name, tipclass) == 0) ++*(int *)count;
      // Returning TRUE keeps the enumeration going over every window of the thread.
      return TRUE;
    }
  };
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), Counter::Count, (LPARAM)&count);
  return count;
}

class Tips : public ::testing::Test {
protected:
  HWND parent = nullptr, control = nullptr;
  // CreateTip finds the control by this child id under parent, so Id + 1 names a control that does
  // not exist.
  static const int Id = 7;

  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    WNDCLASSA probe = {};
    probe.lpfnWndProc = ProbeControlProc;
    probe.hInstance = hInst;
    probe.lpszClassName = "TintaraTipProbe";
    RegisterClassA(&probe);
    // InitializeTips has to succeed before any CreateTip call, because it registers the tip class
    // the tips are made from.
    EXPECT_EQ(InitializeTips(hInst), 1);
    int cx = GetSystemMetrics(SM_CXSCREEN) / 2, cy = GetSystemMetrics(SM_CYSCREEN) / 2;
    // The parent is a topmost popup centred on the screen, so the control's screen rectangle, used
    // by the timer test, lies away from the screen edges.
    parent = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, cx - 100, cy - 50, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
    control = CreateWindowA("TintaraTipProbe", "", WS_CHILD | WS_VISIBLE, 50, 30, 40, 20, parent, (HMENU)(INT_PTR)Id,
                            hInst, nullptr);
    // SWP_SHOWWINDOW with SWP_NOACTIVATE shows the parent without taking activation, and
    // UpdateWindow then paints it before the test starts.
    SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(parent);
    // These globals are read by ProbeControlProc and changed by earlier tests, so each test starts
    // them afresh.
    watchedTip = nullptr;
    clicks = 0;
    destroyed = false;
  }
  void TearDown() override
  {
    // IsWindow guards against a parent that is already gone.
    if (IsWindow(parent)) DestroyWindow(parent);
    // The timer test shortens TipWait to 20, so it is restored here to 250. Capture is released
    // because a shown tip or a test may leave the mouse captured.
    TipWait = 250;
    ReleaseCapture();
  }
  // Creates the tip for control Id and reads the tip's handle back from the control's property
  // 10003. The result is null when no tip was attached.
  HWND MakeTip(const char *text)
  {
    EXPECT_EQ(CreateTip(hInst, parent, Id, text), 1);
    return (HWND)GetPropA(control, MAKEINTATOM(10003));
  }
  // Property 10002 on the control reads 1 while a tip is armed and waiting for its timer, and 0
  // otherwise.
  LONG_PTR Waiting() const { return (LONG_PTR)GetPropA(control, MAKEINTATOM(10002)); }
  // Dispatches the thread's messages with 10 ms sleeps until done(window) holds or 300 rounds,
  // about three seconds, have passed. Real timers can fire this way, but a failing test cannot
  // hang.
  static void PumpUntil(bool (*done)(HWND), HWND window)
  {
    for (int i = 0; i < 300 && !done(window); i++) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(10);
    }
  }
};

TEST_F(Tips, TheClassIsRegistered)
{
  WNDCLASSA info;
  ASSERT_TRUE(GetClassInfoA(hInst, tipclass, &info));
  EXPECT_EQ(info.lpfnWndProc, TipWndProc);
  EXPECT_EQ(info.style, (UINT)(CS_SAVEBITS | CS_BYTEALIGNCLIENT));
}

TEST_F(Tips, NoTipForAnEmptyTextOrAMissingControl)
{
  WNDPROC original = (WNDPROC)GetWindowLongPtrA(control, GWLP_WNDPROC);
  int before = CountTipWindows();
  // Each call still returns 1. An empty or null text, or an id without a control, is not treated
  // as an error, it just yields no tip.
  EXPECT_EQ(CreateTip(hInst, parent, Id, ""), 1);
  EXPECT_EQ(CreateTip(hInst, parent, Id, nullptr), 1);
  EXPECT_EQ(CreateTip(hInst, parent, Id + 1, "No control"), 1);
  EXPECT_EQ(CountTipWindows(), before);
  // The control's procedure is unchanged, so no subclass was installed either.
  EXPECT_EQ((WNDPROC)GetWindowLongPtrA(control, GWLP_WNDPROC), original);
  EXPECT_EQ(GetPropA(control, MAKEINTATOM(10003)), nullptr);
}

TEST_F(Tips, ATipIsSizedToItsTextAndSubclassesItsControl)
{
  const char text[] = "Undoes the most recent drawing operation.";
  WNDPROC original = (WNDPROC)GetWindowLongPtrA(control, GWLP_WNDPROC);
  HWND tip = MakeTip(text);
  ASSERT_TRUE(tip);
  char name[64];
  GetClassNameA(tip, name, sizeof name);
  EXPECT_STREQ(name, "KorvintBresnolixPaintTip");
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ((HWND)GetWindowLongPtrA(tip, GWLP_USERDATA), parent);
  EXPECT_EQ(GetWindow(tip, GW_OWNER), nullptr);

  HDC dc = GetDC(tip);
  HFONT font = CreateFontA(-8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent;
  GetTextExtentPoint32A(dc, text, (int)strlen(text), &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(tip, dc);
  RECT rect;
  GetWindowRect(tip, &rect);
  // The window is the text extent in an 8-pixel "Helv" font plus 7 across and 3 down. For example,
  // a 200 by 10 extent gives a 207 by 13 tip.
  EXPECT_EQ(rect.right - rect.left, extent.cx + 7);
  EXPECT_EQ(rect.bottom - rect.top, extent.cy + 3);

  EXPECT_EQ((WNDPROC)GetWindowLongPtrA(control, GWLP_WNDPROC), CtrlSubProc);
  // The original procedure is kept split over two properties: the low 16 bits under 10000 and the
  // rest under 10001. Rejoining them as (high << 16) | low must give back the original.
  UINT_PTR low = (UINT_PTR)GetPropA(control, MAKEINTATOM(10000)), high = (UINT_PTR)GetPropA(control, MAKEINTATOM(10001));
  EXPECT_LE(low, 0xFFFFu);
  EXPECT_EQ((WNDPROC)((high << 16) | low), original);
  EXPECT_EQ(Waiting(), 0);

  // The tip outlives its control, whose subclass passes its destruction on.
  DestroyWindow(control);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(IsWindow(tip));
  DestroyWindow(tip);
}

// The tip stands 12 pixels right of the point and steps back by 8 until it fits on the screen.
TEST_F(Tips, PlacementNearTheScreenEdges)
{
  HWND tip = MakeTip("Toggles the magnetic grid.");
  ASSERT_TRUE(tip);
  RECT rect;
  GetWindowRect(tip, &rect);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    int px, py;
  } cases[] = {{100, 100}, {sw - 10, 100}, {100, sh - 5}, {sw - 1, sh - 1}, {-50, -30}};
  for (const Case &c : cases) {
    // wParam 1 shows the tip at the point packed into lParam, and wParam 0 hides it.
    SendMessageA(tip, UM_SHOWTIP, 1, MAKELPARAM(c.px, c.py));
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    GetWindowRect(tip, &rect);
    // Example: the point (sw - 1, sh - 1) gives x = sw + 11. The tip steps left by 8 until its
    // right edge is at most sw, so that edge ends within 8 pixels of sw. A negative point steps
    // right until left reaches 0 or more.
    int x = c.px + 12, y = c.py;
    EXPECT_EQ((rect.left - x) % 8, 0) << c.px;
    EXPECT_EQ((rect.top - y) % 8, 0) << c.py;
    if (x + w <= sw && x >= 0) EXPECT_EQ(rect.left, x);
    else if (x < 0) EXPECT_TRUE(rect.left >= 0 && rect.left < 8) << rect.left;
    else EXPECT_TRUE(rect.right <= sw && rect.right > sw - 8) << rect.right;
    if (y + h <= sh && y >= 0) EXPECT_EQ(rect.top, y);
    else if (y < 0) EXPECT_TRUE(rect.top >= 0 && rect.top < 8) << rect.top;
    else EXPECT_TRUE(rect.bottom <= sh && rect.bottom > sh - 8) << rect.bottom;
    SendMessageA(tip, UM_SHOWTIP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
  }
}

TEST_F(Tips, MovesArmTheTipAndOtherInputStopsIt)
{
  HWND tip = MakeTip("Saves the current presentation to disk.");
  ASSERT_TRUE(tip);
  // Holding the left button never arms the tip.
  SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Waiting(), 0);
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Waiting(), 1);
  // Each of these messages, sent to an armed control, clears the waiting flag.
  const UINT stoppers[] = {WM_KEYDOWN, WM_RBUTTONDOWN, WM_KILLFOCUS, WM_CANCELMODE, WM_SYSDEADCHAR};
  for (UINT message : stoppers) {
    // The control is 40 by 20, so (39, 19) still lies on it and re-arms the tip before each
    // stopper is tried.
    SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(39, 19)); // the last pixel is still on the control
    ASSERT_EQ(Waiting(), 1) << message;
    SendMessageA(control, message, 0, 0);
    EXPECT_EQ(Waiting(), 0) << message;
  }
  // A move outside the control stops it too; activating the application does not, deactivating does.
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // x = 60 lies beyond the control's width of 40.
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(60, 5));
  EXPECT_EQ(Waiting(), 0);
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageA(control, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(Waiting(), 1);
  SendMessageA(control, WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(Waiting(), 0);
}

TEST_F(Tips, AClickHidesTheTipBeforeTheControlSeesIt)
{
  HWND tip = MakeTip("Loads a presentation from disk.");
  ASSERT_TRUE(tip);
  watchedTip = tip;
  SendMessageA(tip, UM_SHOWTIP, 1, MAKELPARAM(300, 300));
  SetCapture(control);
  ASSERT_TRUE(IsWindowVisible(tip));
  // The click passes the subclass first. tipVisibleAtClick being false shows the tip was hidden
  // before the probe's procedure saw the click, and capture is freed as well.
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(tipVisibleAtClick);
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(GetCapture(), nullptr);
}

// After the wait the tip shows below the control with the mouse captured; the move away hides it.
TEST_F(Tips, TheTimerShowsTheTipBelowTheControl)
{
  HWND tip = MakeTip("Displays the manual document");
  ASSERT_TRUE(tip);
  // The wait is shortened so the real timer fires within PumpUntil's limit.
  TipWait = 20;
  RECT rect;
  GetWindowRect(control, &rect);
  // The real cursor has to lie on the control: the last test shows that a cursor elsewhere when
  // the wait ends gives no tip.
  SetCursorPos(rect.left + 10, rect.top + 10);
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  PumpUntil([](HWND w) { return IsWindowVisible(w) != FALSE; }, tip);
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(Waiting(), 0);
  EXPECT_EQ(GetCapture(), control);
  RECT tipRect;
  GetWindowRect(tip, &tipRect);
  // The tip lands 12 pixels right of the control's left edge and one pixel below its bottom, so
  // the point it is placed from is (left, bottom + 1).
  EXPECT_EQ(tipRect.left, rect.left + 12);
  EXPECT_EQ(tipRect.top, rect.bottom + 1);

  // The paint: a black frame, the info colour inside, a shadow along the bottom and the right.
  UpdateWindow(tip);
  const int w = tipRect.right - tipRect.left, h = tipRect.bottom - tipRect.top;
  // A copy of the tip's pixels in a separate surface, read back pixel by pixel with At.
  Surface copy(w, h);
  HDC dc = GetDC(tip);
  BitBlt(copy.dc(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
  ReleaseDC(tip, dc);
  // The outer corners and edges are black for the frame. The column w - 2 and the last row and
  // column are black for the shadow along the right and the bottom.
  EXPECT_EQ(copy.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(copy.At(w - 2, 1), RGB(0, 0, 0));
  EXPECT_EQ(copy.At(w - 1, h - 1), RGB(0, 0, 0));
  EXPECT_EQ(copy.At(w - 1, h / 2), RGB(0, 0, 0));
  EXPECT_EQ(copy.At(w / 2, h - 1), RGB(0, 0, 0));
  EXPECT_EQ(copy.At(w - 3, h / 2), GetSysColor(COLOR_INFOBK));
  int ink = 0;
  // The scan skips the frame and shadow rows and columns. More than 10 pixels differing from
  // COLOR_INFOBK count as drawn text.
  for (int x = 2; x < w - 4; x++)
    for (int y = 1; y < h - 2; y++) ink += copy.At(x, y) != GetSysColor(COLOR_INFOBK);
  EXPECT_GT(ink, 10); // the text

  // The cursor leaves: the next move hides the tip and frees the mouse.
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(-20, 10));
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(GetCapture(), nullptr);
}

// The wait ends without a tip when the cursor has left meanwhile.
TEST_F(Tips, NoTipWhenTheCursorLeftDuringTheWait)
{
  HWND tip = MakeTip("Exits Tintara (Shift to save current options).");
  ASSERT_TRUE(tip);
  // (2, 2) is far from the control, which lies near the screen's centre.
  SetCursorPos(2, 2);
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  ASSERT_EQ(Waiting(), 1);
  // Timer id 1 is delivered at once instead of after the wait. With the cursor away, the wait ends
  // disarmed, the tip stays hidden and capture is not taken.
  SendMessageA(control, WM_TIMER, 1, 0);
  EXPECT_EQ(Waiting(), 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_NE(GetCapture(), control);
}

TEST_F(Tips, ATipWindowCannotBeTheControlOfATip)
{
  HWND tip = MakeTip("A tip");
  ASSERT_TRUE(tip);
  int before = CountTipWindows();
  // A tip handle passed as the creation parameter makes the tip class refuse creation, so no
  // window is added.
  HWND second = CreateWindowExA(0, tipclass, "Another", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, hInst, tip);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(CountTipWindows(), before);
}

} // namespace
