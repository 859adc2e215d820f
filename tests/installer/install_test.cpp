// The installer driven from outside under Wine, in a prefix of its own, as a user takes it: Previous and Quit
// work on every page before the installation, and Quit leaves nothing installed; damaged copies
// of install.exe are refused before anything is unpacked; a file in use fails the installation with its
// name and leaves nothing half-written; a second run into the same folder (a name with a blank, made
// through the folder dialogs) installs the product, whose files, lists, settings, uninstall entry, program
// group and shortcuts are checked against the archive; the installed programs start; a third run keeps the
// list whole, and the programs it starts hold none of its handles; an uninstallation that cannot remove a
// file in use keeps its entry and the list of what is left; the uninstall command of the registry then
// removes what the installations made and keeps what the user added. Then, from a prefix without the
// earlier installations: an installation into a new folder ten levels deep whose program group the user
// deleted by hand is removed whole; what the user put into the program group stays and is named; a list
// made by hand whose group line names another program's group leaves that group whole.
// The tests run in this order, each on what the one before left.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "driver.h"
#include "foldertree.h"
#include "session.h"
#include "wholefile.h"
#include <commctrl.h>

namespace {

const char WizardCaptionless[] = "#32770";
enum { NEXT = 21, PREVIOUS = 22, QUIT = 23, BROWSE = 103, AGREED = 107, READYPATH = 129, PROGRESS = 133,
       FOLDERPATH = 102, INSTALLUPDATER = 139, DONTASK = 142, TREE = 11, NEWFOLDER = 18, NAME = 102, PARENT = 101 };
// A control of each page, visible while the page is shown.
enum { WELCOMEPAGE = 100, NOTESPAGE = 125, FOLDERPAGE = 104, AGREEMENTPAGE = 106, OPTIONSPAGE = 124, READYPAGE = 128,
       INSTALLINGPAGE = 132, UNPACKEDPAGE = 134, UPDATERPAGE = 138, UPDATELISTPAGE = 140, FINISHEDPAGE = 135 };

const DWORD InstallWait = 120000;
const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tintara";

std::string Lower(std::string s)
{
  for (char &c : s) c = (char)tolower((unsigned char)c);
  return s;
}

bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names in a folder, without "." and "..", sorted.
std::vector<std::string> Names(const std::string &folder)
{
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do
      if (found.cFileName[0] != '.') names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ShellFolder(int csidl)
{
  char folder[MAX_PATH] = "";
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder);
  return folder;
}

std::string WindowsFolder()
{
  char folder[MAX_PATH] = "";
  GetWindowsDirectoryA(folder, MAX_PATH);
  return folder;
}

std::string ProgramFiles() { return ShellFolder(CSIDL_PROGRAM_FILES); }
std::string ConfigFolder() { return ShellFolder(CSIDL_APPDATA) + "\\Korvint Bresnolix"; }
std::string PicturesFolder() { return ShellFolder(CSIDL_PERSONAL) + "\\My Tintara Pictures"; }
std::string DefaultFolder() { return ProgramFiles() + "\\Korvint Bresnolix"; }
std::string GroupFolder() { return ShellFolder(CSIDL_PROGRAMS) + "\\Tintara"; }
std::string DecoyGroupFolder() { return ShellFolder(CSIDL_PROGRAMS) + "\\Decoy Group"; }
std::string DecoyFolder() { return ProgramFiles() + "\\Decoy Test"; }
// A new installation folder ten levels deep.
std::string DeepFolder()
{
  std::string folder = "C:";
  for (int level = 1; level <= 10; level++) folder += "\\Lv" + std::to_string(level);
  return folder;
}

// The items the installation puts into its program group: the shortcut's name and its program.
struct GROUPITEM {
  const char *name, *program;
};
const GROUPITEM GroupItems[] = {{"Tintara", "tintra.exe"},
                                {"Korvint Bresnolix Showcase", "vanzol.exe"},
                                {"Association Wizard", "qorb.exe"},
                                {"Zyntock Updater", "korvuddl.exe"},
                                {"Documentation Read Me First", "html\\manual.htm"}};

std::string RegistryValue(const char *value)
{
  char data[2048] = "";
  DWORD size = sizeof data;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, UninstallKey, value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return "<none>";
  return data;
}

// The target of a shell link, in its long form.
std::string LinkTarget(const std::string &link)
{
  std::string target = "<unreadable>";
  IShellLinkA *shelllink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void **)&shelllink)))
    return target;
  IPersistFile *file = nullptr;
  WCHAR wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
  char path[MAX_PATH] = "";
  if (SUCCEEDED(shelllink->QueryInterface(IID_IPersistFile, (void **)&file)) && SUCCEEDED(file->Load(wide, STGM_READ)) &&
      SUCCEEDED(shelllink->GetPath(path, MAX_PATH, nullptr, 0))) {
    char longpath[MAX_PATH] = "";
    target = GetLongPathNameA(path, longpath, MAX_PATH) ? longpath : path;
  }
  if (file) file->Release();
  shelllink->Release();
  return target;
}

// ---- The archive inside install.exe ---------------------------------------------------------------------

typedef std::vector<uint8_t> Bytes;

unsigned Get16(const Bytes &b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t Get32(const Bytes &b, size_t at) { return Get16(b, at) | (uint32_t)Get16(b, at + 2) << 16; }

struct MEMBER {
  std::string name;
  uint32_t size;
};

// The members of a ZIP archive, from its central directory.
std::vector<MEMBER> Members(const Bytes &zip)
{
  std::vector<MEMBER> members;
  for (size_t end = zip.size() >= 22 ? zip.size() - 22 : 0; end > 0; end--) {
    if (Get32(zip, end) != 0x06054B50) continue;
    size_t at = Get32(zip, end + 16);
    for (unsigned i = 0, n = Get16(zip, end + 10); i < n && at + 46 <= zip.size(); i++) {
      unsigned name = Get16(zip, at + 28), extra = Get16(zip, at + 30), comment = Get16(zip, at + 32);
      members.push_back({std::string((const char *)&zip[at + 46], name), Get32(zip, at + 24)});
      at += 46 + name + extra + comment;
    }
    break;
  }
  return members;
}

std::string InstallerPath() { return ProgramFolder() + "install.exe"; }

// The archive resource of an installer, and its language.
Bytes PayloadOf(const std::string &exe, WORD *language = nullptr)
{
  Bytes bytes;
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return bytes;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(5001), (LPCSTR)RT_RCDATA);
  if (found) {
    const uint8_t *data = (const uint8_t *)LockResource(LoadResource(module, found));
    bytes.assign(data, data + SizeofResource(module, found));
  }
  if (language)
    EnumResourceLanguagesA(
        module, (LPCSTR)RT_RCDATA, MAKEINTRESOURCEA(5001),
        [](HMODULE, LPCSTR, LPCSTR, WORD lang, LONG_PTR param) -> BOOL {
          *(WORD *)param = lang;
          return FALSE;
        },
        (LONG_PTR)language);
  FreeLibrary(module);
  return bytes;
}

