// The wait cursor of a commit that may take a moment.
#pragma once
#include <windows.h>

// Shows the wait cursor for one scope and puts the previous one back.
class WaitCursor {
public:
  WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;

private:
  HCURSOR previous_;
};
