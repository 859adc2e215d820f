// The line, rectangle and ellipse tools driven from outside: drags on a white picture, the image saved and
// compared pixel by pixel.
#include "painting.h"

static const COLORREF White = 0xFFFFFF, Black = 0, Grey = 0x808080;

class ShapeTest : public ProgramTest {
protected:
  // The configuration: aliased shapes one pixel wide, black outlines, grey fills, opaque, no shadow.
  virtual std::vector<std::string> Settings()
  {
    std::vector<std::string> ini = QuietStart();
    for (const char *line : {"DefaultAntialias = 0", "DefaultLineThickness = 1", "DefaultSolidFillMode = 0",
                             "DefaultPaintColour = 0", "DefaultFillColour = 8421504", "DefaultOpacity = 255",
                             "DefaultShadow = 0", "DefaultFillType = 0"})
      ini.push_back(line);
    return ini;
  }
  void SetUp() override { WriteIni(Settings()); }
};

TEST_F(ShapeTest, FilledRectangleSquareAndConstrainedLine)
{
  HWND document = StartWithImage(PlainPng("shapes.png", 300, 200, White));
  ASSERT_TRUE(document);

  // A filled rectangle from (20,20) to (80,60): the outline on its edges, the fill inside.
  ChooseTool(document, 12);
  ASSERT_EQ(DragTool(program, document, "KorvintBresnolixPaintRectangle", 20, 20, 80, 60), "");
  // Ctrl with a (30,10) drag from (100,20): a 30 x 30 square.
  ASSERT_EQ(DragTool(program, document, "KorvintBresnolixPaintRectangle", 100, 20, 130, 30, MK_CONTROL), "");
  // Ctrl with a line to (100,-90) from (160,150): it snaps to (100,-100), ending at (260,50).
  ChooseTool(document, 11);
  ASSERT_EQ(DragTool(program, document, "KorvintBresnolixPaintLine", 160, 150, 260, 60, MK_CONTROL), "");

  LockedDib image(SavedImage(program, "shapes-out.png"));
  ASSERT_TRUE(image);
  std::string wrong;
  for (int y = 0; y < 200 && wrong.empty(); y++)
    for (int x = 0; x < 300 && wrong.empty(); x++) {
      COLORREF expected = White;
      bool inRect = x >= 20 && x < 80 && y >= 20 && y < 60;
      bool edge = x == 20 || x == 79 || y == 20 || y == 59;
      if (inRect) expected = edge ? Black : Grey;
      bool inSquare = x >= 100 && x < 130 && y >= 20 && y < 50;
      bool squareEdge = x == 100 || x == 129 || y == 20 || y == 49;
      if (inSquare) expected = squareEdge ? Black : Grey;
      if (x >= 160 && x <= 260 && x - 160 == 150 - y) expected = Black;
      COLORREF got = ColourAt(image, x, y);
      if (x >= 160 && expected == White && got != White) {
        // Next to the diagonal an aliased pen of width 1 may touch a neighbour; nothing farther.
        if (abs((x - 160) - (150 - y)) > 1 || x > 261 || y < 49) wrong = "stray pixel";
        else continue;
      }
      if (got != expected && wrong.empty())
        wrong = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(got) + ", not " +
                std::to_string(expected);
    }
  EXPECT_EQ(wrong, "");
  Exit();
}

// Click, click, double-click: a triangle, filled by the alternate rule and outlined.
TEST_F(ShapeTest, ClickClickDoubleClickMakesAFilledTriangle)
{
  HWND document = StartWithImage(PlainPng("polygon.png", 120, 100, White));
  ASSERT_TRUE(document);
  ChooseTool(document, 14, "KorvintBresnolixPaintPolygon");
  HWND polygon = ToolWindowOf(document, "KorvintBresnolixPaintPolygon");
  for (POINT p : {POINT{20, 20}, POINT{80, 20}, POINT{20, 80}}) {
    Ask(polygon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Ask(polygon, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  Ask(polygon, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 80));
  Ask(polygon, WM_LBUTTONUP, 0, MAKELPARAM(20, 80));
  LockedDib image(SavedImage(program, "polygon-out.png"));
  ASSERT_TRUE(image);
  // The outline on the three edges, the fill inside, nothing outside.
  EXPECT_EQ(ColourAt(image, 50, 20), Black);
  EXPECT_EQ(ColourAt(image, 20, 50), Black);
  EXPECT_EQ(ColourAt(image, 50, 50), Black);
  EXPECT_EQ(ColourAt(image, 30, 30), Grey);
  EXPECT_EQ(ColourAt(image, 40, 25), Grey);
  EXPECT_EQ(ColourAt(image, 25, 60), Grey);
  EXPECT_EQ(ColourAt(image, 70, 70), White);
  EXPECT_EQ(ColourAt(image, 10, 10), White);
  RECT box = ChangedBox(image, White);
  EXPECT_GE(box.left, 19);
  EXPECT_GE(box.top, 19);
  EXPECT_LE(box.right, 82);
  EXPECT_LE(box.bottom, 82);
  Exit();
}

// With the grid on, both ends of a line lie on grid points: the press (23,27) snaps to (20,30) and the
// release (58,71) to (60,70), and the line is the diagonal between them.
class GridShapeTest : public ShapeTest {
protected:
  std::vector<std::string> Settings() override
  {
    std::vector<std::string> ini = ShapeTest::Settings();
    for (const char *line : {"DefaultGridActive = 1", "DefaultGridShow = 0", "DefaultGridHorizontal = 10",
                             "DefaultGridVertical = 10"})
      ini.push_back(line);
    return ini;
  }
};

TEST_F(GridShapeTest, LineEndsSnapToTheGrid)
{
  HWND document = StartWithImage(PlainPng("grid-line.png", 100, 100, White));
  ASSERT_TRUE(document);
  ChooseTool(document, 11);
  ASSERT_EQ(DragTool(program, document, "KorvintBresnolixPaintLine", 23, 27, 58, 71), "");
  LockedDib image(SavedImage(program, "grid-line-out.png"));
  ASSERT_TRUE(image);
  std::string wrong;
  for (int y = 0; y < 100 && wrong.empty(); y++)
    for (int x = 0; x < 100 && wrong.empty(); x++) {
      bool on = x >= 20 && x <= 60 && y - 30 == x - 20;
      if (on != (ColourAt(image, x, y) == Black))
        wrong = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(ColourAt(image, x, y));
    }
  EXPECT_EQ(wrong, "");
  Exit();
}
