// The tool settings window driven from outside: it shows the controls of each tool's row with every text
// whole, keeps distinct colour tolerances while it loads them, hides and shows by its command, every control stores its setting
// in the document (and its Default key), and a brush size typed into it (held to the box's range) changes
// the next stroke, checked pixel by pixel in the saved image.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include "blockset.h"
#include "brushmask.h"
#include "config.h"
#include "painting.h"
#include "settingsrows.h"
#include "spraypattern.h"

namespace {

const char SettingsClass[] = "KorvintBresnolixPaintSettings";
enum {
  CMD_HIDESETTINGS = 208, IDS_TOOLNAMES = 3900, OPACITY_SLIDER = 10, BRUSH_SIZE_BOX = 70, SPRAY_SIZE_BOX = 120,
  SPRAY_PREVIEW = 122, SPRAY_FLOW_SLIDER = 123
};
// UM_UPDATE (0, tool) as the tool box posts it: the window shows the tool's controls loaded from the document.
const UINT UM_SETTINGSLOAD = WM_USER + 101;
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

// The shown labels, radio buttons and check boxes whose text is wider than their place in the window's font
// (the program's small control font, Arial of height 13); "" when every text fits.
std::string ClippedTexts(HWND settings)
{
  HFONT font = CreateFontA(13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::string clipped;
  for (HWND control = GetWindow(settings, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    if (!IsWindowVisible(control)) continue;
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const std::string cls = ClassOf(control);
    int extra;
    if (lstrcmpiA(cls.c_str(), "Static") == 0) extra = 0;
    else if (lstrcmpiA(cls.c_str(), "Button") == 0 && ((style & 15) == BS_AUTORADIOBUTTON || (style & 15) == BS_AUTOCHECKBOX))
      extra = GetSystemMetrics(SM_CXMENUCHECK) + 6;
    else continue;
    const std::string text = WindowText(control);
    const SIZE place = ClientSize(control);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    if (extra == 0 && place.cy >= 2 * size.cy) {
      // A text of several lines wraps within its width: it must fit in its height.
      RECT wrapped = {0, 0, place.cx, 0};
      DrawTextA(dc, text.c_str(), (int)text.size(), &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      if (wrapped.bottom > place.cy) clipped += " \"" + text + "\"";
    } else if (size.cx + extra > place.cx) {
      clipped += " \"" + text + "\"";
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return clipped;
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

// The configuration key of the Default global a setting row stores into with UpdateDefaults on.
std::string DefaultKey(const SETTINGROW &row)
{
  const RECORDDEFAULT *d = FindRecordDefault(row.Field);
  for (const CONFIGITEM &item : configitem)
    if (d && item.Variable == d->Default) return item.Name;
  return "";
}

// The row of a choice group (the choices of one field) that comes first in the rows.
const SETTINGROW &FirstOfGroup(const SETTINGROW &choice)
{
  for (int i = 0; i < SETTINGROW_COUNT; i++)
    if (settingrows[i].Edit == EDIT_CHOICE && settingrows[i].Field == choice.Field) return settingrows[i];
  return choice;
}

// The black pixels the screen shows inside a preview of the window, within its sunken edge of 2 pixels.
int BlackInsidePreview(HWND preview)
{
  const SIZE size = ClientSize(preview);
  POINT origin = {2, 2};
  ClientToScreen(preview, &origin);
  const std::vector<uint32_t> pixels = ScreenPixels({origin.x, origin.y, origin.x + size.cx - 4, origin.y + size.cy - 4});
  return (int)std::count_if(pixels.begin(), pixels.end(), [](uint32_t v) { return (v & 0xFFFFFF) == 0; });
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

// Every tool's button is live and its row shows exactly its controls (the spray can's preview the dots of one
// of its stamps); loading them keeps three distinct tolerances (it gave the three their mean and, with
// UpdateDefaults on, wrote that into the Default keys). The window hides and shows by its command, docks at
// the right of the document area, follows the frame and docks again at a double click on its caption.
TEST_F(SettingsWindowTest, ShowsTheControlsOfEachToolAndKeepsEachTolerance)
{
  HWND document = StartWith("settings-tools.png", {"ColourToleranceIdentical = 0", "DefaultRedTolerance = 10",
                                                   "DefaultGreenTolerance = 20", "DefaultBlueTolerance = 60"});
  ASSERT_TRUE(document);
  HWND settings = SettingsWindow();
  ASSERT_TRUE(settings) << "no settings window";
  HWND toolbox = FindWindowA("KorvintBresnolixPaintToolbox", nullptr);
  ASSERT_TRUE(toolbox);
  for (int tool = 0; tool < TOOL_COUNT; tool++) {
    SCOPED_TRACE(ToolName(tool));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(toolbox, tool))) << "the button is grayed";
    ChooseTool(document, tool);
    const std::string caption = "Tool Settings - " + ToolName(tool);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(settings) == caption; })) << WindowText(settings);
    std::string wrong;
    EXPECT_TRUE(WaitUntil([&] { return (wrong = WrongControls(settings, tool)).empty(); })) << wrong;
    EXPECT_EQ(ClippedTexts(settings), "") << "texts wider than their controls";
    if (tool != TOOL_SPRAYCAN) continue;
    // The spray preview shows one stamp of the spray can's disc of the size at six times the flow percent:
    // so many black dots on white.
    HWND preview = GetDlgItem(settings, SPRAY_PREVIEW);
    HGLOBAL pattern = CreateSpraycan(atoi(ControlText(settings, SPRAY_SIZE_BOX).c_str()));
    ASSERT_TRUE(pattern);
    const int total = ((SPRAYPATTERN *)GlobalLock(pattern))->Total;
    GlobalUnlock(pattern);
    GlobalFree(pattern);
    const int dots = (int)(6 * Ask(GetDlgItem(settings, SPRAY_FLOW_SLIDER), TBM_GETPOS) * total / 100);
    EXPECT_GT(dots, 0);
    int black = -1;
    EXPECT_TRUE(WaitUntil([&] { return Painted(preview) && (black = BlackInsidePreview(preview)) == dots; }))
        << black << " black pixels, not " << dots;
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
  // Docked at the right edge of the document area; it follows the frame, and a double click on its caption
  // docks it again after it was moved away.
  const RECT docked = WindowRect(settings), frame = WindowRect(program.Frame());
  EXPECT_EQ(docked.right, frame.left + GetSystemMetrics(SM_CXFRAME) + ClientSize(program.Client()).cx);
  SetWindowPos(program.Frame(), nullptr, frame.left + 30, frame.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(WaitUntil([&] {
    RECT now = WindowRect(settings);
    return now.left == docked.left + 30 && now.top == docked.top + 20;
  })) << WindowRect(settings).left << "," << WindowRect(settings).top;
  SetWindowPos(settings, nullptr, docked.left - 200, docked.top + 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Ask(settings, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_TRUE(WaitUntil([&] {
    RECT now = WindowRect(settings);
    return now.left == docked.left + 30 && now.top == docked.top + 20;
  })) << WindowRect(settings).left << "," << WindowRect(settings).top;
  Exit();
  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("DefaultRedTolerance"), 10);
  EXPECT_EQ(ini.Number("DefaultGreenTolerance"), 20);
  EXPECT_EQ(ini.Number("DefaultBlueTolerance"), 60);
}

// Every control that edits a setting, worked as a user works it under the first tool that shows it (a number
// typed, a slider dragged, a button clicked): after each, the window loaded again from the document as a
// tool change loads it shows what was stored for every control of the tool (numbers typed too large held
// to their box's range), and with UpdateDefaults on the Default keys hold the last of them after the exit.
// The keys start at values no control below leaves them at: each row's minimum, a choice group's first
// value.
TEST_F(SettingsWindowTest, EveryControlStoresItsSettingInTheDocumentAndItsDefault)
{
  auto expected = std::make_unique<BLOCKSET>(); // what the document's record must hold
  std::vector<std::string> ini = {"ColourToleranceIdentical = 0"};
  std::set<std::string> keys;
  std::set<int> editing;
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    const SETTINGROW &row = settingrows[i];
    editing.insert(row.Control);
    const std::string key = DefaultKey(row);
    ASSERT_NE(key, "") << row.Control;
    if (!keys.insert(key).second) continue;
    const int32_t start = row.Edit == EDIT_CHOICE ? FirstOfGroup(row).Minimum : row.Minimum;
    *SettingField(expected.get(), row) = start;
    ini.push_back(key + " = " + std::to_string(start));
  }
  HWND document = StartWith("settings-rows.png", ini);
  ASSERT_TRUE(document);
  HWND settings = SettingsWindow();
  ASSERT_TRUE(settings);

  // The window loaded again from the document shows the expected record in every control of the tool (the
  // drawn toggles are drawn from it: their keys below).
  auto shows = [&](int tool) {
    Ask(settings, UM_SETTINGSLOAD, 0, tool);
    std::string wrong;
    for (int i = 0; i < SETTINGROW_COUNT; i++) {
      const SETTINGROW &row = settingrows[i];
      const int id = row.Control;
      if (!ToolShowsControl(tool, id)) continue;
      HWND control = GetDlgItem(settings, id);
      const int32_t value = *SettingField(expected.get(), row);
      bool right = true;
      switch (row.Edit) {
      case EDIT_NUMBER: right = WindowText(control) == std::to_string(ShownSetting(expected.get(), id)); break;
      case EDIT_SLIDER:
        right = Ask(control, TBM_GETPOS) == value && ControlText(settings, row.Label) == std::to_string(value + row.LabelBias);
        break;
      case EDIT_CHECK: right = Ask(control, BM_GETCHECK) == value; break;
      case EDIT_CHOICE:
        right = FindSettingsControl(id)->Kind == KIND_DRAWN || (Ask(control, BM_GETCHECK) == BST_CHECKED) == ChoiceShown(expected.get(), row);
        break;
      case EDIT_FLIP: break;
      }
      if (!right) wrong += " " + std::to_string(id);
    }
    return wrong;
  };

  std::set<int> worked;
  for (int tool = 0; tool < TOOL_COUNT; tool++) {
    SCOPED_TRACE(ToolName(tool));
    ChooseTool(document, tool);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(settings) == "Tool Settings - " + ToolName(tool); }));
    for (int i = 0; i < SETTINGROW_COUNT; i++) {
      int count;
      const SETTINGROW *rows = FindSettingRows(settingrows[i].Control, &count);
      const int id = rows->Control;
      if (rows != &settingrows[i] || !ToolShowsControl(tool, id) || !worked.insert(id).second) continue;
      HWND control = GetDlgItem(settings, id);
      // The Value box is enabled by the Identical check box.
      if (!IsWindowEnabled(control)) Ask(GetDlgItem(settings, 23), BM_CLICK);
      ASSERT_TRUE(IsWindowEnabled(control)) << id;
      int32_t value = 1;
      switch (rows->Edit) {
      case EDIT_NUMBER:
        // Too large, held to the range; a box of several fields takes a number in its range.
        value = count > 1 ? rows->Minimum + 3 : rows->Maximum;
        Type(settings, id, count > 1 ? std::to_string(value).c_str() : "99999");
        break;
      case EDIT_SLIDER:
        value = (rows->Minimum + rows->Maximum) / 2 + 1;
        MoveSlider(settings, id, value);
        break;
      case EDIT_CHOICE: value = rows->Minimum; // fall through
      case EDIT_CHECK:
      case EDIT_FLIP: Ask(control, BM_CLICK); break;
      }
      for (int k = 0; k < count; k++) *SettingField(expected.get(), rows[k]) = value;
      EXPECT_EQ(shows(tool), "") << "after control " << id << ", these show another value";
    }
  }
  EXPECT_EQ(worked, editing) << "a control no tool shows";
  Exit();
  INIFILE file = ReadIni();
  for (int i = 0; i < SETTINGROW_COUNT; i++)
    EXPECT_EQ(file.Number(DefaultKey(settingrows[i])), *SettingField(expected.get(), settingrows[i])) << DefaultKey(settingrows[i]);
  EXPECT_EQ(file.Number("ColourToleranceIdentical"), 1);
}

// The face GDI draws a face name in: the name itself when the face is installed, else its substitute.
std::string DrawnFace(const char *face, int height)
{
  HFONT font = CreateFontA(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, face);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  char drawn[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof drawn, drawn);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return drawn;
}

// A document whose face is not installed: the font list offers no vertical ("@") face, and shows the face
// the text is drawn in (the text sample draws it so), not the list's first entry; the document keeps its
// face name.
TEST_F(SettingsWindowTest, FontListShowsTheFaceTheTextIsDrawnInWhenTheDocumentsFaceIsMissing)
{
  const char missing[] = "Tintara Missing Face";
  ASSERT_NE(DrawnFace(missing, 24), missing) << "the face is installed";
  HWND document = StartWith("settings-font.png", {std::string("DefaultTextFontName = ") + missing,
                                                  "DefaultTextFontSize = 24"});
  ASSERT_TRUE(document);
  HWND settings = SettingsWindow();
  ASSERT_TRUE(settings);
  ChooseTool(document, TOOL_TEXT);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(settings) == "Tool Settings - " + ToolName(TOOL_TEXT); }));
  HWND list = GetDlgItem(settings, 30);
  const LRESULT count = Ask(list, CB_GETCOUNT, 0, 0, 0);
  ASSERT_GT(count, 0);
  std::string vertical;
  for (int i = 0; i < count; i++)
    if (ComboItemText(list, i)[0] == '@') vertical += " " + ComboItemText(list, i);
  EXPECT_EQ(vertical, "") << "vertical faces are listed";
  const LRESULT chosen = Ask(list, CB_GETCURSEL, 0, 0, CB_ERR);
  ASSERT_NE(chosen, CB_ERR) << "no face shown";
  EXPECT_EQ(ComboItemText(list, (int)chosen), DrawnFace(missing, atoi(ControlText(settings, 31).c_str())));
  Exit();
  EXPECT_EQ(ReadIni().keys["DefaultTextFontName"], missing);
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
