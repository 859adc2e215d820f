// The filter dialog's parameter controls on a shown dialog: copied from their templates, set up from the
// record, read back with typed values clamped, value labels, and every change marking the preview stale.
#include "filtercontrols.h"
#include "filterparams.h"
#include "filtertable.h"
#include "globals.h"
#include "imageutil.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// The record Host hands to the filter handlers. Host is a plain dialog procedure and cannot reach
// the fixture, so SetUp points this at the fixture's param and TearDown clears it.
FILTERPARAM *record;

// A host with the filter dialog's own template that passes its messages to the parameter controls the way
// the filter dialog does.
INT_PTR CALLBACK Host(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_COMMAND: FilterDoCommand(dialog, wParam, lParam, record); return TRUE;
  // A scroll message goes to FilterHandleScrollMessage first. Only when that returns nonzero are
  // the record and labels updated, from the control that sent the message.
  case WM_HSCROLL:
    if (FilterHandleScrollMessage((HWND)lParam, message, wParam, lParam))
      UpdateFilterScrollBars(dialog, (HWND)lParam, GetDlgCtrlID((HWND)lParam), record);
    return TRUE;
  case WM_NOTIFY: {
    // The handler may write a result into answer, but Host discards it and returns FALSE, so the
    // dialog's default handling still runs.
    int answer = -1;
    FilterHandleNotifyMessage(dialog, message, wParam, lParam, &answer);
    return FALSE;
  }
  default: return FALSE;
  }
}

class FilterControls : public ::testing::Test {
protected:
  FILTERPARAM param = {};
  HWND dialog = nullptr;
  // The order matters here. The record needs its 400 x 300 source before defaults are restored,
  // since the Resize read-outs show 400 and 300. Both control templates must be added before
  // SetFilterDefaults sets them from the record. The read-outs only fill in once the dialog is
  // shown and its messages pumped.
  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    InitCommonControls();
    // This is set before the dialog exists, so any message sent while it is being created reaches
    // the handlers with this record.
    record = &param;
    param.Source = CreateDib(400, 300, nullptr, 24);
    RestoreFilterDefaults(&param);
    dialog = CreateDialogParamA(hInst, "MasterFilterBox", nullptr, Host, 0);
    ASSERT_TRUE(dialog);
    param.Dialog = dialog;
    AddDialogControls(dialog, "MasterFilterBox01");
    AddDialogControls(dialog, "MasterFilterBox02");
    SetFilterDefaults(dialog, &param);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    Pump();
  }
  void TearDown() override
  {
    DestroyWindow(dialog);
    GlobalFree(param.Source);
    record = nullptr;
  }
  // Handles every queued message before a test reads the record or a label.
  static void Pump()
  {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  std::string Text(int id)
  {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  void Type(int id, const char *text)
  {
    SetDlgItemTextA(dialog, id, text);
    Pump();
  }
  // Sends WM_HSCROLL the way a scroll bar would, with the control's handle in lParam so Host can
  // route it. SendMessage returns only after Host has handled it.
  void Scroll(int id, int request)
  {
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(request, 0), (LPARAM)GetDlgItem(dialog, id));
  }
};

} // namespace

TEST_F(FilterControls, SetUpFromTheRecord)
{
  EXPECT_EQ(Text(224), "4.0");  // Gaussian radius 40
  EXPECT_EQ(Text(221), "5.0");
  EXPECT_EQ(Text(356), "-20"); // Shear vertical: 10 - 30
  // Implode offsets are held as (value - 50) / 100.
  EXPECT_EQ(Text(334), " 0");  // Implode offset (50 - 50) / 100, "%2.2g"
  EXPECT_EQ(Text(258), "100");
  EXPECT_EQ(Text(451), "1024");
  EXPECT_EQ(Text(284), "45");
  EXPECT_EQ(Text(264), "0.0");
  EXPECT_EQ(Text(10258), "5,5000,100");
  EXPECT_EQ(Text(10284), "-1440,1440,45");
  EXPECT_EQ(Text(434), "400") << "the Resize read-outs fill in once the dialog is visible";
  EXPECT_EQ(Text(435), "300");
  EXPECT_EQ(SendDlgItemMessageA(dialog, 458, CB_GETCURSEL, 0, 0), 3);
  EXPECT_TRUE(IsDlgButtonChecked(dialog, 272));
  EXPECT_TRUE(IsDlgButtonChecked(dialog, 267));
  EXPECT_EQ(param.Stale, 1) << "setting up the scroll bars marks the preview stale";
}

