// The airbrush driven from outside at its default settings: held still, it paints a denser spot than a tap.
#include "painting.h"

static const char AirbrushClass[] = "KorvintBresnolixPaintAirbrush";

// How much paint lies in the 21 x 21 box around (cx, cy) of a picture painted black on white: the sum of
// every channel's darkness, and the number of pixels at full black.
static void PaintAround(const LockedDib &image, int cx, int cy, long *darkness, int *full)
{
  *darkness = 0;
  *full = 0;
  for (int y = cy - 10; y <= cy + 10; y++)
    for (int x = cx - 10; x <= cx + 10; x++) {
      const COLORREF c = ColourAt(image, x, y);
      *darkness += 3 * 255 - GetRValue(c) - GetGValue(c) - GetBValue(c);
      *full += c == 0;
    }
}

// The same for the 21 x 21 box around the client point (cx, cy) of a window as the screen shows it.
static void PaintAroundOnScreen(HWND window, int cx, int cy, long *darkness, int *full)
{
  POINT origin = {cx - 10, cy - 10};
  ClientToScreen(window, &origin);
  *darkness = 0;
  *full = 0;
  for (uint32_t pixel : ScreenPixels({origin.x, origin.y, origin.x + 21, origin.y + 21})) {
    const DWORD c = pixel & 0xFFFFFF;
    *darkness += 3 * 255 - (c & 0xFF) - ((c >> 8) & 0xFF) - ((c >> 16) & 0xFF);
    *full += c == 0;
  }
}

TEST_F(ProgramTest, AirbrushHeldStillPaintsADenserSpotThanATap)
{
  HWND document = StartWithImage(PlainPng("airbrush.png", 100, 60, 0xFFFFFF));
  ASSERT_TRUE(document);
  ChooseTool(document, 10, AirbrushClass);
  HWND tool = ToolWindowOf(document, AirbrushClass);
  ASSERT_TRUE(tool);
  // A tap at (25,30).
  PointAtSeen(program, document, 25, 30);
  Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 30));
  Ask(tool, WM_LBUTTONUP, 0, MAKELPARAM(25, 30));
  // Held at (75,30), the pointer resting there, until the screen shows a spot denser than the tap's: the
  // hold is the gesture under test.
  long tapSeen = 0, heldSeen = 0;
  int tapSeenFull = 0, heldSeenFull = 0;
  Painted(tool);
  PaintAroundOnScreen(tool, 25, 30, &tapSeen, &tapSeenFull);
  PointAtSeen(program, document, 75, 30);
  Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 30));
  EXPECT_TRUE(WaitUntil([&] {
    PaintAroundOnScreen(tool, 75, 30, &heldSeen, &heldSeenFull);
    return heldSeen > tapSeen + tapSeen / 4 && heldSeenFull > tapSeenFull;
  })) << "held " << heldSeen << " (" << heldSeenFull << " full) on the screen, tapped " << tapSeen;
  Ask(tool, WM_LBUTTONUP, 0, MAKELPARAM(75, 30));
  LockedDib image(SavedImage(program, "airbrush-out.png"));
  ASSERT_TRUE(image);
  long tap, held;
  int tapFull, heldFull;
  PaintAround(image, 25, 30, &tap, &tapFull);
  PaintAround(image, 75, 30, &held, &heldFull);
  EXPECT_GT(tap, 0) << "the tap painted nothing";
  EXPECT_GT(held, tap + tap / 4) << "held " << held << ", tapped " << tap;
  EXPECT_GT(heldFull, tapFull) << "held " << heldFull << " full pixels, tapped " << tapFull;
  Exit();
}