// A copy of install.exe whose archive has been replaced.
std::string DamagedInstaller(const std::string &name, const Bytes &payload)
{
  std::string copy = ScratchPath(name);
  WORD language = 0;
  PayloadOf(InstallerPath(), &language);
  EXPECT_TRUE(CopyFileA(InstallerPath().c_str(), copy.c_str(), FALSE));
  HANDLE update = BeginUpdateResourceA(copy.c_str(), FALSE);
  EXPECT_TRUE(update && UpdateResourceA(update, (LPCSTR)RT_RCDATA, MAKEINTRESOURCEA(5001), language,
                                        (void *)payload.data(), (DWORD)payload.size()));
  EXPECT_TRUE(EndUpdateResourceA(update, FALSE));
  return copy;
}

// Where the installation puts a member of the archive.
std::string FinalPlace(const std::string &folder, const std::string &member)
{
  std::string name = Lower(member);
  auto ends = [&](const char *e) { return name.size() > strlen(e) && name.compare(name.size() - strlen(e), strlen(e), e) == 0; };
  auto starts = [&](const char *s) { return name.compare(0, strlen(s), s) == 0; };
  if (ends(".htm") || (starts("html") && (ends(".gif") || ends(".jpg") || ends(".png")))) return folder + "html\\" + member;
  if (starts("theme") && ends(".dll")) return folder + "theme\\" + member;
  if (name == "example.jpg") return PicturesFolder() + "\\Tintara Example.JPG";
  if (name == "korvunin.exe") return WindowsFolder() + "\\KORVUNIN.EXE";
  if (ends(".ccl") || ends(".mtx") || ends(".fft")) return ConfigFolder() + "\\Tintara\\" + member;
  return folder + member;
}

// ---- Windows of other processes ---------------------------------------------------------------------------

struct TOPSEARCH {
  DWORD pid;  // 0: any process
  std::function<bool(HWND)> test;
  HWND found;
};

BOOL CALLBACK MatchTop(HWND window, LPARAM param)
{
  TOPSEARCH *s = (TOPSEARCH *)param;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if ((s->pid && pid != s->pid) || !IsWindowVisible(window) || !s->test(window)) return TRUE;
  s->found = window;
  return FALSE;
}

HWND WaitTop(DWORD pid, const std::function<bool(HWND)> &test, DWORD ms = ActionWait)
{
  TOPSEARCH s = {pid, test, nullptr};
  WaitUntil(
      [&] {
        s.found = nullptr;
        EnumWindows(MatchTop, (LPARAM)&s);
        return s.found != nullptr;
      },
      ms);
  return s.found;
}

// The text of a message box: its longest static text.
std::string BoxText(HWND box)
{
  std::string text;
  for (HWND s : ChildWindows(box, "Static")) {
    std::string t = WindowText(s);
    if (t.size() > text.size()) text = t;
  }
  return text;
}

// Waits for a message box with the caption (of any process when pid is 0), returns its text and presses the
// button; "<no box>" when none came.
std::string AnswerBox(DWORD pid, const char *caption, int button, DWORD ms = ActionWait)
{
  HWND box = WaitTop(pid, [&](HWND w) { return ClassOf(w) == "#32770" && WindowText(w) == caption && GetDlgItem(w, button); }, ms);
  if (!box) return "<no box>";
  std::string text = BoxText(box);
  Click(box, button);
  WaitUntil([&] { return !IsWindow(box); });
  return text;
}

std::vector<std::string> ListTexts(HWND list)
{
  std::vector<std::string> texts;
  int count = (int)Ask(list, LB_GETCOUNT, 0, 0, 0);
  for (int i = 0; i < count; i++) {
    WCHAR wide[1024] = L"";
    char text[2048] = "";
    if (Ask(list, LB_GETTEXTLEN, i, 0, 0) < 1024) SendMessageW(list, LB_GETTEXT, i, (LPARAM)wide);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    texts.push_back(text);
  }
  return texts;
}

bool Contains(const std::vector<std::string> &lines, const std::string &line)
{
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- A running installer ------------------------------------------------------------------------------------

class Installer {
public:
  ~Installer()
  {
    if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 1);
    if (process_) CloseHandle(process_);
  }
  // Starts the installer; with inherit set it inherits this program's inheritable handles.
  bool Start(const std::string &exe, bool inherit = false)
  {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string commandline = "\"" + exe + "\"";
    if (!CreateProcessA(exe.c_str(), &commandline[0], nullptr, nullptr, inherit, 0, nullptr, ProgramFolder().c_str(), &si,
                        &pi))
      return false;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    wizard_ = WaitTop(pid_, [](HWND w) { return ClassOf(w) == WizardCaptionless && GetDlgItem(w, NEXT); }, StartWait);
    return wizard_ != nullptr;
  }
  HWND Wizard() const { return wizard_; }
  DWORD Pid() const { return pid_; }
  bool Shown(int control) const { return IsWindowVisible(GetDlgItem(wizard_, control)) != FALSE; }
  bool Enabled(int control) const { return IsWindowEnabled(GetDlgItem(wizard_, control)) != FALSE; }
  // Presses a frame button and waits for the page that shows control, and for the wizard to finish the
  // change (it shows the page's controls, then sets its buttons, in one message).
  bool Press(int button, int page, DWORD ms = ActionWait)
  {
    if (!WaitUntil([&] { return Enabled(button); })) return false;
    Click(wizard_, button);
    if (!WaitUntil([&] { return Shown(page); }, ms)) return false;
    Ask(wizard_, WM_NULL);
    return true;
  }
  // From the welcome page to the ready page; chooses the folder first when choose is given.
  void ToReadyPage(const std::function<void()> &choose = {})
  {
    ASSERT_TRUE(Shown(WELCOMEPAGE));
    EXPECT_FALSE(Enabled(PREVIOUS));
    ASSERT_TRUE(Press(NEXT, NOTESPAGE));
    ASSERT_TRUE(Press(NEXT, FOLDERPAGE));
    if (choose) choose();
    ASSERT_TRUE(Press(NEXT, AGREEMENTPAGE));
    EXPECT_FALSE(Enabled(NEXT)) << "Next before the agreement was accepted";
    Click(wizard_, AGREED);
    ASSERT_TRUE(WaitUntil([&] { return Enabled(NEXT); }));
    ASSERT_TRUE(Press(NEXT, OPTIONSPAGE));
    ASSERT_TRUE(Press(NEXT, READYPAGE));
  }
  std::vector<std::string> Progress() const { return ListTexts(GetDlgItem(wizard_, PROGRESS)); }
  bool WaitExit(DWORD ms = ActionWait) { return WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }

private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  HWND wizard_ = nullptr;
};

