// The installer's and the uninstaller's parts on their own, under Wine: how extracted and moved files are
// recorded, what a member that cannot be installed leaves behind, an earlier list too large to read, the
// archive check, the time limit of the program manager's conversation, the age of the build, folder names
// and placeholders, what the uninstaller may delete, the program group names the lists take, and what the
// uninstaller's last steps leave when a piece of its record cannot go.
#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>
#include <algorithm>
#include <string>
#include <vector>
#include "install.h"
#include "modalbox.h"
#include "shared/progman.h"
#include "uninstall.h"
#include "unziptest.h"
#include "wholefile.h"
#include <zlib.h>

namespace {

// Files left behind under a temporary name.
std::vector<std::string> TemporaryFiles(const std::string &folder)
{
  std::vector<std::string> names = FolderNames(folder), temporary;
  for (const std::string &n : names)
    if (n.size() > 4 && !_stricmp(n.c_str() + n.size() - 4, ".tmp")) temporary.push_back(n);
  return temporary;
}

// A window standing in for the wizard: the installation folder in its path box, a progress list, and the
// progress lines of the archive reader handled as the wizard handles them. Never shown.
LRESULT CALLBACK StandInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == UM_PROGRESSLINE) {
    OnProgressLine(hwnd, (const char *)lParam);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char TestApplication[] = "TintaraSetupTest";

class StandInWizard {
public:
  explicit StandInWizard(const std::string &folder)
  {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StandInProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SetupTestWizard";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowA("SetupTestWizard", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
    CreateWindowA("STATIC", folder.c_str(), WS_CHILD, 0, 0, 10, 10, hwnd_, (HMENU)IDC_FOLDERPATH, wc.hInstance, nullptr);
    CreateWindowA("LISTBOX", "", WS_CHILD, 0, 0, 10, 10, hwnd_, (HMENU)IDC_PROGRESS, wc.hInstance, nullptr);
    WriteInstalledListHeader(hwnd_, "C:\\nowhere\\tintra.ini", (folder + "\\").c_str(), TestApplication);
  }
  ~StandInWizard()
  {
    DestroyWindow(hwnd_);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + TestApplication).c_str());
  }
  HWND hwnd() const { return hwnd_; }
  std::vector<std::string> Progress() const
  {
    std::vector<std::string> lines;
    HWND list = GetDlgItem(hwnd_, IDC_PROGRESS);
    for (int i = 0, n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; i++) {
      std::string line(SendMessageA(list, LB_GETTEXTLEN, i, 0), 0);
      SendMessageA(list, LB_GETTEXT, i, (LPARAM)&line[0]);
      lines.push_back(line);
    }
    return lines;
  }

private:
  HWND hwnd_;
};

// The entries after the list's header.
std::vector<std::string> ListEntries(const std::string &folder)
{
  std::vector<std::string> lines = WholeFileLines(folder + "\\INSTALLD.TXT");
  return std::vector<std::string>(lines.begin() + std::min<size_t>(6, lines.size()), lines.end());
}

TEST(InstallFiles, StoredAndDeflatedMembersAreRecordedOnceExactlyAndMovesWithdrawTheirEntries)
{
  TestFolder out("record");
  Bytes archive = Archive({Member("deflated.txt", std::string(3000, 'd')), Member("stored.txt", "stored", 0),
                           Member("page.htm", "<p>page</p>", 0), Member("other.htm", "<p>other</p>", 8)});
  WriteBytes(out / "a.zip", archive);
  std::string folder = out / "Tintara Test";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA((folder + "\\html").c_str(), nullptr);
  StandInWizard wizard(folder);

  ASSERT_EQ(1, ExtractArchiveFile((out / "a.zip").c_str(), (folder + "\\").c_str(), wizard.hwnd()));
  EXPECT_EQ(std::vector<std::string>({"Inflating: deflated.txt ", "Extracting stored.txt", "Extracting page.htm",
                                      "Inflating: other.htm "}),
            wizard.Progress());
  ASSERT_EQ(1, MoveFileList(wizard.hwnd(), "%%INSTALLPATH%%*.HTM\t\t%%INSTALLPATH%%html\\;;"));

  // Each file where it is now, once and exactly; the moved files' first places withdrawn.
  std::string f = folder + "\\";
  std::vector<std::string> entries = ListEntries(folder);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(std::vector<std::string>({" " + f + "deflated.txt", " " + f + "html\\other.htm", " " + f + "html\\page.htm",
                                      " " + f + "stored.txt", ";" + f + "other.htm", ";" + f + "page.htm"}),
            entries);
  EXPECT_EQ("stored", ReadWholeFile(f + "stored.txt"));
  EXPECT_EQ("<p>page</p>", ReadWholeFile(f + "html\\page.htm"));
  EXPECT_EQ(std::vector<std::string>({"INSTALLD.TXT", "deflated.txt", "html", "stored.txt"}), FolderNames(folder));
}

