// The association wizard under Wine, driven from outside through its windows: its lists, buttons,
// confirmation question and messages, and what it leaves in the registry and in INI files.
// The data files, the paint program placeholder and the applications' INI files are written here
// into the temporary and configuration folders of the test's own Wine prefix.
#include <algorithm>
#include <string>
#include <vector>
#include "testfiles.h"

namespace {

const DWORD WaitMs = 30000;
const char WizardClass[] = "Association Wizard";
const char BoxCaption[] = "Message";
enum { FORMATLIST = 100, SELECTALL = 101, CLEARALL = 102, ASSOCIATE = 103, APPLICATIONLIST = 120,
       FORMATTEXT = 121, APPLICATIONTEXT = 122, QUIT = 199, HELP = 998 };

const char *const Extensions[] = {"bmp", "gif", "jpg", "pcx", "png", "tga"};
const char *const TestInis[] = {"QTONE.INI", "QTTWO.INI", "QTTHREE.INI"};

std::string RegValue(const std::string &key, const char *value)
{
  char data[1024];
  DWORD size = sizeof data, type = 0;
  if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), value, RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
    return "<none>";
  if (type != REG_SZ) return "<not REG_SZ>";
  return data;
}

bool KeyExists(const std::string &key)
{
  HKEY k;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

std::string IniValue(const std::string &ini, const char *section, const char *key)
{
  char value[512];
  GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, ini.c_str());
  return value;
}

std::string WindowText(HWND hwnd)
{
  char text[8192] = "";
  SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_BLOCK, 5000, NULL);
  return text;
}

std::string ClassOf(HWND hwnd)
{
  char name[64] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// The first top-level window of a process with the given class (and caption, when given).
struct WINDOWQUERY {
  DWORD pid;
  const char *classname, *caption;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam)
{
  WINDOWQUERY *q = (WINDOWQUERY *)lParam;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != q->pid || ClassOf(hwnd) != q->classname) return TRUE;
  if (q->caption && WindowText(hwnd) != q->caption) return TRUE;
  q->found = hwnd;
  return FALSE;
}

HWND WaitForWindow(DWORD pid, const char *classname, const char *caption, HANDLE process)
{
  for (DWORD start = GetTickCount(); GetTickCount() - start < WaitMs; Sleep(50)) {
    WINDOWQUERY q = {pid, classname, caption, NULL};
    EnumWindows(MatchWindow, (LPARAM)&q);
    if (q.found) return q.found;
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return NULL;
  }
  return NULL;
}

BOOL CALLBACK CollectStaticText(HWND hwnd, LPARAM lParam)
{
  std::string *text = (std::string *)lParam;
  if (_stricmp(ClassOf(hwnd).c_str(), "Static") == 0) {
    std::string t = WindowText(hwnd);
    if (t.size() > text->size()) *text = t;
  }
  return TRUE;
}

bool WaitGone(HWND hwnd)
{
  for (DWORD start = GetTickCount(); GetTickCount() - start < WaitMs; Sleep(20))
    if (!IsWindow(hwnd)) return true;
  return false;
}

std::vector<std::string> ListTexts(HWND list)
{
  std::vector<std::string> texts;
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    // Across processes the text comes back as it is kept, in UTF-16.
    WCHAR wide[512] = L"";
    char text[1024] = "";
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 512) SendMessageW(list, LB_GETTEXT, i, (LPARAM)wide);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, NULL, NULL);
    texts.push_back(text);
  }
  return texts;
}

std::vector<int> ListSelection(HWND list)
{
  std::vector<int> selected;
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++)
    if (SendMessageA(list, LB_GETSEL, i, 0) > 0) selected.push_back(i);
  return selected;
}