// Chooses "Program Files\Tintara Test" through Browse and New folder, first trying names the file system
// refuses.
void ChooseTestFolder(Installer &installer)
{
  Click(installer.Wizard(), BROWSE);
  HWND browser = WaitTop(installer.Pid(), [](HWND w) { return WindowText(w) == "New Folder"; });
  ASSERT_TRUE(browser) << "no folder browser";
  // The browser opens on the deepest folder of the default path that exists.
  HWND tree = GetDlgItem(browser, TREE);
  ASSERT_TRUE(WaitUntil([&] { return Ask(tree, TVM_GETNEXTITEM, TVGN_CARET, 0, 0) != 0; }));
  Click(browser, NEWFOLDER);
  HWND namebox = WaitTop(installer.Pid(), [](HWND w) { return WindowText(w) == "New Folder Name"; });
  ASSERT_TRUE(namebox) << "no new folder name dialog";
  EXPECT_EQ(Lower(ProgramFiles() + "\\"), Lower(ControlText(namebox, PARENT)));
  EXPECT_EQ("Tintara", ControlText(namebox, NAME));
  const struct {
    const char *name, *refusal;
  } refused[] = {{"", "Please enter a name for the new folder."},
                 {"Tintara:Test", "The new folder name you have entered includes one or more illegal characters."},
                 {"..", "The new folder name you have entered includes one or more illegal characters."},
                 {"Tintara<Test>", "The new folder name you have entered includes one or more illegal characters."}};
  for (const auto &r : refused) {
    Ask(GetDlgItem(namebox, NAME), WM_SETTEXT, 0, (LPARAM)r.name);
    Click(namebox, IDOK);
    EXPECT_EQ(r.refusal, AnswerBox(installer.Pid(), "Message", IDOK)) << r.name;
    EXPECT_TRUE(IsWindow(namebox)) << r.name;
  }
  Ask(GetDlgItem(namebox, NAME), WM_SETTEXT, 0, (LPARAM) "Tintara Test");
  Click(namebox, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(browser); })) << "the browser stayed open";
  EXPECT_EQ(Lower(ProgramFiles() + "\\Tintara Test"), Lower(ControlText(installer.Wizard(), FOLDERPATH)));
}

// The installation of the tests: its folder as the wizard shows it, with "\".
std::string folder;

// Removes what any earlier run of these tests left in the prefix.
void CleanPrefix()
{
  RemoveTree(DefaultFolder());
  RemoveTree(ProgramFiles() + "\\Tintara Test");
  RemoveTree(ConfigFolder());
  RemoveTree(PicturesFolder());
  RemoveTree(GroupFolder());
  RemoveTree(DecoyGroupFolder());
  RemoveTree(DecoyFolder());
  RemoveTree("C:\\Lv1");
  DeleteFileA((WindowsFolder() + "\\KORVUNIN.EXE").c_str());
  DeleteFileA((ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tintara.lnk").c_str());
  DeleteFileA((ShellFolder(CSIDL_STARTMENU) + "\\Tintara.lnk").c_str());
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKey);
}

// The program the uninstall entry's command starts; "" when there is no entry.
std::string UninstallProgram()
{
  std::string command = RegistryValue("UninstallString");
  if (command == "<none>") return "";
  if (command[0] == '"') return command.substr(1, command.find('"', 1) - 1);
  return command.substr(0, command.find(' '));
}

// The What's New document opens with a stand-in that records its command line.
std::string WhatsNewLog() { return ScratchPath("whatsnew.log"); }

void RegisterDocumentProgram()
{
  std::string command = "\"" + ProgramFolder() + "qorb_fakebrowser.exe\" \"%1\"";
  RegSetValueA(HKEY_CLASSES_ROOT, ".doc", REG_SZ, "TintaraTestDocument", 0);
  RegSetValueA(HKEY_CLASSES_ROOT, "TintaraTestDocument\\shell\\open\\command", REG_SZ, command.c_str(), 0);
  DeleteFileA(WhatsNewLog().c_str());
  SetEnvironmentVariableA("QORBTEST_BROWSER_LOG", WhatsNewLog().c_str());
}

class InstallerTest : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    CoInitialize(nullptr);
    CleanPrefix();
    RegisterDocumentProgram();
  }
  static void TearDownTestSuite() { DeleteScratch(); }
};

TEST_F(InstallerTest, A00_QuitOnTheWelcomePageMakesNoFolder)
{
  Installer installer;
  ASSERT_TRUE(installer.Start(InstallerPath()));
  ASSERT_TRUE(installer.Shown(WELCOMEPAGE));
  Click(installer.Wizard(), QUIT);
  EXPECT_TRUE(installer.WaitExit());
  EXPECT_FALSE(Exists(ConfigFolder())) << "the wizard made folders although nothing was installed";
  EXPECT_FALSE(Exists(DefaultFolder()));
}

TEST_F(InstallerTest, A0_PreviousAndQuitWorkOnEveryPageAndQuitInstallsNothing)
{
  Installer installer;
  ASSERT_TRUE(installer.Start(InstallerPath()));
  const int order[] = {WELCOMEPAGE, NOTESPAGE, FOLDERPAGE, AGREEMENTPAGE, OPTIONSPAGE, READYPAGE};
  EXPECT_TRUE(installer.Enabled(QUIT));
  EXPECT_FALSE(installer.Enabled(PREVIOUS));
  for (size_t i = 1; i < sizeof order / sizeof order[0]; i++) {
    SCOPED_TRACE(i);
    if (order[i - 1] == AGREEMENTPAGE) Click(installer.Wizard(), AGREED);
    ASSERT_TRUE(installer.Press(NEXT, order[i]));
    EXPECT_TRUE(installer.Enabled(QUIT));
    // Back one page and forward again; the agreement stays accepted.
    ASSERT_TRUE(installer.Press(PREVIOUS, order[i - 1]));
    EXPECT_TRUE(installer.Enabled(QUIT));
    ASSERT_TRUE(installer.Press(NEXT, order[i]));
  }
  // Quit on the ready page ends the installer at once, with nothing installed.
  Click(installer.Wizard(), QUIT);
  EXPECT_TRUE(installer.WaitExit());
  EXPECT_FALSE(Exists(DefaultFolder() + "\\Tintara"));
  EXPECT_EQ("<none>", RegistryValue("UninstallString"));
  EXPECT_FALSE(Exists(ConfigFolder())) << "the wizard made folders although nothing was installed";
}