TEST(InstallFiles, AMemberThatCannotBeInstalledIsReportedByNameAndLeavesTheOldFile)
{
  TestFolder out("damaged");
  ZIPLAYOUT layout;
  Bytes archive = Archive({Member("good.txt", "good", 8), Member("bad.txt", std::string(5000, 'n'), 8)}, &layout);
  // The second member's data no longer matches its CRC-32.
  archive[layout.data[1] + 2] ^= 0x55;
  WriteBytes(out / "a.zip", archive);
  std::string folder = out / "target";
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteWholeFile(folder + "\\bad.txt", "the earlier, whole file");
  StandInWizard wizard(folder);

  ModalAnswer answer(IDOK);
  EXPECT_EQ(0, ExtractArchiveFile((out / "a.zip").c_str(), (folder + "\\").c_str(), wizard.hwnd()));
  ASSERT_EQ(1u, answer.Texts().size());
  EXPECT_NE(std::string::npos, answer.Texts()[0].find("The files that could not be installed: bad.txt")) << answer.Texts()[0];
  std::vector<std::string> progress = wizard.Progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(answer.Texts()[0], progress.back());

  EXPECT_EQ("the earlier, whole file", ReadWholeFile(folder + "\\bad.txt"));
  EXPECT_EQ("good", ReadWholeFile(folder + "\\good.txt"));
  EXPECT_TRUE(TemporaryFiles(folder).empty()) << "a temporary file was left";
  EXPECT_EQ(std::vector<std::string>({" " + folder + "\\good.txt"}), ListEntries(folder));
}

