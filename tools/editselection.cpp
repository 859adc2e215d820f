// Paste, copy and clear between the floating selection, the clipboard and image files.
#include <stdlib.h>
#include <string.h>
#include "editselection.h"
#include "blockset.h"
#include "commands.h"
#include "fragment.h"
#include "globals.h"
#include "imagefile.h"
#include "imageutil.h"
#include "text.h"
#include "toolframe.h"
#include "tooltable.h"
#include "viewgeom.h"

// The selection as it would be copied: the rectangle selector's fragment itself, a lasso's or wand's
// fragment with the paper colour outside its shape or where it is see-through (a new image, *made set).
// None for other tools.
static HDIB TakeSelection(BLOCKSET *r, bool *made)
{
  *made = false;
  if (!r || !r->ToolWindow) return nullptr;
  ScopedToolParam t(r->ToolWindow);
  if (!t || !t->SelectImage) return nullptr;
  // The rectangle selector's fragment is copied as it is: its paste mode decides only what goes back into
  // the image.
  if (t->Tool == TOOL_RECTSELECT) return t->SelectImage;
  if (t->Tool < TOOL_RECTSELECT || t->Tool > TOOL_WAND) return nullptr;
  *made = true;
  return t->SelectMask ? MaskBitmap(t->SelectImage, t->SelectMask, (int32_t)r->PaperColour) : DuplicateObject(t->SelectImage);
}

bool HasSelection(BLOCKSET *r) { return SelectionFloats(r); }

int DoCopyToClipboard(HWND, BLOCKSET *r)
{
  bool made;
  HDIB taken = TakeSelection(r, &made);
  if (!taken) return 0;
  HDIB copy = made ? taken : DuplicateObject(taken);
  if (!copy) return 0;
  int ok = 0;
  if (OpenClipboard(hwndmain)) {
    EmptyClipboard();
    ok = SetClipboardData(CF_DIB, copy) != nullptr;
    CloseClipboard();
  }
  if (!ok) GlobalFree(copy);
  return ok;
}

int DoCopyToFile(HWND, BLOCKSET *r, const char *path)
{
  bool made;
  HDIB taken = TakeSelection(r, &made);
  if (!taken) return 0;
  int result = WriteImage(path, taken);
  if (made) GlobalFree(taken);
  return result;
}

int Unselect(BLOCKSET *r)
{
  if (!r || !r->ToolWindow) return 0;
  HWND tool = r->ToolWindow;
  int number;
  bool holds;
  {
    ScopedToolParam t(tool);
    if (!t) return 0;
    number = t->Tool;
    holds = t->SelectImage != nullptr;
  }
  if ((number == TOOL_LASSO || number == TOOL_WAND) && holds) SendMessageA(tool, UM_RESTARTTOOL, 0, 0);
  if (number != TOOL_RECTSELECT && number != TOOL_TEXT) return 0;
  r->ToolWindow = nullptr;
  if (IsWindow(tool)) DestroyWindow(tool);
  return 1;
}

int DoPaste(HWND document, HDIB image)
{
  {
    ScopedBlockSet r(document);
    if (!r) return 0;
    Unselect(r);
  }
  BeginToolFunction(document, 0, 0, TOOL_RECTSELECT, TPF_PASTE);
  bool ok = false;
  {
    ScopedBlockSet r(document);
    HWND tool = r ? r->ToolWindow : nullptr;
    ScopedToolParam t(tool);
    int w, h;
    if (r && t && t->Tool == TOOL_RECTSELECT && GetBitmapDimensions(image, &w, &h, nullptr, nullptr)) {
      if (t->SelectImage) GlobalFree(t->SelectImage);
      t->SelectImage = DuplicateObject(image);
      if (t->SelectImage) {
        CreateSelectMasks(nullptr, t.get(), r);
        SetWindowPos(tool, nullptr, 0, 0, Zoom(r, w), Zoom(r, h), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        t->ScrollPos = {GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT)};
        t->StartPoint = t->WindowPos = {0, 0};
        t->Cursor = nullptr;
        SetWindowLongPtrA(tool, GWL_EXSTYLE, GetWindowLongPtrA(tool, GWL_EXSTYLE) & ~WS_EX_TRANSPARENT);
        PostMessageA(tool, WM_LBUTTONUP, 0, 0);
        UpdateSelectionCommands(r, true);
        InvalidateRect(tool, nullptr, FALSE);
        ok = true;
      }
    }
  }
  HWND tool = nullptr;
  {
    ScopedBlockSet r(document);
    if (r) tool = r->ToolWindow;
    if (!ok && r) r->ToolWindow = nullptr;
  }
  if (!ok) {
    if (tool && IsWindow(tool)) DestroyWindow(tool);
    return 0;
  }
  UpdateWindow(tool);
  InvalidateRect(document, nullptr, FALSE);
  return 1;
}

// The text of a block, to its zero or to the end of the block, whichever comes first; none when it cannot
// be read or copied (the caller frees it with free).
static char *CopyOfText(HGLOBAL block)
{
  const char *chars = block ? (const char *)GlobalLock(block) : nullptr;
  if (!chars) return nullptr;
  const size_t length = strnlen(chars, GlobalSize(block));
  char *copy = (char *)malloc(length + 1);
  if (copy) {
    memcpy(copy, chars, length);
    copy[length] = 0;
  }
  GlobalUnlock(block);
  return copy;
}

int DoPasteText(HWND document, HGLOBAL text)
{
  char *chars = CopyOfText(text);
  if (!chars) return 0;
  {
    ScopedBlockSet r(document);
    if (r) Unselect(r);
  }
  BeginToolFunction(document, 0, 0, TOOL_TEXT, TPF_PASTE);
  bool ok = false;
  HWND box = nullptr;
  {
    ScopedBlockSet r(document);
    box = r ? r->ToolWindow : nullptr;
    ScopedToolParam t(box);
    if (r && t && t->Tool == TOOL_TEXT && SetWindowTextA(box, chars)) {
      if (hwndtoolbox) PostMessageA(hwndtoolbox, UM_SELECTTOOL, TOOL_TEXT, 0);
      SetTextEditWindowSize(box, t.get(), r);
      AddCharacterToTextEditWindow(box, t.get(), TEXTKEY_END);
      // The box took a press when it attached: this release ends that drag where the box stands.
      PostMessageA(box, WM_LBUTTONUP, 0, 0);
      t->StartPoint = {0, 0};
      ok = true;
    } else if (r) {
      r->ToolWindow = nullptr;
    }
  }
  free(chars);
  if (!ok) {
    if (box && IsWindow(box)) DestroyWindow(box);
    return 0;
  }
  InvalidateRect(box, nullptr, FALSE);
  UpdateWindow(box);
  return 1;
}
