// Paths of the paint program.
#include "paths.h"
#include "config.h"
#include <string.h>

// Copies at most MAX_PATH characters of [from, to) into out.
static void CopyPart(char *out, const char *from, const char *to)
{
  // `out` must hold MAX_PATH + 1 characters; a longer part is cut at MAX_PATH.
  size_t length = (size_t)(to - from);
  if (length > MAX_PATH) length = MAX_PATH;
  memcpy(out, from, length);
  out[length] = 0;
}

void SplitPath(const char *path, PATHPARTS *parts)
{
  const char *end = path + strlen(path);
  const char *rest = path;
  // Only a colon in the second position marks a drive. The && keeps path[1] unread for an empty
  // path.
  if (path[0] && path[1] == ':') rest = path + 2;
  CopyPart(parts->Drive, path, rest);

  const char *name = rest;
  // `name` ends up just after the last slash or backslash, so "C:\a\b.c.txt" gives Folder "\a\"
  // and a name part of "b.c.txt".
  for (const char *p = rest; p < end; p++)
    if (*p == '\\' || *p == '/') name = p + 1;
  CopyPart(parts->Folder, rest, name);

  const char *dot = end;
  // The search from the end stops at `name`, so a dot in a folder is ignored. "b.c.txt" splits
  // into "b.c" and ".txt", and ".profile" into "" and ".profile".
  for (const char *p = end; p > name;)
    if (*--p == '.') {
      dot = p;
      break;
    }
  CopyPart(parts->Name, name, dot);
  CopyPart(parts->Extension, dot, end);
}

// Joins parts into out (MAX_PATH + 1 characters), cutting what does not fit.
static void JoinParts(char *out, const char *const *parts, int count)
{
  out[0] = 0;
  size_t used = 0;
  for (int i = 0; i < count; i++) {
    size_t length = strlen(parts[i]);
    // `used` never exceeds MAX_PATH, so later parts shrink to zero length once the buffer is full.
    if (used + length > MAX_PATH) length = MAX_PATH - used;
    memcpy(out + used, parts[i], length);
    used += length;
    out[used] = 0;
  }
}

const char *AddApplicationPath(const char *name)
{
  static char result[MAX_PATH + 1];
  size_t length = strlen(ApplicationPath);
  // An empty ApplicationPath also gets the backslash, giving "\name".
  const char *parts[] = {ApplicationPath, length && ApplicationPath[length - 1] == '\\' ? "" : "\\", name};
  JoinParts(result, parts, 3);
  return result;
}

const char *AddCurrentPath(const char *path)
{
  static char result[MAX_PATH + 1];
  PATHPARTS open, file;
  SplitPath(OpenPath, &open);
  SplitPath(path, &file);
  // OpenPath's own file part is dropped: an OpenPath of "C:\pics\" with "D:\x\cat.bmp" gives
  // "C:\pics\cat.bmp".
  const char *parts[] = {open.Drive, open.Folder, file.Name, file.Extension};
  JoinParts(result, parts, 4);
  return result;
}

int GetOpenPath(char *buffer)
{
  strcpy(buffer, OpenPath);
  return 1;
}

int SetOpenPath(const char *path)
{
  PATHPARTS parts;
  SplitPath(path, &parts);
  size_t folder = strlen(parts.Folder);
  // "D:\pics\cat.bmp" gives "D:\pics\". A folder that already ends in either slash gets no extra
  // backslash.
  const char *parts3[] = {parts.Drive, parts.Folder,
                          folder && (parts.Folder[folder - 1] == '\\' || parts.Folder[folder - 1] == '/') ? ""
                                                                                                         : "\\"};
  char result[MAX_PATH + 1];
  JoinParts(result, parts3, 3);
  strcpy(OpenPath, result);
  return 1;
}

void CleanFileName(char *path)
{
  char *out = path;
  const char *in = path;
  // `i` counts characters read, not written, so the limit applies to the input. Each removed quote
  // leaves `out` one place behind `in`.
  for (int i = 0; i < MAX_PATH && *in; i++, in++)
    if (*in != '"') *out++ = *in;
  // Characters beyond the first MAX_PATH stay as they were, moved up behind the cleaned part.
  if (out != in) memmove(out, in, strlen(in) + 1);
}

const char *SubtractPath(const char *path)
{
  static char result[MAX_PATH + 1];
  PATHPARTS parts;
  SplitPath(path, &parts);
  const char *both[] = {parts.Name, parts.Extension};
  // "C:\a\b.txt" gives "b.txt".
  JoinParts(result, both, 2);
  return result;
}
