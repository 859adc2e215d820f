// The tool settings window driven from outside: it shows the controls of each tool's row, keeps distinct
// colour tolerances while it loads them, hides and shows by its command, and a brush size typed into it
// (held to the box's range) changes the next stroke, checked pixel by pixel in the saved image.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include "brushmask.h"
#include "painting.h"
#include "settingsrows.h"

namespace {

const char SettingsClass[] = "KorvintBresnolixPaintSettings";
enum { CMD_HIDESETTINGS = 208, IDS_TOOLNAMES = 3900, OPACITY_SLIDER = 10, BRUSH_SIZE_BOX = 70 };
// Black blended over white at opacity 128: 255 * (255 - 128) / 255 in each byte.
const COLORREF White = 0xFFFFFF, Black = 0, HalfBlack = RGB(127, 127, 127);

HWND SettingsWindow()
{
  HWND settings = nullptr;
  WaitUntil([&] { return (settings = FindWindowA(SettingsClass, nullptr)) != nullptr && IsWindowVisible(settings); });
  return settings;
}

// The tool's name as the program's string table has it.
std::string ToolName(int tool)
{
  static HMODULE program = LoadLibraryExA((ProgramFolder() + "tintra.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  char name[64] = "";
  if (program) LoadStringA(program, IDS_TOOLNAMES + tool, name, sizeof name);
  return name;
}

// The window's controls whose visibility differs from the tool's row; "" when none does.
std::string WrongControls(HWND settings, int tool)
{
  std::string wrong;
  for (HWND control : ChildWindows(settings, nullptr)) {
    const int id = GetDlgCtrlID(control);
    if ((IsWindowVisible(control) != FALSE) != ToolShowsControl(tool, id))
      wrong += std::to_string(id) + (IsWindowVisible(control) ? " shown " : " hidden ");
  }
  return wrong;
}

// Types a number into a number box of the window, as the platform tells the window of typing.
void Type(HWND settings, int box, const char *text)
{
  HWND edit = GetDlgItem(settings, box);
  Ask(edit, WM_SETTEXT, 0, (LPARAM)text);
}

// A stroke from (x0, y) to (x1, y) on the tool window, posted behind what the settings window has posted to
// it (the rebuilt brush); the pointer waits at the end so that no move of the system's paints elsewhere.
void PostStroke(HWND tool, int x0, int x1, int y)
{
  PointAt(tool, x1, y);
  PostMessageA(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
  PostMessageA(tool, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y));
  PostMessageA(tool, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
}

// Moves a slider of the window as a drag of its thumb does: the slider tells the window its new position.
void MoveSlider(HWND settings, int id, int position)
{
  HWND slider = GetDlgItem(settings, id);
  Ask(slider, TBM_SETPOS, TRUE, position);
  Ask(settings, WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), (LPARAM)slider);
}

// Gives the colour to where a hard round brush of the size, stamped at every point from (x0, y) to (x1, y),
// paints.
void MarkStroke(std::vector<COLORREF> &image, int width, int height, int size, int x0, int x1, int y, COLORREF colour)
{
  LockedDib mask(MakeBrushMask(size, 50, BRUSH_ROUND, true, 0, RGB(255, 255, 255)));
  ASSERT_TRUE(mask);
  const int side = mask->biWidth;
  for (int x = x0; x <= x1; x++)
    for (int i = 0; i < side; i++)
      for (int j = 0; j < side; j++) {
        const int px = x - side / 2 + j, py = y - side / 2 + i;
        if (mask.pixel(j, i) && px >= 0 && px < width && py >= 0 && py < height) image[py * width + px] = colour;
      }
}

} // namespace

class SettingsWindowTest : public ProgramTest {
protected:
  HWND StartWith(const std::string &picture, std::vector<std::string> settings)
  {
    std::vector<std::string> ini = QuietStart();
    ini.push_back("UpdateDefaults = 1");
    ini.insert(ini.end(), settings.begin(), settings.end());
    WriteIni(ini);
    return StartWithImage(PlainPng(picture, 200, 150, White));
  }
};

// Every tool's row shows exactly its controls; loading them keeps three distinct tolerances (it gave the
// three their mean and, with UpdateDefaults on, wrote that into the Default keys).
TEST_F(SettingsWindowTest, ShowsTheControlsOfEachToolAndKeepsEachTolerance)
{
  HWND document = StartWith("settings-tools.png", {"ColourToleranceIdentical = 0", "DefaultRedTolerance = 10",
                                                   "DefaultGreenTolerance = 20", "DefaultBlueTolerance = 60"});
  ASSERT_TRUE(document);
  HWND settings = SettingsWindow();
  ASSERT_TRUE(settings) << "no settings window";
  for (int tool = 0; tool < TOOL_COUNT; tool++) {
    SCOPED_TRACE(ToolName(tool));
    ChooseTool(document, tool);
    const std::string caption = "Tool Settings - " + ToolName(tool);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(settings) == caption; })) << WindowText(settings);
    std::string wrong;
    EXPECT_TRUE(WaitUntil([&] { return (wrong = WrongControls(settings, tool)).empty(); })) << wrong;
  }
  EXPECT_EQ(ControlText(settings, 15), "10");
  EXPECT_EQ(ControlText(settings, 16), "20");
  EXPECT_EQ(ControlText(settings, 17), "60");
  EXPECT_EQ(ControlText(settings, 18), "30"); // the Value box shows their mean

  // Hide settings hides the window; again, shows it.
  for (bool hidden : {true, false}) {
    program.Command(CMD_HIDESETTINGS);
    EXPECT_TRUE(WaitUntil([&] { return (IsWindowVisible(settings) == FALSE) == hidden; })) << hidden;
  }
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("DefaultRedTolerance"), 10);
  EXPECT_EQ(ini.Number("DefaultGreenTolerance"), 20);
  EXPECT_EQ(ini.Number("DefaultBlueTolerance"), 60);
}

