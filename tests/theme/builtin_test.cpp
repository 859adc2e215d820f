// The built-in look: the metric table, and bar and tool-box buttons drawn from the program's strips, checked
// pixel by pixel against the strips themselves.
#include "themetest.h"
#include "buttons.h"
#include "resource.h"
#include "theme.h"

namespace {

// Fixture for the built-in look: each test starts with no theme bound and with hInst at the test
// program, whose resources hold the button strips that StripPixels and the painters load.
class BuiltIn : public ::testing::Test {
protected:
  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    // Unbinding any theme left by another test makes metrics, bitmaps and drawing come from the
    // built-in look.
    COMMONTHEMEDeInit();
  }
  // Puts hInst back because MissingStripsDrawNothing points it at another module.
  void TearDown() override { hInst = GetModuleHandleA(nullptr); }
};

TEST_F(BuiltIn, MetricTable)
{
  // Pairs of metric index and expected value; -1 is what indices without a metric give, including
  // 11, 17, a negative index and one far out of range. Index 4 follows the system colour and is
  // checked on its own.
  const int table[][2] = {{0, 0x20000}, {1, 34}, {2, 25}, {3, 25}, {5, 6},   {6, 3},   {7, 2},   {8, 2},  {9, 13},
                          {10, 26},     {11, -1}, {12, 26}, {13, 26}, {14, 25}, {15, 25}, {16, 12}, {17, -1}, {-1, -1},
                          {1000, -1}};
  for (const auto &row : table) EXPECT_EQ(COMMONTHEMEGetMetric(row[0]), row[1]) << "metric " << row[0];
  EXPECT_EQ((COLORREF)COMMONTHEMEGetMetric(4), GetSysColor(COLOR_BTNFACE));
  // The built-in look has no bitmap 0 or 2, the two bitmaps the probe theme library does supply.
  EXPECT_EQ(COMMONTHEMEGetBitmap(0), nullptr);
  EXPECT_EQ(COMMONTHEMEGetBitmap(2), nullptr);
}

TEST_F(BuiltIn, StripsHaveTheirSizesAndTheBarsPicturesAreDrawn)
{
  // StripPixels takes the cell side as half the strip height, so bar cells are 44 / 2 = 22 pixels
  // and tool cells 41 / 2 = 20 with integer division.
  StripPixels bar(IDB_BARBUTTONS), tools(IDB_TOOLBUTTONS);
  EXPECT_EQ(bar.width, 728);
  EXPECT_EQ(bar.height, 44);
  EXPECT_EQ(tools.width, 360);
  EXPECT_EQ(tools.height, 41);
  // Each listed bar cell must have more than 20 mask pixels, so an empty or misplaced cell fails.
  for (int n : {8, 7, 30, 31, 32, 4, 2, 5}) {
    int count = 0;
    for (int y = 0; y < bar.side; y++)
      for (int x = 0; x < bar.side; x++) count += bar.InPicture(n, x, y);
    EXPECT_GT(count, 20) << "bar picture " << n;
  }
  // Tool cells 0 to 17: 18 cells of 20 pixels fill the whole 360-pixel strip width.
  for (int n = 0; n < 18; n++) {
    int count = 0;
    for (int y = 0; y < tools.side; y++)
      for (int x = 0; x < tools.side; x++) count += tools.InPicture(n, x, y);
    EXPECT_GT(count, 20) << "tool picture " << n;
  }
}

