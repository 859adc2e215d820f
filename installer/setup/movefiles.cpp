// Moving installed files to their final places (subfolders of the installation folder, the documents,
// Windows and configuration folders), keeping the installed-file list in step: the old entry is withdrawn
// and the new place entered.
#include "install.h"
#include <stdio.h>
#include <string.h>

namespace {

char failedfile[MAX_PATH];

bool IsPattern(const char *path) { return strpbrk(path, "*?") != NULL; }

// Path = folder (with "\" added) + name; false when it does not fit.
bool Join(char *path, size_t size, const char *folder, const char *name)
{
  int n = snprintf(path, size, "%s%s%s", folder, *folder && folder[strlen(folder) - 1] != '\\' ? "\\" : "", name);
  return n > 0 && (size_t)n < size;
}

int MoveFiles(HWND wizard, const char *source, const char *target, bool onlynewer)
{
  if (!IsFullPath(source) || !IsFullPath(target)) return 1;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(source, &found);
  if (search == INVALID_HANDLE_VALUE) return 1;
  char folder[MAX_PATH];
  lstrcpynA(folder, source, sizeof folder);
  char *slash = strrchr(folder, '\\');
  if (slash) slash[1] = 0;
  int result = 1;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (found.nFileSizeLow == 0 && found.nFileSizeHigh == 0) continue;
    char from[MAX_PATH], to[MAX_PATH];
    if (IsPattern(source)) {
      if (!Join(from, sizeof from, folder, found.cFileName) || !Join(to, sizeof to, target, found.cFileName)) continue;
    } else {
      lstrcpynA(from, source, sizeof from);
      lstrcpynA(to, target, sizeof to);
    }
    if (onlynewer && FileExists(to) && !IsFileNewer(from, to)) continue;
    if (!CopyFileSafely(from, to)) {
      lstrcpynA(failedfile, from, sizeof failedfile);
      result = 0;
      break;
    }
    WithdrawInstalledListEntry(wizard, from);
    AppendInstalledListEntry(wizard, to);
    DeleteFileA(from);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return result;
}

// Runs every item of a list: source, TABs, target; a run of ";" separates items.
int MoveList(HWND wizard, const char *list, bool onlynewer)
{
  int result = 1;
  char item[MAX_PATH + 1];
  for (const char *p = list; (p = NextListItem(p, item)) != NULL;) {
    char *tab = SplitAtTabs(item);
    if (!tab) continue;
    char source[MAX_PATH], target[MAX_PATH];
    if (!ExpandMacrosInto(wizard, item, source, sizeof source) || !ExpandMacrosInto(wizard, tab, target, sizeof target))
      continue;
    if (!MoveFiles(wizard, source, target, onlynewer)) {
      result = 0;
      if (!onlynewer) return 0;
    }
  }
  return result;
}

}  // namespace

const char *FailedFileName() { return failedfile; }

int MoveMatchingFiles(HWND wizard, const char *source, const char *target)
{
  return MoveFiles(wizard, source, target, false);
}

int MoveNewerMatchingFiles(HWND wizard, const char *source, const char *target)
{
  return MoveFiles(wizard, source, target, true);
}

int MoveFileList(HWND wizard, const char *list) { return MoveList(wizard, list, false); }

int MoveNewerFileList(HWND wizard, const char *list)
{
  MoveList(wizard, list, true);
  return 1;
}
