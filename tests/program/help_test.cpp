// Help pages in a browser, driven from outside: a copy of the program in a folder whose name has a blank
// starts a stand-in browser of ours (it records its command line) through the fixed list of browsers or
// through the program the shell associates with .htm pages, and says so when nothing can open the page. The
// test changes the browser registration of its Wine prefix, which is its own like every windowed test's.
#include <shlobj.h>
#include "foldertree.h"
#include "session.h"
#include "wholefile.h"

namespace {

enum { CMD_CONTENTS = 52, CMD_MANUAL = 62, CMD_SYSINFO = 903, HELPBUTTON = 9 };
const char *const Browsers[] = {"firefox.exe", "opera.exe", "netscape.exe", "iexplore.exe"};
const char AppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char PageClass[] = "TintaraTestPage";
const char NoBrowser[] =
    "There has been an error displaying the manual page. Please ensure that there is an application installed on "
    "your system capable of opening HTML documents associated with the file extension .HTM.";
const char ManualWarning[] =
    "You are about to display the Tintara manual document. Your web browser will open. Tintara will remain "
    "running, and you can return to it at any time through the Windows task bar.";

void CopyInto(const std::string &from, const std::string &pattern, const std::string &to)
{
  SHCreateDirectoryExA(nullptr, to.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((from + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      CopyFileA((from + found.cFileName).c_str(), (to + found.cFileName).c_str(), FALSE);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::string Escaped(const std::string &text)
{
  std::string out;
  for (char c : text) out += c == ' ' ? std::string("%20") : std::string(1, c);
  return out;
}

bool EndsWith(const std::string &text, const std::string &end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class HelpTest : public ProgramTest {
protected:
  std::string root, folder, log, viewer, trap;

  void SetUp() override
  {
    ProgramTest::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    root = std::string(temp) + "tintrahelp\\";
    RemoveTree(root.substr(0, root.size() - 1));
    // The program and what it needs, in a folder with a blank in its name.
    folder = root + "tintara program\\";
    std::string bin = ProgramFolder();
    CopyInto(bin, "tintra.exe", folder);
    CopyInto(bin, "*.dll", folder);
    CopyInto(bin + "theme\\", "*.dll", folder + "theme\\");
    CopyInto(bin + "html\\", "*.htm", folder + "html\\");
    CopyInto(bin, "TINTRA.TIP", folder);
    ASSERT_TRUE(GetFileAttributesA((folder + "html\\referenc.htm").c_str()) != INVALID_FILE_ATTRIBUTES);
    // The stand-in browser appends its command line to the log named in the environment, which the program
    // and the browsers it starts inherit.
    log = root + "browser.log";
    SetEnvironmentVariableA("QORBTEST_BROWSER_LOG", log.c_str());
    // A program for .htm pages in a folder with a blank, and a program where an unquoted command line of it
    // would lead first.
    viewer = root + "browser dir\\page viewer.exe";
    trap = root + "browser.exe";
    CopyInto(bin, "qorb_fakebrowser.exe", root + "browser dir\\");
    ASSERT_TRUE(MoveFileA((root + "browser dir\\qorb_fakebrowser.exe").c_str(), viewer.c_str()));
    ASSERT_TRUE(CopyFileA(viewer.c_str(), trap.c_str(), FALSE));
    // None of the listed browsers, and no program for .htm pages, until a test registers one.
    for (const char *b : Browsers) RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(AppPaths) + b).c_str());
    HideInstalledBrowser();
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".htm");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, PageClass);
  }

  void TearDown() override
  {
    ProgramTest::TearDown();
    SetEnvironmentVariableA("QORBTEST_BROWSER_LOG", nullptr);
  }

  // The prefix's own browser is found by its file name in the search path: move it out of the way.
  void HideInstalledBrowser()
  {
    char path[MAX_PATH] = "";
    for (const char *b : Browsers)
      while (SearchPathA(nullptr, b, nullptr, sizeof path, path, nullptr))
        if (!MoveFileExA(path, (std::string(path) + ".hidden").c_str(), MOVEFILE_REPLACE_EXISTING)) break;
  }

  void RegisterFirstBrowser()
  {
    std::string stand = ProgramFolder() + "qorb_fakebrowser.exe";
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, (std::string(AppPaths) + "firefox.exe").c_str(), REG_SZ,
                           stand.c_str(), (DWORD)stand.size()),
              ERROR_SUCCESS);
  }

