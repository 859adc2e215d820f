// The pen, the selective undo brush, the eyedropper and the zoom tool driven from outside: strokes in their
// windows, the image saved and compared pixel by pixel, the picked colour read from its swatch, the zoom
// read back through the image point the status bar shows.
#include <algorithm>
#include <vector>
#include "brushmask.h"
#include "painting.h"

namespace {

const int Width = 64, Height = 48;
const COLORREF White = RGB(255, 255, 255), Paint = RGB(0x99, 0x66, 0x33);
const char PenClass[] = "KorvintBresnolixPaintPen", LocalUndoClass[] = "KorvintBresnolixPaintLocalUndo",
           BrushClass[] = "KorvintBresnolixPaintBrush", EyedropperClass[] = "KorvintBresnolixPaintEyedropper",
           ZoomClass[] = "KorvintBresnolixPaintZoom";
enum { TOOL_EYEDROPPER = 5, TOOL_ZOOM = 6, TOOL_PEN = 7, TOOL_BRUSH = 8, TOOL_LOCALUNDO = 17 };
const int PaintSwatch = 501;

// The pixels of the image a stroke of the mask from one point to another reaches at the mask's full level.
std::vector<bool> Reached(HDIB mask, POINT from, POINT to)
{
  std::vector<bool> reached(Width * Height, false);
  LockedDib m(mask);
  if (!m) return reached;
  const int w = m->biWidth, h = m->biHeight;
  StepSegment(from.x, from.y, to.x, to.y, [&](int cx, int cy) {
    for (int i = 0; i < h; i++)
      for (int j = 0; j < w; j++) {
        const int x = cx - w / 2 + j, y = cy - h / 2 + i;
        if (m.pixel(j, i) == 255 && x >= 0 && x < Width && y >= 0 && y < Height) reached[y * Width + x] = true;
      }
  });
  return reached;
}

// The first pixel of the image that is not what want says, or "".
template <typename F> std::string FirstWrong(const LockedDib &image, F want)
{
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++)
      if (ColourAt(image, x, y) != want(x, y)) {
        char text[96];
        snprintf(text, sizeof text, "(%d,%d) holds %06X, not %06X", x, y, (unsigned)ColourAt(image, x, y), (unsigned)want(x, y));
        return text;
      }
  return "";
}

// The colour at the middle of a swatch of the status bar, read from the screen.
COLORREF SwatchColour(const Program &program, int id)
{
  HWND swatch = Descendant(program.StatusBar(), id);
  if (!swatch) return CLR_INVALID;
  SIZE size = ClientSize(swatch);
  POINT p = {size.cx / 2, size.cy / 2};
  ClientToScreen(swatch, &p);
  HDC screen = GetDC(nullptr);
  COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

} // namespace

class StrokeTest : public ProgramTest {
protected:
  // Starts with a picture and a configuration whose new documents take these settings.
  HWND StartPainting(const std::string &picture, const std::vector<std::string> &settings)
  {
    std::vector<std::string> ini = QuietStart();
    ini.push_back("DefaultPaintColour = " + std::to_string(Paint));
    ini.push_back("DefaultOpacity = 255");
    ini.insert(ini.end(), settings.begin(), settings.end());
    WriteIni(ini);
    return StartWithImage(picture);
  }
};

// A square pen nib of size 3 draws the 3-pixel-wide band of 3 by 3 blocks along the stepped path, exactly.
TEST_F(StrokeTest, ThreeByThreeSquarePenDrawsTheExactStroke)
{
  HWND document = StartPainting(PlainPng("pen.png", Width, Height, White),
                                {"DefaultHardBrushThickness = 3", "DefaultHardBrushShape = 1", "DefaultHardBrushFlat = 0",
                                 "DefaultHardBrushAngle = 0"});
  ASSERT_TRUE(document);
  ChooseTool(document, TOOL_PEN, PenClass);
  const POINT from = {10, 10}, to = {40, 25};
  StrokeIn(ToolWindowOf(document, PenClass), from, to);
  LockedDib image(SavedImage(program, "pen-out.png"));
  ASSERT_TRUE(image);
  std::vector<bool> band = Reached(MakeNibMask(3, BRUSH_SQUARE, 0, 0, 0, RGB(255, 255, 255)), from, to);
  EXPECT_EQ(FirstWrong(image, [&](int x, int y) { return band[y * Width + x] ? Paint : White; }), "");
  Exit();
}

