// Painting with the real program: the tool box makes tool windows over the document, a stroke of the
// hard brush, the eraser, opacity, Undo, and strokes on grey and paletted images, each checked pixel by
// pixel in the file the program saves. The pointer waits off the program's windows while the program starts,
// then is parked on the stroke's end point, so that whatever mouse move the system adds during a stroke
// paints nothing the test does not expect.
#include <algorithm>
#include <string.h>
#include "brushmask.h"
#include "palette.h"
#include "session.h"

namespace {

const char ToolboxClass[] = "KorvintBresnolixPaintToolbox";
const char BrushClass[] = "KorvintBresnolixPaintBrush";
const char EraserClass[] = "KorvintBresnolixPaintEraser";
const char AirbrushClass[] = "KorvintBresnolixPaintAirbrush";
enum { TOOL_RECTSELECT = 0, TOOL_ERASER = 4, TOOL_BRUSH = 8, TOOL_AIRBRUSH = 10 };
enum { CMD_UNDO = 50, CMD_SAVE = 57, CMD_NEW = 101, CMD_CLOSE = 106, CMD_GREYSCALE = 303, CMD_DUPLICATE = 804, CMD_TRUECOLOUR = 302 };

const int Width = 64, Height = 48, Size = 8;
const POINT From = {20, 20}, To = {40, 20};

BOOL CALLBACK FindToolBox(HWND w, LPARAM p)
{
  if (ClassOf(w) != ToolboxClass) return TRUE;
  *(HWND *)p = w;
  return FALSE;
}

HWND ToolBox(const Program &program)
{
  HWND found = nullptr;
  WaitUntil([&] {
    EnumThreadWindows(program.ThreadId(), FindToolBox, (LPARAM)&found);
    return found != nullptr;
  });
  return found;
}

// Whether window lies in front of other in the order of the top-level windows.
bool InFrontOf(HWND window, HWND other)
{
  for (HWND w = GetWindow(other, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == window) return true;
  return false;
}

// Chooses a tool as its button does (posted behind whatever the program has queued for the tool box).
void ChooseTool(const Program &program, int tool)
{
  HWND toolbox = ToolBox(program);
  ASSERT_TRUE(toolbox) << "no tool box";
  PostMessageA(toolbox, WM_COMMAND, tool, 0);
}

// The document's one tool window once it is of that class and alone; null when that does not happen.
HWND WaitToolWindow(HWND document, const char *cls)
{
  HWND tool = nullptr;
  WaitUntil([&] {
    std::vector<HWND> children = ChildWindows(document, nullptr);
    tool = children.size() == 1 && ClassOf(children[0]) == cls ? children[0] : nullptr;
    return tool != nullptr;
  });
  return tool;
}

std::string ChildClasses(HWND document)
{
  std::string text;
  for (HWND w : ChildWindows(document, nullptr)) text += ClassOf(w) + " ";
  return text.empty() ? "none" : text;
}

// A press at From, a move to To and the release, on the tool window; false when the window did not take one
// of them in time (the platform then drops it).
bool Stroke(HWND tool)
{
  POINT park = To;
  ClientToScreen(tool, &park);
  SetCursorPos(park.x, park.y);
  return Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(From.x, From.y)) != -1 &&
         Ask(tool, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(To.x, To.y)) != -1 &&
         Ask(tool, WM_LBUTTONUP, 0, MAKELPARAM(To.x, To.y)) != -1;
}

// Writes an image of the test's size filled with one value as a PNG file.
std::string FilledPng(const std::string &name, int bits, const BYTE *palette, int32_t value)
{
  HDIB image = CreateDib(Width, Height, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++) PutDibPixel(bi, x, y, value);
  UnlockDib(image);
  std::string path = ScratchPath(name);
  EXPECT_TRUE(WritePng(path, image));
  GlobalFree(image);
  return path;
}

std::string WhitePng(const std::string &name) { return FilledPng(name, 24, nullptr, 0xFFFFFF); }

// Where a stroke from From to To with the hard round mask of the size reaches at the level.
std::vector<BYTE> StrokeCoverage(int level, POINT to = To)
{
  std::vector<BYTE> covered(Width * Height, 0);
  HDIB mask = MakeBrushMask(Size, 50, BRUSH_ROUND, true, 0, RGB(level, level, level));
  BITMAPINFOHEADER *m = LockDib(mask);
  const int side = m->biWidth;
  for (int x = From.x; x <= to.x; x++)
    for (int i = 0; i < side; i++)
      for (int j = 0; j < side; j++) {
        int px = x - side / 2 + j, py = From.y - side / 2 + i, v = GetDibPixel(m, j, i);
        if (px >= 0 && px < Width && py >= 0 && py < Height) covered[py * Width + px] = std::max<int>(covered[py * Width + px], v);
      }
  UnlockDib(mask);
  GlobalFree(mask);
  return covered;
}

int BlendByte(int old, int colour, int m) { return old * (255 - m) / 255 + colour * m / 255; }

COLORREF BlendColour(COLORREF old, COLORREF colour, int m)
{
  return RGB(BlendByte(GetRValue(old), GetRValue(colour), m), BlendByte(GetGValue(old), GetGValue(colour), m),
             BlendByte(GetBValue(old), GetBValue(colour), m));
}

// Compares a saved true-colour image with white blended towards colour over the stroke at the level.
std::string CompareStroke(BITMAPINFOHEADER *bi, COLORREF colour, int level, POINT to = To)
{
  std::vector<BYTE> covered = StrokeCoverage(level, to);
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++) {
      int m = covered[y * Width + x];
      COLORREF want = m ? BlendColour(RGB(255, 255, 255), colour, m) : RGB(255, 255, 255);
      int32_t got = GetDibPixel(bi, x, y);
      if (got != (int32_t)want) {
        char text[128];
        snprintf(text, sizeof text, "(%d,%d) holds %06X, not %06X", x, y, (unsigned)got, (unsigned)want);
        return text;
      }
    }
  return "";
}