// The four looks of a bar button against the strip's cell: pictures at the face's offset, the silhouette
// in the shadow colour, and the hover look's black silhouette over a white rim.
TEST_F(BuiltIn, BarButtonLooks)
{
  StripPixels strip(IDB_BARBUTTONS);
  ASSERT_EQ(strip.side, 22);
  const int n = 8;
  const RECT rect = {4, 6, 29, 31};
  ButtonWindow window;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

  for (bool pressed : {false, true}) {
    Surface face(40, 40), normal(40, 40), disabled(40, 40);
    // The returned value is the face's offset (2 pressed, 0 raised), reused as o below to place
    // the picture.
    EXPECT_EQ(DrawButtonBackground(face.dc(), &rect, pressed), pressed ? 2 : 0);
    UINT state = pressed ? ODS_SELECTED : 0;
    EXPECT_EQ(COMMONTHEMEDrawButton(window.button, normal.dc(), &rect, n, state), 1);
    EXPECT_EQ(COMMONTHEMEDrawButton(window.button, disabled.dc(), &rect, n, state | ODS_DISABLED), 1);
    const int o = pressed ? 2 : 0;
    int picture = 0;
    for (int y = 0; y < strip.side; y++) {
      for (int x = 0; x < strip.side; x++) {
        // The picture starts one pixel inside the rectangle's corner plus the offset; pressed,
        // cell pixel (0, 0) lands at (4 + 2 + 1, 6 + 2 + 1) = (7, 9).
        int px = rect.left + o + 1 + x, py = rect.top + o + 1 + y;
        // Pixels that fall outside the rectangle are not compared.
        if (px >= rect.right || py >= rect.bottom) continue;
        if (strip.InPicture(n, x, y)) {
          picture++;
          ASSERT_EQ(normal.At(px, py), strip.Picture(n, x, y)) << x << "," << y << " pressed " << pressed;
          ASSERT_EQ(disabled.At(px, py), shadow) << x << "," << y;
        } else {
          // Outside the mask both looks match the plain face, so the picture is drawn through its
          // mask rather than as a solid block.
          ASSERT_EQ(normal.At(px, py), face.At(px, py)) << x << "," << y;
          ASSERT_EQ(disabled.At(px, py), face.At(px, py)) << x << "," << y;
        }
      }
    }
    EXPECT_GT(picture, 50);
  }

  // Under the mouse: the black silhouette one pixel up and left, inside the face less 2 pixels.
  SetWindowLongPtrA(window.button, GWLP_USERDATA, 1);
  Surface hover(40, 40);
  EXPECT_EQ(COMMONTHEMEDrawButton(window.button, hover.dc(), &rect, n, 0), 1);
  int black = 0, rim = 0;
  for (int y = 0; y < strip.side; y++) {
    for (int x = 0; x < strip.side; x++) {
      if (!strip.InPicture(n, x, y)) continue;
      int px = rect.left + x, py = rect.top + y; // one up and left of the picture place
      // Only the silhouette inside the face shrunk by 2 on every side is compared; for this
      // rectangle that is x from 6 to 26 and y from 8 to 28, both exclusive.
      if (px >= rect.left + 2 && py >= rect.top + 2 && px < rect.right - 2 && py < rect.bottom - 2) {
        ASSERT_EQ(hover.At(px, py), RGB(0, 0, 0)) << x << "," << y;
        black++;
      }
      // The picture place itself turned white where the silhouette does not cover it.
      int qx = px + 1, qy = py + 1;
      // The pixel at (qx, qy) is covered by the silhouette exactly when cell pixel (x + 1, y + 1)
      // is in the mask, so white is expected only where that one is not.
      if (!strip.InPicture(n, x + 1, y + 1) && qx >= rect.left + 2 && qy >= rect.top + 2 && qx < rect.right - 2 &&
          qy < rect.bottom - 2) {
        ASSERT_EQ(hover.At(qx, qy), RGB(255, 255, 255)) << x << "," << y;
        rim++;
      }
    }
  }
  EXPECT_GT(black, 50);
  EXPECT_GT(rim, 10);
}