// Sizes typed into the soft brush's box: 24 paints a 24-pixel stroke, 100 is held to 64; the opacity
// slider moved to 128 paints the next stroke half through. With UpdateDefaults on the last values are the
// new defaults.
TEST_F(SettingsWindowTest, BrushSizeTypedInTheWindowChangesTheNextStroke)
{
  HWND document = StartWith("settings-brush.png", {"DefaultBrushThickness = 16", "DefaultBrushType = 1",
                                                   "DefaultBrushShape = 0", "DefaultPaintColour = 0",
                                                   "DefaultOpacity = 255"});
  ASSERT_TRUE(document);
  HWND settings = SettingsWindow();
  ASSERT_TRUE(settings);
  ChooseTool(document, TOOL_BRUSH, "KorvintBresnolixPaintBrush");
  ASSERT_TRUE(WaitUntil([&] { return WindowText(settings) == "Tool Settings - " + ToolName(TOOL_BRUSH); }));
  HWND brush = ToolWindowOf(document, "KorvintBresnolixPaintBrush");
  ASSERT_TRUE(brush);
  Type(settings, BRUSH_SIZE_BOX, "24");
  PostStroke(brush, 40, 100, 40);
  Type(settings, BRUSH_SIZE_BOX, "100");
  MoveSlider(settings, OPACITY_SLIDER, 128);
  PostStroke(brush, 40, 100, 110);

  LockedDib image(SavedImage(program, "settings-brush-out.png"));
  ASSERT_TRUE(image);
  const int width = image->biWidth, height = image->biHeight;
  std::vector<COLORREF> expected(width * height, White);
  MarkStroke(expected, width, height, 24, 40, 100, 40, Black);
  MarkStroke(expected, width, height, 64, 40, 100, 110, HalfBlack);
  std::string wrong;
  for (int y = 0; y < height && wrong.empty(); y++)
    for (int x = 0; x < width && wrong.empty(); x++)
      if (ColourAt(image, x, y) != expected[y * width + x])
        wrong = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(ColourAt(image, x, y));
  EXPECT_EQ(wrong, "");
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("DefaultBrushThickness"), 64);
  EXPECT_EQ(ini.Number("DefaultOpacity"), 128);
}