bool Differs(BITMAPINFOHEADER *bi, int32_t original) { return GetDibPixel(bi, 30, 20) != original; }

// A press at From on the tool window, with no release.
void Press(HWND tool)
{
  POINT park = From;
  ClientToScreen(tool, &park);
  SetCursorPos(park.x, park.y);
  Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(From.x, From.y));
}

} // namespace

class PaintTest : public ProgramTest {
protected:
  // Starts with a configuration whose new documents take these settings, the pointer parked off the
  // program's windows while the program makes them (at the screen's bottom-right corner). A window that
  // appears under the pointer is told where the pointer is, and a busy program may take that mouse move in
  // only after the press a test sends (a sent message goes before queued input): the stroke would then run
  // from the press to where an earlier test left the pointer. (The screen's size is asked first: until this
  // test program has asked the display something, a pointer it puts somewhere moves in the system's records
  // only, not on the display.)
  HWND StartPainting(const std::string &path, const std::vector<std::string> &settings)
  {
    std::vector<std::string> lines = QuietStart();
    lines.insert(lines.end(), settings.begin(), settings.end());
    WriteIni(lines);
    const int right = GetSystemMetrics(SM_CXSCREEN) - 1, bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
    SetCursorPos(right, bottom);
    return StartWithImage(path);
  }

  // Chooses the tool and presses the left button in its window, which stays down; the window, or null when
  // none came.
  HWND ChooseAndPress(HWND document, int number, const char *cls)
  {
    ChooseTool(program, number);
    HWND tool = WaitToolWindow(document, cls);
    if (tool) Press(tool);
    return tool;
  }

  // Chooses the tool, strokes from From to To in its window and saves the document in place.
  testing::AssertionResult PaintAndSave(HWND document, int number, const char *cls)
  {
    ChooseTool(program, number);
    HWND tool = WaitToolWindow(document, cls);
    if (!tool) return testing::AssertionFailure() << "no " << cls << " window, but " << ChildClasses(document);
    if (!Stroke(tool)) return testing::AssertionFailure() << "the " << cls << " window did not take the stroke";
    program.Command(CMD_SAVE);
    return testing::AssertionSuccess();
  }
};

static const char Paint[] = "DefaultPaintColour = 3368601"; // RGB(0x99, 0x66, 0x33)
static const COLORREF PaintColour = RGB(0x99, 0x66, 0x33);

