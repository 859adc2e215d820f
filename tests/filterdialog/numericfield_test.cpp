// Numeric dialog fields: the value of an edit box clamped to the range its up-down's caption holds.
#include "numericfield.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// The edit box's id. Its up-down is found at FIELD + SPIN_ID_OFFSET, the pairing the numericfield
// functions go by.
const int FIELD = 258;

// A hidden window holding an edit box and its up-down control, as a dialog holds them.
class NumericField : public ::testing::Test {
protected:
  HWND parent = nullptr;
  void SetUp() override
  {
    InitCommonControls();
    parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
    ASSERT_TRUE(CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER, 0, 0, 60, 20, parent, (HMENU)FIELD, nullptr, nullptr));
    // UDS_AUTOBUDDY takes the window created just before as the buddy, so the edit box must be
    // created first.
    ASSERT_TRUE(CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 60, 0,
                                12, 20, parent, (HMENU)(FIELD + SPIN_ID_OFFSET), nullptr, nullptr));
  }
  void TearDown() override { DestroyWindow(parent); }
  int Value(const char *caption, const char *text)
  {
    // The up-down's caption holds "minimum,maximum,position". It is written before the text so
    // that GetSpinValue reads the range.
    SetDlgItemTextA(parent, FIELD + SPIN_ID_OFFSET, caption);
    SetDlgItemTextA(parent, FIELD, text);
    return GetSpinValue(parent, FIELD);
  }
};

} // namespace

TEST_F(NumericField, ClampsTheTypedValueToTheCaptionRange)
{
  // Leading digits count ("12abc" gives 12), and text that is empty, not a number or too large
  // reads as 0, which is then clamped: "3000000000" gives 5 in 5..5000 and 0 in -10..10. A missing
  // or unreadable bound falls back to 0 or 100. A minimum above the maximum gives 5 for every text
  // in "10,5,7".
  struct { const char *caption, *text; int expected; } cases[] = {
      {"4,64,8", "100", 64},        {"4,64,8", "3", 4},          {"4,64,8", "12abc", 12},
      {"4,64,8", "", 4},            {"4,64,8", "  20", 20},      {"4,64,8", "abc", 4},
      {"", "150", 100},             {"", "50", 50},              {"", "-5", 0},
      {"1,32760,10000", "", 1},     {"10,5,7", "1", 5},          {"10,5,7", "8", 5},
      {"10,5,7", "100", 5},         {"-1440,1440,45", "-90", -90}, {"-1440,1440,45", "-2000", -1440},
      {"0,359,45", "-20", 0},       {"5,5000,100", "99999999999", 5}, {"5,5000,100", "3000000000", 5},
      {"-10,10,0", "3000000000", 0}, {"5,5000", "7000", 5000}, {"20", "10", 20},
      {"20", "150", 100},           {"5,x,100", "300", 100},
  };
  for (const auto &c : cases) EXPECT_EQ(Value(c.caption, c.text), c.expected) << c.caption << " / " << c.text;
}

TEST_F(NumericField, LeavesTheTextAsTyped)
{
  // The clamped 64 is returned, but the box keeps the typed "100".
  EXPECT_EQ(Value("4,64,8", "100"), 64);
  char text[16];
  GetDlgItemTextA(parent, FIELD, text, sizeof text);
  EXPECT_STREQ(text, "100");
}

TEST_F(NumericField, SetsTheUpDownFromItsCaption)
{
  // SetSpinCaption writes the range and position as caption text. SetSpinRange then reads that
  // caption back into the up-down's 32-bit range and its position.
  SetSpinCaption(parent, FIELD, 16, 10000, 1024);
  char caption[32];
  GetDlgItemTextA(parent, FIELD + SPIN_ID_OFFSET, caption, sizeof caption);
  EXPECT_STREQ(caption, "16,10000,1024");
  SetSpinRange(parent, FIELD);
  HWND spin = GetDlgItem(parent, FIELD + SPIN_ID_OFFSET);
  int minimum = 0, maximum = 0;
  SendMessageA(spin, UDM_GETRANGE32, (WPARAM)&minimum, (LPARAM)&maximum);
  EXPECT_EQ(minimum, 16);
  EXPECT_EQ(maximum, 10000);
  EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 1024);
  // Stepping writes the position into the edit box without a thousands separator.
  GetDlgItemTextA(parent, FIELD, caption, sizeof caption);
  EXPECT_STREQ(caption, "1024");
}
