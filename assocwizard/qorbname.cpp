// Joining paths and checking file names, free of the platform.
#include "qorbname.h"
#include <string.h>

int JoinPath(char *out, size_t size, const char *folder, const char *name)
{
  size_t f = strlen(folder), n = strlen(name);
  // A backslash is added only after a non-empty folder that does not already end in a separator:
  // "C:\A" or "C:\A\" with "x.ini" both give "C:\A\x.ini".
  int slash = f > 0 && folder[f - 1] != '\\' && folder[f - 1] != '/';
  if (size == 0) return 0;
  out[0] = 0;
  if (f + slash + n + 1 > size) return 0;
  memcpy(out, folder, f);
  if (slash) out[f++] = '\\';
  memcpy(out + f, name, n + 1);
  return 1;
}

int IsPlainFileName(const char *name)
{
  if (!name[0] || !strcmp(name, ".") || !strcmp(name, "..")) return 0;
  return strpbrk(name, "\\/:") == NULL;
}