TEST_F(PaintTest, HardBrushStrokeIsSavedExactlyAndUndoRestoresTheImage)
{
  for (int opacity : {255, 128}) {
    SCOPED_TRACE("opacity " + std::to_string(opacity));
    std::string path = WhitePng("paintbrush" + std::to_string(opacity) + ".png");
    HWND document = StartPainting(path, {Paint, "DefaultBrushThickness = 8", "DefaultBrushType = 1",
                                         "DefaultOpacity = " + std::to_string(opacity)});
    ASSERT_TRUE(document);
    ASSERT_TRUE(PaintAndSave(document, TOOL_BRUSH, BrushClass));
    HDIB saved = WaitForImage(program, path, [](BITMAPINFOHEADER *bi) { return Differs(bi, 0xFFFFFF); });
    ASSERT_TRUE(saved) << "no stroke in the saved file";
    {
      LockedDib image(saved);
      EXPECT_EQ(CompareStroke(image.get(), PaintColour, opacity), "");
    }
    // Undo gives back the white image exactly.
    program.Command(CMD_UNDO);
    program.Command(CMD_SAVE);
    HDIB undone = WaitForImage(program, path, [](BITMAPINFOHEADER *bi) { return !Differs(bi, 0xFFFFFF); });
    ASSERT_TRUE(undone) << "Undo left the stroke";
    {
      LockedDib image(undone);
      EXPECT_EQ(CompareStroke(image.get(), PaintColour, 0), "");
    }
    Exit();
  }
}

TEST_F(PaintTest, EraserPaintsThePaperColour)
{
  std::string path = WhitePng("painteraser.png");
  HWND document = StartPainting(path, {"DefaultPaperColour = 4210784", "DefaultEraserBrushThickness = 8",
                                       "DefaultEraserBrushType = 1"}); // paper RGB(0x60, 0x40, 0x40)
  ASSERT_TRUE(document);
  ASSERT_TRUE(PaintAndSave(document, TOOL_ERASER, EraserClass));
  LockedDib image(WaitForImage(program, path, [](BITMAPINFOHEADER *bi) { return Differs(bi, 0xFFFFFF); }));
  ASSERT_TRUE(image);
  EXPECT_EQ(CompareStroke(image.get(), RGB(0x60, 0x40, 0x40), 255), "");
  Exit();
}

TEST_F(PaintTest, GreyAndPalettedImagesTakeTheIndexOfThePaintColour)
{
  BYTE grey[PALETTE_BYTES], colours[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  MakeTestPalette(colours);
  struct Case {
    const char *name;
    const BYTE *palette;
    int32_t background, index;
    std::string paint;
  } cases[] = {
      {"paintgrey.png", grey, 255, 90, "DefaultPaintColour = 5921370"},      // RGB(90, 90, 90)
      {"paintpaletted.png", colours, 3, 77, "DefaultPaintColour = 1815117"}, // entry 77: RGB(77, 178, 27)
  };
  std::vector<BYTE> covered = StrokeCoverage(255);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = FilledPng(c.name, 8, c.palette, c.background);
    // A soft type on purpose: paletted images still get the hard mask.
    std::string type = std::string("DefaultBrushType = ") + (c.palette == grey ? "1" : "0");
    HWND document = StartPainting(path, {c.paint, "DefaultBrushThickness = 8", type});
    ASSERT_TRUE(document);
    ASSERT_TRUE(PaintAndSave(document, TOOL_BRUSH, BrushClass));
    const int32_t background = c.background;
    LockedDib image(WaitForImage(program, path, [&](BITMAPINFOHEADER *bi) {
      return bi->biBitCount == 8 && GetDibPixel(bi, 30, 20) != background;
    }));
    ASSERT_TRUE(image);
    for (int y = 0; y < Height; y++)
      for (int x = 0; x < Width; x++)
        ASSERT_EQ(image.pixel(x, y), covered[y * Width + x] >= 128 ? c.index : c.background) << x << "," << y;
    Exit();
  }
}

