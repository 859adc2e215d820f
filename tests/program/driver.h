// Drives the real paint program from outside, only through the platform: the program is started as a
// process of its own, its windows are found by class, id and title, and it is operated with window
// messages (commands, mouse messages, texts, button clicks) as a user's actions would reach it. Every
// wait has a deadline; a program still running when its session ends is killed.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <functional>
#include <string>
#include <vector>

// Window classes of the program.
extern const char FrameClass[];      // the frame
extern const char DocumentClass[];   // a document window, a child of the frame's MDI client
extern const char BarClass[];        // the button bar (zoom combo box 701)
extern const char StatusBarClass[];  // the status bar (text 504)
extern const char LogoClass[];       // the start-up logo
extern const char DialogClass[];     // every dialog and message box of the program

// Deadlines, in milliseconds.
const DWORD StartWait = 60000;  // a program start, Wine's own start included
const DWORD ActionWait = 20000; // anything a command or a button starts

// Asks condition every 25 ms until it holds or ms have passed; returns whether it held.
bool WaitUntil(const std::function<bool()> &condition, DWORD ms = ActionWait);

// Window queries that work on another process's windows (a hung program gives empty answers).
std::string WindowText(HWND window);
std::string ClassOf(HWND window);
std::string ControlText(HWND dialog, int id);
// The direct children of parent with a window class (all of them when cls is null).
std::vector<HWND> ChildWindows(HWND parent, const char *cls);
// The first descendant of parent with a control id, or null.
HWND Descendant(HWND parent, int id);
// The text of a combo box's list item.
std::string ComboItemText(HWND combo, int item);
// Sends a message with a deadline; returns the answer, or fallback when the program did not answer.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT fallback = -1);
// Opens the clipboard for this test program once no other program holds it open (the paint program, or Wine's
// own keeper of the clipboard, holds it a moment as it changes); false when it stays held.
bool OpenTheClipboard();
// Clicks a button of a dialog (posted, so that what the click opens may run its own modal loop).
bool Click(HWND dialog, int id);
// Waits until the paint program that owns window has handled every message posted to it before this call,
// and what those posted in turn, a few rounds deep (each round posts a mark behind them and waits until it
// is taken). The mark is the bar's zoom box's keyboard interface, switched and switched back: it is handled
// in the order of the program's one message queue, and changes nothing the tests look at. False when the
// program did not get there in time.
bool Settle(HWND window, DWORD ms = ActionWait);
// Waits until a window of another program has no part left to paint and its painting has ended.
bool Painted(HWND window, DWORD ms = ActionWait);
// The window rectangle and the client size.
RECT WindowRect(HWND window);
SIZE ClientSize(HWND window);
// The window rectangle of a child in its parent's client coordinates.
RECT RectInParent(HWND window);
// The pixels the screen shows in a rectangle of screen coordinates, row by row from the top, as 0x00RRGGBB.
std::vector<uint32_t> ScreenPixels(const RECT &rect);

// A running paint program.
class Program {
public:
  Program() = default;
  ~Program();
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  // Starts bin\tintra.exe beside this test with the arguments (already quoted as needed).
  bool Start(const std::string &arguments = "");
  // Starts a copy of the program elsewhere (a full path) with the arguments.
  bool StartAt(const std::string &exe, const std::string &arguments = "");
  // Starts it through another program's command line (e.g. a virtual desktop of the system shell); Attach
  // then takes the program by its frame. The session waits for that launcher to end with it (and ends it
  // when it does not).
  bool StartThrough(const std::string &application, const std::string &commandLine);
  bool Attach(HWND frame);

  // Waits for the frame window to be shown with its title.
  HWND WaitFrame(DWORD ms = StartWait);
  HWND Frame() const { return frame_; }
  HWND Client() const;    // the MDI client
  HWND Bar() const;
  HWND StatusBar() const;
  HWND ZoomCombo() const; // the bar's combo box 701
  std::string StatusText() const;

  // The document windows in the MDI client's z-order, the active one first.
  std::vector<HWND> Documents() const;
  HWND ActiveDocument() const;
  // Makes document the active one and waits until it still is once the program has handled what it had
  // posted (a new document posts its own activation).
  bool Activate(HWND document) const;
  // Waits until there are count documents; returns the active one (null on timeout).
  HWND WaitDocuments(size_t count, DWORD ms = ActionWait) const;

  // The program's visible top-level dialogs and message boxes (with hidden ones too: those being made).
  std::vector<HWND> Dialogs(bool visibleOnly = true) const;
  // Waits for a visible dialog that satisfies test (any dialog when test is empty) and is not except.
  HWND WaitDialog(const std::function<bool(HWND)> &test = {}, DWORD ms = ActionWait, HWND except = nullptr) const;
  // Waits for one of the program's message boxes (a text in static 101 and the button), returns its text
  // and presses the button; "<no box>" when none came.
  std::string Answer(int button, DWORD ms = ActionWait) const;

  // Settle on the program's frame.
  bool Settle(DWORD ms = ActionWait) const;

  // A command of the menus, the accelerators or the bar, posted to the frame.
  bool Command(int id) const;
  // Closes the frame as the system menu would (posted WM_CLOSE).
  bool Close() const;

  bool Running() const;
  // Waits for the program to end; stores its exit code. The session then counts as ended.
  bool WaitExit(DWORD ms = ActionWait, DWORD *code = nullptr);
  // Ends the program at once (only this session's process).
  void Kill();
  // Leaves the program running when the session ends.
  void Detach();

  DWORD ProcessId() const { return processId_; }
  DWORD ThreadId() const { return threadId_; }

private:
  HANDLE process_ = nullptr, launcher_ = nullptr;
  DWORD processId_ = 0, threadId_ = 0;
  HWND frame_ = nullptr;
};

// The folder of this test program, with a closing backslash: tintra.exe and the plug-ins lie there.
std::string ProgramFolder();
