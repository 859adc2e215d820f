// Hover tracking on real windows: the user-data bit follows the mouse, the control is redrawn, and
// nothing is tracked with LiveButtons 0.
#include "themetest.h"
#include "buttons.h"

namespace {

class HoverTracking : public ::testing::Test {
protected:
  HWND parent = nullptr, button = nullptr;
  int32_t savedLive = 1;
  static const int Id = 51;

  void SetUp() override
  {
    savedLive = LiveButtons;
    parent = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 200, 200, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
    button = CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 25, 25, parent,
                           (HMENU)(INT_PTR)Id, nullptr, nullptr);
    SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(parent);
    SetWindowLongPtrA(button, GWLP_USERDATA, 0x100);
  }
  void TearDown() override
  {
    DestroyWindow(parent);
    LiveButtons = savedLive;
  }
  LONG_PTR Flags() const { return GetWindowLongPtrA(button, GWLP_USERDATA); }
  void CursorOnButton() const
  {
    RECT rect;
    GetWindowRect(button, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  static void CursorAway() { SetCursorPos(5, 5); }
  static void Pump()
  {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
};

TEST_F(HoverTracking, TheFlagFollowsTheMouse)
{
  LiveButtons = 1;
  WNDPROC original = (WNDPROC)GetWindowLongPtrA(button, GWLP_WNDPROC);
  CreateMouseTrack(parent, Id);
  EXPECT_EQ(Flags(), 0);
  EXPECT_EQ((WNDPROC)GetWindowLongPtrA(button, GWLP_WNDPROC), MouseTrackSubclass);
  EXPECT_EQ((WNDPROC)GetPropA(button, MAKEINTATOM(5000)), original);
  CreateMouseTrack(parent, Id); // a second call changes nothing
  EXPECT_EQ((WNDPROC)GetPropA(button, MAKEINTATOM(5000)), original);

  // The first move sets the flag and asks for a redraw.
  CursorOnButton();
  ValidateRect(button, nullptr);
  SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Flags(), 1);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(button, &update, FALSE));

  // The timer keeps the flag while the cursor stays over the button.
  SendMessageA(button, WM_TIMER, 10, 0);
  EXPECT_EQ(Flags(), 1);

  // Once the cursor is elsewhere the timer clears the flag and posts the button WM_MOUSELEAVE.
  CursorAway();
  SendMessageA(button, WM_TIMER, 10, 0);
  EXPECT_EQ(Flags(), 0);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, button, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
  ValidateRect(button, nullptr);
  DispatchMessageA(&msg);
  EXPECT_TRUE(GetUpdateRect(button, &update, FALSE)); // drawn again without the hover look
}

TEST_F(HoverTracking, TheRealTimerEndsTheHoverLook)
{
  LiveButtons = 1;
  CreateMouseTrack(parent, Id);
  CursorOnButton();
  SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(Flags(), 1);
  CursorAway();
  for (int i = 0; i < 200 && Flags(); i++) {
    Pump();
    Sleep(10);
  }
  EXPECT_EQ(Flags(), 0);
}

TEST_F(HoverTracking, NothingIsTrackedWithLiveButtonsOff)
{
  LiveButtons = 0;
  WNDPROC original = (WNDPROC)GetWindowLongPtrA(button, GWLP_WNDPROC);
  CreateMouseTrack(parent, Id);
  EXPECT_EQ((WNDPROC)GetWindowLongPtrA(button, GWLP_WNDPROC), original);
  EXPECT_EQ(GetPropA(button, MAKEINTATOM(5000)), nullptr);
  CursorOnButton();
  SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Flags(), 0x100);
}

TEST_F(HoverTracking, AMissingControlIsIgnored)
{
  LiveButtons = 1;
  CreateMouseTrack(parent, Id + 1);
  EXPECT_EQ(Flags(), 0x100);
}

} // namespace
