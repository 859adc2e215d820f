// The folder browser: the drives and their folders as a tree, listed one level at a time as the user
// selects them, with OK, Cancel and New folder. It only composes a path; the install step makes it.
#include "install.h"
#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Kept as each tree item's lParam: a drive root or a folder under one.
enum { ITEM_DRIVE = 1, ITEM_FOLDER = 2 };

// The path buffer of the open browser.
static char *browsepath;

// TVI_SORT keeps each item's children sorted as they are added. Returns the new item's handle, or
// null when the tree refused it.
static HTREEITEM AddFolderItem(HWND tree, const char *text, LPARAM data, int image, int selectedimage, HTREEITEM parent)
{
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_SORT;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = (char *)text;
  insert.item.lParam = data;
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedimage;
  return (HTREEITEM)SendMessageA(tree, TVM_INSERTITEMA, 0, (LPARAM)&insert);
}

// The text is cleared first, so a failed query leaves an empty string.
static void ItemText(HWND tree, HTREEITEM item, char *text, int size)
{
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = size;
  text[0] = 0;
  SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tv);
}

// Appends the item's full path, from its drive down, each part followed by "\".
static void GetFolderItemPath(HWND tree, HTREEITEM item, char *path, size_t size)
{
  // The recursion reaches the root before anything is appended, so the drive comes first: a folder
  // "Games" under "c:\" gives "c:\Games\". Callers start path as an empty string.
  if (!item) return;
  GetFolderItemPath(tree, TreeView_GetParent(tree, item), path, size);
  char text[MAX_PATH];
  ItemText(tree, item, text, sizeof text);
  size_t n = strlen(path);
  snprintf(path + n, size - n, "%s", text);
  AddBackslash(path, size);
}

// Each root in the drive strings takes four bytes ("X:\" and its zero), so 26 drives and the
// list's closing zero fit. A result larger than the buffer is the size that would be needed, and
// it is refused. letters must hold 27 characters.
static int GetDriveLetters(char *letters)
{
  char strings[4 * 26 + 2];
  DWORD n = GetLogicalDriveStringsA(sizeof strings, strings);
  int count = 0;
  if (n == 0 || n > sizeof strings) return 0;
  for (const char *s = strings; *s && count < 26; s += strlen(s) + 1) letters[count++] = *s;
  letters[count] = 0;
  return count;
}

// Drives are shown in lower case, and network drives are left out.
static void FillDriveTree(HWND tree)
{
  char letters[27];
  GetDriveLetters(letters);
  TreeView_DeleteAllItems(tree);
  HIMAGELIST images = ImageList_Create(16, 14, ILC_COLOR8, 2, 0);
  int added = 0;
  static const int pictures[] = {IDB_FOLDER, IDB_FOLDEROPEN};
  for (int id : pictures) {
    HBITMAP bitmap = LoadBitmapA(hInst, MAKEINTRESOURCEA(id));
    if (images && bitmap && ImageList_Add(images, bitmap, NULL) >= 0) added++;
    if (bitmap) DeleteObject(bitmap);
  }
  // The closed and open folder pictures are images 0 and 1; unless both load, the tree gets no
  // image list at all.
  if (added < 2 && images) {
    ImageList_Destroy(images);
    images = NULL;
  }
  // The tree returns the list it had, and that list is destroyed here, as WM_DESTROY does for the
  // last one.
  HIMAGELIST old = TreeView_SetImageList(tree, images, TVSIL_NORMAL);
  if (old) ImageList_Destroy(old);
  for (const char *l = letters; *l; l++) {
    char root[4] = {(char)tolower((unsigned char)*l), ':', '\\', 0};
    if (GetDriveTypeA(root) != DRIVE_REMOTE) AddFolderItem(tree, root, ITEM_DRIVE, 0, 1, TVI_ROOT);
  }
}

// drive counts from 0 for A. The probed file need not exist: a missing file gives a not-found
// error, which counts as online. Only the four listed errors count as offline.
int IsDriveOffline(int drive)
{
  // Keeps the system's own error box from appearing for a drive with no medium while the probe
  // runs; the old mode is restored afterwards.
  UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  char path[16];
  snprintf(path, sizeof path, "%c:\\TEMP.DAT", 'A' + drive);
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  DWORD error = f == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  SetErrorMode(mode);
  return error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_DRIVE ||
         error == ERROR_NOT_READY;
}

// A path that does not start with a letter, an empty one included, counts as offline.
static bool IsItemOffline(const char *path)
{
  int letter = toupper((unsigned char)path[0]);
  return letter < 'A' || letter > 'Z' || IsDriveOffline(letter - 'A');
}

static void OfflineMessage(HWND browser)
{
  InstallerMessage(browser, "You have attempted to access a drive which is off line.");
}

// Selects the items along the path, from the first root item on; stops at the deepest one that exists.
static void SelectFolderPath(HWND tree, const char *path, HTREEITEM item)
{
  char copy[MAX_PATH + 1];
  lstrcpynA(copy, path, MAX_PATH);
  AddBackslash(copy, sizeof copy);
  // The appended backslash makes every part, the last included, end in one, so strchr always finds
  // it. "C:\Windows" is walked as "C:\" and then "Windows\", each compared case-insensitively with
  // an item's text plus a backslash.
  for (char *part = copy, *next; *part && item; part = next) {
    next = strchr(part, '\\') + 1;
    char component[MAX_PATH + 2];
    snprintf(component, sizeof component, "%.*s\\", (int)(next - 1 - part), part);
    HTREEITEM match = NULL;
    for (; item && !match; item = TreeView_GetNextSibling(tree, item)) {
      char text[MAX_PATH + 2];
      ItemText(tree, item, text, MAX_PATH);
      AddBackslash(text, sizeof text);
      if (!_stricmp(text, component)) match = item;
    }
    if (!match) return;
    // Selecting sends the tree's selection notification, whose handler lists this item's folders,
    // so its children exist when the next part is looked for.
    TreeView_SelectItem(tree, match);
    item = TreeView_GetChild(tree, match);
  }
}

