// Answers the modal boxes a function under test opens on this thread: a timer that runs inside the box's
// modal loop finds the box, records its text and presses the chosen button.
#pragma once
#include <windows.h>
#include <string.h>
#include <string>
#include <vector>

class ModalAnswer {
public:
  // Presses button (IDOK, IDYES, IDNO, IDCANCEL...) in every box that opens while this object lives.
  explicit ModalAnswer(int button) : button_(button)
  {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  ~ModalAnswer()
  {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  // The texts of the boxes seen so far (the static control 101 of the program's boxes, else the longest
  // static text, as in a system message box, else the caption).
  const std::vector<std::string> &Texts() const { return texts_; }

private:
  static BOOL CALLBACK Find(HWND window, LPARAM found)
  {
    char name[16];
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") == 0 && IsWindowVisible(window)) {
      *(HWND *)found = window;
      return FALSE;
    }
    return TRUE;
  }
  // The text of a system message box: its longest static text.
  static BOOL CALLBACK LongestStatic(HWND child, LPARAM param)
  {
    char *text = (char *)param, name[16], t[1024] = "";
    GetClassNameA(child, name, sizeof name);
    if (_stricmp(name, "Static") == 0 && GetWindowTextA(child, t, sizeof t) > (int)strlen(text)) strcpy(text, t);
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
  {
    ModalAnswer *self = current_;
    HWND box = nullptr;
    if (!self) return;
    EnumThreadWindows(GetCurrentThreadId(), Find, (LPARAM)&box);
    if (!box) return;
    char text[1024] = "";
    if (!GetDlgItemTextA(box, 101, text, sizeof text)) EnumChildWindows(box, LongestStatic, (LPARAM)text);
    if (!text[0]) GetWindowTextA(box, text, sizeof text);
    self->texts_.push_back(text);
    HWND button = GetDlgItem(box, self->button_);
    if (button) SendMessageA(button, BM_CLICK, 0, 0);
    else EndDialog(box, self->button_);
  }
  static inline ModalAnswer *current_ = nullptr;
  int button_;
  UINT_PTR timer_;
  std::vector<std::string> texts_;
};