TEST_F(PaintTest, EveryToolSwitchLeavesOneToolWindowOfTheChosenTool)
{
  HWND document = StartPainting(WhitePng("paintswitch.png"), {});
  ASSERT_TRUE(document);
  struct Step {
    int tool;
    const char *cls;
  } steps[] = {{TOOL_BRUSH, BrushClass}, {TOOL_ERASER, EraserClass}, {TOOL_AIRBRUSH, AirbrushClass},
               {TOOL_AIRBRUSH, AirbrushClass}, {TOOL_BRUSH, BrushClass}};
  for (const Step &s : steps) {
    ChooseTool(program, s.tool);
    EXPECT_TRUE(WaitToolWindow(document, s.cls)) << s.cls << ": " << ChildClasses(document);
  }
  // A new document from New, Duplicate or a conversion starts with the rectangle selector and no tool
  // window, and takes the next tool chosen like any other; the first document keeps its own.
  size_t count = 1;
  for (int command : {CMD_NEW, CMD_DUPLICATE, CMD_GREYSCALE, CMD_TRUECOLOUR}) {
    SCOPED_TRACE(command);
    program.Command(command);
    if (command == CMD_NEW) {
      HWND dialog = program.WaitDialog([](HWND d) { return WindowText(d) == "New File"; });
      ASSERT_TRUE(dialog) << "no New File dialog";
      ASSERT_TRUE(Click(dialog, IDOK));
    }
    HWND made = program.WaitDocuments(++count);
    ASSERT_TRUE(made);
    EXPECT_TRUE(WaitUntil([&] { return ChildWindows(made, nullptr).empty(); })) << ChildClasses(made);
    ChooseTool(program, TOOL_ERASER);
    EXPECT_TRUE(WaitToolWindow(made, EraserClass)) << ChildClasses(made);
    ChooseTool(program, TOOL_BRUSH);
    EXPECT_TRUE(WaitToolWindow(made, BrushClass)) << ChildClasses(made);
    EXPECT_TRUE(WaitToolWindow(document, BrushClass)) << ChildClasses(document);
  }
  Exit();
}

// The brush's window goes while the button is still down: the stamp of the press stays in the image as one
// undo step, and the program goes on normally.
TEST_F(PaintTest, AStrokeCutShortByAToolSwitchIsKeptAsOneUndoStep)
{
  std::string path = WhitePng("paintcut.png");
  HWND document = StartPainting(path, {Paint, "DefaultBrushThickness = 8", "DefaultBrushType = 1"});
  ASSERT_TRUE(document);
  HWND tool = ChooseAndPress(document, TOOL_BRUSH, BrushClass);
  ASSERT_TRUE(tool) << ChildClasses(document);
  ChooseTool(program, TOOL_ERASER);
  ASSERT_TRUE(WaitToolWindow(document, EraserClass)) << ChildClasses(document);
  program.Command(CMD_SAVE);
  {
    LockedDib image(WaitForImage(program, path,
        [](BITMAPINFOHEADER *bi) { return GetDibPixel(bi, From.x, From.y) != 0xFFFFFF; }));
    ASSERT_TRUE(image) << "the press's stamp was lost";
    EXPECT_EQ(CompareStroke(image.get(), PaintColour, 255, From), "");
  }
  program.Command(CMD_UNDO);
  program.Command(CMD_SAVE);
  LockedDib undone(WaitForImage(program, path,
      [](BITMAPINFOHEADER *bi) { return GetDibPixel(bi, From.x, From.y) == 0xFFFFFF; }));
  ASSERT_TRUE(undone) << "Undo left the stamp";
  EXPECT_EQ(CompareStroke(undone.get(), PaintColour, 0), "");
  Exit();
}

// Closing the document with the button still down asks to save the painted image; exiting the program with
// a stroke open ends it normally.
TEST_F(PaintTest, ClosingOrExitingDuringAStrokeEndsTheStrokeFirst)
{
  for (bool exiting : {false, true}) {
    SCOPED_TRACE(exiting ? "exit" : "close");
    HWND document = StartPainting(WhitePng("paintclose.png"), {"DefaultBrushThickness = 8"});
    ASSERT_TRUE(document);
    HWND tool = ChooseAndPress(document, TOOL_BRUSH, BrushClass);
    ASSERT_TRUE(tool) << ChildClasses(document);
    if (!exiting) {
      program.Command(CMD_CLOSE);
      EXPECT_NE(program.Answer(IDNO).find("has not been saved"), std::string::npos);
      EXPECT_TRUE(WaitUntil([&] { return program.Documents().empty(); }));
    }
    // Exit answers the save question No and expects the program to end with code 0.
    Exit();
  }
}

