// Path helpers of the installer: full paths, closing backslashes, what exists, and the names the file
// system takes.
#include "install.h"
#include <string.h>

bool IsFullPath(const char *path)
{
  if (!path) return false;
  bool drive = ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && path[2] == '\\';
  bool share = path[0] == '\\' && path[1] == '\\' && path[2] && path[2] != '\\' && path[2] != '?' && path[2] != '.';
  return drive || share;
}

void AddBackslash(char *path, size_t size)
{
  size_t n = strlen(path);
  if (n && path[n - 1] != '\\' && n + 2 <= size) {
    path[n] = '\\';
    path[n + 1] = 0;
  }
}

void RemoveBackslash(char *path)
{
  size_t n = strlen(path);
  if (n > 1 && path[n - 1] == '\\' && !(n == 3 && path[1] == ':')) path[n - 1] = 0;
}

bool FileExists(const char *path)
{
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const char *path)
{
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int IsValidFolderName(const char *name)
{
  if (!name || !*name) return 0;
  bool onlydots = true;
  for (const char *p = name; *p; p++) {
    unsigned char c = (unsigned char)*p;
    if (c < 32 || strchr("\\/:*?\"<>|$%[]", c)) return 0;
    if (c != '.' && c != ' ') onlydots = false;
  }
  // Windows drops trailing dots and blanks: "..", "a." and "a " would not be the folder asked for.
  char last = name[strlen(name) - 1];
  return !onlydots && last != '.' && last != ' ';
}