TEST_F(FilterControls, ScrollBarsStepAndShowTheirValues)
{
  param.Stale = 0;
  Scroll(201, SB_PAGERIGHT); // Contrast: 128 + 255 / 8
  EXPECT_EQ(param.Contrast, 159);
  EXPECT_EQ(Text(203), "159");
  EXPECT_EQ(param.Stale, 1);
  Scroll(408, SB_PAGELEFT); // Ripple amplitude: 2500 - 8000 / 8
  EXPECT_EQ(param.WaterAmplitude, 1500);
  // Ripple amplitude 1500 is shown in hundredths as 15.00.
  EXPECT_EQ(Text(407), "15.00");
  // Twenty line steps reach 15, shown in tenths as 1.5. Fifty left steps overrun the range and
  // stop at 10, shown as (10 - 50) / 100 = -0.4.
  for (int i = 0; i < 20; i++) Scroll(228, SB_LINERIGHT);
  EXPECT_EQ(param.UnsharpThreshold, 15);
  EXPECT_EQ(Text(230), "1.5");
  for (int i = 0; i < 50; i++) Scroll(335, SB_LINELEFT);
  EXPECT_EQ(param.ImplodeXOff, 10) << "held at the minimum of the row's range";
  EXPECT_EQ(Text(334), "-0.4");
}

TEST_F(FilterControls, TypedNumbersAreClampedToTheirRanges)
{
  // An empty box takes the range's minimum, 5 (range 5 to 5000, as read out in 10258).
  Type(258, "");
  EXPECT_EQ(param.ResizeWidth, 5) << "an emptied box gives the smallest size, not 0 %";
  Type(258, "99999");
  EXPECT_EQ(param.ResizeWidth, 5000);
  Type(258, "50");
  EXPECT_EQ(param.ResizeWidth, 50);
  // 50 % of 400 x 300 gives 200 x 150. With Constant on, the vertical box 259 stays disabled.
  EXPECT_EQ(Text(434), "200");
  EXPECT_EQ(Text(435), "150") << "Constant: both from the horizontal percentage";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 259)));
  // Each typed value is clamped into its range: 3 rises to 16, 20000 falls to 10000, and -2000
  // rises to -1440.
  Type(451, "3");
  EXPECT_EQ(param.TileWide, 16);
  Type(453, "20000");
  EXPECT_EQ(param.TileDeep, 10000);
  Type(284, "-2000");
  EXPECT_EQ(param.SwirlDegrees, -1440);
  // The angle is held in tenths of a degree, truncated. 12.34 gives 123, -5 clamps to 0, and 400
  // clamps to 3599 (359.9).
  Type(264, "12.34");
  EXPECT_EQ(param.RotateAngle, 123);
  Type(264, "-5");
  EXPECT_EQ(param.RotateAngle, 0);
  Type(264, "400");
  EXPECT_EQ(param.RotateAngle, 3599);
}

TEST_F(FilterControls, EveryControlChangeMarksThePreviewStale)
{
  // One click from the defaults flips each control. ResizeConstant goes from on to 0, and the
  // other three become 1.
  struct { int id; int32_t FILTERPARAM::*field; int32_t expected; } clicks[] = {
      {234, &FILTERPARAM::NoiseColour, 1}, {273, &FILTERPARAM::FlipDirection, 1},
      {265, &FILTERPARAM::RotateDirection, 1}, {260, &FILTERPARAM::ResizeConstant, 0},
  };
  for (const auto &c : clicks) {
    param.Stale = 0;
    SendDlgItemMessageA(dialog, c.id, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(param.*c.field, c.expected) << c.id;
    EXPECT_EQ(param.Stale, 1) << c.id;
  }
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 259))) << "Constant off enables the vertical percentage";
  param.Stale = 0;
  // CB_SETCURSEL sends no notification, so the test sends CBN_CLOSEUP itself; that is when the
  // choice is read into NoiseType.
  SendDlgItemMessageA(dialog, 236, CB_SETCURSEL, 2, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(236, CBN_CLOSEUP), (LPARAM)GetDlgItem(dialog, 236));
  EXPECT_EQ(param.NoiseType, 2);
  EXPECT_EQ(param.Stale, 1);
  param.Stale = 0;
  // 259 is enabled now that Constant is off, so typing into it sets ResizeDepth.
  Type(259, "30");
  EXPECT_EQ(param.ResizeDepth, 30);
  EXPECT_EQ(param.Stale, 1);
}

TEST_F(FilterControls, OnlyTheChosenFiltersControlsShow)
{
  SetFilterLevel(dialog, 30); // Oil Painting
  for (int id : {274, 275, 276}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
  for (int id : {219, 222, 258, 369, 451}) EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 117))) << "Track is never hidden";
  // Switching filters shows 369 and 370, which Oil Painting hid, and hides 274 again.
  SetFilterLevel(dialog, 31); // Paper Curl
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 370)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 369)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 274)));
}