// After a pen stroke across the picture, a selective undo stroke across it gives back the picture's own
// pixels under the undo brush, and leaves every other pixel as the pen left it.
TEST_F(StrokeTest, SelectiveUndoRestoresTheUndoPixelsUnderTheStrokeOnly)
{
  HWND document = StartPainting(SamplePng("localundo.png", Width, Height),
                                {"DefaultHardBrushThickness = 8", "DefaultHardBrushShape = 1", "DefaultUndoThickness = 8",
                                 "DefaultUndoShape = 1", "DefaultUndoType = 1"});
  ASSERT_TRUE(document);
  const POINT penFrom = {10, 20}, penTo = {50, 20}, undoFrom = {30, 5}, undoTo = {30, 40};
  ChooseTool(document, TOOL_PEN, PenClass);
  StrokeIn(ToolWindowOf(document, PenClass), penFrom, penTo);
  ChooseTool(document, TOOL_LOCALUNDO, LocalUndoClass);
  StrokeIn(ToolWindowOf(document, LocalUndoClass), undoFrom, undoTo);
  LockedDib image(SavedImage(program, "localundo-out.png"));
  ASSERT_TRUE(image);
  std::vector<bool> pen = Reached(MakeNibMask(8, BRUSH_SQUARE, 0, 0, 0, RGB(255, 255, 255)), penFrom, penTo);
  std::vector<bool> undone = Reached(MakeBrushMask(8, 50, BRUSH_SQUARE, true, 0, RGB(255, 255, 255)), undoFrom, undoTo);
  EXPECT_EQ(FirstWrong(image, [&](int x, int y) {
              const int i = y * Width + x;
              return undone[i] || !pen[i] ? SampleColour(x, y) : Paint;
            }),
            "");
  Exit();
}

// With the brush chosen before it, the eyedropper takes the pixel's colour into the paint swatch and
// gives the document back to the brush.
TEST_F(StrokeTest, EyedropperPicksThePaintColourAndReturnsToTheBrush)
{
  HWND document = StartPainting(SamplePng("eyedropper.png", Width, Height), {"RevertAfterEyedropper = 1"});
  ASSERT_TRUE(document);
  ChooseTool(document, TOOL_BRUSH, BrushClass);
  ChooseTool(document, TOOL_EYEDROPPER, EyedropperClass);
  ASSERT_TRUE(WaitUntil([&] { return SwatchColour(program, PaintSwatch) == Paint; })) << "the swatch shows no paint colour";
  const COLORREF picked = SampleColour(10, 12);
  Ask(ToolWindowOf(document, EyedropperClass), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
  EXPECT_TRUE(WaitUntil([&] { return SwatchColour(program, PaintSwatch) == picked; }))
      << std::hex << SwatchColour(program, PaintSwatch) << ", not " << picked;
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<HWND> tools = ChildWindows(document, nullptr);
    return tools.size() == 1 && ClassOf(tools[0]) == BrushClass;
  })) << "the brush did not come back";
  Exit();
}

// A left press zooms in one step and a right press out one step, each bringing the pressed image point to
// the centre of the window as far as the scroll ranges allow: the top-left client point then shows that
// point less half the client size in image pixels.
TEST_F(StrokeTest, ZoomToolStepsTheZoomAroundThePressedPoint)
{
  const int width = 1000, height = 800;
  HWND document = StartPainting(SamplePng("zoomtool.png", width, height), {});
  ASSERT_TRUE(document);
  ChooseTool(document, TOOL_ZOOM, ZoomClass);
  HWND tool = ToolWindowOf(document, ZoomClass);
  ASSERT_EQ(Ask(program.ZoomCombo(), CB_GETCURSEL), 5);
  struct Step {
    UINT message;
    WPARAM keys;
    POINT client;   // the press, in client pixels at the zoom before it
    int percent;    // the zoom before the press
    int index;      // the zoom list's item after it
  } steps[] = {{WM_LBUTTONDOWN, MK_LBUTTON, {400, 300}, 100, 6}, {WM_RBUTTONDOWN, MK_RBUTTON, {300, 200}, 200, 5}};
  POINT scroll = {0, 0};
  for (const Step &s : steps) {
    SCOPED_TRACE(s.percent);
    const int imageX = scroll.x + s.client.x * 100 / s.percent, imageY = scroll.y + s.client.y * 100 / s.percent;
    Ask(tool, s.message, s.keys, MAKELPARAM(s.client.x, s.client.y));
    ASSERT_EQ(Ask(program.ZoomCombo(), CB_GETCURSEL), s.index);
    const int percent = s.index == 6 ? 200 : 100;
    const SIZE client = ClientSize(document);
    const int rangeX = std::max(0, (width * percent / 100 - (int)client.cx) * 100 / percent);
    const int rangeY = std::max(0, (height * percent / 100 - (int)client.cy) * 100 / percent);
    scroll.x = std::min(rangeX, std::max(0, imageX - (int)(client.cx / 2) * 100 / percent));
    scroll.y = std::min(rangeY, std::max(0, imageY - (int)(client.cy / 2) * 100 / percent));
    EXPECT_TRUE(ShowsPoint(program, tool, 0, 0, scroll.x, scroll.y));
    // Zoomed in, the pressed point is well inside the scroll ranges: the view did scroll.
    if (percent == 200) {
      EXPECT_GT(scroll.x, 0);
      EXPECT_GT(scroll.y, 0);
    }
  }
  Exit();
}