TEST_F(InstallerTest, A_DamagedArchiveIsRefusedBeforeAnythingIsUnpacked)
{
  Bytes payload = PayloadOf(InstallerPath());
  ASSERT_GT(payload.size(), 1000u);
  Bytes longer = payload, shorter = payload, changed = payload;
  longer.push_back(0);
  shorter.pop_back();
  changed[changed.size() / 2] ^= 0x20;
  const struct {
    const char *name;
    const Bytes &bytes;
  } damages[] = {{"longer.exe", longer}, {"shorter.exe", shorter}, {"changed.exe", changed}};
  for (const auto &d : damages) {
    SCOPED_TRACE(d.name);
    Installer installer;
    ASSERT_TRUE(installer.Start(DamagedInstaller(d.name, d.bytes)));
    installer.ToReadyPage();
    std::string target = ControlText(installer.Wizard(), READYPATH);
    EXPECT_EQ(Lower(DefaultFolder() + "\\Tintara"), Lower(target));
    Click(installer.Wizard(), NEXT);
    std::string text = AnswerBox(installer.Pid(), "Message", IDOK, InstallWait);
    EXPECT_NE(std::string::npos, text.find("this archive in installer has been damaged or tampered with")) << text;
    EXPECT_TRUE(installer.WaitExit());
    // Nothing of the archive came out: the folder holds the list the step starts with and the log.
    EXPECT_EQ(std::vector<std::string>({"INSTALLD.TXT", "InstallLog.txt"}), Names(target));
    EXPECT_NE(std::string::npos, ReadWholeFile(target + "\\InstallLog.txt").find("damaged or tampered with"));
    std::string uninstaller = UninstallProgram();
    EXPECT_TRUE(uninstaller.empty() || Exists(uninstaller)) << "the uninstall entry starts a missing " << uninstaller;
    RemoveTree(DefaultFolder());
  }
}

TEST_F(InstallerTest, B_AFileInUseFailsTheInstallationWithItsNameAndLeavesNothingHalfWritten)
{
  std::string test = ProgramFiles() + "\\Tintara Test";
  CreateDirectoryA(test.c_str(), nullptr);
  std::string inuse = test + "\\tintra.exe";
  {
    std::ofstream out(inuse, std::ios::binary);
    out << "in use";
  }
  HANDLE held = CreateFileA(inuse.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);

  Installer installer;
  ASSERT_TRUE(installer.Start(InstallerPath()));
  installer.ToReadyPage([&] { ChooseTestFolder(installer); });
  folder = ControlText(installer.Wizard(), FOLDERPATH) + "\\";
  Click(installer.Wizard(), NEXT);
  std::string text = AnswerBox(0, "Message", IDOK, InstallWait);
  EXPECT_NE(std::string::npos, text.find("one or more files could not be installed")) << text;
  EXPECT_NE(std::string::npos, text.find("could not be installed: tintra.exe")) << text;
  EXPECT_TRUE(installer.WaitExit());
  CloseHandle(held);

  EXPECT_EQ("in use", ReadWholeFile(inuse)) << "the file in use was changed";
  // Every other member is whole under its name; no temporary file is left beside them.
  for (const MEMBER &m : Members(PayloadOf(InstallerPath()))) {
    std::string path = folder + m.name;
    if (Lower(m.name) == "tintra.exe") continue;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
      EXPECT_EQ(m.size, data.nFileSizeLow) << m.name;
    }
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.tmp").c_str(), &found);
  EXPECT_EQ(INVALID_HANDLE_VALUE, search) << "left behind: " << found.cFileName;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  std::string log = ReadWholeFile(folder + "InstallLog.txt");
  EXPECT_NE(std::string::npos, log.find("Can't create tintra.exe")) << log;
  EXPECT_NE(std::string::npos, log.find("could not be installed: tintra.exe")) << log;
  EXPECT_EQ(std::string::npos, ReadWholeFile(folder + "INSTALLD.TXT").find("tintra.exe")) << "a file not installed is listed";
  std::string uninstaller = UninstallProgram();
  EXPECT_TRUE(uninstaller.empty() || Exists(uninstaller)) << "the uninstall entry starts a missing " << uninstaller;
}

TEST_F(InstallerTest, C_ASecondRunIntoTheSameFolderInstallsTheProduct)
{
  ASSERT_FALSE(folder.empty());
  Installer installer;
  ASSERT_TRUE(installer.Start(InstallerPath()));
  installer.ToReadyPage([&] { ChooseTestFolder(installer); });
  EXPECT_EQ(Lower(folder.substr(0, folder.size() - 1)), Lower(ControlText(installer.Wizard(), READYPATH)));
  // Back from the ready page and forward again keeps the choices.
  ASSERT_TRUE(installer.Press(PREVIOUS, OPTIONSPAGE));
  ASSERT_TRUE(installer.Press(NEXT, READYPAGE));
  ASSERT_TRUE(installer.Press(NEXT, UNPACKEDPAGE, InstallWait)) << "the installation did not finish";
  EXPECT_FALSE(installer.Enabled(QUIT));
  EXPECT_FALSE(installer.Enabled(PREVIOUS));
  std::vector<std::string> progress = installer.Progress();
  EXPECT_TRUE(Contains(progress, "The program group has been created."));
  EXPECT_TRUE(Contains(progress, "The profile items have been added."));
  EXPECT_TRUE(Contains(progress, "A shortcut has been added to your desktop."));
  EXPECT_TRUE(Contains(progress, "A shortcut has been added to your Start menu."));

  // The updater page: Install Zyntock starts the downloader, which shows itself and ends.
  ASSERT_TRUE(installer.Press(NEXT, UPDATERPAGE));
  Click(installer.Wizard(), INSTALLUPDATER);
  EXPECT_NE(std::string::npos, AnswerBox(0, "Zyntock", IDOK).find("Zyntock"));
  // With the updater started, its page is passed over both ways.
  ASSERT_TRUE(installer.Press(NEXT, UPDATELISTPAGE));
  ASSERT_TRUE(installer.Press(PREVIOUS, UNPACKEDPAGE));
  ASSERT_TRUE(installer.Press(NEXT, UPDATELISTPAGE));
  ASSERT_TRUE(installer.Press(NEXT, FINISHEDPAGE));
  EXPECT_EQ("Close", ControlText(installer.Wizard(), QUIT));
  EXPECT_FALSE(installer.Enabled(NEXT));
  EXPECT_FALSE(installer.Enabled(PREVIOUS));
  Click(installer.Wizard(), QUIT);

  // The advertisement program shows its picture until it is closed.
  HWND advertisement = WaitTop(0, [](HWND w) { return ClassOf(w) == "VanzolPicture"; });
  ASSERT_TRUE(advertisement) << "vanzol showed no picture";
  EXPECT_EQ(480, ClientSize(advertisement).cx);
  EXPECT_EQ(240, ClientSize(advertisement).cy);
  PostMessageA(advertisement, WM_CLOSE, 0, 0);
  EXPECT_TRUE(installer.WaitExit());
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(advertisement); }));
  // The What's New document went to its program, both paths quoted.
  std::string opened = ReadWholeFile(WhatsNewLog());
  EXPECT_NE(std::string::npos, Lower(opened).find(Lower("\" \"" + folder + "Whatsnew.Doc\""))) << opened;
}