// Zooming a maximized document leaves its window as it is: the brush's window still follows the zoom.
TEST_F(PaintTest, StandingToolsFollowTheZoom)
{
  HWND document = StartPainting(WhitePng("paintzoom.png"), {});
  ASSERT_TRUE(document);
  ChooseTool(program, TOOL_BRUSH);
  HWND tool = WaitToolWindow(document, BrushClass);
  ASSERT_TRUE(tool) << ChildClasses(document);
  Ask(program.Client(), WM_MDIMAXIMIZE, (WPARAM)document);
  for (int i : {7, 6, 5}) { // 400, 200 and 100 percent
    const int percent = i == 7 ? 400 : i == 6 ? 200 : 100;
    SCOPED_TRACE(percent);
    Ask(document, WM_SYSCOMMAND, 1600 + i);
    SIZE client = ClientSize(document);
    const LONG w = std::min<LONG>(Width * percent / 100, client.cx), h = std::min<LONG>(Height * percent / 100, client.cy);
    EXPECT_TRUE(WaitUntil([&] {
      RECT r = RectInParent(tool);
      return r.left == 0 && r.top == 0 && r.right == w && r.bottom == h;
    })) << "the brush covers " << RectInParent(tool).right << " x " << RectInParent(tool).bottom << ", not " << w << " x " << h;
  }
  Exit();
}

// Held still, the airbrush keeps spraying with a harder mask at every tick: a pixel half-way out in a large
// brush reaches the full paint colour, which the first stamp alone does not give it.
TEST_F(PaintTest, AirbrushHeldStillFillsItsSpot)
{
  for (bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "released at once");
    std::string path = WhitePng(hold ? "paintairheld.png" : "paintairquick.png");
    HWND document = StartPainting(path, {Paint, "DefaultAirBrushThickness = 64", "DefaultAirBrushFlow = 20"});
    ASSERT_TRUE(document);
    HWND tool = ChooseAndPress(document, TOOL_AIRBRUSH, AirbrushClass);
    ASSERT_TRUE(tool) << ChildClasses(document);
    if (hold) {
      // Held until the spot half-way out shows the full paint colour on the screen (at 20 ms ticks, past
      // the twenty-first), which the first stamp alone does not give it.
      POINT spot = {From.x + 15, From.y};
      ClientToScreen(tool, &spot);
      EXPECT_TRUE(WaitUntil([&] {
        HDC screen = GetDC(nullptr);
        COLORREF seen = GetPixel(screen, spot.x, spot.y);
        ReleaseDC(nullptr, screen);
        return seen == PaintColour;
      })) << "the held airbrush did not fill its spot";
    }
    Ask(tool, WM_LBUTTONUP, 0, MAKELPARAM(From.x, From.y));
    program.Command(CMD_SAVE);
    LockedDib image(WaitForImage(program, path,
        [](BITMAPINFOHEADER *bi) { return GetDibPixel(bi, From.x, From.y) != 0xFFFFFF; }));
    ASSERT_TRUE(image);
    if (hold) {
      EXPECT_EQ(image.pixel(From.x, From.y), (int32_t)PaintColour);
    }
    const bool full = image.pixel(From.x + 15, From.y) == (int32_t)PaintColour;
    EXPECT_EQ(full, hold) << std::hex << image.pixel(From.x + 15, From.y);
    Exit();
  }
}

// The tool box: one or two columns, docking below the bar, following the frame, hidden by Hide tool bar.
TEST_F(PaintTest, ToolBoxLaysOutDocksFollowsTheFrameAndHides)
{
  HWND frame = Start();
  ASSERT_TRUE(frame);
  HWND toolbox = ToolBox(program);
  ASSERT_TRUE(toolbox);
  Ask(toolbox, WM_COMMAND, 1200); // single column
  SIZE single = ClientSize(toolbox);
  Ask(toolbox, WM_COMMAND, 1201); // double
  SIZE twin = ClientSize(toolbox);
  EXPECT_GT(single.cy, 1.8 * twin.cy);
  EXPECT_LT(single.cx, twin.cx);
  // Every button of the second column sits beside one of the first.
  RECT first = RectInParent(GetDlgItem(toolbox, 0)), second = RectInParent(GetDlgItem(toolbox, 1));
  EXPECT_EQ(first.top, second.top);
  EXPECT_EQ(second.left, first.right);
  Ask(toolbox, WM_COMMAND, 1202); // dock
  RECT box = WindowRect(toolbox), main = WindowRect(frame);
  EXPECT_EQ(box.left, main.left + GetSystemMetrics(SM_CXFRAME));
  // The frame moves, the tool box with it.
  SetWindowPos(frame, nullptr, main.left + 30, main.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(WaitUntil([&] {
    RECT now = WindowRect(toolbox);
    return now.left == box.left + 30 && now.top == box.top + 20;
  })) << WindowRect(toolbox).left << "," << WindowRect(toolbox).top;
  program.Command(207);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(toolbox); }));
  program.Command(207);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(toolbox) != FALSE; }));
  // It stays in front of its frame, as a window the frame owns: shown again, and after a dialog closed.
  EXPECT_TRUE(WaitUntil([&] { return InFrontOf(toolbox, frame); })) << "the tool box is behind the frame";
  program.Command(902); // About
  HWND about = program.WaitDialog();
  ASSERT_TRUE(about) << "no About box";
  ASSERT_TRUE(Click(about, IDOK));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
  EXPECT_TRUE(WaitUntil([&] { return InFrontOf(toolbox, frame); })) << "the tool box is behind the frame";
  Exit();
}