// Sets a file's last-write time to days before now.
void Age(const std::string &path, int days)
{
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t = {{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= (ULONGLONG)days * 24 * 3600 * 10000000ULL;
  FILETIME then = {t.LowPart, t.HighPart};
  SetFileTime(f, nullptr, nullptr, &then);
  CloseHandle(f);
}

TEST(InstallFiles, DataFilesReplaceOnlyOlderCopiesOfTheUsers)
{
  TestFolder out("newer");
  std::string folder = out / "install", data = out / "data";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA(data.c_str(), nullptr);
  StandInWizard wizard(folder);
  for (const char *name : {"old.ccl", "edited.ccl", "new.fft"}) {
    WriteWholeFile(folder + "\\" + name, std::string("installed ") + name);
    AppendInstalledListEntry(wizard.hwnd(), (folder + "\\" + name).c_str());
    Age(folder + "\\" + name, 10);
  }
  WriteWholeFile(data + "\\old.ccl", "the user's older table");
  Age(data + "\\old.ccl", 20);
  WriteWholeFile(data + "\\edited.ccl", "the user's newer table");
  std::string list = folder + "\\*.ccl\t" + data + "\\;" + folder + "\\*.fft\t" + data + "\\";
  EXPECT_EQ(1, MoveNewerFileList(wizard.hwnd(), list.c_str()));
  EXPECT_EQ("installed old.ccl", ReadWholeFile(data + "\\old.ccl"));
  EXPECT_EQ("installed new.fft", ReadWholeFile(data + "\\new.fft"));
  EXPECT_EQ("the user's newer table", ReadWholeFile(data + "\\edited.ccl"));
  EXPECT_EQ(std::vector<std::string>({"INSTALLD.TXT", "edited.ccl"}), FolderNames(folder));
  std::vector<std::string> entries = ListEntries(folder);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(std::vector<std::string>({" " + data + "\\new.fft", " " + data + "\\old.ccl", " " + folder + "\\edited.ccl",
                                      ";" + folder + "\\new.fft", ";" + folder + "\\old.ccl"}),
            entries);
}

bool HasEntry(const std::vector<std::string> &entries, const std::string &entry)
{
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

TEST(InstallFiles, AMoveThatCannotBeDoneFailsItsListAndIsNamed)
{
  TestFolder out("unmovable");
  // An installation folder of 240 characters: its files fit in 259, their places in a subfolder may not.
  std::string folder = out.path() + "\\" + std::string(240 - out.path().size() - 1, 'f');
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  StandInWizard wizard(folder);
  const struct {
    const char *file, *item, *reason;
  } cases[] = {
      {"THEME_Lumaris.dll", "%%INSTALLPATH%%THEME*.DLL\t%%INSTALLPATH%%theme\\",
       "THEME_Lumaris.dll (its new path in " },
      {"EXAMPLE.JPG", "%%INSTALLPATH%%EXAMPLE.JPG\t%%INSTALLPATH%%My Tintara Pictures\\Tintara Example.JPG",
       "Tintara Example.JPG (a path longer than 259 characters)"},
      // A folder that is not known expands to nothing.
      {"KORVUNIN.EXE", "%%INSTALLPATH%%KORVUNIN.EXE\t%%NOSUCHFOLDER%%KORVUNIN.EXE", ", to KORVUNIN.EXE (not a full path)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = folder + "\\" + c.file;
    WriteWholeFile(path, "installed");
    AppendInstalledListEntry(wizard.hwnd(), path.c_str());
    // An item before it that matches nothing succeeds and does not hide the failure.
    std::string list = std::string("%%INSTALLPATH%%*.none\t%%INSTALLPATH%%html\\;") + c.item;
    EXPECT_EQ(0, MoveFileList(wizard.hwnd(), list.c_str()));
    std::string named = FailedFileName();
    EXPECT_NE(std::string::npos, named.find(path)) << named;
    EXPECT_NE(std::string::npos, named.find(c.reason)) << named;
    EXPECT_EQ("installed", ReadWholeFile(path)) << "the file left its place";
    EXPECT_TRUE(HasEntry(ListEntries(folder), " " + path)) << "its entry was withdrawn";
    // The move-if-newer list goes on past it, and names it as well.
    EXPECT_EQ(1, MoveNewerFileList(wizard.hwnd(), list.c_str()));
    EXPECT_NE(std::string::npos, std::string(FailedFileName()).find(c.reason));
  }
}

TEST(InstallFiles, ASecondListInTheSameFolderKeepsWhatTheFirstNamedThatIsStillThere)
{
  TestFolder out("relist");
  std::string folder = out / "install", data = out / "data";
  for (const std::string &f : {folder, data}) CreateDirectoryA(f.c_str(), nullptr);
  StandInWizard wizard(folder);
  WriteWholeFile(folder + "\\tintra.exe", "program");
  WriteWholeFile(data + "\\TINTRA.CCL", "colours");
  for (const std::string &entry : {folder + "\\tintra.exe", data + "\\TINTRA.CCL", folder + "\\gone.txt", "MKDIR:" + data,
                                   "MKDIR:" + out / "gone", std::string("GROUPNAME:Tintara")})
    AppendInstalledListEntry(wizard.hwnd(), entry.c_str());
  // The second run finds the colour table in place and leaves it: it lists only what it puts there itself.
  WriteInstalledListHeader(wizard.hwnd(), "C:\\nowhere\\tintra.ini", (folder + "\\").c_str(), TestApplication);
  for (const std::string &entry : {folder + "\\tintra.exe", "MKDIR:" + data, std::string("GROUPNAME:Tintara")})
    AppendInstalledListEntry(wizard.hwnd(), entry.c_str());
  EXPECT_EQ(std::vector<std::string>({" " + folder + "\\tintra.exe", " " + data + "\\TINTRA.CCL", " MKDIR:" + data,
                                      " GROUPNAME:Tintara"}),
            ListEntries(folder));
}

TEST(InstallFiles, ThePayloadMustHaveItsStoredLengthAndCrc)
{
  Bytes payload = Archive({Member("a.txt", "alpha", 8)});
  DWORD crc = (DWORD)crc32(0, payload.data(), (uInt)payload.size()), length = (DWORD)payload.size();
  EXPECT_TRUE(IsPayloadIntact(payload.data(), length, length, crc));
  Bytes longer = payload, changed = payload;
  longer.push_back(0);
  changed[10] ^= 1;
  EXPECT_FALSE(IsPayloadIntact(longer.data(), length + 1, length, crc));
  EXPECT_FALSE(IsPayloadIntact(payload.data(), length - 1, length, crc));
  EXPECT_FALSE(IsPayloadIntact(changed.data(), length, length, crc));
}

// ---- The advertisement program -------------------------------------------------------------------------------

BOOL CALLBACK FindPicture(HWND window, LPARAM found)
{
  char name[32] = "";
  GetClassNameA(window, name, sizeof name);
  if (strcmp(name, "VanzolPicture") || !IsWindowVisible(window)) return TRUE;
  *(HWND *)found = window;
  return FALSE;
}

TEST(Launches, TheAdvertisementProgramsStartIsTakenAsItWent)
{
  TestFolder out("vanzol");
  StandInWizard wizard(out.path());
  EXPECT_EQ(ADVERTISEMENT_FAILED, RunAdvertisementProgram(wizard.hwnd(), "VANZOL.BMP")) << "no program there";

  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string bin = self;
  bin.resize(bin.find_last_of('\\') + 1);
  ASSERT_TRUE(CopyFileA((bin + "vanzol.exe").c_str(), (out / "vanzol.exe").c_str(), FALSE));
  EXPECT_EQ(ADVERTISEMENT_NOTSHOWN, RunAdvertisementProgram(wizard.hwnd(), "VANZOL.BMP")) << "no picture to show";

  // A 2 x 1 picture, 24 bits a pixel.
  std::string picture("BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0"
                      "\x08\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\0\0\0\xff\0\0\0", 62);
  WriteWholeFile(out / "VANZOL.BMP", picture);
  EXPECT_EQ(ADVERTISEMENT_SHOWN, RunAdvertisementProgram(wizard.hwnd(), "VANZOL.BMP"));
  HWND shown = nullptr;
  for (DWORD start = GetTickCount(); !shown && GetTickCount() - start < 20000; Sleep(25)) EnumWindows(FindPicture, (LPARAM)&shown);
  ASSERT_TRUE(shown) << "no picture window";
  DWORD pid = 0;
  GetWindowThreadProcessId(shown, &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  PostMessageA(shown, WM_CLOSE, 0, 0);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, 20000));
  CloseHandle(process);
}

// ---- The program manager's conversation ------------------------------------------------------------------

enum { SERVER_SILENT, SERVER_ACCEPTS, SERVER_REFUSES, SERVER_ENDSAFTERCREATEGROUP };

struct SERVER {
  const char *service;
  int behaviour;
  bool ended;  // the server ended the conversation and answers no more
};

// Whether an execute message's command holds the text.
bool CommandHolds(LPARAM lParam, const char *text)
{
  const char *command = (const char *)GlobalLock((HGLOBAL)lParam);
  bool holds = command && strstr(command, text);
  if (command) GlobalUnlock((HGLOBAL)lParam);
  return holds;
}

LRESULT CALLBACK ServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  SERVER *server = (SERVER *)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (message == WM_DDE_INITIATE && server) {
    char name[64] = "";
    GlobalGetAtomNameA(LOWORD(lParam), name, sizeof name);
    if (!strcmp(name, server->service))
      SendMessageA((HWND)wParam, WM_DDE_ACK, (WPARAM)hwnd, MAKELPARAM(GlobalAddAtomA(name), GlobalAddAtomA(name)));
    return 0;
  }
  if (message == WM_DDE_EXECUTE && server && server->behaviour != SERVER_SILENT && !server->ended) {
    UINT status = server->behaviour == SERVER_REFUSES ? 0 : 0x8000;
    PostMessageA((HWND)wParam, WM_DDE_ACK, (WPARAM)hwnd, PackDDElParam(WM_DDE_ACK, status, (UINT_PTR)lParam));
    if (server->behaviour == SERVER_ENDSAFTERCREATEGROUP && CommandHolds(lParam, "[creategroup(")) {
      server->ended = true;
      PostMessageA((HWND)wParam, WM_DDE_TERMINATE, (WPARAM)hwnd, 0);
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A DDE server of its own service on a thread of its own, as another program would be.
class TestServer {
public:
  TestServer(const char *service, int behaviour) : server_{service, behaviour, false}
  {
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, &id_);
    WaitForSingleObject(ready_, 10000);
  }
  ~TestServer()
  {
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
    CloseHandle(ready_);
  }
  HWND window() const { return window_; }

private:
  static DWORD WINAPI Run(LPVOID param)
  {
    TestServer *self = (TestServer *)param;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ServerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SetupTestDdeServer";
    RegisterClassA(&wc);
    self->window_ = CreateWindowA("SetupTestDdeServer", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(self->window_, GWLP_USERDATA, (LONG_PTR)&self->server_);
    SetEvent(self->ready_);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(self->window_);
    return 0;
  }
  SERVER server_;
  HANDLE ready_, thread_;
  DWORD id_;
  HWND window_ = nullptr;
};

TEST(ProgramManager, ASilentServerTimesOutAndIsForgottenAndAnswersAreTaken)
{
  static HWND client = CreateDdeWindow(GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(client);
  {
    TestServer silent("TINTARATESTSILENT", SERVER_SILENT);
    ProgmanForget();
    ASSERT_EQ(silent.window(), ProgmanConnect(false, "TINTARATESTSILENT"));
    DWORD start = GetTickCount();
    EXPECT_EQ(PROGMAN_TIMEOUT, ProgmanExecute("[creategroup(Tintara)]", 700));
    DWORD spent = GetTickCount() - start;
    EXPECT_GE(spent, 690u);
    EXPECT_LT(spent, 5000u);
    EXPECT_EQ(nullptr, ProgmanServer());
  }
  const struct {
    const char *service;
    int behaviour, outcome;
  } answering[] = {{"TINTARATESTYES", SERVER_ACCEPTS, PROGMAN_ACCEPTED}, {"TINTARATESTNO", SERVER_REFUSES, PROGMAN_REFUSED}};
  for (const auto &a : answering) {
    TestServer server(a.service, a.behaviour);
    ProgmanForget();
    ASSERT_EQ(server.window(), ProgmanConnect(false, a.service)) << a.service;
    EXPECT_EQ(a.outcome, ProgmanExecute("[creategroup(Tintara)]", PROGMAN_WAIT)) << a.service;
    EXPECT_EQ(server.window(), ProgmanServer());
  }
  ProgmanForget();
  EXPECT_EQ(nullptr, ProgmanConnect(false, "TINTARATESTNOBODY"));
}

TEST(ProgramManager, AServerThatEndsTheConversationWhileTheGroupIsMadeGetsItsWindowBack)
{
  static HWND client = CreateDdeWindow(GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(client);
  TestFolder out("group");
  StandInWizard wizard(out.path());
  TestServer server("TINTARATESTENDS", SERVER_ENDSAFTERCREATEGROUP);
  ProgmanForget();
  ASSERT_EQ(server.window(), ProgmanConnect(false, "TINTARATESTENDS"));
  int outcome = CreateProgramGroup(wizard.hwnd(), "TintaraEndsTest", "C:\\a.exe\tFirst;C:\\b.exe\tSecond");
  EXPECT_NE(GROUP_CREATED, outcome);
  EXPECT_NE(GROUP_TIMEOUT, outcome) << "the program manager answered every command it was sent";
  EXPECT_TRUE(IsWindowEnabled(server.window())) << "the program manager's window stays disabled";
  EXPECT_EQ(nullptr, ProgmanServer());
}

// ---- Notices, names, placeholders ----------------------------------------------------------------------------

TEST(Notices, TheAgeCountsFromTheBuildsOwnDate)
{
  EXPECT_EQ(18, AgeInMonths("Jul  3 2008", 2010, 1));
  EXPECT_EQ(17, AgeInMonths("Jul  3 2008", 2009, 12));
  EXPECT_EQ(12 + 5, AgeInMonths("xyz  3 2008", 2009, 5));  // an unknown month counts as month 0
  SYSTEMTIME today;
  GetLocalTime(&today);
  int age = AgeInMonths(BuildDate, today.wYear, today.wMonth);
  EXPECT_GE(age, 0) << BuildDate;
  EXPECT_LT(age, 18) << "a build of today would show the age notice: " << BuildDate;
}

TEST(Names, FolderNamesTheFileSystemTakes)
{
  for (const char *good : {"Tintara", "Tintara Test", "a.b", ".hidden", "x..y"}) EXPECT_TRUE(IsValidFolderName(good)) << good;
  for (const char *bad : {"", ".", "..", " ", "a.", "a ", "a\\b", "a/b", "c:", "a*", "a?", "a\"", "a<", "a>", "a|", "a$",
                          "a%", "a[", "a]", "a\tb"})
    EXPECT_FALSE(IsValidFolderName(bad)) << bad;
}

TEST(Names, Placeholders)
{
  TestFolder out("macros");
  StandInWizard wizard(out.path());
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  const struct {
    const char *text;
    std::string expansion;
  } cases[] = {
      {"%%INSTALLPATH%%tintra.exe", out.path() + "\\tintra.exe"},
      {"%%installpath%%x", out.path() + "\\x"},
      {"%%WINDOWSFOLDER%%KORVUNIN.EXE", std::string(windows) + "\\KORVUNIN.EXE"},
      {"a%%UNKNOWN%%b", "ab"},
      {"a%%%%b", "ab"},
      {"100%% sure", "100 sure"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.expansion, ExpandMacros(wizard.hwnd(), c.text)) << c.text;
  std::string longtext(2000, 'x');
  EXPECT_EQ(1023u, strlen(ExpandMacros(wizard.hwnd(), longtext.c_str())));
  char small[8];
  EXPECT_FALSE(ExpandMacrosInto(wizard.hwnd(), "%%WINDOWSFOLDER%%", small, sizeof small));
}

// ---- The uninstaller ------------------------------------------------------------------------------------------

const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

bool KeyExists(const std::string &name)
{
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

TEST(Uninstall, RemovesWhatTheListNamesWithinItsPlacesAndKeepsTheRest)
{
  TestFolder out("uninstall");
  std::string install = out / "Tintara Test", config = out / "config", pictures = out / "pictures", desktop = out / "desktop",
              outside = out / "outside";
  for (const std::string &f : {install, install + "\\html", config, pictures, desktop, outside}) CreateDirectoryA(f.c_str(), nullptr);
  for (const std::string &f : {install + "\\tintra.exe", install + "\\html\\manual.htm", install + "\\INSTALLD.TXT",
                               config + "\\tintra.ini", pictures + "\\Tintara Example.JPG", desktop + "\\Tintara.lnk",
                               desktop + "\\notes.txt", outside + "\\victim.txt", pictures + "\\mine.bmp"})
    WriteWholeFile(f, "x");
  WriteWholeFile(install + "\\INSTALLD.TXT",
            ";Installed file list -- do not edit\r\n;Thu Jan  1 00:00:00 2026\r\n INIFILE:" + config + "\\tintra.ini\r\n"
            " INSTALLPATH:" + install + "\\\r\n " + install + "\\INSTALLD.TXT\r\n APPLICATION:TintaraUninstallTest\\..\\Other\r\n"
            " " + install + "\\tintra.exe \r\n"     // an older list's trailing blank
            ";" + install + "\\manual.htm\r\n"      // withdrawn
            " " + install + "\\html\\manual.htm\r\n"
            " " + config + "\\tintra.ini\r\n"
            " MKDIR:" + install + "\\html\r\n"
            " MKDIR:" + pictures + "\r\n"
            " MKDIR:" + outside + "\r\n"
            " " + pictures + "\\Tintara Example.JPG\r\n"
            " " + outside + "\\victim.txt\r\n"
            " " + install + "\\..\\outside\\victim.txt\r\n"
            " LINKPATH:" + desktop + "\\Tintara.lnk\r\n"
            " LINKPATH:" + desktop + "\\notes.txt\r\n"
            " GROUPNAME:Tintara\r\n");
  HKEY other;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(UninstallKey) + "Other").c_str(), 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &other, nullptr));
  RegCloseKey(other);
  INSTALLEDLIST list;
  ASSERT_TRUE(ReadInstalledList((install + "\\INSTALLD.TXT").c_str(), &list));
  EXPECT_EQ(std::vector<std::string>({install + "\\INSTALLD.TXT", install + "\\tintra.exe", install + "\\html\\manual.htm",
                                      config + "\\tintra.ini", pictures + "\\Tintara Example.JPG", outside + "\\victim.txt",
                                      install + "\\..\\outside\\victim.txt"}),
            list.files);
  EXPECT_EQ(std::vector<std::string>({"Tintara"}), list.groups);

  UNINSTALLPLACES places;
  places.installfolder = install;
  places.configfolder = config;
  places.picturesfolder = pictures;
  places.desktop = desktop;
  places.uninstaller = out / "windows\\KORVUNIN.EXE";
  UNINSTALLRESULT result;
  RemoveInstallation(list, places, "", &result);

  for (const std::string &gone : {install + "\\tintra.exe", install + "\\html", config + "\\tintra.ini",
                                  pictures + "\\Tintara Example.JPG", desktop + "\\Tintara.lnk", install + "\\INSTALLD.TXT"})
    EXPECT_FALSE(FileExists(gone)) << gone;
  EXPECT_FALSE(FileExists(install)) << "the emptied installation folder stays";
  for (const std::string &kept : {outside + "\\victim.txt", desktop + "\\notes.txt", pictures + "\\mine.bmp", outside})
    EXPECT_TRUE(FileExists(kept)) << kept;
  EXPECT_EQ(std::vector<std::string>({pictures}), result.kept);
  // The file outside, the way out through "..", the desktop file that is no shortcut, the folder outside.
  EXPECT_EQ(4u, result.refused.size());
  // The application's name is one key below the uninstall key: a path to another key names no entry of this
  // installation, and another program's entry stays.
  EXPECT_TRUE(result.failed.empty()) << result.failed[0];
  EXPECT_TRUE(KeyExists(std::string(UninstallKey) + "Other"));
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(UninstallKey) + "Other").c_str());
}

TEST(Uninstall, WhatCouldNotBeRemovedStaysListedBesideTheUninstallerAndItsEntry)
{
  TestFolder out("held");
  std::string install = out / "Tintara Test", windows = out / "windows", config = out / "config",
              list = install + "\\INSTALLD.TXT", uninstaller = windows + "\\KORVUNIN.EXE", held = install + "\\tintra.exe";
  for (const std::string &f : {install, install + "\\html", windows, config}) CreateDirectoryA(f.c_str(), nullptr);
  for (const std::string &f : {held, install + "\\qorb.exe", install + "\\html\\manual.htm", config + "\\tintra.ini", uninstaller})
    WriteWholeFile(f, "x");
  WriteWholeFile(list, ";Installed file list -- do not edit\r\n;Thu Jan  1 00:00:00 2026\r\n INIFILE:" + config +
                           "\\tintra.ini\r\n INSTALLPATH:" + install + "\\\r\n " + list + "\r\n APPLICATION:TintaraHeldTest\r\n " +
                           held + "\r\n " + install + "\\qorb.exe\r\n " + install + "\\html\\manual.htm\r\n " + config +
                           "\\tintra.ini\r\n MKDIR:" + install + "\\html\r\n " + uninstaller + "\r\n");
  std::string key = std::string(UninstallKey) + "TintaraHeldTest";
  HKEY created;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr));
  RegCloseKey(created);
  UNINSTALLPLACES places;
  places.installfolder = install;
  places.configfolder = config;
  places.uninstaller = uninstaller;

  // A file in use cannot be deleted.
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  INSTALLEDLIST first;
  ASSERT_TRUE(ReadInstalledList(list.c_str(), &first));
  UNINSTALLRESULT result;
  RemoveInstallation(first, places, "", &result);
  CloseHandle(file);
  EXPECT_EQ(std::vector<std::string>({held}), result.failed);
  for (const std::string &gone : {install + "\\qorb.exe", install + "\\html", config + "\\tintra.ini"})
    EXPECT_FALSE(FileExists(gone)) << gone;
  for (const std::string &kept : {held, list, uninstaller}) EXPECT_TRUE(FileExists(kept)) << kept;
  EXPECT_TRUE(KeyExists(key)) << "the uninstall entry went with something left to remove";
  // The list names what is left, under its own header.
  INSTALLEDLIST left;
  ASSERT_TRUE(ReadInstalledList(list.c_str(), &left));
  EXPECT_EQ(std::vector<std::string>({list, held, uninstaller}), left.files);
  EXPECT_TRUE(left.folders.empty());
  EXPECT_EQ("TintaraHeldTest", left.application);
  EXPECT_EQ(install + "\\", left.installpath);

  // Run again once the file is free: everything goes.
  UNINSTALLRESULT again;
  RemoveInstallation(left, places, "", &again);
  EXPECT_TRUE(again.failed.empty());
  for (const std::string &gone : {held, list, uninstaller, install}) EXPECT_FALSE(FileExists(gone)) << gone;
  EXPECT_FALSE(KeyExists(key));
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
}

TEST(Uninstall, OnlyTheInstallationsOwnFoldersCountEvenForAListAtADrivesRoot)
{
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, MAX_PATH);
  UNINSTALLPLACES root = SystemPlaces("C:\\INSTALLD.TXT"), folder = SystemPlaces("C:\\Program Files\\Tintara\\INSTALLD.TXT");
  const struct {
    const UNINSTALLPLACES &places;
    std::string path;
    bool file, may;
  } cases[] = {
      {root, "C:\\tintra.exe", true, true},
      {root, "C:\\html\\manual.htm", true, true},
      {root, "C:\\theme\\THEME_Lumaris.dll", true, true},
      {root, std::string(windows) + "\\KORVUNIN.EXE", true, true},
      {root, std::string(windows) + "\\system.ini", true, false},
      {root, "C:\\users\\someone\\letter.txt", true, false},
      {root, "C:\\html\\deeper\\page.htm", true, false},
      {root, "C:\\html", false, true},
      {root, "C:\\", false, false},
      {root, windows, false, false},
      {root, "C:\\Program Files", false, false},
      {folder, "C:\\Program Files\\Tintara\\tintra.exe", true, true},
      {folder, "C:\\Program Files\\Tintara\\plugins\\other.dll", true, false},
      {folder, "C:\\Program Files\\Tintara\\plugins", false, false},
      {folder, "C:\\Program Files\\Tintara", false, true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.may, c.file ? MayDeleteFile(c.places, c.path) : MayRemoveFolder(c.places, c.path)) << c.path;
}

TEST(Uninstall, GroupNamesThatWouldChangeTheProgramManagersCommandAreRefused)
{
  for (const char *plain : {"Tintara", "Korvint Bresnolix Tintara", "Tintara 2.5"})
    EXPECT_TRUE(IsPlainGroupName(plain)) << plain;
  for (const char *other : {"", "Tintara)][deletegroup(Accessories", "Tintara]", "A(B", "A\"B", "A,B", "A\tB"})
    EXPECT_FALSE(IsPlainGroupName(other)) << other;
}

TEST(Uninstall, OnlyPlainGroupNamesAreWrittenCarriedOverAndRead)
{
  static HWND client = CreateDdeWindow(GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(client);
  TestServer server("TINTARATESTNAMES", SERVER_ACCEPTS);
  const struct {
    const char *name;
    bool plain;
  } names[] = {{"Tintara", true},          {"Decoy Group", true},     {"Tintara 2.5", true},  {"..\\Decoy Group", false},
               {"Decoy Group\\Sub", false}, {"Decoy Group/Sub", false}, {"C:Decoy", false},     {"..", false},
               {"Tintara..Old", false},     {"Tintara.", false}};
  for (const auto &n : names) {
    SCOPED_TRACE(n.name);
    TestFolder out("groupnames");
    std::string folder = out / "install", entry = std::string(" GROUPNAME:") + n.name;
    CreateDirectoryA(folder.c_str(), nullptr);
    StandInWizard wizard(folder);
    // Written by the group step (the test's program manager makes no folders: no items are recorded).
    ProgmanForget();
    ASSERT_EQ(server.window(), ProgmanConnect(false, "TINTARATESTNAMES"));
    EXPECT_EQ(n.plain ? GROUP_CREATED : GROUP_BADNAME, CreateProgramGroup(wizard.hwnd(), n.name, "C:\\a.exe\tFirst"));
    EXPECT_EQ(n.plain, HasEntry(ListEntries(folder), entry));
    // Carried over from an earlier list into the next one.
    AppendInstalledListEntry(wizard.hwnd(), entry.c_str() + 1);
    WriteInstalledListHeader(wizard.hwnd(), "C:\\nowhere\\tintra.ini", (folder + "\\").c_str(), TestApplication);
    EXPECT_EQ(n.plain, HasEntry(ListEntries(folder), entry));
    // Read: a group of another name is no group the installation made, and is left alone.
    AppendInstalledListEntry(wizard.hwnd(), entry.c_str() + 1);
    INSTALLEDLIST list;
    ASSERT_TRUE(ReadInstalledList((folder + "\\INSTALLD.TXT").c_str(), &list));
    EXPECT_EQ(n.plain ? std::vector<std::string>({n.name}) : std::vector<std::string>(), list.groups);
    EXPECT_EQ(n.plain ? std::vector<std::string>() : std::vector<std::string>({n.name}), list.othergroups);
    UNINSTALLPLACES places = SystemPlaces((folder + "\\INSTALLD.TXT").c_str(), list.groups);
    EXPECT_EQ(n.plain, !places.groupfolders.empty());
    UNINSTALLRESULT result;
    RemoveInstallation(list, places, "", &result);
    EXPECT_EQ(!n.plain, HasEntry(result.refused, std::string("the program group ") + n.name));
  }
}

// A list whose entries name the installation folder's files, the uninstaller and the list itself, and a
// registered uninstall entry whose command starts the uninstaller with the list.
struct RECORDFIXTURE {
  std::string install, list, uninstaller, program, key, command;
  explicit RECORDFIXTURE(const TestFolder &out)
  {
    std::string windows = out / "windows";
    install = out / "Tintara Test";
    list = install + "\\INSTALLD.TXT";
    uninstaller = windows + "\\KORVUNIN.EXE";
    program = install + "\\tintra.exe";
    for (const std::string &f : {install, windows}) CreateDirectoryA(f.c_str(), nullptr);
    for (const std::string &f : {program, uninstaller}) WriteWholeFile(f, "x");
    WriteWholeFile(list, ";Installed file list -- do not edit\r\n;Thu Jan  1 00:00:00 2026\r\n INIFILE:C:\\nowhere\\tintra.ini\r\n"
                         " INSTALLPATH:" + install + "\\\r\n " + list + "\r\n APPLICATION:TintaraRecordTest\r\n " + program +
                         "\r\n " + uninstaller + "\r\n");
    key = std::string(UninstallKey) + "TintaraRecordTest";
    command = "\"" + uninstaller + "\" \"" + list + "\"";
    HKEY created;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr));
    RegSetValueExA(created, "DisplayName", 0, REG_SZ, (const BYTE *)"TintaraRecordTest", 18);
    RegSetValueExA(created, "UninstallString", 0, REG_SZ, (const BYTE *)command.c_str(), (DWORD)command.size() + 1);
    RegCloseKey(created);
  }
  ~RECORDFIXTURE()
  {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (key + "\\Held").c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
  }
  UNINSTALLPLACES Places() const
  {
    UNINSTALLPLACES places;
    places.installfolder = install;
    places.uninstaller = uninstaller;
    return places;
  }
  std::string Command() const
  {
    char data[1024] = "";
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "UninstallString", RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
      return "<none>";
    return data;
  }
};

TEST(Uninstall, TheLastStepsLeaveNoEntryWhoseUninstallerOrListIsGone)
{
  enum { NOTHING, ENTRY, LIST, UNINSTALLER };
  for (int refusing : {NOTHING, ENTRY, LIST, UNINSTALLER}) {
    SCOPED_TRACE(refusing);
    TestFolder out("record");
    RECORDFIXTURE fixture(out);
    // The entry cannot go while it has a key of its own below it; a file cannot go while it is held open.
    HANDLE held = INVALID_HANDLE_VALUE;
    if (refusing == ENTRY) {
      HKEY sub;
      ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, (fixture.key + "\\Held").c_str(), 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &sub, nullptr));
      RegCloseKey(sub);
    } else if (refusing != NOTHING) {
      std::string file = refusing == LIST ? fixture.list : fixture.uninstaller;
      held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, held);
    }
    INSTALLEDLIST list;
    ASSERT_TRUE(ReadInstalledList(fixture.list.c_str(), &list));
    UNINSTALLRESULT result;
    RemoveInstallation(list, fixture.Places(), "", &result);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

    EXPECT_FALSE(FileExists(fixture.program));
    if (refusing == NOTHING) {
      EXPECT_TRUE(result.failed.empty());
      EXPECT_FALSE(result.recordkept);
      for (const std::string &gone : {fixture.list, fixture.uninstaller, fixture.install}) EXPECT_FALSE(FileExists(gone)) << gone;
      EXPECT_FALSE(KeyExists(fixture.key));
      continue;
    }
    const std::string named[] = {"", "the uninstall entry TintaraRecordTest", fixture.list, fixture.uninstaller};
    EXPECT_EQ(std::vector<std::string>({named[refusing]}), result.failed);
    EXPECT_TRUE(result.recordkept);
    // The entry is there as it was, and its uninstaller and a list it can read are in place.
    EXPECT_EQ(fixture.command, fixture.Command());
    EXPECT_TRUE(FileExists(fixture.uninstaller));
    INSTALLEDLIST left;
    ASSERT_TRUE(ReadInstalledList(fixture.list.c_str(), &left));
    EXPECT_EQ("TintaraRecordTest", left.application);
    EXPECT_TRUE(HasEntry(left.files, fixture.uninstaller));
    EXPECT_TRUE(HasEntry(left.files, fixture.list));
    // Once nothing holds them, the record goes whole.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (fixture.key + "\\Held").c_str());
    UNINSTALLRESULT again;
    RemoveInstallation(left, fixture.Places(), "", &again);
    EXPECT_TRUE(again.failed.empty());
    for (const std::string &gone : {fixture.list, fixture.uninstaller, fixture.install}) EXPECT_FALSE(FileExists(gone)) << gone;
    EXPECT_FALSE(KeyExists(fixture.key));
  }
}