TEST_F(InstallerTest, D_EveryMemberLiesInItsPlaceWhole)
{
  ASSERT_FALSE(folder.empty());
  std::vector<MEMBER> members = Members(PayloadOf(InstallerPath()));
  ASSERT_GT(members.size(), 20u);
  for (const char *needed : {"tintra.exe", "TNTRWRPR.dll", "tqmpng32.dll", "vykjpg32.dll", "qorb.exe", "QORB.QRZ",
                             "QORB.QRP", "TINTRA.TIP", "manual.htm", "THEME_Lumaris.dll", "KORVUNIN.EXE", "vanzol.exe",
                             "korvuddl.exe", "Whatsnew.Doc", "EXAMPLE.JPG"})
    EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&](const MEMBER &m) { return m.name == needed; })) << needed;
  for (const MEMBER &m : members) {
    std::string place = FinalPlace(folder, m.name);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(place.c_str(), GetFileExInfoStandard, &data)) << place;
    EXPECT_EQ(m.size, data.nFileSizeLow) << place;
    if (place != folder + m.name) {
      EXPECT_FALSE(Exists(folder + m.name)) << m.name << " was not moved";
    }
  }
}

// The entries of the installed-file list: file entries, withdrawn entries and KEYWORD: entries.
struct LISTENTRIES {
  std::vector<std::string> header, files, withdrawn;
  std::multimap<std::string, std::string> keywords;
};

LISTENTRIES ReadList(const std::string &path)
{
  LISTENTRIES list;
  std::vector<std::string> lines = WholeFileLines(path);
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string &line = lines[i];
    if (i < 6) list.header.push_back(line);
    if (line.empty()) continue;
    if (line[0] == ';') {
      if (i >= 2) list.withdrawn.push_back(line.substr(1));
      continue;
    }
    std::string entry = line.substr(1);
    size_t colon = entry.find(':');
    if (colon != std::string::npos && colon > 1 && entry.compare(0, colon, Lower(entry.substr(0, colon))) != 0)
      list.keywords.insert({entry.substr(0, colon), entry.substr(colon + 1)});
    else
      list.files.push_back(entry);
  }
  return list;
}

TEST_F(InstallerTest, E_TheListNamesEveryInstalledFileOnceExactly)
{
  ASSERT_FALSE(folder.empty());
  LISTENTRIES list = ReadList(folder + "INSTALLD.TXT");
  std::string ini = ConfigFolder() + "\\tintra.ini";
  ASSERT_EQ(6u, list.header.size());
  EXPECT_EQ(";Installed file list -- do not edit", list.header[0]);
  EXPECT_EQ(" INIFILE:" + ini, list.header[2]);
  EXPECT_EQ(" INSTALLPATH:" + folder, list.header[3]);
  EXPECT_EQ(" " + folder + "INSTALLD.TXT", list.header[4]);
  EXPECT_EQ(" APPLICATION:Tintara", list.header[5]);

  std::vector<std::string> expected = {folder + "InstallLog.txt", folder + "INSTALLD.TXT", ini};
  std::vector<std::string> moved;
  for (const MEMBER &m : Members(PayloadOf(InstallerPath()))) {
    expected.push_back(FinalPlace(folder, m.name));
    if (expected.back() != folder + m.name) moved.push_back(folder + m.name);
  }
  std::vector<std::string> files = list.files;
  std::sort(files.begin(), files.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, files);
  std::sort(moved.begin(), moved.end());
  std::sort(list.withdrawn.begin(), list.withdrawn.end());
  EXPECT_EQ(moved, list.withdrawn);

  auto values = [&](const char *key) {
    std::vector<std::string> v;
    for (auto range = list.keywords.equal_range(key); range.first != range.second; ++range.first)
      v.push_back(range.first->second);
    return v;
  };
  for (const std::string &made : {folder + "html", folder + "theme", PicturesFolder(), ConfigFolder(), ConfigFolder() + "\\Tintara"})
    EXPECT_TRUE(Contains(values("MKDIR"), made)) << made;
  EXPECT_EQ(std::vector<std::string>({"Tintara"}), values("GROUPNAME"));
  // The items of the program group, then the desktop's and the Start menu's shortcuts.
  std::vector<std::string> links, programs;
  for (const GROUPITEM &item : GroupItems) {
    links.push_back(GroupFolder() + "\\" + item.name + ".lnk");
    programs.push_back(folder + item.program);
  }
  links.insert(links.end(), {ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tintara.lnk", ShellFolder(CSIDL_STARTMENU) + "\\Tintara.lnk"});
  programs.insert(programs.end(), {folder + "tintra.exe", folder + "tintra.exe"});
  EXPECT_EQ(links, values("LINKPATH"));
  EXPECT_EQ(programs, values("LINKITEMPATH"));
}

TEST_F(InstallerTest, F_LogSettingsUninstallEntryGroupAndShortcuts)
{
  ASSERT_FALSE(folder.empty());
  std::vector<std::string> log = WholeFileLines(folder + "InstallLog.txt");
  ASSERT_GT(log.size(), 10u);
  EXPECT_EQ("Installation log for Tintara", log[0]);
  EXPECT_EQ("", log[1]);
  for (const std::string &line :
       {std::string("Installation of Tintara"), "Install path: " + folder, std::string("Inflating: tintra.exe "),
        std::string("The program group has been created."), std::string("The profile items have been added."),
        std::string("The What's New document has been displayed."),
        std::string("Vanzol has shown its picture VANZOL.BMP.")})
    EXPECT_TRUE(Contains(log, line)) << line;
  for (const char *start : {"Beginning at ", "Final installation options beginning at ", "Ending at "})
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string &l) { return l.rfind(start, 0) == 0 && l.size() == strlen(start) + 24; }))
        << start;

  std::string ini = ConfigFolder() + "\\tintra.ini";
  auto value = [&](const char *key) {
    char v[MAX_PATH] = "";
    GetPrivateProfileStringA("Korvint Bresnolix Paint", key, "<none>", v, MAX_PATH, ini.c_str());
    return std::string(v);
  };
  EXPECT_EQ(folder, value("ApplicationPath"));
  EXPECT_EQ("28", value("PatchLevel"));
  EXPECT_EQ(PicturesFolder() + "\\", value("OpenPath"));
  EXPECT_EQ("64", value("VersionNumber"));

  EXPECT_EQ("Tintara", RegistryValue("DisplayName"));
  EXPECT_EQ("\"" + WindowsFolder() + "\\KORVUNIN.EXE\" \"" + folder + "INSTALLD.TXT\"", RegistryValue("UninstallString"));

  const struct {
    std::string link, target;
  } links[] = {{GroupFolder() + "\\Tintara.lnk", folder + "tintra.exe"},
               {GroupFolder() + "\\Association Wizard.lnk", folder + "qorb.exe"},
               {GroupFolder() + "\\Documentation Read Me First.lnk", folder + "html\\manual.htm"},
               {ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tintara.lnk", folder + "tintra.exe"},
               {ShellFolder(CSIDL_STARTMENU) + "\\Tintara.lnk", folder + "tintra.exe"}};
  for (const auto &l : links) {
    ASSERT_TRUE(Exists(l.link)) << l.link;
    EXPECT_EQ(Lower(l.target), Lower(LinkTarget(l.link))) << l.link;
  }
}

