// Gradient bands, the standard face in the system colours and the bevelled face in given colours.
#include "themetest.h"
#include "buttons.h"

namespace {

// The colour of line i of a band of n lines, the current colour adding one step per line.
COLORREF BandColour(COLORREF start, COLORREF end, int n, int i)
{
  double c[3] = {(double)GetRValue(start), (double)GetGValue(start), (double)GetBValue(start)};
  const double step[3] = {((double)GetRValue(end) - GetRValue(start)) / n, ((double)GetGValue(end) - GetGValue(start)) / n,
                          ((double)GetBValue(end) - GetBValue(start)) / n};
  for (int k = 0; k < i; k++)
    for (int j = 0; j < 3; j++) c[j] += step[j];
  return RGB((int)c[0], (int)c[1], (int)c[2]);
}

TEST(Gradient, SixPixelsFromWhiteToBlack)
{
  const int levels[] = {255, 212, 170, 127, 85, 42};
  for (int direction : {1, 2}) {
    Surface surface(10, 10);
    RECT rect = {2, 3, 8, 9}; // 6 by 6
    COMMONFillWidthGradient(surface.dc(), &rect, RGB(255, 255, 255), RGB(0, 0, 0), direction);
    for (int i = 0; i < 6; i++) {
      for (int j = 0; j < 6; j++) {
        int x = direction == 1 ? 2 + i : 2 + j, y = direction == 1 ? 3 + j : 3 + i;
        ASSERT_EQ(surface.At(x, y), RGB(levels[i], levels[i], levels[i])) << direction << ": " << x << "," << y;
      }
    }
    // Nothing outside the rectangle.
    EXPECT_EQ(surface.At(8, 5), RGB(17, 17, 17));
    EXPECT_EQ(surface.At(4, 9), RGB(17, 17, 17));
    EXPECT_EQ(surface.At(1, 5), RGB(17, 17, 17));
    EXPECT_EQ(surface.At(4, 2), RGB(17, 17, 17));
  }
}

TEST(Gradient, ChannelsStepOnTheirOwnAndOtherDirectionsDrawNothing)
{
  Surface surface(8, 3);
  RECT rect = {0, 0, 4, 3};
  COMMONFillWidthGradient(surface.dc(), &rect, RGB(0, 100, 200), RGB(60, 0, 0), 1);
  const COLORREF expected[] = {RGB(0, 100, 200), RGB(15, 75, 150), RGB(30, 50, 100), RGB(45, 25, 50)};
  for (int x = 0; x < 4; x++) EXPECT_EQ(surface.At(x, 1), expected[x]) << x;

  Surface blank(8, 8), other(8, 8);
  RECT all = {0, 0, 8, 8}, empty = {4, 4, 4, 8};
  for (int direction : {0, 3, -1}) COMMONFillWidthGradient(other.dc(), &all, RGB(255, 0, 0), RGB(0, 0, 255), direction);
  COMMONFillWidthGradient(other.dc(), &empty, RGB(255, 0, 0), RGB(0, 0, 255), 1);
  EXPECT_TRUE(other.SameAs(blank));
}

// The standard face: bands of 6, 6, 2 and 3 lines, the pressed shadow, the face-coloured corners.
TEST(StandardFace, RaisedAndPressed)
{
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                 highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const RECT rect = {0, 0, 25, 25};
  struct Probe {
    int x, y;
    COLORREF raised, pressed;
  } probes[] = {
    {12, 0, highlight, shadow},                        // top band / pressed shadow rows
    {12, 1, BandColour(highlight, face, 6, 1), shadow},
    {12, 2, BandColour(highlight, face, 6, 2), highlight}, // the top band moved down by 2
    {12, 24, BandColour(face, shadow, 6, 5), BandColour(face, shadow, 6, 3)},
    {0, 12, highlight, shadow},                        // left band / pressed shadow columns
    {1, 12, BandColour(highlight, face, 2, 1), shadow},
    {2, 12, face, highlight},
    {24, 12, BandColour(face, shadow, 3, 2), BandColour(face, shadow, 3, 0)},
    {12, 12, face, face},
    {0, 0, face, face}, {24, 0, face, face}, {0, 24, face, face}, {24, 24, face, face}, {24, 2, face, face},
  };
  for (bool pressed : {false, true}) {
    Surface surface(30, 30);
    EXPECT_EQ(DrawButtonBackground(surface.dc(), &rect, pressed), pressed ? 2 : 0);
    for (const Probe &p : probes)
      EXPECT_EQ(surface.At(p.x, p.y), pressed ? p.pressed : p.raised) << p.x << "," << p.y << " pressed " << pressed;
    // Clipped to its rectangle.
    EXPECT_EQ(surface.At(25, 12), RGB(17, 17, 17));
    EXPECT_EQ(surface.At(12, 25), RGB(17, 17, 17));
  }
}

// A DC's own clipping survives the face.
TEST(StandardFace, KeepsTheCallersClipping)
{
  Surface surface(30, 30);
  HRGN clip = CreateRectRgn(0, 0, 10, 30);
  SelectClipRgn(surface.dc(), clip);
  const RECT rect = {0, 0, 25, 25};
  DrawButtonBackground(surface.dc(), &rect, 1);
  EXPECT_EQ(surface.At(20, 12), RGB(17, 17, 17));
  RECT all = {0, 0, 30, 30};
  FillRect(surface.dc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(surface.At(20, 28), RGB(17, 17, 17));
  EXPECT_EQ(surface.At(5, 28), RGB(255, 255, 255));
  DeleteObject(clip);
}

TEST(BevelledFace, CornersBandsAndEngravedText)
{
  const COLORREF face = RGB(200, 200, 200), shadow = RGB(100, 100, 100), highlight = RGB(250, 250, 250),
                 text = RGB(0, 0, 255), textShadow = RGB(255, 255, 0);
  const RECT rect = {0, 0, 60, 24};
  ButtonWindow window("OK");
  struct Case {
    bool pressed, disabled;
    COLORREF top0, top2, upper; // pixel (20, 0), pixel (20, 2), the colour of the upper text layer
  } cases[] = {
    {false, false, highlight, BandColour(highlight, face, 6, 2), text},
    {true, false, shadow, highlight, text},
    {false, true, highlight, BandColour(highlight, face, 6, 2), textShadow},
  };
  for (const Case &c : cases) {
    Surface surface(64, 28);
    COMMONDrawBevelledButton(surface.dc(), window.button, &rect, c.pressed, c.disabled, 6, 6, face, shadow, highlight,
                             text, textShadow);
    for (POINT corner : {POINT{0, 0}, POINT{59, 0}, POINT{0, 23}, POINT{59, 23}})
      EXPECT_EQ(surface.At(corner.x, corner.y), RGB(17, 17, 17)) << corner.x << "," << corner.y;
    EXPECT_EQ(surface.At(59, 2), face);
    EXPECT_EQ(surface.At(20, 0), c.top0);
    EXPECT_EQ(surface.At(20, 2), c.top2);
    EXPECT_EQ(surface.At(60, 10), RGB(17, 17, 17));
    // The text: both layers show, and the first text pixel from the top left belongs to the upper layer.
    int lower = 0, upper = 0;
    COLORREF first = 0;
    bool found = false;
    for (int y = 0; y < 24; y++) {
      for (int x = 0; x < 60; x++) {
        COLORREF p = surface.At(x, y);
        if (p != text && p != textShadow) continue;
        if (!found) first = p, found = true;
        (p == c.upper ? upper : lower)++;
      }
    }
    EXPECT_GT(upper, 5);
    EXPECT_GT(lower, 2);
    EXPECT_EQ(first, c.upper);
  }
}

} // namespace
