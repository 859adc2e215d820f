// The installer's and the uninstaller's parts on their own, under Wine: how extracted and moved files are
// recorded, what a member that cannot be installed leaves behind, the archive check, the time limit of the
// program manager's conversation, the age of the build, folder names and placeholders, and what the
// uninstaller may delete.
#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "foldertree.h"
#include "install.h"
#include "modalbox.h"
#include "shared/progman.h"
#include "uninstall.h"
#include "zipwriter.h"
#include <zlib.h>

namespace {

typedef std::vector<uint8_t> Bytes;

std::string ReadText(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> Lines(const std::string &text)
{
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Names(const std::string &folder, const char *pattern = "*")
{
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do
    if (found.cFileName[0] != '.') names.push_back(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

ZIPWRITEMEMBER Member(const std::string &name, const std::string &text, int method)
{
  ZIPWRITEMEMBER m;
  m.name = name;
  m.data.assign(text.begin(), text.end());
  m.method = method;
  return m;
}

Bytes Archive(const std::vector<ZIPWRITEMEMBER> &members, ZIPLAYOUT *layout = nullptr)
{
  Bytes archive;
  std::string error;
  EXPECT_TRUE(WriteZipArchive(members, ZIPWRITEOPTIONS(), &archive, layout, &error)) << error;
  return archive;
}

// A fresh folder for one test: C:\tsetup<process>\<label>, removed afterwards.
class Folder {
public:
  explicit Folder(const std::string &label)
  {
    root_ = "C:\\tsetup" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root_.c_str(), nullptr);
    path_ = root_ + "\\" + label;
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~Folder()
  {
    RemoveTree(path_);
    RemoveDirectoryA(root_.c_str());
  }
  const std::string &path() const { return path_; }
  std::string operator/(const std::string &name) const { return path_ + "\\" + name; }

private:
  std::string root_, path_;
};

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
  std::vector<std::string> lines = Lines(ReadText(folder + "\\INSTALLD.TXT"));
  return std::vector<std::string>(lines.begin() + std::min<size_t>(6, lines.size()), lines.end());
}

TEST(InstallFiles, StoredAndDeflatedMembersAreRecordedOnceExactlyAndMovesWithdrawTheirEntries)
{
  Folder out("record");
  Bytes archive = Archive({Member("deflated.txt", std::string(3000, 'd'), 8), Member("stored.txt", "stored", 0),
                           Member("page.htm", "<p>page</p>", 0), Member("other.htm", "<p>other</p>", 8)});
  std::ofstream(out / "a.zip", std::ios::binary).write((const char *)archive.data(), archive.size());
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
  EXPECT_EQ("stored", ReadText(f + "stored.txt"));
  EXPECT_EQ("<p>page</p>", ReadText(f + "html\\page.htm"));
  EXPECT_EQ(std::vector<std::string>({"INSTALLD.TXT", "deflated.txt", "html", "stored.txt"}), Names(folder));
}

TEST(InstallFiles, AMemberThatCannotBeInstalledIsReportedByNameAndLeavesTheOldFile)
{
  Folder out("damaged");
  ZIPLAYOUT layout;
  Bytes archive = Archive({Member("good.txt", "good", 8), Member("bad.txt", std::string(5000, 'n'), 8)}, &layout);
  // The second member's data no longer matches its CRC-32.
  archive[layout.data[1] + 2] ^= 0x55;
  std::ofstream(out / "a.zip", std::ios::binary).write((const char *)archive.data(), archive.size());
  std::string folder = out / "target";
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteText(folder + "\\bad.txt", "the earlier, whole file");
  StandInWizard wizard(folder);

  ModalAnswer answer(IDOK);
  EXPECT_EQ(0, ExtractArchiveFile((out / "a.zip").c_str(), (folder + "\\").c_str(), wizard.hwnd()));
  ASSERT_EQ(1u, answer.Texts().size());
  EXPECT_NE(std::string::npos, answer.Texts()[0].find("The files that could not be installed: bad.txt")) << answer.Texts()[0];
  std::vector<std::string> progress = wizard.Progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(answer.Texts()[0], progress.back());

  EXPECT_EQ("the earlier, whole file", ReadText(folder + "\\bad.txt"));
  EXPECT_EQ("good", ReadText(folder + "\\good.txt"));
  EXPECT_TRUE(Names(folder, "*.tmp").empty()) << "a temporary file was left";
  EXPECT_EQ(std::vector<std::string>({" " + folder + "\\good.txt"}), ListEntries(folder));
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

// ---- The program manager's conversation ------------------------------------------------------------------

enum { SERVER_SILENT, SERVER_ACCEPTS, SERVER_REFUSES };

struct SERVER {
  const char *service;
  int behaviour;
};

LRESULT CALLBACK ServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  const SERVER *server = (const SERVER *)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (message == WM_DDE_INITIATE && server) {
    char name[64] = "";
    GlobalGetAtomNameA(LOWORD(lParam), name, sizeof name);
    if (!strcmp(name, server->service))
      SendMessageA((HWND)wParam, WM_DDE_ACK, (WPARAM)hwnd, MAKELPARAM(GlobalAddAtomA(name), GlobalAddAtomA(name)));
    return 0;
  }
  if (message == WM_DDE_EXECUTE && server && server->behaviour != SERVER_SILENT) {
    UINT status = server->behaviour == SERVER_ACCEPTS ? 0x8000 : 0;
    PostMessageA((HWND)wParam, WM_DDE_ACK, (WPARAM)hwnd, PackDDElParam(WM_DDE_ACK, status, (UINT_PTR)lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A DDE server of its own service on a thread of its own, as another program would be.
class TestServer {
public:
  TestServer(const char *service, int behaviour) : server_{service, behaviour}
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
  Folder out("macros");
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

TEST(Uninstall, RemovesWhatTheListNamesWithinItsPlacesAndKeepsTheRest)
{
  Folder out("uninstall");
  std::string install = out / "Tintara Test", config = out / "config", pictures = out / "pictures", desktop = out / "desktop",
              outside = out / "outside";
  for (const std::string &f : {install, install + "\\html", config, pictures, desktop, outside}) CreateDirectoryA(f.c_str(), nullptr);
  for (const std::string &f : {install + "\\tintra.exe", install + "\\html\\manual.htm", install + "\\INSTALLD.TXT",
                               config + "\\tintra.ini", pictures + "\\Tintara Example.JPG", desktop + "\\Tintara.lnk",
                               desktop + "\\notes.txt", outside + "\\victim.txt", pictures + "\\mine.bmp"})
    WriteText(f, "x");
  WriteText(install + "\\INSTALLD.TXT",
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
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_FALSE(Exists(install)) << "the emptied installation folder stays";
  for (const std::string &kept : {outside + "\\victim.txt", desktop + "\\notes.txt", pictures + "\\mine.bmp", outside})
    EXPECT_TRUE(Exists(kept)) << kept;
  EXPECT_EQ(std::vector<std::string>({pictures}), result.kept);
  // The file outside, the way out through "..", the desktop file that is no shortcut, the folder outside.
  EXPECT_EQ(4u, result.refused.size());
  // The application's name is one key below the uninstall key: a path to another key is not deleted.
  EXPECT_EQ(std::vector<std::string>({"the uninstall entry TintaraUninstallTest\\..\\Other"}), result.failed);
}

}  // namespace
