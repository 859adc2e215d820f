// The program session and the window queries of the driver.
#include "driver.h"
#include <stdio.h>
#include <string.h>

// Drives a separate paint program from outside, using only platform window calls. Free functions
// find windows by class and control id, read their text, and send messages with a deadline, so a
// hung program yields the caller's fallback instead of blocking. WaitUntil polls a condition and
// underlies every wait, including Settle, which fences the program's message queue. Program holds
// one session's process handle, ids and frame: Start, StartAt or Attach fill it, WaitFrame must
// find the frame before the window queries work, and the destructor kills a process still running.
const char FrameClass[] = "KorvintBresnolixPaintProfessional";
const char DocumentClass[] = "KorvintBresnolixPaintTask";
const char BarClass[] = "KorvintBresnolixPaintBar";
const char StatusBarClass[] = "KorvintBresnolixPaintStatusBar";
const char LogoClass[] = "KorvintBresnolixPaintProfessionalStartupScreen";
const char DialogClass[] = "#32770";

// How long one message to the program may take before it counts as not answering.
static const UINT AnswerWait = 5000;

bool WaitUntil(const std::function<bool()> &condition, DWORD ms)
{
  // GetTickCount wraps about every 49 days, but the unsigned subtraction still gives the elapsed
  // time across a wrap.
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    // After the deadline the condition is asked once more, so a state reached during the last
    // sleep still counts; with ms 0 the condition is asked twice without sleeping.
    if (GetTickCount() - start >= ms) return condition();
    Sleep(25);
  }
}

std::string WindowText(HWND window)
{
  char text[4096] = "";
  DWORD_PTR result = 0;
  if (!window ||
      !SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, AnswerWait, &result))
    return "";
  // Forces a terminator even when the reply fills all 4096 bytes.
  text[sizeof text - 1] = 0;
  return text;
}

std::string ClassOf(HWND window)
{
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

struct CHILDSEARCH {
  HWND parent;
  const char *cls;
  int id;
  std::vector<HWND> found;
};

static BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
  CHILDSEARCH *s = (CHILDSEARCH *)param;
  // EnumChildWindows visits every descendant, so this parent test keeps only direct children; a
  // null parent, null class or zero id disables that filter.
  if (s->parent && GetParent(window) != s->parent) return TRUE;
  if (s->cls && lstrcmpiA(ClassOf(window).c_str(), s->cls) != 0) return TRUE;
  if (s->id && GetDlgCtrlID(window) != s->id) return TRUE;
  s->found.push_back(window);
  // Always TRUE, so enumeration never stops early and the result keeps enumeration order.
  return TRUE;
}

std::vector<HWND> ChildWindows(HWND parent, const char *cls)
{
  CHILDSEARCH s = {parent, cls, 0, {}};
  if (parent) EnumChildWindows(parent, CollectChild, (LPARAM)&s);
  return s.found;
}

HWND Descendant(HWND parent, int id)
{
  CHILDSEARCH s = {nullptr, nullptr, id, {}};
  if (parent) EnumChildWindows(parent, CollectChild, (LPARAM)&s);
  // Only the first match in enumeration order is returned when several descendants share the id.
  return s.found.empty() ? nullptr : s.found.front();
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback)
{
  DWORD_PTR result = 0;
  if (!window || !SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, AnswerWait, &result))
    return fallback;
  return (LRESULT)result;
}

std::string ComboItemText(HWND combo, int item)
{
  // Asked in UTF-16: the platform hands another process's list text over in that form only.
  WCHAR text[512] = L"";
  DWORD_PTR length = 0;
  // CB_ERR is negative, and a length must leave room for the terminator: 511 characters fit, 512
  // give "".
  if (!SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, item, 0, SMTO_ABORTIFHUNG, AnswerWait, &length) ||
      (LRESULT)length < 0 || length >= sizeof text / sizeof text[0] ||
      !SendMessageTimeoutW(combo, CB_GETLBTEXT, item, (LPARAM)text, SMTO_ABORTIFHUNG, AnswerWait, &length))
    return "";
  char narrow[1024] = "";
  // The text is converted to the ANSI code page; 1024 bytes hold the 511 characters at two bytes
  // each.
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

bool OpenTheClipboard()
{
  // Uses the default ActionWait deadline and retries every 25 ms while another program holds the
  // clipboard open.
  return WaitUntil([] { return OpenClipboard(nullptr) != FALSE; });
}

bool Click(HWND dialog, int id)
{
  HWND button = GetDlgItem(dialog, id);
  // True only means the click was queued, not that the dialog handled it.
  return button && PostMessageA(button, BM_CLICK, 0, 0);
}

bool Painted(HWND window, DWORD ms)
{
  // The program validates a window as its painting starts: once nothing is left invalid, a message it answers
  // after that painting shows that the painting has ended.
  return WaitUntil([&] { return IsWindow(window) && !GetUpdateRect(window, nullptr, FALSE); }, ms) &&
         Ask(window, WM_NULL, 0, 0, -1) != -1;
}