TEST_F(InstallerTest, G_TheInstalledProgramsStart)
{
  ASSERT_FALSE(folder.empty());
  std::string ini = ConfigFolder() + "\\tintra.ini";
  for (const std::string &line : QuietStart()) {
    size_t equals = line.find(" = ");
    WritePrivateProfileStringA("Korvint Bresnolix Paint", line.substr(0, equals).c_str(), line.substr(equals + 3).c_str(),
                               ini.c_str());
  }
  {
    Program tintra;
    ASSERT_TRUE(tintra.StartAt(folder + "tintra.exe", Quoted(PicturesFolder() + "\\Tintara Example.JPG")));
    ASSERT_TRUE(tintra.WaitFrame());
    HWND document = tintra.WaitDocuments(1);
    ASSERT_TRUE(document) << "the example picture did not open";
    EXPECT_NE(std::string::npos, WindowText(document).find("Tintara Example.JPG")) << WindowText(document);
    tintra.Close();
    EXPECT_TRUE(tintra.WaitExit());
  }
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  std::string exe = folder + "qorb.exe", commandline = "\"" + exe + "\"";
  ASSERT_TRUE(CreateProcessA(exe.c_str(), &commandline[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi));
  CloseHandle(pi.hThread);
  HWND wizard = WaitTop(pi.dwProcessId, [](HWND w) { return ClassOf(w) == "Association Wizard"; }, StartWait);
  EXPECT_TRUE(wizard) << "the association wizard did not start";
  // It found the paint program through the installed settings: no message about a missing program.
  EXPECT_FALSE(WaitTop(pi.dwProcessId, [](HWND w) { return ClassOf(w) == "#32770"; }, 1000));
  if (wizard) PostMessageA(wizard, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, ActionWait) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
}

// The files the first installation listed (its list before the second one), for the uninstallation.
std::vector<std::string> firstinstalled;

TEST_F(InstallerTest, G2_ASecondInstallationKeepsTheFirstOnesFilesListedAndItsProgramsInheritNothing)
{
  ASSERT_FALSE(folder.empty());
  firstinstalled = ReadList(folder + "INSTALLD.TXT").files;
  // A pipe whose writing end the installer inherits: it breaks once no process holds that end any more.
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE reader = nullptr, writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, &inheritable, 0));
  SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  Installer installer;
  bool started = installer.Start(InstallerPath(), true);
  CloseHandle(writer);
  ASSERT_TRUE(started);
  // The folder of the installation is offered again.
  installer.ToReadyPage();
  EXPECT_EQ(Lower(folder.substr(0, folder.size() - 1)), Lower(ControlText(installer.Wizard(), READYPATH)));
  ASSERT_TRUE(installer.Press(NEXT, UNPACKEDPAGE, InstallWait)) << "the installation did not finish";
  ASSERT_TRUE(installer.Press(NEXT, UPDATERPAGE));
  Click(installer.Wizard(), INSTALLUPDATER);
  // The downloader's box stays up while the installer goes on to its end.
  HWND zyntock = WaitTop(0, [](HWND w) { return ClassOf(w) == "#32770" && WindowText(w) == "Zyntock"; });
  ASSERT_TRUE(zyntock) << "the downloader did not start";
  ASSERT_TRUE(installer.Press(NEXT, UPDATELISTPAGE));
  ASSERT_TRUE(installer.Press(NEXT, FINISHEDPAGE));
  Click(installer.Wizard(), QUIT);
  HWND advertisement = WaitTop(0, [](HWND w) { return ClassOf(w) == "VanzolPicture"; });
  ASSERT_TRUE(advertisement) << "vanzol showed no picture";
  EXPECT_TRUE(installer.WaitExit());
  // The installer has ended; the downloader and the advertisement program it started still run, and
  // neither holds the installer's handle.
  DWORD waiting = 0;
  EXPECT_FALSE(PeekNamedPipe(reader, nullptr, 0, nullptr, &waiting, nullptr))
      << "a program the installer started holds the installer's inheritable handle";
  EXPECT_EQ((DWORD)ERROR_BROKEN_PIPE, GetLastError());
  CloseHandle(reader);
  Click(zyntock, IDOK);
  PostMessageA(advertisement, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(zyntock) && !IsWindow(advertisement); }));

  // The list names what both runs installed, each once; the data files that the second run found in
  // place are still named.
  LISTENTRIES list = ReadList(folder + "INSTALLD.TXT");
  for (const std::string &file : firstinstalled)
    if (Exists(file)) {
      EXPECT_TRUE(Contains(list.files, file)) << file << " is no longer listed";
    }
  std::vector<std::string> files = list.files;
  std::sort(files.begin(), files.end());
  EXPECT_TRUE(std::adjacent_find(files.begin(), files.end()) == files.end()) << "a file is listed twice";
  std::vector<std::string> links, expected;
  for (auto range = list.keywords.equal_range("LINKPATH"); range.first != range.second; ++range.first)
    links.push_back(range.first->second);
  for (const GROUPITEM &item : GroupItems) expected.push_back(GroupFolder() + "\\" + item.name + ".lnk");
  expected.insert(expected.end(), {ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tintara.lnk", ShellFolder(CSIDL_STARTMENU) + "\\Tintara.lnk"});
  EXPECT_EQ(expected, links);
  EXPECT_EQ(1u, list.keywords.count("GROUPNAME"));
  EXPECT_TRUE(Exists(UninstallProgram()));
}

// Runs an uninstall command for the application, answers its question with Yes and returns what it said at
// its end, once it has ended.
void RunUninstaller(std::string command, const std::string &application, std::string *said)
{
  std::string caption = "Uninstall " + application;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) << command;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::string question = AnswerBox(0, caption.c_str(), IDYES, StartWait);
  EXPECT_NE(std::string::npos, question.find("Do you want to remove " + application)) << question;
  HWND summary = WaitTop(0, [&](HWND w) { return WindowText(w) == caption && GetDlgItem(w, IDOK); }, InstallWait);
  ASSERT_TRUE(summary) << "the uninstaller did not finish";
  DWORD pid = 0;
  GetWindowThreadProcessId(summary, &pid);
  HANDLE uninstaller = OpenProcess(SYNCHRONIZE, FALSE, pid);
  *said = BoxText(summary);
  Click(summary, IDOK);
  if (uninstaller) {
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(uninstaller, ActionWait));
    CloseHandle(uninstaller);
  }
}

