// The layout of every window the program shows, checked as a user sees it: every dialog, the filter dialog
// with the controls of each filter in turn and the tool settings window with the controls of each tool.
// In each, no shown control overlaps another or leaves the window, every text shows whole in the control's
// own font and every number field is wide enough for the widest value of its range.
#include <functional>
#include <map>
#include "commands.h"
#include "filtertable.h"
#include "layout.h"
#include "painting.h"
#include "session.h"
#include "tooltable.h"

namespace {

const char SettingsClass[] = "KorvintBresnolixPaintSettings";
enum {
  IDC_STRATEGY = 101, IDC_COLOURLIST = 108, IDC_COLOUROPEN = 101, IDC_COLOURADD = 109, IDC_COLOURDELETE = 110,
  SETUP_CHOOSETHEME = 2001, ABOUT_CREDITS = 501, ABOUT_SECRET = 508, ABOUT_VERSION = 506, TIP_TEXT = 102,
  FILTER_LIST = 112, IDS_TOOLNAMES = 3900
};

// One window of the program to check: how it is brought up (the window to check, null when it did not
// come) and how it goes again (true when it went).
struct SHOWN {
  std::string Name;
  std::function<HWND()> Open;
  std::function<bool(HWND)> Close;
};

// The tool's name as the program's string table has it.
std::string ToolName(int tool)
{
  static HMODULE program = LoadLibraryExA((ProgramFolder() + "tintra.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  char name[64] = "";
  if (program) LoadStringA(program, IDS_TOOLNAMES + tool, name, sizeof name);
  return name;
}

class LayoutTest : public ProgramTest {
protected:
  // A dialog of the program by its caption (and a control it holds), other than except.
  HWND Titled(const std::string &caption, int control = 0, HWND except = nullptr)
  {
    return program.WaitDialog([&](HWND d) { return WindowText(d) == caption && (!control || Descendant(d, control)); },
                              ActionWait, except);
  }
  // A command of the menus, then the dialog it opens.
  std::function<HWND()> Command(int command, const std::string &caption, int control = 0)
  {
    return [=] {
      program.Command(command);
      return Titled(caption, control);
    };
  }
  // A command of the menus, then the dialog it opens, told by what it holds.
  std::function<HWND()> Command(int command, std::function<bool(HWND)> test)
  {
    return [=] {
      program.Command(command);
      return program.WaitDialog(test);
    };
  }
  // A button of a window that stays open, then the dialog it opens.
  std::function<HWND()> Button(const HWND *owner, int button, const std::string &caption, int control = 0)
  {
    return [=] {
      if (!*owner) return (HWND) nullptr;
      HWND parent = GetParent(Descendant(*owner, button));
      Click(parent, button);
      return Titled(caption, control, *owner);
    };
  }
  // Closing a dialog with one of its buttons (a button of the dialog or of a page it holds); a dialog kept
  // for the rows after it is only noted, and closed by a later row.
  static std::function<bool(HWND)> CloseWith(int button, HWND *keep = nullptr)
  {
    return [=](HWND dialog) {
      if (keep) return (*keep = dialog) != nullptr;
      HWND control = Descendant(dialog, button);
      if (!control || !PostMessageA(control, BM_CLICK, 0, 0)) return false;
      return WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
    };
  }

  HWND colour = nullptr, grey = nullptr, paletted = nullptr, mono = nullptr; // documents of each image type
  HWND colourDialog = nullptr, setup = nullptr, about = nullptr;             // dialogs kept open for rows inside
};

// A document of a new image type made from the colour document by a command (a conversion dialog's
// strategy when the command opens one).
HWND Converted(Program &program, HWND source, int command, const char *caption, int strategy)
{
  EXPECT_TRUE(program.Activate(source));
  const size_t before = program.Documents().size();
  program.Command(command);
  if (caption) {
    HWND dialog = program.WaitDialog([&](HWND d) { return WindowText(d) == caption; });
    if (!dialog) return nullptr;
    Click(dialog, strategy);
    WaitUntil([&] { return IsDlgButtonChecked(dialog, strategy) == BST_CHECKED; });
    Click(dialog, IDOK);
  }
  return program.WaitDocuments(before + 1);
}

} // namespace

// Every dialog, the filter dialog for each filter of the table and the settings window for each tool of the
// tool table.
TEST_F(LayoutTest, EveryShownControlKeepsClearOfTheOthersAndShowsItsWholeText)
{
  // A new account, given the program's colour table, texture and tile groups; the fill-type menu only
  // switches the fill.
  FreshAccount fresh;
  ASSERT_TRUE(fresh.Ready());
  std::vector<std::string> ini = QuietStart();
  ini.push_back("FillTypeRightClick = 0");
  WriteIni(ini);
  colour = StartWithImage(SamplePng("layout.png", 96, 64));
  ASSERT_TRUE(colour);
  grey = Converted(program, colour, CMD_GREYSCALE, nullptr, 0);
  paletted = Converted(program, colour, CMD_PALETTED, "Convert to paletted color", IDC_STRATEGY);
  mono = Converted(program, colour, CMD_MONO, "Convert to monochrome", IDC_STRATEGY);
  ASSERT_TRUE(grey && paletted && mono) << "the conversions gave no documents";
  const std::map<int, HWND> documents = {
      {IMAGE_TRUECOLOUR, colour}, {IMAGE_GREY, grey}, {IMAGE_PALETTED, paletted}, {IMAGE_MONO, mono}};
  auto on = [&](HWND document, std::function<HWND()> open) {
    return [=] {
      EXPECT_TRUE(program.Activate(document));
      return open();
    };
  };
  // The fill swatch with a fill type chosen in its menu opens the type's dialog.
  auto fill = [&](int type, const std::string &caption) {
    return [=] {
      PostMessageA(program.StatusBar(), WM_COMMAND, CMD_FILLTYPE + type, 0);
      return Command(CMD_FILLCOLOUR, caption)();
    };
  };
  auto swatch = [&](int id, const std::string &caption) {
    return [=] {
      Click(program.StatusBar(), id);
      return Titled(caption);
    };
  };

  std::vector<SHOWN> shown = {
      {"New File", Command(CMD_NEW, "New File"), CloseWith(IDCANCEL)},
      {"Attributes", on(colour, Command(CMD_ATTRIBUTES, "Attributes")), CloseWith(IDCANCEL)},
      {"Convert to monochrome", on(colour, Command(CMD_MONO, "Convert to monochrome")), CloseWith(IDCANCEL)},
      {"Convert to paletted color", on(colour, Command(CMD_PALETTED, "Convert to paletted color")), CloseWith(IDCANCEL)},
      {"Grid", Command(CMD_GRIDSETTINGS, "Grid"), CloseWith(IDCANCEL)},
      {"Color", on(colour, swatch(CMD_PAINTCOLOUR, "Color")), CloseWith(0, &colourDialog)},
      {"Add Color",
       [&]() -> HWND {
         // A colour the table holds already is added only after the question whether to add it anyway.
         Click(colourDialog, IDC_COLOURADD);
         HWND d = program.WaitDialog([&](HWND d) { return WindowText(d) == "Add Color" || GetDlgItem(d, IDNO); },
                                     ActionWait, colourDialog);
         if (d && GetDlgItem(d, IDNO)) {
           Click(d, IDYES);
           d = Titled("Add Color", 0, colourDialog);
         }
         return d;
       },
       CloseWith(IDCANCEL)},
      {"Color Table", Button(&colourDialog, IDC_COLOUROPEN, "Color Table"), CloseWith(IDCANCEL)},
      {"Yes and No question",
       [&] {
         // Delete asks about the chosen colour of the list.
         EXPECT_NE(Ask(GetDlgItem(colourDialog, IDC_COLOURLIST), LB_SETCURSEL, 0), LB_ERR) << "no colours listed";
         return Button(&colourDialog, IDC_COLOURDELETE, "Message", IDNO)();
       },
       CloseWith(IDNO)},
      {"Color, closed", [&] { return colourDialog; }, CloseWith(IDCANCEL)},
      {"Palette", on(paletted, swatch(CMD_PAINTCOLOUR, "Colour")), CloseWith(IDCANCEL)},
      {"Grey Level", on(grey, swatch(CMD_PAINTCOLOUR, "Grey Level")), CloseWith(IDCANCEL)},
      {"Yes, No and Cancel question", on(grey, Command(CMD_CLOSE, "Message", IDCANCEL)), CloseWith(IDCANCEL)},
      {"Tip of the day", Command(CMD_TIP, [](HWND d) { return GetDlgItem(d, TIP_TEXT) && !GetDlgItem(d, IDCANCEL); }),
       CloseWith(IDOK)},
      {"Setup", Command(CMD_SETUP, "Setup"), CloseWith(0, &setup)},
      {"Select Theme", Button(&setup, SETUP_CHOOSETHEME, "Select Theme"), CloseWith(IDCANCEL)},
      {"Setup, closed", [&] { return setup; }, CloseWith(IDCANCEL)},
      {"System Information", Command(CMD_SYSINFO, "System Information"), CloseWith(IDOK)},
      {"About", Command(CMD_ABOUT, [](HWND d) { return GetDlgItem(d, ABOUT_VERSION) != nullptr; }), CloseWith(0, &about)},
      {"Credits",
       [&] {
         Click(about, ABOUT_CREDITS);
         return program.WaitDialog([&](HWND d) { return d != about && GetDlgItem(d, 101) && GetDlgItem(d, IDOK); });
       },
       CloseWith(IDOK)},
      {"Secret screen", Button(&about, ABOUT_SECRET, "You have found a secret screen..."), CloseWith(IDOK)},
      {"About, closed", [&] { return about; }, CloseWith(IDOK)},
      {"Gradient", on(colour, fill(1, "Gradient")), CloseWith(IDCANCEL)},
      {"Texture", fill(2, "Texture"), CloseWith(IDCANCEL)},
      {"Matrix", fill(3, "Matrix"), CloseWith(IDCANCEL)},
      {"Soft shadows", Command(CMD_SHADOWS, "Soft shadows"), CloseWith(IDCANCEL)},
  };

  // The filter dialog on each filter of the table, on a document of an image type it runs on.
  for (int row = 0; row < FILTER_COUNT; row++) {
    HWND document = nullptr;
    for (int type : {IMAGE_TRUECOLOUR, IMAGE_MONO})
      if (!document && FilterIsOffered(type, 0, 0, row)) document = documents.at(type);
    if (!document) continue;
    shown.push_back({std::string("Filter ") + filtertype[row].Name,
                     on(document, Command(CMD_FILTER + row, "Filter", FILTER_LIST)), CloseWith(IDCANCEL)});
  }

  // The settings window with each tool's controls; the selective undo brush pressed on a document without
  // an undo image tells so in a message box.
  HWND settings = FindWindowA(SettingsClass, nullptr);
  ASSERT_TRUE(settings);
  for (int tool = 0; tool < TOOL_COUNT; tool++) {
    shown.push_back({"Tool Settings - " + ToolName(tool),
                     [&, tool]() -> HWND {
                       EXPECT_TRUE(program.Activate(colour));
                       ChooseTool(colour, tool);
                       const std::string caption = "Tool Settings - " + ToolName(tool);
                       return WaitUntil([&] { return WindowText(settings) == caption; }) ? settings : nullptr;
                     },
                     [](HWND) { return true; }});
  }
  shown.push_back({"Message",
                   [&]() -> HWND {
                     HWND tool = ToolWindowOf(colour, tooltable[TOOL_LOCALUNDO].ClassName);
                     if (!tool) return nullptr;
                     PostMessageA(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
                     PostMessageA(tool, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
                     return Titled("Message", IDOK);
                   },
                   CloseWith(IDOK)});

  for (const SHOWN &s : shown) {
    SCOPED_TRACE(s.Name);
    HWND window = s.Open();
    EXPECT_TRUE(window) << s.Name << " did not come";
    if (!window) continue;
    EXPECT_TRUE(Painted(window));
    EXPECT_EQ(LayoutFaults(window), "") << s.Name;
    ASSERT_TRUE(s.Close(window)) << s.Name << " did not go";
  }
  Exit();
}