bool Settle(HWND window, DWORD ms)
{
  HWND frame = window ? GetAncestor(window, GA_ROOT) : nullptr;
  std::vector<HWND> bars = ChildWindows(frame, BarClass);
  // Finds combo 701 in the first button bar of the root window; with no bar or combo, Ask gets a
  // null window and returns -1, so Settle fails.
  HWND zoom = bars.empty() ? nullptr : Descendant(bars.front(), 701);
  const LRESULT original = Ask(zoom, CB_GETEXTENDEDUI, 0, 0, -1);
  if (original == -1) return false;
  for (int round = 0; round < 4; round++) {
    // Each round flips the state, and four rounds restore it. With original 0 the marks are TRUE,
    // FALSE, TRUE, FALSE; with original 1 they are FALSE, TRUE, FALSE, TRUE.
    const BOOL mark = (round % 2 == 0) != (original != 0);
    // The mark is posted so it queues behind earlier posted messages; the check is sent, so it
    // answers only after the program has taken the mark.
    if (!PostMessageA(zoom, CB_SETEXTENDEDUI, mark, 0) ||
        !WaitUntil([&] { return Ask(zoom, CB_GETEXTENDEDUI, 0, 0, -1) == (LRESULT)mark; }, ms))
      return false;
  }
  return true;
}

