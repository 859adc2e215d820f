// The grey-level selector control in a window of this test: setting, reading and clicking the level.
#include "greylevel.h"
#include <gtest/gtest.h>
#include "commands.h"

namespace {

WPARAM reportedLevel = (WPARAM)-1;
LPARAM reportedGrey = -1;
int reports = 0;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == UM_GREYLEVELCHANGED) {
    reportedLevel = wParam;
    reportedGrey = lParam;
    reports++;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void Pump()
{
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

} // namespace

TEST(GreyLevelSelector, LevelsFollowTheThumbAndClicksAreReported)
{
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_EQ(RegisterCustomClasses(instance), 1);
  WNDCLASSA parentClass = {};
  parentClass.lpfnWndProc = ParentProc;
  parentClass.hInstance = instance;
  parentClass.lpszClassName = "GreyLevelTestParent";
  RegisterClassA(&parentClass);
  HWND parent = CreateWindowA("GreyLevelTestParent", "", WS_POPUP, 0, 0, 100, 300, nullptr, nullptr, instance, nullptr);
  ASSERT_TRUE(parent);
  // 262 pixels high: with the 7-pixel thumb, the thumb's y is the level.
  HWND control = CreateWindowA(greyselectorclass, "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 262, parent, (HMENU)101, instance,
                               nullptr);
  ASSERT_TRUE(control);
  Pump();
  HWND thumb = GetDlgItem(control, 1);
  ASSERT_TRUE(thumb);
  RECT t;
  GetClientRect(thumb, &t);
  EXPECT_EQ(t.right, 30);
  EXPECT_EQ(t.bottom, GREYTHUMB_HEIGHT);

  SendMessageA(control, UM_SETGREYLEVEL, 128, -1);
  EXPECT_EQ(SendMessageA(control, UM_GETGREYCOLOUR, 0, 0), 0x808080);
  SendMessageA(control, UM_SETGREYLEVEL, 300, -1); // outside 0 to 255: the thumb stays
  EXPECT_EQ(SendMessageA(control, UM_GETGREYCOLOUR, 0, 0), 0x808080);
  SendMessageA(control, UM_SETGREYLEVEL, 0, RGB(200, 200, 200)); // the nearest grey of a colour
  EXPECT_EQ(SendMessageA(control, UM_GETGREYCOLOUR, 0, 0), 0xC8C8C8);
  SendMessageA(control, UM_SETGREYLEVEL, 255, -1);
  GetWindowRect(thumb, &t);
  MapWindowPoints(HWND_DESKTOP, control, (POINT *)&t, 2);
  EXPECT_EQ(t.top, 255);
  EXPECT_EQ(reports, 0) << "setting the level does not notify";

  // A click moves the thumb and reports the level, also when it does not change.
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 40));
  Pump();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(reportedLevel, 40u);
  EXPECT_EQ(reportedGrey, 0x282828);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 40));
  Pump();
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(reportedLevel, 40u);
  DestroyWindow(parent);
  UnregisterCustomClasses(instance);
}