// The right button takes the tool's colour from the image: the eraser's paper colour picked from a brush
// stroke, then an eraser stroke elsewhere paints in it.
TEST_F(PaintTest, RightPressTakesTheToolsColourFromTheImage)
{
  std::string path = WhitePng("paintpick.png");
  HWND document = StartPainting(path, {Paint, "DefaultBrushThickness = 8", "DefaultBrushType = 1",
                                       "DefaultEraserBrushThickness = 8", "DefaultEraserBrushType = 1"});
  ASSERT_TRUE(document);
  ASSERT_TRUE(PaintAndSave(document, TOOL_BRUSH, BrushClass));
  ChooseTool(program, TOOL_ERASER);
  HWND eraser = WaitToolWindow(document, EraserClass);
  ASSERT_TRUE(eraser) << ChildClasses(document);
  Ask(eraser, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 20));
  Ask(eraser, WM_RBUTTONUP, 0, MAKELPARAM(30, 20));
  // An eraser stamp in the white corner now paints the picked colour.
  POINT corner = {54, 40};
  POINT park = corner;
  ClientToScreen(eraser, &park);
  SetCursorPos(park.x, park.y);
  Ask(eraser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
  Ask(eraser, WM_LBUTTONUP, 0, MAKELPARAM(corner.x, corner.y));
  program.Command(CMD_SAVE);
  LockedDib image(WaitForImage(program, path,
      [&](BITMAPINFOHEADER *bi) { return GetDibPixel(bi, corner.x, corner.y) != 0xFFFFFF; }));
  ASSERT_TRUE(image) << "the eraser painted nothing";
  EXPECT_EQ(image.pixel(corner.x, corner.y), (int32_t)PaintColour);
  EXPECT_EQ(image.pixel(30, 20), (int32_t)PaintColour);
  Exit();
}

// Undo by key while the button is held: the stroke ends first and is undone, and later moves paint nothing
// (the image the stroke painted into is gone).
TEST_F(PaintTest, UndoDuringAStrokeUndoesItAndEndsIt)
{
  std::string path = WhitePng("paintundo.png");
  HWND document = StartPainting(path, {Paint, "DefaultBrushThickness = 8", "DefaultBrushType = 1"});
  ASSERT_TRUE(document);
  HWND tool = ChooseAndPress(document, TOOL_BRUSH, BrushClass);
  ASSERT_TRUE(tool) << ChildClasses(document);
  // Everything from here is posted, so that it reaches the program in this order behind the Undo command.
  program.Command(CMD_UNDO);
  PostMessageA(tool, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(To.x, To.y));
  PostMessageA(tool, WM_LBUTTONUP, 0, MAKELPARAM(To.x, To.y));
  // A stamp elsewhere marks the file, so that the wait knows the save has come.
  POINT mark = {54, 40};
  PostMessageA(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mark.x, mark.y));
  PostMessageA(tool, WM_LBUTTONUP, 0, MAKELPARAM(mark.x, mark.y));
  program.Command(CMD_SAVE);
  LockedDib image(WaitForImage(program, path,
      [&](BITMAPINFOHEADER *bi) { return GetDibPixel(bi, mark.x, mark.y) != 0xFFFFFF; }));
  ASSERT_TRUE(image);
  for (int x = 0; x < 45; x++)
    for (int y = 0; y < 30; y++) ASSERT_EQ(image.pixel(x, y), 0xFFFFFF) << x << "," << y;
  Exit();
}