// The wizard's font, made as the wizard makes it, for measuring its texts here.
HFONT WizardFont()
{
  return CreateFontA(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

// The size a text takes in a font: wrapped at width as a static control wraps it, or on one line when
// width is 0.
SIZE TextSize(HFONT font, const std::string &text, int width)
{
  HDC dc = GetDC(NULL);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r = {0, 0, width ? width : 10000, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | (width ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(NULL, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// A child control: its id, class, text and rectangle in its parent's client coordinates.
struct CHILD {
  int id;
  std::string classname, text;
  RECT rect;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lParam)
{
  std::vector<CHILD> *children = (std::vector<CHILD> *)lParam;
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(NULL, GetParent(hwnd), (POINT *)&r, 2);
  children->push_back({GetDlgCtrlID(hwnd), ClassOf(hwnd), WindowText(hwnd), r});
  return TRUE;
}

std::vector<CHILD> Children(HWND hwnd)
{
  std::vector<CHILD> children;
  EnumChildWindows(hwnd, CollectChild, (LPARAM)&children);
  return children;
}

bool IsClass(const CHILD &c, const char *name) { return _stricmp(c.classname.c_str(), name) == 0; }

// The pixels of a screen rectangle, row by row, as 0x00RRGGBB.
std::vector<DWORD> ScreenPixels(const RECT &r)
{
  int w = r.right - r.left, h = r.bottom - r.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(NULL), memory = CreateCompatibleDC(screen);
  DWORD *bits = NULL;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, (void **)&bits, NULL, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  std::vector<DWORD> pixels(bits, bits + (size_t)w * h);
  for (DWORD &p : pixels) p &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(NULL, screen);
  return pixels;
}

// Whether the text of a static control is drawn whole: once it shows, no ink reaches the control's right
// edge, where the last letters of a line wider than its control are cut. (The last row may hold ink: the
// descenders of the last line reach it.)
testing::AssertionResult TextDrawnWhole(HWND control)
{
  RECT r;
  GetWindowRect(control, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w < 2 || h < 2) return testing::AssertionFailure() << "the text control is " << w << " x " << h;
  // The box has painted the control once nothing of it is left invalid and the box answers a message sent
  // after that painting.
  for (DWORD start = GetTickCount(); GetUpdateRect(control, NULL, FALSE) && GetTickCount() - start < WaitMs;) Sleep(20);
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(control, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, WaitMs, &answer);
  std::vector<DWORD> pixels;
  for (DWORD start = GetTickCount(); GetTickCount() - start < WaitMs; Sleep(50)) {
    pixels = ScreenPixels(r);
    if (std::count(pixels.begin(), pixels.end(), pixels[0]) < (long)pixels.size()) break;  // the text shows
  }
  const DWORD ground = pixels[0];  // the top-left corner lies left of the first line's first letter
  for (int y = 0; y < h; y++)
    if (pixels[(size_t)y * w + w - 1] != ground)
      return testing::AssertionFailure() << "ink at the right edge, row " << y << " of " << WindowText(control);
  return testing::AssertionSuccess();
}

class Wizard : public ::testing::Test {
protected:
  std::string root, program, paint, current, config, paintExe;
  PROCESS_INFORMATION pi = {};
  HWND wizard = NULL;

  void SetUp() override
  {
    char temp[MAX_PATH], appdata[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    root = std::string(temp) + "qorbwizard\\";
    RemoveTree(root.substr(0, root.size() - 1));
    program = root + "program\\";
    paint = root + "paint folder";  // a blank in the folder, and no "\" at its end
    current = root + "current\\";
    MakeFolder(program);
    MakeFolder(paint);
    MakeFolder(current);
    ASSERT_TRUE(CopyFileA((ExeFolder() + "\\qorb.exe").c_str(), (program + "qorb.exe").c_str(), FALSE));
    paintExe = paint + "\\TINTRA.EXE";
    WriteWholeFile(paintExe, "placeholder");

    ASSERT_EQ(SHGetFolderPathA(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, appdata), S_OK);
    config = std::string(appdata) + "\\Korvint Bresnolix\\";
    MakeFolder(config);
    WriteWholeFile(config + "TINTRA.INI", "[Korvint Bresnolix Paint]\r\nApplicationPath=" + paint + "\r\n");
    for (const char *ini : TestInis) DeleteFileA((config + ini).c_str());
    for (const char *e : Extensions) {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, ("." + std::string(e)).c_str());
      RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string(e) + "file").c_str());
    }
  }

  void TearDown() override
  {
    if (pi.hProcess) {
      if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the wizard was still running";
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, WaitMs);
      }
      CloseProcess();
    }
  }

  void CloseProcess()
  {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    pi = {};
  }

  // The usual data files: three formats (JPG preselected) and three applications, of which the
  // third has no INI file.
  void WriteUsualData(const std::string &folder)
  {
    WriteWholeFile(folder + "QORB.QRZ",
                   "; formats\r\nPNG,Portable Network Graphics,0\r\n\r\nBMP,Windows bitmap,0\r\n"
                   " GIF,GIF,1\r\nJPG,JPEG,1\r\n");
    WriteWholeFile(folder + "QORB.QRP",
                   "App Two,QTTWO.INI,Two Settings,0\r\nApp One,QTONE.INI,One Settings,1\r\n"
                   "App Three,QTTHREE.INI,Three Settings,1\r\n");
    WriteWholeFile(config + "QTONE.INI", "[One Settings]\r\nOther=1\r\n");
    WriteWholeFile(config + "QTTWO.INI", "[Two Settings]\r\nOther=2\r\n");
  }

  bool Start(const std::string &directory)
  {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string exe = program + "qorb.exe";
    std::string commandLine = "\"" + exe + "\"";
    return CreateProcessA(exe.c_str(), &commandLine[0], NULL, NULL, FALSE, 0, NULL, directory.c_str(), &si, &pi);
  }

  // Starts the wizard and waits until it is shown and runs its message loop.
  void StartShown(const std::string &directory)
  {
    ASSERT_TRUE(Start(directory));
    wizard = WaitForWindow(pi.dwProcessId, WizardClass, "Tintara Association Wizard", pi.hProcess);
    ASSERT_NE(wizard, (HWND)NULL);
    for (DWORD start = GetTickCount(); !IsWindowVisible(wizard) && GetTickCount() - start < WaitMs;) Sleep(20);
    ASSERT_TRUE(IsWindowVisible(wizard));
    SendMessageA(wizard, WM_NULL, 0, 0);  // returns once start-up is over and the loop runs
  }

  HWND Item(int id) { return GetDlgItem(wizard, id); }

  // Waits for the next message box, returns its text and answers it with a button.
  std::string AnswerMessage(int button, bool checkLayout = false)
  {
    HWND box = WaitForWindow(pi.dwProcessId, "#32770", BoxCaption, pi.hProcess);
    if (!box) return "<no message>";
    if (checkLayout) ExpectBoxShowsItsWholeText(box);
    std::string text;
    EnumChildWindows(box, CollectStaticText, (LPARAM)&text);
    HWND b = GetDlgItem(box, button);
    EXPECT_NE(b, (HWND)NULL) << "no button " << button << " under " << text;
    PostMessageA(b ? b : box, b ? BM_CLICK : WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitGone(box));
    return text;
  }

  // A message box: its text control shows its text whole, and its controls lie inside it.
  void ExpectBoxShowsItsWholeText(HWND box)
  {
    RECT client;
    GetClientRect(box, &client);
    HWND text = NULL;
    for (const CHILD &c : Children(box)) {
      EXPECT_TRUE(c.rect.left >= 0 && c.rect.top >= 0 && c.rect.right <= client.right && c.rect.bottom <= client.bottom)
          << "control " << c.id << " passes the box's edge";
      if (IsClass(c, "Static") && !c.text.empty()) text = GetDlgItem(box, c.id);
    }
    ASSERT_NE(text, (HWND)NULL);
    EXPECT_TRUE(TextDrawnWhole(text));
  }

  void Choose(int listId, int index)
  {
    SendMessageA(Item(listId), LB_SETSEL, TRUE, index);
    SendMessageA(wizard, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), (LPARAM)Item(listId));
  }

  void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }

  // Presses a button whose handler shows a modal message box.
  void PressModal(int id) { PostMessageA(Item(id), BM_CLICK, 0, 0); }

  void Quit()
  {
    PostMessageA(Item(QUIT), BM_CLICK, 0, 0);
    ExpectExit();
  }

  void ExpectExit()
  {
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, WaitMs), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
  }

  void ExpectFormatRegistered(const char *e, const char *contentType, const char *description)
  {
    std::string ext = std::string(".") + e, cls = std::string(e) + "file";
    EXPECT_EQ(RegValue(ext, NULL), cls);
    EXPECT_EQ(RegValue(ext, "Content Type"), contentType);
    EXPECT_EQ(RegValue(cls, NULL), std::string(description) + " image");
    EXPECT_EQ(RegValue(cls + "\\DefaultIcon", NULL), paintExe + ",0");
    EXPECT_EQ(RegValue(cls + "\\shell\\open\\command", NULL), "\"" + paintExe + "\" \"%1\"");
  }

  void ExpectNothingRegistered()
  {
    for (const char *e : Extensions) {
      EXPECT_FALSE(KeyExists("." + std::string(e))) << e;
      EXPECT_FALSE(KeyExists(std::string(e) + "file")) << e;
    }
  }
};

