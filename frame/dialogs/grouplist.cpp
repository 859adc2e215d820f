// What the texture and matrix dialogs share about their group files: the item list, the data folder's
// groups, and making, choosing and deleting groups.
#include "grouplist.h"
#include <stdio.h>
#include <string.h>
#include "filldialogs.h"
#include "datafilenames.h"
#include "datapaths.h"
#include "messages.h"
#include "resource.h"
#include "services.h"

namespace {

HWND List(HWND dialog, const GROUPLIST &g) { return GetDlgItem(dialog, g.List); }

// A file name's group name: up to its first dot.
void GroupNameOf(const char *file, char *name, size_t size)
{
  // snprintf always ends the copy within size, so an overlong file name is cut; for example,
  // "Tintara.MTX" becomes "Tintara", and a name with no dot is kept whole.
  snprintf(name, size, "%s", file);
  name[strcspn(name, ".")] = 0;
}

void SelectGroupName(HWND combo, const char *name)
{
  // An absent name makes CB_FINDSTRINGEXACT return CB_ERR (-1), and selecting -1 clears the
  // drop-down's selection.
  SendMessageA(combo, CB_SETCURSEL, SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name), 0);
}

// Adds a name to the drop-down list (once) and selects it.
void AddGroupName(HWND combo, const char *name)
{
  // The exact search ignores case, so a name that differs only in case is not added a second time.
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name) == CB_ERR)
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)name);
  SelectGroupName(combo, name);
}

// File becomes name, a dot and Extension, cut to FileSize.
void SetGroupFile(GROUPLIST &g, const char *name) { snprintf(g.File, g.FileSize, "%s.%s", name, g.Extension); }

// Unsaved changes to a writeable group are kept or dropped as the user says before another group shows.
void AskToSaveGroup(HWND dialog, GROUPLIST &g)
{
  // Nothing is asked when nothing would be lost or the group could not be written anyway.
  if (!g.Changed || !g.Writeable) return;
  char question[512], name[MAX_PATH + 1];
  GroupNameOf(g.File, name, sizeof name);
  snprintf(question, sizeof question, FetchString(IDS_GROUPCHANGED), name);
  // A "No" drops the changes; a failed save is reported, and the caller still goes on to load the
  // next group.
  if (DoYesNo(dialog, question) == IDYES && !g.Save(dialog)) DoMessage(dialog, FetchString(IDS_WRITEERROR));
}

} // namespace

void FreeGroupItems(HWND dialog, const GROUPLIST &g)
{
  HWND list = List(dialog, g);
  const int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    HGLOBAL block = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0);
    // Both null and LB_ERR are skipped, so only blocks that items really hold are freed.
    if (block && block != (HGLOBAL)LB_ERR) GlobalFree(block);
  }
  // The reset comes after the frees, because it discards the handles held as item data.
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
}

int AddGroupItem(HWND dialog, const GROUPLIST &g, const char *name, const void *bytes, size_t size)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  void *to = block ? GlobalLock(block) : nullptr;
  if (!to) {
    if (block) GlobalFree(block);
    return -1;
  }
  memcpy(to, bytes, size);
  GlobalUnlock(block);
  HWND list = List(dialog, g);
  // With no name, the handle itself goes in as the item's value, for a list without strings;
  // LB_SETITEMDATA then stores the same handle.
  const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, name ? (LPARAM)name : (LPARAM)block);
  // LB_ERR and LB_ERRSPACE are negative; the block is freed so that nothing is kept.
  if (at < 0) {
    GlobalFree(block);
    return -1;
  }
  SendMessageA(list, LB_SETITEMDATA, at, (LPARAM)block);
  return (int)at;
}

void ShowGroupItems(HWND dialog, GROUPLIST &g, const std::vector<GROUPITEM> &items, int writeable, bool readWhole)
{
  size_t shown = 0;
  // Each accepted item adds 1; a refused one is skipped, and the later items are still tried.
  for (const GROUPITEM &item : items) shown += AddGroupItem(dialog, g, item.Name, item.Bytes, item.Size) >= 0;
  const bool held = shown == items.size();
  g.Changed = false;
  // For example, 3 of 5 items shown, or a file not read whole, makes the group read-only whatever
  // the file says.
  g.Writeable = held && readWhole ? writeable : 0;
  if (!readWhole) DoMessage(dialog, FetchString(g.LoadFailed));
  if (!held) {
    // A list holds some tens of thousands of items (one memory handle each): a larger group is not damaged.
    char text[512], name[MAX_PATH + 1];
    GroupNameOf(g.File, name, sizeof name);
    snprintf(text, sizeof text, FetchString(IDS_GROUPNOTSHOWN), (unsigned)shown, (unsigned)items.size(), name);
    DoMessage(dialog, text);
  }
}

