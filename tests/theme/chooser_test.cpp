// The theme chooser run for real: a timer inside its modal loop reads the list, chooses, and presses the
// buttons; the restart notice that follows is answered with OK.
#include "themetest.h"
#include "modalbox.h"
#include "resource.h"
#include "theme.h"
#include <functional>
#include <map>
#include <memory>
#include <string.h>

namespace {

// What the driver saw of the open chooser.
struct Seen {
  // Set on the first tick that finds the chooser, so the reading and the action happen only once
  // per Run.
  bool opened = false;
  std::string caption, selected;
  std::vector<std::string> items;
  std::map<std::string, std::pair<int, int>> previews; // file name -> preview size, (0, 0) for none
  // textHeight is the list font's height, used to check how the item height is built.
  int itemHeight = 0, textHeight = 0;
  HWND focus = nullptr, ok = nullptr;
  std::vector<std::string> notices; // texts of the message boxes that followed
};

// Globals, because the timer callback has no context argument; SetUp resets them before each test.
Seen seen;
std::function<void(HWND dialog, HWND list)> act; // what the user does in the chooser
// Timer calls since the run began; it bounds how long Driver waits.
int ticks;

// Records what the chooser shows: caption, each item's text and the size of the preview stored as
// its item data, the selection, item height, font height and the focused window.
void ReadChooser(HWND dialog, HWND list)
{
  char text[MAX_PATH];
  GetWindowTextA(dialog, text, sizeof text);
  seen.caption = text;
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    SendMessageA(list, LB_GETTEXT, i, (LPARAM)text);
    seen.items.push_back(text);
    HDIB preview = (HDIB)SendMessageA(list, LB_GETITEMDATA, i, 0);
    int width = 0, height = 0;
    // Items without a preview keep (0, 0).
    if (preview) GetBitmapDimensions(preview, &width, &height, nullptr, nullptr);
    seen.previews[text] = {width, height};
  }
  int selected = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected >= 0) {
    SendMessageA(list, LB_GETTEXT, selected, (LPARAM)text);
    seen.selected = text;
  }
  seen.itemHeight = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  HDC dc = GetDC(list);
  // The list's own font is selected only to measure its height, then the old object is put back
  // before the DC is released.
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(list, WM_GETFONT, 0, 0));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  seen.textHeight = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  seen.focus = GetFocus();
  seen.ok = GetDlgItem(dialog, IDOK);
}

// The chooser open on this thread, or null.
HWND FindChooser()
{
  // "#32770" is the standard dialog class; a chooser on another thread or not yet visible is
  // treated as not open.
  HWND chooser = FindWindowA("#32770", "Select Theme");
  if (!chooser || GetWindowThreadProcessId(chooser, nullptr) != GetCurrentThreadId() || !IsWindowVisible(chooser))
    return nullptr;
  return chooser;
}

// Presses OK in the boxes that follow the chooser once the user's action has closed it.
std::unique_ptr<ModalAnswer> notices;

// Fired every 20 ms by the thread timer from Run; it runs while COMMONThemeChooseTheme is still
// inside the chooser's modal loop, because that loop dispatches the timer messages.
void CALLBACK Driver(HWND, UINT, UINT_PTR, DWORD)
{
  HWND chooser = FindChooser();
  // 500 ticks of 20 ms is about ten seconds.
  if (++ticks > 500) { // a chooser that never closes fails the test instead of hanging it
    if (chooser) EndDialog(chooser, 99);
    return;
  }
  if (!chooser || seen.opened) return;
  seen.opened = true;
  HWND list = GetDlgItem(chooser, IDC_THEMELIST);
  ReadChooser(chooser, list);
  act(chooser, list);
  // Made only after the action; Run later copies the texts it answered into seen.notices.
  notices = std::make_unique<ModalAnswer>(IDOK);
}

// Fixture: each test starts with empty observations and an empty theme log; TearDown unbinds any
// theme a test bound.
class Chooser : public ::testing::Test {
protected:
  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    seen = Seen();
    ticks = 0;
    ClearThemeLog();
  }
  void TearDown() override { COMMONTHEMEDeInit(); }

  // Runs the chooser on the buffer with the given action.
  static int Run(char *buffer, std::function<void(HWND, HWND)> action)
  {
    act = std::move(action);
    // A thread timer with no window, so Driver is called directly from whichever message loop is
    // running.
    UINT_PTR timer = SetTimer(nullptr, 0, 20, Driver);
    int result = COMMONThemeChooseTheme(nullptr, buffer);
    KillTimer(nullptr, timer);
    // notices stays null when the chooser never opened, leaving seen.notices empty.
    if (notices) seen.notices = notices->Texts();
    notices.reset();
    return result;
  }
  static void Select(HWND list, const char *name)
  {
    // LB_FINDSTRINGEXACT with -1 searches the whole list; a name that is not found gives -1, which
    // clears the selection.
    SendMessageA(list, LB_SETCURSEL, SendMessageA(list, LB_FINDSTRINGEXACT, -1, (LPARAM)name), 0);
  }
  // BM_CLICK is sent, so the button's handler has run when Press returns.
  static void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
};