TEST(Uninstall, AFolderTheListNamesAsAFileGoesWhenEmptyAndIsKeptWhenNot)
{
  TestFolder out("folderasfile");
  std::string install = out / "Tintara Test", list = install + "\\INSTALLD.TXT";
  for (const std::string &f : {install, install + "\\html", install + "\\theme"}) CreateDirectoryA(f.c_str(), nullptr);
  WriteWholeFile(install + "\\tintra.exe", "x");
  WriteWholeFile(install + "\\theme\\mine.dll", "the user's own");
  WriteWholeFile(list, ";Installed file list -- do not edit\r\n;Thu Jan  1 00:00:00 2026\r\n INIFILE:C:\\nowhere\\tintra.ini\r\n"
                       " INSTALLPATH:" + install + "\\\r\n " + list + "\r\n APPLICATION:\r\n " + install + "\\tintra.exe\r\n " +
                       install + "\\html\r\n " + install + "\\theme\r\n");
  INSTALLEDLIST read;
  ASSERT_TRUE(ReadInstalledList(list.c_str(), &read));
  UNINSTALLPLACES places;
  places.installfolder = install;
  UNINSTALLRESULT result;
  RemoveInstallation(read, places, "", &result);
  EXPECT_TRUE(result.failed.empty()) << result.failed[0];
  for (const std::string &gone : {install + "\\tintra.exe", install + "\\html", list}) EXPECT_FALSE(FileExists(gone)) << gone;
  EXPECT_EQ("the user's own", ReadWholeFile(install + "\\theme\\mine.dll"));
  // The installation folder holds only the kept folder: the folder that holds the user's file is named.
  EXPECT_EQ(std::vector<std::string>({install + "\\theme"}), result.kept);
}