TEST_F(Wizard, ListsFollowTheDataFiles)
{
  WriteUsualData(program);
  StartShown(current);
  std::vector<std::string> formats = {"BMP,Windows bitmap,0", "JPG,JPEG,1", "PNG,Portable Network Graphics,0"};
  EXPECT_EQ(ListTexts(Item(FORMATLIST)), formats);  // sorted; the comment, blank and indented lines skipped
  EXPECT_EQ(ListSelection(Item(FORMATLIST)), std::vector<int>{1});
  std::vector<std::string> applications = {"App One,QTONE.INI,One Settings,1", "App Two,QTTWO.INI,Two Settings,0"};
  EXPECT_EQ(ListTexts(Item(APPLICATIONLIST)), applications);  // App Three has no INI file
  EXPECT_TRUE(ListSelection(Item(APPLICATIONLIST)).empty());
  for (int id : {FORMATLIST, FORMATTEXT, APPLICATIONLIST, APPLICATIONTEXT, ASSOCIATE}) EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;

  Click(CLEARALL);
  EXPECT_TRUE(ListSelection(Item(FORMATLIST)).empty());
  EXPECT_FALSE(IsWindowEnabled(Item(ASSOCIATE)));
  Choose(APPLICATIONLIST, 1);
  EXPECT_TRUE(IsWindowEnabled(Item(ASSOCIATE)));
  Click(SELECTALL);
  EXPECT_EQ(ListSelection(Item(FORMATLIST)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ListSelection(Item(APPLICATIONLIST)), (std::vector<int>{0, 1}));
  EXPECT_TRUE(IsWindowEnabled(Item(ASSOCIATE)));
  Click(CLEARALL);
  EXPECT_TRUE(ListSelection(Item(APPLICATIONLIST)).empty());
  EXPECT_FALSE(IsWindowEnabled(Item(ASSOCIATE)));
  Quit();
}

// The window is laid out by its texts in the wizard's font: every text fits its control, every control
// keeps a margin from the window's edges and a gap from the others, so that no two buttons touch.
TEST_F(Wizard, ControlsAreLaidOutByTheirText)
{
  const int margin = 8, gap = 4, buttonPadding = 6;
  WriteUsualData(program);
  StartShown(current);
  RECT client;
  GetClientRect(wizard, &client);
  HFONT font = WizardFont();
  std::vector<CHILD> children = Children(wizard);
  EXPECT_EQ(children.size(), 10u);
  int buttons = 0;
  for (const CHILD &c : children) {
    SCOPED_TRACE("control " + std::to_string(c.id) + " " + c.text.substr(0, 30));
    const RECT &r = c.rect;
    EXPECT_GE(r.left, margin);
    EXPECT_LE(r.right, client.right - margin);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, client.bottom - margin / 2);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (IsClass(c, "Static")) {
      SIZE need = TextSize(font, c.text, w);
      EXPECT_LE(need.cx, w);
      EXPECT_LE(need.cy, h) << "the text needs " << need.cy << " pixels of height";
    } else if (IsClass(c, "Button")) {
      buttons++;
      SIZE need = TextSize(font, c.text, 0);
      EXPECT_LE(need.cx + 2 * buttonPadding, w) << "the text needs " << need.cx << " pixels of width";
      EXPECT_LE(need.cy + 4, h);
    }
    for (const CHILD &other : children) {
      if (&other == &c) continue;
      RECT around = r, common;
      InflateRect(&around, gap - 1, gap - 1);
      EXPECT_FALSE(IntersectRect(&common, &around, &other.rect)) << "closer than " << gap << " pixels to control " << other.id;
    }
  }
  EXPECT_EQ(buttons, 5);
  DeleteObject(font);
  Quit();
}