// Runs the uninstall command of the registry (RunUninstaller).
void RunUninstallCommand(std::string *said) { RunUninstaller(RegistryValue("UninstallString"), "Tintara", said); }

// Files the user made in the installation's folders.
std::string MyNotes() { return folder + "My notes.txt"; }
std::string MyPicture() { return PicturesFolder() + "\\My own picture.bmp"; }

TEST_F(InstallerTest, H0_AnUninstallationThatCannotRemoveAFileInUseKeepsItsEntryAndWhatIsLeft)
{
  ASSERT_FALSE(folder.empty());
  for (const std::string &path : {MyNotes(), MyPicture()}) std::ofstream(path) << "the user's own";
  std::string held = folder + "qorb.exe";
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  std::string said;
  RunUninstallCommand(&said);
  CloseHandle(file);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NE(std::string::npos, said.find("could not be removed:\n    " + held)) << said;
  EXPECT_TRUE(Exists(held));
  EXPECT_FALSE(Exists(folder + "tintra.exe"));
  std::string uninstaller = UninstallProgram();
  EXPECT_TRUE(!uninstaller.empty() && Exists(uninstaller)) << "no uninstall entry that can be run again";
  std::vector<std::string> left = ReadList(folder + "INSTALLD.TXT").files;
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {folder + "INSTALLD.TXT", held, WindowsFolder() + "\\KORVUNIN.EXE"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, left);
}

TEST_F(InstallerTest, H_TheUninstallCommandRemovesWhatTheInstallationMadeAndKeepsTheUsersFiles)
{
  ASSERT_FALSE(folder.empty());
  LISTENTRIES list = ReadList(folder + "INSTALLD.TXT");
  std::string mine = MyNotes(), mypicture = MyPicture();
  for (const std::string &path : {mine, mypicture}) std::ofstream(path) << "the user's own";

  std::string said;
  ASSERT_NO_FATAL_FAILURE(RunUninstallCommand(&said));
  EXPECT_EQ(0u, said.find("Tintara has been removed from your computer.")) << said;
  EXPECT_NE(std::string::npos, said.find(folder.substr(0, folder.size() - 1))) << "the kept folder is not named: " << said;

  for (const std::string &file : list.files) EXPECT_FALSE(Exists(file)) << file;
  for (auto &k : list.keywords)
    if (k.first == "LINKPATH") {
      EXPECT_FALSE(Exists(k.second)) << k.second;
    }
  EXPECT_FALSE(Exists(GroupFolder())) << "the program group is still there";
  EXPECT_EQ("<none>", RegistryValue("UninstallString"));
  for (const std::string &gone : {folder + "html", folder + "theme", ConfigFolder()}) EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_EQ("the user's own", ReadWholeFile(mine));
  EXPECT_EQ("the user's own", ReadWholeFile(mypicture));
  EXPECT_EQ(std::vector<std::string>({"My notes.txt"}), Names(folder.substr(0, folder.size() - 1)));
  // Nothing that either installation put there is left.
  for (const std::string &file : firstinstalled) EXPECT_FALSE(Exists(file)) << file;
}

// Installs through the wizard into path (the folder it offers when empty) with the options it offers, on to
// its end.
void InstallThroughTheWizard(const std::string &path)
{
  Installer installer;
  ASSERT_TRUE(installer.Start(InstallerPath()));
  // The path box takes the path as the folder dialogs or an earlier installation's settings would give it.
  installer.ToReadyPage([&] {
    if (!path.empty()) Ask(GetDlgItem(installer.Wizard(), FOLDERPATH), WM_SETTEXT, 0, (LPARAM)path.c_str());
  });
  if (!path.empty()) {
    EXPECT_EQ(Lower(path), Lower(ControlText(installer.Wizard(), READYPATH)));
  }
  ASSERT_TRUE(installer.Press(NEXT, UNPACKEDPAGE, InstallWait)) << "the installation did not finish";
  EXPECT_TRUE(Contains(installer.Progress(), "The program group has been created."));
  ASSERT_TRUE(installer.Press(NEXT, UPDATERPAGE));
  ASSERT_TRUE(installer.Press(NEXT, UPDATELISTPAGE));
  ASSERT_TRUE(installer.Press(NEXT, FINISHEDPAGE));
  Click(installer.Wizard(), QUIT);
  HWND advertisement = WaitTop(0, [](HWND w) { return ClassOf(w) == "VanzolPicture"; });
  ASSERT_TRUE(advertisement) << "vanzol showed no picture";
  PostMessageA(advertisement, WM_CLOSE, 0, 0);
  EXPECT_TRUE(installer.WaitExit());
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(advertisement); }));
}