TEST_F(BuiltIn, ToolButtonStates)
{
  StripPixels strip(IDB_TOOLBUTTONS);
  ASSERT_EQ(strip.side, 20);
  const RECT rect = {0, 0, 26, 26};
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), face = GetSysColor(COLOR_BTNFACE);
  // Per state: the offset the picture moves by, the colour behind it, and whether the mask is
  // drawn in the shadow colour instead of the picture; state 2 moves the picture one pixel onto
  // shadow, state 1 draws the silhouette on the face.
  struct Case {
    int state, offset;
    COLORREF ground;
    bool silhouette;
  } cases[] = {{0, 0, face, false}, {2, 1, shadow, false}, {1, 0, face, true}};
  for (const Case &c : cases) {
    for (int tool : {0, 6, 15}) {
      Surface surface(26, 26);
      EXPECT_EQ(COMMONTHEMEDrawTool(nullptr, surface.dc(), &rect, tool, c.state), 1);
      // Only cell pixels 2 to 18 in each direction are compared.
      for (int y = 2; y < strip.side - 1; y++) {
        for (int x = 2; x < strip.side - 1; x++) {
          COLORREF expected = c.ground;
          if (strip.InPicture(tool, x, y)) expected = c.silhouette ? shadow : strip.Picture(tool, x, y);
          // A cell pixel lands at offset + 1 + x; pressed, x = 2 is at surface column 4.
          ASSERT_EQ(surface.At(c.offset + 1 + x, c.offset + 1 + y), expected)
            << "tool " << tool << " state " << c.state << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(BuiltIn, BarBackgroundIsTheButtonFace)
{
  HWND bar = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 50, 34, nullptr, nullptr, nullptr, nullptr);
  Surface surface(60, 40);
  // The background covers the window's 50 by 34 client area, so (49, 33) is face coloured while
  // (50, 34) keeps the colour these tests treat as untouched surface.
  EXPECT_EQ(COMMONTHEMEDrawToolbarBackground(bar, surface.dc()), 1);
  EXPECT_EQ(surface.At(0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(surface.At(49, 33), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(surface.At(50, 34), RGB(17, 17, 17));
  DestroyWindow(bar);
}

// Without its strip the built-in button and tool draw nothing and say so; a picture button keeps its face.
TEST_F(BuiltIn, MissingStripsDrawNothing)
{
  // Loading the strips from kernel32.dll instead of the test program leaves the painters without
  // them.
  hInst = GetModuleHandleA("kernel32.dll");
  const RECT rect = {0, 0, 25, 25};
  Surface untouched(30, 30), button(30, 30), tool(30, 30), push(30, 30), face(30, 30);
  EXPECT_EQ(COMMONTHEMEDrawButton(nullptr, button.dc(), &rect, 8, 0), 0);
  EXPECT_EQ(COMMONTHEMEDrawTool(nullptr, tool.dc(), &rect, 3, 0), 0);
  EXPECT_TRUE(button.SameAs(untouched));
  EXPECT_TRUE(tool.SameAs(untouched));
  ButtonWindow window;
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = window.button;
  item.hDC = push.dc();
  item.rcItem = rect;
  // Cell 40 - 32 = 8; without the strip this still returns 1 and the result must equal a raised
  // face alone.
  EXPECT_EQ(DrawBitmapPushButton(window.parent, &item, 40, MAKEINTRESOURCEA(IDB_BARBUTTONS), 32), 1);
  DrawButtonBackground(face.dc(), &rect, 0);
  EXPECT_TRUE(push.SameAs(face));
}

// Picture buttons of dialogs: the cell of the control id, the hover look only with LiveButtons 1.
TEST_F(BuiltIn, PictureButtons)
{
  StripPixels strip(IDB_BARBUTTONS);
  // The cell is the control id less the first id: 207 - 200 = 7.
  const int first = 200, id = 207; // cell 7, the save picture
  const RECT rect = {0, 0, 25, 25};
  ButtonWindow window;
  // LiveButtons is a global that every case changes, so it is restored at the end.
  int32_t savedLive = LiveButtons;
  struct Case {
    UINT state;
    int live;
    LONG_PTR hover;
    int offset;
    bool black; // the hover look
  } cases[] = {{0, 1, 0, 0, false}, {ODS_SELECTED, 1, 0, 2, false}, {0, 1, 1, 0, true}, {0, 2, 1, 0, false},
               {0, 0, 1, 0, false}};
  for (const Case &c : cases) {
    LiveButtons = c.live;
    SetWindowLongPtrA(window.button, GWLP_USERDATA, c.hover);
    Surface surface(30, 30);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = id;
    item.hwndItem = window.button;
    item.hDC = surface.dc();
    item.rcItem = rect;
    item.itemState = c.state;
    EXPECT_EQ(DrawBitmapPushButton(window.parent, &item, id, MAKEINTRESOURCEA(IDB_BARBUTTONS), first), 1);
    for (int y = 3; y < 18; y++) {
      for (int x = 3; x < 18; x++) {
        if (!strip.InPicture(7, x, y)) continue;
        // The hover silhouette sits one up and left of the picture place, so cell pixel (x, y) is
        // black at surface (x, y).
        if (c.black) ASSERT_EQ(surface.At(x, y), RGB(0, 0, 0)) << x << "," << y;
        else ASSERT_EQ(surface.At(c.offset + 1 + x, c.offset + 1 + y), strip.Picture(7, x, y)) << x << "," << y;
      }
    }
  }
  LiveButtons = savedLive;
}

} // namespace
