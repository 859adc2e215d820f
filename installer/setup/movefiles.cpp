// Moving installed files to their final places (subfolders of the installation folder, the documents,
// Windows and configuration folders), keeping the installed-file list in step: the old entry is withdrawn
// and the new place entered. An item or file that cannot be moved (its copy fails, a path does not fit in
// 259 characters, or is no full path because a folder is not known) is a failure, named for the report.
#include "install.h"
#include <stdio.h>
#include <string.h>

namespace {

// What could not be moved in the last list or item run, "; " between two.
char failures[2048];

void NoteFailure(const char *format, const char *a, const char *b = "")
{
  char text[3 * EXPANSION_SIZE];
  snprintf(text, sizeof text, format, a, b);
  size_t n = strlen(failures);
  snprintf(failures + n, sizeof failures - n, "%s%s", n ? "; " : "", text);
}

bool IsPattern(const char *path) { return strpbrk(path, "*?") != NULL; }

// Path = folder (with "\" added) + name; false when it does not fit.
bool Join(char *path, size_t size, const char *folder, const char *name)
{
  int n = snprintf(path, size, "%s%s%s", folder, *folder && folder[strlen(folder) - 1] != '\\' ? "\\" : "", name);
  return n > 0 && (size_t)n < size;
}

// Moves the files of one item, both paths expanded; 0 at the first file that cannot be moved.
int MoveFiles(HWND wizard, const char *source, const char *target, bool onlynewer)
{
  if (strlen(source) >= MAX_PATH || strlen(target) >= MAX_PATH) {
    NoteFailure("%s, to %s (a path longer than 259 characters)", source, target);
    return 0;
  }
  if (!IsFullPath(source) || !IsFullPath(target)) {
    NoteFailure("%s, to %s (not a full path)", source, target);
    return 0;
  }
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
      if (!Join(from, sizeof from, folder, found.cFileName)) {
        NoteFailure("%s%s (a path longer than 259 characters)", folder, found.cFileName);
        result = 0;
        break;
      }
      if (!Join(to, sizeof to, target, found.cFileName)) {
        NoteFailure("%s (its new path in %s would be longer than 259 characters)", from, target);
        result = 0;
        break;
      }
    } else {
      lstrcpynA(from, source, sizeof from);
      lstrcpynA(to, target, sizeof to);
    }
    if (onlynewer && FileExists(to) && !IsFileNewer(from, to)) continue;
    if (!CopyFileSafely(from, to)) {
      NoteFailure("%s", from);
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

// Runs every item of a list: source, TABs, target; a run of ";" separates items. The move list stops at
// the first item that fails; the move-if-newer list goes on with the others.
int MoveList(HWND wizard, const char *list, bool onlynewer)
{
  failures[0] = 0;
  int result = 1;
  char item[MAX_PATH + 1];
  for (const char *p = list; (p = NextListItem(p, item)) != NULL;) {
    char *tab = SplitAtTabs(item);
    if (!tab) continue;
    // Expanded in full, so that a path too long is named as it would be.
    char source[EXPANSION_SIZE], target[EXPANSION_SIZE];
    ExpandMacrosInto(wizard, item, source, sizeof source);
    ExpandMacrosInto(wizard, tab, target, sizeof target);
    if (!MoveFiles(wizard, source, target, onlynewer)) {
      result = 0;
      if (!onlynewer) return 0;
    }
  }
  return result;
}

}  // namespace

const char *FailedFileName() { return failures; }

int MoveMatchingFiles(HWND wizard, const char *source, const char *target)
{
  failures[0] = 0;
  return MoveFiles(wizard, source, target, false);
}

int MoveNewerMatchingFiles(HWND wizard, const char *source, const char *target)
{
  failures[0] = 0;
  return MoveFiles(wizard, source, target, true);
}

int MoveFileList(HWND wizard, const char *list) { return MoveList(wizard, list, false); }

int MoveNewerFileList(HWND wizard, const char *list)
{
  MoveList(wizard, list, true);
  return 1;
}
