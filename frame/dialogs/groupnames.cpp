// What the texture and matrix dialogs share about their group files: the list of the data folder's groups,
// and deleting a group into the recycle bin.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include "filldialogs.h"
#include "datafilenames.h"
#include "datapaths.h"
#include "messages.h"
#include "services.h"

void GroupNameOf(const char *file, char *name, size_t size)
{
  snprintf(name, size, "%s", file);
  // The name is cut at its first dot; a name with no dot stays whole.
  name[strcspn(name, ".")] = 0;
}

void SelectGroupName(HWND combo, const char *name)
{
  // An absent name clears the selection, because CB_ERR is -1.
  SendMessageA(combo, CB_SETCURSEL, SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name), 0);
}

void FillGroupNames(HWND combo, const char *extension, const char *current)
{
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  AddDataFileNames(combo, extension);
  char name[MAX_PATH + 1];
  // current is a file name, so its extension is stripped before the search.
  GroupNameOf(current, name, sizeof name);
  SelectGroupName(combo, name);
}

void AddGroupName(HWND combo, const char *name)
{
  // The search ignores case, so the name is added at most once.
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name) == CB_ERR)
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)name);
  SelectGroupName(combo, name);
}

bool DeleteGroupFile(HWND dialog, HWND combo, const char *name, const char *extension, UINT question)
{
  char text[512], path[MAX_PATH + 1];
  snprintf(text, sizeof text, FetchString(question), name);
  // false only when the user declines; otherwise true after the file is sent to the recycle bin
  // and the name is removed.
  if (DoYesNo(dialog, text) != IDYES) return false;
  // The path is the data folder, the name, a dot and the extension.
  snprintf(path, sizeof path, "%s%s.%s", COMMONAddApplicationDataSubPath(""), name, extension);
  DeleteFileToRecycleBin(dialog, path);
  SendMessageA(combo, CB_DELETESTRING, SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name), 0);
  return true;
}