// Lists the folders of a newly selected item the first time it has none listed, and opens it.
static void OnSelectionChanged(HWND browser, HWND tree, const NMTREEVIEWA *change)
{
  HTREEITEM item = change->itemNew.hItem;
  char path[MAX_PATH + 1] = "";
  GetFolderItemPath(tree, item, path, sizeof path);
  if (IsItemOffline(path)) {
    OfflineMessage(browser);
    return;
  }
  // Only an item with no children yet is searched, so a folder without subfolders is searched
  // again each time it is selected.
  if (!TreeView_GetChild(tree, item)) {
    char pattern[MAX_PATH + 8];
    snprintf(pattern, sizeof pattern, "%s*.*", path);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    // Names starting with a dot, "." and ".." among them, are skipped. The length test leaves room
    // for the backslash that GetFolderItemPath adds.
    if (search != INVALID_HANDLE_VALUE) {
      do {
        // Folders whose full path would not fit a path are not offered.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.' &&
            strlen(path) + strlen(found.cFileName) < MAX_PATH - 1)
          AddFolderItem(tree, found.cFileName, ITEM_FOLDER, 0, 1, item);
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
  }
  TreeView_Expand(tree, item, TVE_EXPAND);
}

// Gives an empty path when nothing is selected.
static void SelectedPath(HWND browser, char *path, size_t size)
{
  HWND tree = GetDlgItem(browser, IDC_FOLDERTREE);
  path[0] = 0;
  HTREEITEM item = TreeView_GetSelection(tree);
  if (item) GetFolderItemPath(tree, item, path, size);
}

// The trailing backslash is dropped, so "c:\Games\" becomes "c:\Games" and a drive "d:\" becomes
// "d:". No selection gives the same offline message as an unreachable drive. The result is copied
// into the caller's buffer, at most MAX_PATH - 1 characters.
static void OnOk(HWND browser)
{
  char path[MAX_PATH + 1];
  SelectedPath(browser, path, sizeof path);
  size_t n = strlen(path);
  if (n && path[n - 1] == '\\') path[--n] = 0;
  if (!n || IsItemOffline(path)) {
    OfflineMessage(browser);
    return;
  }
  lstrcpynA(browsepath, path, MAX_PATH);
  EndDialog(browser, 1);
}

static void OnNewFolder(HWND browser)
{
  char path[MAX_PATH + 1];
  SelectedPath(browser, path, sizeof path);
  // A new folder needs a place: without a selected folder it would be a bare name, like OK without one.
  if (!path[0]) {
    OfflineMessage(browser);
    return;
  }
  // DoNewFolderName works on path; when it returns zero, the browser stays open.
  if (!DoNewFolderName(browser, path)) return;
  size_t n = strlen(path);
  if (n && path[n - 1] == '\\') path[n - 1] = 0;
  lstrcpynA(browsepath, path, MAX_PATH);
  EndDialog(browser, 1);
}

// Always returns FALSE. A double-click is posted as OK, so it is handled from the message queue
// after the tree's notification returns.
static INT_PTR OnNotify(HWND browser, const NMHDR *header)
{
  if (header->idFrom != IDC_FOLDERTREE) return FALSE;
  if (header->code == TVN_SELCHANGEDA)
    OnSelectionChanged(browser, header->hwndFrom, (const NMTREEVIEWA *)header);
  else if (header->code == NM_DBLCLK)
    PostMessageA(browser, WM_COMMAND, IDOK, 0);
  return FALSE;
}

INT_PTR CALLBACK BrowseFolderProc(HWND browser, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  // lParam is the caller's path buffer: it seeds the selection and receives the result.
  case WM_INITDIALOG: {
    browsepath = (char *)lParam;
    HWND tree = GetDlgItem(browser, IDC_FOLDERTREE);
    FillDriveTree(tree);
    SelectFolderPath(tree, browsepath, TreeView_GetRoot(tree));
    SetFocus(GetDlgItem(browser, IDOK));
    CentreOnScreen(browser);
    // Returns FALSE because focus has already been set to OK here.
    return FALSE;
  }
  case WM_NOTIFY: return OnNotify(browser, (const NMHDR *)lParam);
  case WM_DRAWITEM:
    // Owner-drawn buttons are painted only while the dialog is visible; before that, the message
    // is reported as unhandled.
    if (!IsWindowVisible(browser)) return FALSE;
    return DrawWizardButton(browser, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case IDOK: OnOk(browser); return TRUE;
    case IDCANCEL: EndDialog(browser, 0); return TRUE;
    case IDC_NEWFOLDER: OnNewFolder(browser); return TRUE;
    }
    break;
  case WM_DESTROY: {
    // Detaching the image list returns it, so that it can be destroyed with the dialog.
    HIMAGELIST images = TreeView_SetImageList(GetDlgItem(browser, IDC_FOLDERTREE), NULL, TVSIL_NORMAL);
    if (images) ImageList_Destroy(images);
    break;
  }
  }
  return FALSE;
}

// True only when the dialog ended through OK or New folder (1). Cancel gives 0 and a failed dialog
// gives -1. The owner is repainted at once after the dialog closes.
int DoBrowseFolder(HWND owner, char *path)
{
  INT_PTR result = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_BROWSEFOLDER), owner, BrowseFolderProc, (LPARAM)path);
  UpdateWindow(owner);
  return result > 0;
}