const char RestartNotice[] = "You must restart this application for your new theme to become active.";

// The list holds the theme files only, sorted, each with the preview its library gives; the bound theme
// is neither started again nor shut down while another choice is pending.
TEST_F(Chooser, ListsTheThemeFolderWithPreviewsAndLeavesTheBoundThemeAlone)
{
  // Probe has the whole interface, NoSmall lacks THEMEDrawSmallButton and Refuse fails THEMEInit;
  // the files added below are a text file with a theme's name, a file without the prefix and a
  // folder with a theme's name.
  ProgramFolderCopy folder({"THEME_Probe.dll", "THEME_Lumaris.dll", "THEME_Refuse.dll", "THEME_NoSmall.dll"});
  folder.AddFile("THEME_Fake.dll", "not a library");
  folder.AddFile("Other.dll", "not a theme");
  folder.AddFolder("THEME_Folder.dll");
  // Binds Probe; 14, 2, 0, 28 are the arguments every library the chooser starts is given, as the
  // log shows.
  ASSERT_EQ(COMMONTHEMEInit(14, 2, 0, 28, "THEME_Probe.dll"), 1);
  ClearThemeLog();

  char buffer[CONFIG_TEXT_LENGTH + 1] = "THEME_Lumaris.dll"; // chosen earlier, not yet bound
  EXPECT_EQ(Run(buffer, [](HWND dialog, HWND) { Press(dialog, IDCANCEL); }), 0);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, "Select Theme");
  // The text file is listed, while the file without the prefix and the folder are not, and the
  // list is sorted.
  const std::vector<std::string> expected = {"THEME_Fake.dll", "THEME_Lumaris.dll", "THEME_NoSmall.dll",
                                             "THEME_Probe.dll", "THEME_Refuse.dll"};
  EXPECT_EQ(seen.items, expected);
  EXPECT_EQ(seen.selected, "THEME_Lumaris.dll");
  EXPECT_EQ(seen.focus, seen.ok);
  EXPECT_EQ(seen.previews["THEME_Lumaris.dll"], std::make_pair(128, 40));
  // Probe's preview comes from the bound library without a second Init, as the log checks below
  // show.
  EXPECT_EQ(seen.previews["THEME_Probe.dll"], std::make_pair(10, 30)); // from the bound library
  EXPECT_EQ(seen.previews["THEME_NoSmall.dll"], std::make_pair(10, 30));
  // Refuse fails Init, so it has no preview and is never shut down.
  EXPECT_EQ(seen.previews["THEME_Refuse.dll"], std::make_pair(0, 0));
  EXPECT_EQ(seen.previews["THEME_Fake.dll"], std::make_pair(0, 0));
  // The item height is the tallest preview (40 here) plus the text height plus 10.
  EXPECT_EQ(seen.itemHeight, 40 + seen.textHeight + 10);
  EXPECT_TRUE(seen.notices.empty());
  EXPECT_STREQ(buffer, "THEME_Lumaris.dll");

  const std::string log = ThemeLog();
  EXPECT_EQ(CountInLog(log, "Probe:Init"), 0) << log;
  EXPECT_EQ(CountInLog(log, "Probe:DeInit"), 0) << log;
  EXPECT_EQ(CountInLog(log, "Probe:GetBitmap(0)"), 1) << log;
  // NoSmall is started, asked for bitmap 0 and shut down, once and in that order, then unloaded
  // (checked below).
  EXPECT_EQ(CountInLog(log, "NoSmall:Init(14,2,0,28);NoSmall:GetBitmap(0);NoSmall:DeInit;"), 1) << log;
  EXPECT_EQ(CountInLog(log, "Refuse:Init(14,2,0,28);"), 1) << log;
  EXPECT_EQ(CountInLog(log, "Refuse:DeInit"), 0) << log;
  // 1001 is Probe's 1000 + index, so the binding survived the chooser.
  EXPECT_EQ(COMMONTHEMEGetMetric(1), 1001); // still bound and working
  EXPECT_TRUE(GetModuleHandleA((folder.ThemeFolder() + "THEME_Probe.dll").c_str()));
  EXPECT_FALSE(GetModuleHandleA((folder.ThemeFolder() + "THEME_NoSmall.dll").c_str()));
}

