// Member names and output paths.
#include "zipio.h"
#include <string.h>

namespace {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool IsSafeMemberName(const char *name)
{
  if (!*name || IsSeparator(name[0]) || strchr(name, ':')) return false;
  // Windows drops trailing dots and blanks from a part of a path: a part made only of them is "." or "..".
  const char *part = name;
  for (;;) {
    const char *end = part;
    while (*end && !IsSeparator(*end)) end++;
    const char *p = part;
    while (p < end && (*p == '.' || *p == ' ')) p++;
    if (p == end) return false;
    if (!*end) return true;
    part = end + 1;
  }
}

bool JoinOutputPath(const char *folder, const char *name, char *path, size_t size)
{
  size_t folderlength = strlen(folder), namelength = strlen(name);
  bool separator = folderlength && folder[folderlength - 1] != '\\';
  size_t total = folderlength + (separator ? 1 : 0) + namelength;
  if (total > UNZIP_MAXPATH || total >= size) return false;
  memcpy(path, folder, folderlength);
  if (separator) path[folderlength] = '\\';
  memcpy(path + folderlength + (separator ? 1 : 0), name, namelength + 1);
  return true;
}
