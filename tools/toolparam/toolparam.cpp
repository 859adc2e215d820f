// The tool window's record in movable memory, its handle in the window's user-data word.
#include "toolparam.h"

int SetNewToolParam(HWND window, int tool)
{
  // GMEM_ZEROINIT leaves every handle, timer, flag and point zero, so FreeToolHandles finds
  // nothing to free in unused fields. Only Tool is set.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TOOLPARAM));
  TOOLPARAM *t = block ? (TOOLPARAM *)GlobalLock(block) : nullptr;
  if (!t) {
    if (block) GlobalFree(block);
    return 0;
  }
  t->Tool = tool;
  // Stored unlocked: each use locks it again through LockToolParam.
  GlobalUnlock(block);
  SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)block);
  return 1;
}

TOOLPARAM *LockToolParam(HWND window)
{
  // A null window, or one whose user-data word is 0, gives null.
  HGLOBAL block = window ? (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA) : nullptr;
  return block ? (TOOLPARAM *)GlobalLock(block) : nullptr;
}

void UnlockToolParam(HWND window)
{
  HGLOBAL block = window ? (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA) : nullptr;
  if (block) GlobalUnlock(block);
}

HGLOBAL DetachToolParam(HWND window)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA);
  // Clearing the word makes later LockToolParam calls return null.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  return block;
}