TEST_F(Wizard, NothingPreselectedLeavesAssociateDisabled)
{
  WriteUsualData(program);
  WriteWholeFile(program + "QORB.QRZ", "BMP,Windows bitmap,0\r\nJPG,JPEG\r\n");
  StartShown(current);
  EXPECT_EQ(ListTexts(Item(FORMATLIST)).size(), 2u);
  EXPECT_TRUE(ListSelection(Item(FORMATLIST)).empty());
  EXPECT_FALSE(IsWindowEnabled(Item(ASSOCIATE)));
  Quit();
}

TEST_F(Wizard, AssociateYesRegistersTheChosenFormatsAndApplications)
{
  WriteUsualData(program);
  StartShown(current);
  Choose(FORMATLIST, 2);       // PNG, besides the preselected JPG
  Choose(APPLICATIONLIST, 1);  // App Two
  PressModal(ASSOCIATE);
  std::string question = AnswerMessage(IDYES, true);
  EXPECT_EQ(question.rfind("IMPORTANT:\n\n", 0), 0u) << question;
  EXPECT_NE(question.find("associated with Tintara:\n\n     JPEG (JPG)\n     Portable Network Graphics (PNG)\n\n"),
            std::string::npos)
      << question;
  EXPECT_NE(question.find("paint function:\n\n     App Two\n\nIf the foregoing is correct"), std::string::npos)
      << question;
  EXPECT_EQ(AnswerMessage(IDOK, true), "2 file type(s) were associated.\n\n1 application(s) were associated");

  ExpectFormatRegistered("jpg", "image/jpeg", "JPEG");
  ExpectFormatRegistered("png", "image/png", "Portable Network Graphics");
  EXPECT_FALSE(KeyExists(".bmp"));
  EXPECT_FALSE(KeyExists("bmpfile"));
  EXPECT_EQ(IniValue(config + "QTTWO.INI", "Two Settings", "PaintbrushName"), "TINTRA.EXE");
  EXPECT_EQ(IniValue(config + "QTTWO.INI", "Two Settings", "PaintbrushPath"), paintExe);
  EXPECT_EQ(IniValue(config + "QTTWO.INI", "Two Settings", "Other"), "2");
  EXPECT_EQ(IniValue(config + "QTONE.INI", "One Settings", "PaintbrushName"), "<none>");
  EXPECT_EQ(IniValue(config + "QTONE.INI", "One Settings", "PaintbrushPath"), "<none>");
  Quit();
}