bool RenameGroupItem(HWND dialog, GROUPLIST &g, int index, const char *name)
{
  HWND list = List(dialog, g);
  // The handle is read before the insert, which may shift the old item's index.
  const LRESULT block = SendMessageA(list, LB_GETITEMDATA, index, 0);
  // The renamed item goes in before the old one leaves, so that a refusal loses nothing.
  LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)name);
  if (at < 0) return false;
  SendMessageA(list, LB_SETITEMDATA, at, block);
  // In a sorted list, an item inserted at or before index pushes the old one to index + 1. For
  // example, with index 3: new at 1 deletes 4; new at 5 deletes 3, and the new item moves up to 4.
  SendMessageA(list, LB_DELETESTRING, at <= index ? index + 1 : index, 0);
  if (at > index) at--;
  SendMessageA(list, LB_SETCURSEL, at, 0);
  g.Changed = true;
  return true;
}

void UpdateGroupRemoveButton(HWND dialog, const GROUPLIST &g)
{
  HWND list = List(dialog, g);
  EnableWindow(GetDlgItem(dialog, g.Remove),
               SendMessageA(list, LB_GETCOUNT, 0, 0) > 0 && SendMessageA(list, LB_GETCURSEL, 0, 0) != LB_ERR);
}

bool RefuseReadOnlyGroup(HWND dialog, const GROUPLIST &g)
{
  if (g.Writeable) return false;
  DoMessage(dialog, FetchString(g.ReadOnly));
  return true;
}

void FillGroupNames(HWND dialog, const GROUPLIST &g)
{
  HWND combo = GetDlgItem(dialog, g.Groups);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  AddDataFileNames(combo, g.Extension);
  char name[MAX_PATH + 1];
  GroupNameOf(g.File, name, sizeof name);
  SelectGroupName(combo, name);
}

void ChooseGroup(HWND dialog, GROUPLIST &g)
{
  char name[MAX_PATH + 1] = "";
  GetDlgItemTextA(dialog, g.Groups, name, sizeof name);
  if (!name[0]) return;
  // This is asked before File is overwritten, since Save writes whatever File names.
  AskToSaveGroup(dialog, g);
  SetGroupFile(g, name);
  g.Load(dialog);
}

void NewGroup(HWND dialog, GROUPLIST &g)
{
  char name[MAX_PATH + 1] = "Untitled";
  // A cancelled name leaves the file and the list unchanged.
  if (!EditTextureName(dialog, name)) return;
  SetGroupFile(g, name);
  // The items now shown are written under the new name, so the new group starts with them.
  if (!g.Save(dialog)) {
    DoMessage(dialog, FetchString(IDS_WRITEERROR));
    return;
  }
  AddGroupName(GetDlgItem(dialog, g.Groups), name);
  g.Writeable = 1;
}

void DeleteGroup(HWND dialog, GROUPLIST &g)
{
  char name[MAX_PATH + 1] = "";
  HWND combo = GetDlgItem(dialog, g.Groups);
  // The drop-down's text is used, not File.
  GetWindowTextA(combo, name, sizeof name);
  if (!name[0]) return;
  if (!g.Writeable) {
    DoMessage(dialog, FetchString(g.PrimaryKept));
    return;
  }
  char text[512], path[MAX_PATH + 1];
  snprintf(text, sizeof text, FetchString(g.DeleteQuestion), name);
  if (DoYesNo(dialog, text) != IDYES) return;
  // The path is the data folder, the name, a dot and Extension.
  snprintf(path, sizeof path, "%s%s.%s", COMMONAddApplicationDataSubPath(""), name, g.Extension);
  DeleteFileToRecycleBin(dialog, path);
  // The name leaves the drop-down list whatever the recycle-bin call did.
  SendMessageA(combo, CB_DELETESTRING, SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name), 0);
  // The primary group is loaded without asking about unsaved changes.
  SetGroupFile(g, g.Primary);
  SelectGroupName(combo, g.Primary);
  g.Load(dialog);
}

void RemoveGroupItem(HWND dialog, GROUPLIST &g)
{
  if (RefuseReadOnlyGroup(dialog, g)) return;
  HWND list = List(dialog, g);
  const LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (i != LB_ERR) {
    HGLOBAL block = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0);
    if (block && block != (HGLOBAL)LB_ERR) GlobalFree(block);
    // LB_DELETESTRING returns the count left. For example, with 5 items, removing index 4 leaves 4
    // and selects 3, while removing index 2 selects the item that moved into 2; an emptied list
    // selects nothing.
    const LRESULT left = SendMessageA(list, LB_DELETESTRING, i, 0);
    if (left > 0) SendMessageA(list, LB_SETCURSEL, i < left ? i : left - 1, 0);
    g.Changed = true;
  }
  // Called even with nothing selected, so the button reflects the list's state afterwards.
  UpdateGroupRemoveButton(dialog, g);
}
