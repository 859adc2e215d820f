// The program's message boxes, opened for real and operated like a user would: a timer running inside the
// box's modal loop finds the box, reads its text and presses its buttons.
#include "globals.h"
#include "messages.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// One step of what the user does with the open box.
struct Step {
  enum Kind { CLICK, ESCAPE } kind;
  int control;
};

struct Seen {
  bool opened = false;
  std::string caption, text;
  LONG textStyle = 0;
  bool checkedAtStart = false;
  std::vector<int32_t> flagAfterStep; // the warning flag after each step
  HWND focus = nullptr, expectedFocus = nullptr;
  RECT rect = {};
};

std::vector<Step> steps;
size_t nextStep;
Seen seen;
int32_t *watchedFlag;
int ticks;

BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
  char name[32];
  GetClassNameA(window, name, sizeof name);
  if (strcmp(name, "#32770") == 0 && IsWindowVisible(window)) {
    *(HWND *)found = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK Driver(HWND, UINT, UINT_PTR timer, DWORD)
{
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, (LPARAM)&box);
  if (++ticks > 400) { // a box that never closes fails the test instead of hanging it
    KillTimer(nullptr, timer);
    if (box) EndDialog(box, -99);
    return;
  }
  if (!box) return;
  // A box that has just appeared may not be active yet; the user acts once it has the keyboard focus.
  if (!GetFocus() && ticks < 200) return;
  if (!seen.opened) {
    seen.opened = true;
    char text[512];
    GetWindowTextA(box, text, sizeof text);
    seen.caption = text;
    GetDlgItemTextA(box, IDC_MESSAGETEXT, text, sizeof text);
    seen.text = text;
    seen.textStyle = GetWindowLongA(GetDlgItem(box, IDC_MESSAGETEXT), GWL_STYLE);
    seen.checkedAtStart = IsDlgButtonChecked(box, IDC_SHOWAGAIN) == BST_CHECKED;
    seen.focus = GetFocus();
    seen.expectedFocus = GetDlgItem(box, GetDlgItem(box, IDYES) ? IDYES : IDOK);
    GetWindowRect(box, &seen.rect);
  }
  if (nextStep >= steps.size()) return;
  Step step = steps[nextStep++];
  if (step.kind == Step::CLICK)
    SendMessageA(GetDlgItem(box, step.control), BM_CLICK, 0, 0);
  else
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  if (watchedFlag) seen.flagAfterStep.push_back(*watchedFlag);
}

// Runs a box with the given steps and returns its result.
int Drive(std::vector<Step> script, const std::function<int()> &open, int32_t *flag = nullptr)
{
  steps = std::move(script);
  nextStep = 0;
  seen = Seen();
  watchedFlag = flag;
  ticks = 0;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, Driver);
  int result = open();
  KillTimer(nullptr, timer);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return result;
}

class MessageBoxes : public ::testing::Test {
protected:
  void SetUp() override { hInst = GetModuleHandleA(nullptr); }
};

const char *const LongText = "A message with an ampersand & that does not underline anything.";

void ExpectCentred(const RECT &rect)
{
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);
}

} // namespace

TEST_F(MessageBoxes, MessageShowsItsTextAndClosesWithOk)
{
  int result = Drive({{Step::CLICK, IDOK}}, [] {
    DoMessage(nullptr, LongText);
    return 0;
  });
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, "Message");
  EXPECT_EQ(seen.text, LongText);
  EXPECT_TRUE(seen.textStyle & SS_NOPREFIX);
  EXPECT_EQ(seen.focus, seen.expectedFocus);
  ExpectCentred(seen.rect);
  EXPECT_EQ(nextStep, 1u);
  // Escape closes it too.
  Drive({{Step::ESCAPE, 0}}, [] {
    DoMessage(nullptr, "Escape");
    return 0;
  });
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(seen.text, "Escape");
}

TEST_F(MessageBoxes, YesNoAnswers)
{
  struct { Step step; int result; } cases[] = {
      {{Step::CLICK, IDYES}, IDYES}, {{Step::CLICK, IDNO}, IDNO}, {{Step::ESCAPE, 0}, IDCANCEL}};
  for (auto &c : cases) {
    int result = Drive({c.step}, [] { return DoYesNo(nullptr, "Save the picture?"); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_EQ(seen.text, "Save the picture?");
    EXPECT_EQ(seen.focus, seen.expectedFocus); // Yes has the focus
  }
}

TEST_F(MessageBoxes, YesNoCancelAnswers)
{
  struct { Step step; int result; } cases[] = {{{Step::CLICK, IDYES}, IDYES},
                                               {{Step::CLICK, IDNO}, IDNO},
                                               {{Step::CLICK, IDCANCEL}, IDCANCEL},
                                               {{Step::ESCAPE, 0}, IDCANCEL}};
  for (auto &c : cases) {
    int result = Drive({c.step}, [] { return DoYesNoCancel(nullptr, "The file\nx.png\nhas not been saved."); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.text, "The file\nx.png\nhas not been saved.");
  }
}

TEST_F(MessageBoxes, WarningCheckBoxWritesTheFlag)
{
  int32_t flag = 1;
  // Clear, set again, OK: the flag ends as 1; Escape and Help do not close the box.
  Drive({{Step::CLICK, IDC_SHOWAGAIN}, {Step::CLICK, IDC_SHOWAGAIN}, {Step::ESCAPE, 0},
         {Step::CLICK, IDC_HELPBUTTON}, {Step::CLICK, IDOK}},
        [&] {
          DoWarning(nullptr, "You are about to display the manual.", &flag);
          return 0;
        },
        &flag);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, "Warning");
  EXPECT_EQ(seen.text, "You are about to display the manual.");
  EXPECT_TRUE(seen.checkedAtStart);
  EXPECT_EQ(nextStep, 5u); // every step ran: the box stayed up until OK
  EXPECT_EQ(seen.flagAfterStep, (std::vector<int32_t>{0, 1, 1, 1, 1}));
  EXPECT_EQ(flag, 1);

  // Clear and OK: the flag is 0, and the next warning shows nothing.
  Drive({{Step::CLICK, IDC_SHOWAGAIN}, {Step::CLICK, IDOK}},
        [&] {
          DoWarning(nullptr, "Once more.", &flag);
          return 0;
        },
        &flag);
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(flag, 0);
  Drive({{Step::CLICK, IDOK}}, [&] {
    DoWarning(nullptr, "Not shown.", &flag);
    return 0;
  });
  EXPECT_FALSE(seen.opened);
  EXPECT_EQ(flag, 0);
}