TEST_F(Wizard, AssociateNoChangesNothing)
{
  WriteUsualData(program);
  std::string one = ReadWholeFile(config + "QTONE.INI"), two = ReadWholeFile(config + "QTTWO.INI");
  StartShown(current);
  Click(SELECTALL);
  PressModal(ASSOCIATE);
  std::string question = AnswerMessage(IDNO);
  EXPECT_NE(question.find("     Windows bitmap (BMP)\n"), std::string::npos) << question;
  EXPECT_NE(question.find("     App One\n     App Two\n"), std::string::npos) << question;
  SendMessageA(wizard, WM_NULL, 0, 0);
  WINDOWQUERY q = {pi.dwProcessId, "#32770", NULL, NULL};
  EnumWindows(MatchWindow, (LPARAM)&q);
  EXPECT_EQ(q.found, (HWND)NULL) << "a message followed the answer No";
  ExpectNothingRegistered();
  EXPECT_EQ(ReadWholeFile(config + "QTONE.INI"), one);
  EXPECT_EQ(ReadWholeFile(config + "QTTWO.INI"), two);
  Quit();
}

TEST_F(Wizard, StartupChecks)
{
  struct {
    const char *what;
    bool formats, applications, paintProgram;
    const char *message;
  } cases[] = {
      {"no format file", false, true, true, "There has been an error loading the association file."},
      {"no application file", true, false, true, "There has been an error loading the paint file."},
      {"no paint program", true, true, false, "The Tintara executable file TINTRA.EXE cannot be found."},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    WriteUsualData(program);
    if (!c.formats) DeleteFileA((program + "QORB.QRZ").c_str());
    if (!c.applications) DeleteFileA((program + "QORB.QRP").c_str());
    if (!c.paintProgram) DeleteFileA(paintExe.c_str());
    ASSERT_TRUE(Start(current));
    EXPECT_EQ(AnswerMessage(IDOK), c.message);
    ExpectExit();  // the wizard closes by itself
    CloseProcess();
    WriteWholeFile(paintExe, "placeholder");
  }
}