  void RegisterPageProgram()
  {
    std::string command = "\"" + viewer + "\" \"%1\"";
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, (std::string(PageClass) + "\\shell\\open\\command").c_str(), REG_SZ,
                           command.c_str(), (DWORD)command.size()),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, PageClass, (DWORD)strlen(PageClass)), ERROR_SUCCESS);
  }

  void StartCopy()
  {
    ASSERT_TRUE(program.StartAt(folder + "tintra.exe"));
    ASSERT_TRUE(program.WaitFrame()) << "no frame window";
  }

  // The next command line the stand-in browser recorded; "" when none came.
  std::string NextBrowserLine()
  {
    std::string text;
    WaitUntil([&] { return !(text = ReadWholeFile(log)).empty() && text.back() == '\n'; });
    DeleteFileA(log.c_str());
    if (!text.empty()) text.pop_back();
    return text;
  }
};

} // namespace

TEST_F(HelpTest, HelpAndManualOpenTheirPageAtItsTopicInTheFirstBrowserThatStarts)
{
  RegisterFirstBrowser();
  StartCopy();
  std::string page = "file:///" + Escaped(folder) + "html\\";

  // Help Contents: the reference at its index.
  ASSERT_TRUE(program.Command(CMD_CONTENTS));
  std::string line = NextBrowserLine();
  EXPECT_TRUE(EndsWith(line, " " + page + "referenc.htm#INDEX")) << line;

  // A dialog's Help button: the reference at the dialog's topic.
  ASSERT_TRUE(program.Command(CMD_SYSINFO));
  HWND box = program.WaitDialog([](HWND d) { return WindowText(d) == "System Information"; });
  ASSERT_TRUE(box);
  ASSERT_TRUE(Click(box, HELPBUTTON));
  line = NextBrowserLine();
  EXPECT_TRUE(EndsWith(line, " " + page + "referenc.htm#SYSTEM")) << line;
  Click(box, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

  // The manual: first its warning, then the page at its anchor.
  ASSERT_TRUE(program.Command(CMD_MANUAL));
  EXPECT_EQ(program.Answer(IDOK), ManualWarning);
  line = NextBrowserLine();
  EXPECT_TRUE(EndsWith(line, " " + page + "manual.htm#DOCUMENTATION")) << line;
  EXPECT_TRUE(program.Dialogs().empty()) << "a message although the browser opened the page";
  Exit();
}

TEST_F(HelpTest, WithoutAListedBrowserThePagesProgramGetsProgramAndPageQuoted)
{
  RegisterPageProgram();
  StartCopy();
  ASSERT_TRUE(program.Command(CMD_CONTENTS));
  std::string line = NextBrowserLine();
  // The program named whole, not the one its first word would name, and the page as one argument.
  EXPECT_EQ(line, "\"" + viewer + "\" \"" + folder + "html\\referenc.htm\"");
  EXPECT_TRUE(program.Dialogs().empty()) << "a message although the page's program opened it";
  Exit();
}

TEST_F(HelpTest, WithoutAnyBrowserTheMessageSaysSo)
{
  WriteIni({"ShowStartupWindow = 0", "ShowTipOfTheDay = 0", "WarnShowManual = 0"});
  StartCopy();
  ASSERT_TRUE(program.Command(CMD_CONTENTS));
  EXPECT_EQ(program.Answer(IDOK), NoBrowser);
  // The manual without its warning, switched off: straight to the same message.
  ASSERT_TRUE(program.Command(CMD_MANUAL));
  EXPECT_EQ(program.Answer(IDOK), NoBrowser);
  EXPECT_EQ(ReadWholeFile(log), "") << "a browser was started";
  Exit();
}