TEST_F(Chooser, OkStoresTheChosenFileNameAndAsksForARestart)
{
  ProgramFolderCopy folder({"THEME_Probe.dll", "THEME_Lumaris.dll"});
  char buffer[CONFIG_TEXT_LENGTH + 1] = "THEME_Lumaris.dll";
  EXPECT_EQ(Run(buffer, [](HWND dialog, HWND list) {
              Select(list, "THEME_Probe.dll");
              Press(dialog, IDOK);
            }),
            1);
  EXPECT_STREQ(buffer, "THEME_Probe.dll");
  ASSERT_EQ(seen.notices.size(), 1u);
  EXPECT_EQ(seen.notices[0], RestartNotice);
  // Nothing is bound by choosing.
  EXPECT_EQ(COMMONTHEMEGetMetric(1), 34);
}

TEST_F(Chooser, OkWithoutAChangeStillAsksForARestartAndADoubleClickActsAsOk)
{
  ProgramFolderCopy folder({"THEME_Probe.dll", "THEME_Lumaris.dll"});
  // The match ignores case, and OK rewrites the buffer with the list's spelling.
  char buffer[CONFIG_TEXT_LENGTH + 1] = "theme_probe.DLL"; // the selection ignores case
  EXPECT_EQ(Run(buffer, [](HWND dialog, HWND) { Press(dialog, IDOK); }), 1);
  EXPECT_EQ(seen.selected, "THEME_Probe.dll");
  EXPECT_STREQ(buffer, "THEME_Probe.dll");
  EXPECT_EQ(seen.notices, std::vector<std::string>{RestartNotice});

  // SetUp runs once per test, so the second Run needs its own reset.
  seen = Seen();
  ticks = 0;
  EXPECT_EQ(Run(buffer, [](HWND dialog, HWND list) {
              Select(list, "THEME_Lumaris.dll");
              // The WM_COMMAND a double-click on the list sends.
              SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_THEMELIST, LBN_DBLCLK), (LPARAM)list);
            }),
            1);
  EXPECT_STREQ(buffer, "THEME_Lumaris.dll");
  EXPECT_EQ(seen.notices, std::vector<std::string>{RestartNotice});
}

TEST_F(Chooser, ConfigureCallsTheSelectedLibrary)
{
  ProgramFolderCopy folder({"THEME_Probe.dll", "THEME_Refuse.dll"});
  char buffer[CONFIG_TEXT_LENGTH + 1] = "THEME_Refuse.dll";
  EXPECT_EQ(Run(buffer, [](HWND dialog, HWND list) {
              // Clearing inside the action drops the calls made while the list was filled, leaving
              // only what Configure causes.
              ClearThemeLog();
              Select(list, "THEME_Probe.dll");
              Press(dialog, IDC_THEMECONFIGURE);
              Press(dialog, IDCANCEL);
            }),
            0);
  // Only Configure is logged, with a non-null owner and application 14: the library is not started
  // for it, and it is unloaded afterwards.
  EXPECT_EQ(ThemeLog(), "Probe:Configure(1,14);");
  EXPECT_FALSE(GetModuleHandleA((folder.ThemeFolder() + "THEME_Probe.dll").c_str()));
  EXPECT_STREQ(buffer, "THEME_Refuse.dll");
}

TEST_F(Chooser, AnEmptyOrMissingThemeFolderGivesAnEmptyList)
{
  ProgramFolderCopy folder({}, false);
  char buffer[CONFIG_TEXT_LENGTH + 1] = "THEME_Lumaris.dll";
  // OK on an empty list still returns 1 but leaves the buffer as it was.
  EXPECT_EQ(Run(buffer, [](HWND dialog, HWND) { Press(dialog, IDOK); }), 1);
  EXPECT_TRUE(seen.items.empty());
  EXPECT_EQ(seen.itemHeight, 12 + seen.textHeight + 10);
  EXPECT_STREQ(buffer, "THEME_Lumaris.dll");
}

TEST(ThemeName, ShownWithoutPrefixAndExtension)
{
  // "THEME__Two.parts.dll" gives "Two": a doubled underscore and everything from the first dot are
  // dropped, while a name without an underscore stays whole, extension included.
  const char *cases[][2] = {{"THEME_Lumaris.dll", "Lumaris"}, {"THEME__Two.parts.dll", "Two"},
                            {"NoUnderscore.dll", "NoUnderscore.dll"}, {"THEME_", ""}, {"A_b", "b"}};
  for (const auto &c : cases) {
    char name[64];
    ThemeDisplayName(c[0], name, sizeof name);
    EXPECT_STREQ(name, c[1]) << c[0];
  }
}

} // namespace