RECT WindowRect(HWND window)
{
  // The rectangle stays all zero when the call fails, for example on a destroyed window.
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

SIZE ClientSize(HWND window)
{
  RECT r = {};
  GetClientRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT RectInParent(HWND window)
{
  RECT r = WindowRect(window);
  // A null source means screen coordinates; the two points are the rectangle's two corners.
  MapWindowPoints(nullptr, GetParent(window), (POINT *)&r, 2);
  return r;
}

std::vector<uint32_t> ScreenPixels(const RECT &r)
{
  const int w = r.right - r.left, h = r.bottom - r.top;
  std::vector<uint32_t> pixels((size_t)(w > 0 && h > 0 ? w * h : 0));
  if (pixels.empty()) return pixels;
  HDC screen = GetDC(nullptr), memory = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  // A negative height makes the DIB top-down, and 32-bit rows carry no padding, so the bits copy
  // straight into rows of w pixels.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void *bits = nullptr;
  HBITMAP shot = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (shot) {
    HGDIOBJ old = SelectObject(memory, shot);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // Makes GDI finish the blit before the bits are read.
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * 4);
    SelectObject(memory, old);
    DeleteObject(shot);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

std::string ProgramFolder()
{
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the result is "".
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// ---- Program -----------------------------------------------------------------------------------------

Program::~Program()
{
  if (Running()) Kill();
  if (process_) CloseHandle(process_);
  if (launcher_) {
    // Gives the launcher 10 seconds to end on its own before it is terminated.
    if (WaitForSingleObject(launcher_, 10000) == WAIT_TIMEOUT) {
      TerminateProcess(launcher_, 1);
      WaitForSingleObject(launcher_, 10000);
    }
    CloseHandle(launcher_);
  }
}

// Starts a process in the program folder; false when it could not be started.
static bool Launch(const std::string &application, std::string commandLine, PROCESS_INFORMATION *pi)
{
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  // The command line is taken by value because CreateProcessA may write into its buffer; the child
  // runs in the program folder.
  if (!CreateProcessA(application.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      ProgramFolder().c_str(), &si, pi)) {
    fprintf(stderr, "could not start %s: error %lu\n", application.c_str(), GetLastError());
    return false;
  }
  // Only the process handle is kept; the caller never uses the thread handle.
  CloseHandle(pi->hThread);
  return true;
}

bool Program::Start(const std::string &arguments) { return StartAt(ProgramFolder() + "tintra.exe", arguments); }

bool Program::StartAt(const std::string &exe, const std::string &arguments)
{
  PROCESS_INFORMATION pi = {};
  // The quoted path becomes the first argument: exe C:\a b\t.exe with arguments x gives "C:\a
  // b\t.exe" x.
  if (!Launch(exe, "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments), &pi)) return false;
  process_ = pi.hProcess;
  processId_ = pi.dwProcessId;
  threadId_ = pi.dwThreadId;
  return true;
}

bool Program::StartThrough(const std::string &application, const std::string &commandLine)
{
  PROCESS_INFORMATION pi = {};
  if (!Launch(application, commandLine, &pi)) return false;
  if (launcher_) CloseHandle(launcher_);
  // process_ stays unset until Attach takes the program by its frame.
  launcher_ = pi.hProcess;
  return true;
}

bool Program::Attach(HWND frame)
{
  DWORD pid = 0;
  DWORD tid = GetWindowThreadProcessId(frame, &pid);
  if (!tid) return false;
  // SYNCHRONIZE serves Running and WaitExit, PROCESS_TERMINATE serves Kill, and query rights serve
  // GetExitCodeProcess.
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (!process) return false;
  if (process_) CloseHandle(process_);
  process_ = process;
  processId_ = pid;
  threadId_ = tid;
  frame_ = frame;
  return true;
}

struct THREADSEARCH {
  const char *cls;
  bool visibleOnly;
  std::vector<HWND> found;
};

static BOOL CALLBACK CollectTop(HWND window, LPARAM param)
{
  THREADSEARCH *s = (THREADSEARCH *)param;
  if (s->visibleOnly && !IsWindowVisible(window)) return TRUE;
  if (lstrcmpiA(ClassOf(window).c_str(), s->cls) == 0) s->found.push_back(window);
  return TRUE;
}

HWND Program::WaitFrame(DWORD ms)
{
  WaitUntil(
      [&] {
        // An ended process stops the wait early instead of running out the deadline.
        if (!Running()) return true;
        THREADSEARCH s = {FrameClass, true, {}};
        EnumThreadWindows(threadId_, CollectTop, (LPARAM)&s);
        if (s.found.empty()) return false;
        // The first visible frame is kept even before it has a title, so a timeout can still
        // return a frame without one.
        frame_ = s.found.front();
        return !WindowText(frame_).empty();
      },
      ms);
  if (frame_ && !IsWindow(frame_)) frame_ = nullptr;
  return frame_;
}

HWND Program::Client() const
{
  std::vector<HWND> c = ChildWindows(frame_, "MDIClient");
  return c.empty() ? nullptr : c.front();
}

HWND Program::Bar() const
{
  std::vector<HWND> c = ChildWindows(frame_, BarClass);
  return c.empty() ? nullptr : c.front();
}

HWND Program::StatusBar() const
{
  std::vector<HWND> c = ChildWindows(frame_, StatusBarClass);
  return c.empty() ? nullptr : c.front();
}

HWND Program::ZoomCombo() const { return Descendant(Bar(), 701); }

std::string Program::StatusText() const { return ControlText(StatusBar(), 504); }

std::vector<HWND> Program::Documents() const
{
  std::vector<HWND> documents;
  HWND client = Client();
  if (!client) return documents;
  // GW_CHILD gives the top of the z-order and GW_HWNDNEXT walks down; the class match here is
  // case-sensitive, unlike the searches by lstrcmpiA.
  for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (ClassOf(w) == DocumentClass) documents.push_back(w);
  return documents;
}

HWND Program::ActiveDocument() const { return (HWND)Ask(Client(), WM_MDIGETACTIVE, 0, 0, 0); }

bool Program::Activate(HWND document) const
{
  return WaitUntil([&] {
    // Activation is sent again each round, since a document's own posted activation can take the
    // focus back before Settle returns.
    Ask(Client(), WM_MDIACTIVATE, (WPARAM)document);
    return Settle() && ActiveDocument() == document;
  });
}

HWND Program::WaitDocuments(size_t count, DWORD ms) const
{
  if (!WaitUntil([&] { return Documents().size() == count; }, ms)) return nullptr;
  HWND active = nullptr;
  // With count 0 this returns at once, usually null.
  WaitUntil([&] { return (active = ActiveDocument()) != nullptr || count == 0; }, ms);
  return active;
}

std::vector<HWND> Program::Dialogs(bool visibleOnly) const
{
  THREADSEARCH s = {DialogClass, visibleOnly, {}};
  // Before a start or an attach, threadId_ is 0 and the list stays empty.
  if (threadId_) EnumThreadWindows(threadId_, CollectTop, (LPARAM)&s);
  return s.found;
}

HWND Program::WaitDialog(const std::function<bool(HWND)> &test, DWORD ms, HWND except) const
{
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND d : Dialogs())
          if (d != except && (!test || test(d))) {
            found = d;
            return true;
          }
        return false;
      },
      ms);
  return found;
}

std::string Program::Answer(int button, DWORD ms) const
{
  HWND box = WaitDialog([&](HWND d) { return GetDlgItem(d, 101) && GetDlgItem(d, button); }, ms);
  if (!box) return "<no box>";
  // The text is read before the click because the box may close right after it.
  std::string text = ControlText(box, 101);
  Click(box, button);
  WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
  return text;
}

bool Program::Settle(DWORD ms) const { return ::Settle(frame_, ms); }

// A high word of 0 in wParam marks the command as coming from a menu.
bool Program::Command(int id) const { return frame_ && PostMessageA(frame_, WM_COMMAND, id, 0); }

bool Program::Close() const { return frame_ && PostMessageA(frame_, WM_CLOSE, 0, 0); }

// A zero-timeout wait that times out means the process has not yet ended.
bool Program::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool Program::WaitExit(DWORD ms, DWORD *code)
{
  if (!process_) return false;
  // The handle stays open, so afterwards Running reports false and the destructor kills nothing.
  if (WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return false;
  DWORD exitCode = 0;
  GetExitCodeProcess(process_, &exitCode);
  if (code) *code = exitCode;
  return true;
}

void Program::Detach()
{
  if (process_) CloseHandle(process_);
  // The destructor then neither kills nor waits for the process, though a launcher is still waited
  // for.
  process_ = nullptr;
}

void Program::Kill()
{
  if (!process_) return;
  TerminateProcess(process_, 1);
  // The wait lets the process end fully before the handle is used again.
  WaitForSingleObject(process_, 10000);
}