TEST_F(Wizard, DataFilesFromThePaintProgramFolder)
{
  WriteUsualData(paint + "\\");
  StartShown(current);
  EXPECT_EQ(ListTexts(Item(FORMATLIST)).size(), 3u);
  EXPECT_EQ(ListTexts(Item(APPLICATIONLIST)).size(), 2u);
  Quit();
}

TEST_F(Wizard, WithoutApplicationPathThePaintProgramIsInTheCurrentFolder)
{
  WriteUsualData(program);
  WriteWholeFile(config + "TINTRA.INI", "[Korvint Bresnolix Paint]\r\nOpenPath=C:\\\r\n");
  paintExe = current + "TINTRA.EXE";
  WriteWholeFile(paintExe, "placeholder");
  StartShown(current);
  Click(CLEARALL);
  Choose(FORMATLIST, 0);  // BMP
  PressModal(ASSOCIATE);
  EXPECT_NE(AnswerMessage(IDYES).find("     Windows bitmap (BMP)\n\nIf the foregoing"), std::string::npos);
  EXPECT_EQ(AnswerMessage(IDOK), "1 file type(s) were associated.\n\n0 application(s) were associated");
  ExpectFormatRegistered("bmp", "image/bmp", "Windows bitmap");
  Quit();
}

TEST_F(Wizard, EmptyListsAreDisabled)
{
  WriteUsualData(program);
  WriteWholeFile(program + "QORB.QRZ", "; nothing here\r\n");
  WriteWholeFile(program + "QORB.QRP", "App Three,QTTHREE.INI,Three Settings,1\r\n");
  StartShown(current);
  for (int id : {FORMATLIST, FORMATTEXT, APPLICATIONLIST, APPLICATIONTEXT}) EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  Click(SELECTALL);
  EXPECT_FALSE(IsWindowEnabled(Item(ASSOCIATE)));
  Quit();
}

TEST_F(Wizard, HelpOpensTheReferencePageAtItsTopic)
{
  WriteUsualData(program);
  StartShown(current);
  // No page: the wizard says so.
  PressModal(HELP);
  EXPECT_EQ(AnswerMessage(IDOK),
            "There has been an error displaying the manual page. Please ensure that there is an application installed "
            "on your system capable of opening HTML documents associated with the file extension .HTM.");

  // With the page and a program for .htm pages, that program gets the page and the topic.
  std::string page = paint + "\\html\\referenc.htm";
  MakeFolder(paint + "\\html");
  WriteWholeFile(page, "<html></html>");
  std::string log = root + "browser.log";
  std::string browser = ExeFolder() + "\\qorb_fakebrowser.exe";
  std::string oldType = RegValue(".htm", NULL);
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "QorbTestPage\\shell\\open\\command", 0, NULL, 0, KEY_ALL_ACCESS,
                            NULL, &key, NULL),
            ERROR_SUCCESS);
  std::string command = "\"" + browser + "\" \"%1\"";
  RegSetValueExA(key, NULL, 0, REG_SZ, (const BYTE *)command.c_str(), (DWORD)command.size() + 1);
  RegCloseKey(key);
  RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, "QorbTestPage", 0);
  // The wizard passes its environment on to the program it starts.
  Quit();
  SetEnvironmentVariableA("QORBTEST_BROWSER_LOG", log.c_str());
  CloseProcess();
  StartShown(current);
  PostMessageA(wizard, WM_COMMAND, HELP, 0);
  std::string line;
  for (DWORD start = GetTickCount(); GetTickCount() - start < WaitMs; Sleep(50))
    if (!(line = ReadWholeFile(log)).empty()) break;
  SetEnvironmentVariableA("QORBTEST_BROWSER_LOG", NULL);
  if (oldType != "<none>") RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, oldType.c_str(), 0);
  RegDeleteTreeA(HKEY_CLASSES_ROOT, "QorbTestPage");
  std::string expectedEnd = " \"" + page + "#AssociationWizard\"\n";
  ASSERT_GE(line.size(), expectedEnd.size()) << line;
  EXPECT_EQ(line.substr(line.size() - expectedEnd.size()), expectedEnd) << line;
  Quit();
}

}  // namespace