TEST(InstallFiles, AnEarlierListTooLargeToReadIsReportedAndTheListStartsAnew)
{
  TestFolder out("largelist");
  std::string folder = out / "install", list = folder + "\\INSTALLD.TXT";
  CreateDirectoryA(folder.c_str(), nullptr);
  StandInWizard wizard(folder);
  std::string earlier = ";Installed file list -- do not edit\r\n";
  earlier.resize(64 * 1024 * 1024, ' ');
  WriteWholeFile(list, earlier);
  ModalAnswer answer(IDOK);
  EXPECT_EQ(LIST_EARLIERNOTREAD, StartInstalledList(wizard.hwnd(), "C:\\nowhere\\tintra.ini", (folder + "\\").c_str()));
  ASSERT_EQ(1u, answer.Texts().size());
  EXPECT_NE(std::string::npos, answer.Texts()[0].find(list + ", is too large to be read")) << answer.Texts()[0];
  std::vector<std::string> progress = wizard.Progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(answer.Texts()[0], progress.front());
  EXPECT_EQ(std::vector<std::string>({" " + folder + "\\InstallLog.txt", " C:\\nowhere\\tintra.ini"}), ListEntries(folder));

  // A list of the usual size starts anew without a word.
  EXPECT_EQ(LIST_STARTED, StartInstalledList(wizard.hwnd(), "C:\\nowhere\\tintra.ini", (folder + "\\").c_str()));
  EXPECT_EQ(1u, answer.Texts().size());
}

}  // namespace