// A shortcut of the user's own.
void MakeShortcut(const std::string &link, const std::string &target)
{
  IShellLinkA *shelllink = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void **)&shelllink)));
  shelllink->SetPath(target.c_str());
  IPersistFile *file = nullptr;
  WCHAR wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
  EXPECT_TRUE(SUCCEEDED(shelllink->QueryInterface(IID_IPersistFile, (void **)&file)) && SUCCEEDED(file->Save(wide, TRUE))) << link;
  if (file) file->Release();
  shelllink->Release();
}

const char KeptFolders[] = "\n\nThese folders hold files or folders that were not installed, and have been kept:\n    ";

TEST_F(InstallerTest, I_ADeepNewFolderWhoseGroupTheUserDeletedIsRemovedWhole)
{
  CleanPrefix();
  ASSERT_FALSE(Exists(ConfigFolder()));
  ASSERT_NO_FATAL_FAILURE(InstallThroughTheWizard(DeepFolder()));
  std::string deep = DeepFolder() + "\\";
  ASSERT_TRUE(Exists(deep + "tintra.exe"));
  // Every folder the installation made is listed, whatever its depth.
  LISTENTRIES list = ReadList(deep + "INSTALLD.TXT");
  std::vector<std::string> made;
  for (auto range = list.keywords.equal_range("MKDIR"); range.first != range.second; ++range.first)
    made.push_back(range.first->second);
  std::string level = "C:";
  for (int i = 1; i <= 10; i++) {
    level += "\\Lv" + std::to_string(i);
    EXPECT_TRUE(Contains(made, level)) << level;
  }
  for (const std::string &folder : {ConfigFolder(), ConfigFolder() + "\\Tintara"}) EXPECT_TRUE(Contains(made, folder)) << folder;

  // The user tidies the Start menu: the program group goes.
  ASSERT_TRUE(Exists(GroupFolder()));
  RemoveTree(GroupFolder());
  std::string said;
  ASSERT_NO_FATAL_FAILURE(RunUninstallCommand(&said));
  EXPECT_EQ("Tintara has been removed from your computer.", said);
  for (const std::string &gone : {std::string("C:\\Lv1"), ConfigFolder(), PicturesFolder(), WindowsFolder() + "\\KORVUNIN.EXE",
                                  ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tintara.lnk", ShellFolder(CSIDL_STARTMENU) + "\\Tintara.lnk",
                                  GroupFolder()})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_EQ("<none>", RegistryValue("UninstallString"));
}

TEST_F(InstallerTest, J_WhatTheUserPutIntoTheProgramGroupStaysAndIsNamed)
{
  ASSERT_FALSE(Exists(ConfigFolder())) << "the installation before was not removed";
  ASSERT_NO_FATAL_FAILURE(InstallThroughTheWizard(""));
  std::string installed = DefaultFolder() + "\\Tintara\\";
  ASSERT_TRUE(Exists(installed + "tintra.exe"));
  for (const GROUPITEM &item : GroupItems) EXPECT_TRUE(Exists(GroupFolder() + "\\" + item.name + ".lnk")) << item.name;
  // A shortcut and a note of the user's own in the group.
  std::string shortcut = GroupFolder() + "\\My sketchbook.lnk", note = GroupFolder() + "\\Read me too.txt",
              notepad = WindowsFolder() + "\\notepad.exe";
  ASSERT_NO_FATAL_FAILURE(MakeShortcut(shortcut, notepad));
  std::ofstream(note) << "the user's own";

  std::string said;
  ASSERT_NO_FATAL_FAILURE(RunUninstallCommand(&said));
  EXPECT_EQ("Tintara has been removed from your computer." + std::string(KeptFolders) + GroupFolder(), said);
  EXPECT_EQ(std::vector<std::string>({"My sketchbook.lnk", "Read me too.txt"}), Names(GroupFolder()));
  EXPECT_EQ(Lower(notepad), Lower(LinkTarget(shortcut)));
  EXPECT_EQ("the user's own", ReadWholeFile(note));
  for (const std::string &gone : {DefaultFolder(), ConfigFolder(), PicturesFolder(), WindowsFolder() + "\\KORVUNIN.EXE"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_EQ("<none>", RegistryValue("UninstallString"));
  RemoveTree(GroupFolder());
}

TEST_F(InstallerTest, K_AHandMadeListNamingAnotherProgramsGroupLeavesThatGroupWhole)
{
  // Another program's group: a shortcut, and a folder with a file.
  std::string decoy = DecoyGroupFolder(), notepad = WindowsFolder() + "\\notepad.exe";
  for (const std::string &f : {decoy, decoy + "\\Extras"}) ASSERT_TRUE(CreateDirectoryA(f.c_str(), nullptr)) << f;
  ASSERT_NO_FATAL_FAILURE(MakeShortcut(decoy + "\\Decoy.lnk", notepad));
  std::ofstream(decoy + "\\Extras\\notes.txt") << "another program's";
  // A list made by hand in a folder of its own, whose group line names that group.
  std::string made = DecoyFolder(), list = made + "\\INSTALLD.TXT";
  ASSERT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
  std::ofstream(made + "\\decoy.exe") << "installed";
  std::ofstream(list, std::ios::binary) << ";Installed file list -- do not edit\r\n;Thu Jan  1 00:00:00 2026\r\n INIFILE:"
                                        << ConfigFolder() << "\\tintra.ini\r\n INSTALLPATH:" << made << "\\\r\n " << list
                                        << "\r\n APPLICATION:Decoy Test\r\n " << made << "\\decoy.exe\r\n GROUPNAME:Decoy Group\r\n";

  std::string said;
  ASSERT_NO_FATAL_FAILURE(RunUninstaller("\"" + ProgramFolder() + "korvunin.exe\" \"" + list + "\"", "Decoy Test", &said));
  EXPECT_EQ("Decoy Test has been removed from your computer." + std::string(KeptFolders) + decoy, said);
  EXPECT_FALSE(Exists(made));
  EXPECT_EQ(std::vector<std::string>({"Decoy.lnk", "Extras"}), Names(decoy));
  EXPECT_EQ(Lower(notepad), Lower(LinkTarget(decoy + "\\Decoy.lnk")));
  EXPECT_EQ("another program's", ReadWholeFile(decoy + "\\Extras\\notes.txt"));
  RemoveTree(decoy);
}

}  // namespace
