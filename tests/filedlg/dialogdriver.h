// Operates the system's file dialogs as a user would while the function under test runs them on this
// thread: a thread timer, serviced by the dialog's modal loop, finds the dialog and runs one step at a time.
// A step returns false to be tried again at the next tick (the dialog may not be ready yet).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

typedef std::function<bool(HWND dialog)> DIALOGSTEP;

class DialogDriver {
public:
  explicit DialogDriver(std::vector<DIALOGSTEP> steps) : steps_(std::move(steps))
  {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 25, Tick);
  }
  ~DialogDriver()
  {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
    EXPECT_EQ(next_, steps_.size()) << "the dialog closed before every step ran";
    EXPECT_FALSE(gaveUp_) << "step " << failed_ << " never succeeded; the dialog was cancelled";
  }

  // The file dialog open on this thread (the top-level one), or null.
  static HWND FindDialog()
  {
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
         w = FindWindowExA(nullptr, w, "#32770", nullptr))
      if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && IsWindowVisible(w)) return w;
    return nullptr;
  }

private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
  {
    DialogDriver *self = current_;
    if (!self || self->busy_) return;
    HWND dialog = FindDialog();
    if (!dialog) return;
    self->busy_ = true;
    if (self->next_ < self->steps_.size()) {
      if (self->steps_[self->next_](dialog)) {
        self->next_++;
        self->tries_ = 0;
      } else if (++self->tries_ > 200) {
        self->gaveUp_ = true;
        self->failed_ = self->next_;
        self->next_ = self->steps_.size();
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    }
    self->busy_ = false;
  }

  static inline DialogDriver *current_ = nullptr;
  std::vector<DIALOGSTEP> steps_;
  size_t next_ = 0, failed_ = 0;
  int tries_ = 0;
  bool busy_ = false, gaveUp_ = false;
  UINT_PTR timer_;
};

// ---- What a user does with the dialog -----------------------------------------------------------------

// Searches of the dialog's descendants: by control id or by window class.
struct CHILDSEARCH {
  int id;
  const char *className;
  HWND found;
};

inline BOOL CALLBACK MatchChild(HWND child, LPARAM param)
{
  CHILDSEARCH *s = (CHILDSEARCH *)param;
  if (s->className) {
    char name[64];
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, s->className) != 0) return TRUE;
  } else if (GetDlgCtrlID(child) != s->id) {
    return TRUE;
  }
  s->found = child;
  return FALSE;
}

// The first descendant of window with control id, or null.
inline HWND FindControl(HWND window, int id)
{
  CHILDSEARCH search = {id, nullptr, nullptr};
  EnumChildWindows(window, MatchChild, (LPARAM)&search);
  return search.found;
}

// The first descendant of window of a window class, or null.
inline HWND FindClass(HWND window, const char *className)
{
  CHILDSEARCH search = {0, className, nullptr};
  EnumChildWindows(window, MatchChild, (LPARAM)&search);
  return search.found;
}

// The hook's own dialog: the parent of the controls of the program's template.
inline HWND HookDialog(HWND dialog, int control)
{
  HWND found = FindControl(dialog, control);
  return found ? GetParent(found) : nullptr;
}

inline std::string ControlText(HWND window)
{
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The text of the file-name box.
inline std::string FileNameText(HWND dialog) { return ControlText(GetDlgItem(dialog, edt1)); }

// Types a file name into the file-name box.
inline bool TypeFileName(HWND dialog, const char *name)
{
  HWND edit = GetDlgItem(dialog, edt1);
  if (!edit) return false;
  SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)name);
  return true;
}

// Chooses entry position of the file-type list, as a user's choice would (the list tells its dialog).
inline bool ChooseFileType(HWND dialog, int position)
{
  HWND types = GetDlgItem(dialog, cmb1);
  if (!types) return false;
  SendMessageA(types, CB_SETCURSEL, (WPARAM)position, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)types);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), (LPARAM)types);
  return true;
}

inline int FileTypePosition(HWND dialog) { return (int)SendMessageA(GetDlgItem(dialog, cmb1), CB_GETCURSEL, 0, 0); }

// The folder the dialog shows.
inline std::string DialogFolder(HWND dialog)
{
  char folder[MAX_PATH] = "";
  if (SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, (LPARAM)folder) <= 0) return "";
  return folder;
}

// Selects the item of the file list whose text is name (or name without its extension, when the list
// hides extensions), as a click on it would; false while the list does not show it.
inline bool SelectListItem(HWND dialog, const std::string &name)
{
  HWND list = FindClass(dialog, WC_LISTVIEWA);
  if (!list) return false;
  std::string stem = name.substr(0, name.rfind('.'));
  int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    char text[MAX_PATH] = "";
    LVITEMA item = {};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
    if (lstrcmpiA(text, name.c_str()) != 0 && lstrcmpiA(text, stem.c_str()) != 0) continue;
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&state);
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)&state);
    return true;
  }
  return false;
}

// Ends the dialog with OK or Cancel, after the step returns.
inline bool Press(HWND dialog, int button)
{
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(dialog, button));
  return true;
}
