// The per-user configuration and data folders.
#include "datapaths.h"
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

static const char ConfigFolderName[] = "Korvint Bresnolix";
static const char DataFolderName[] = "Tintara";

// Appends part to path, with a backslash between them when the path so far is not empty and does not end
// in one. Returns false when the result would be longer than MAX_PATH characters.
static bool AppendPathPart(char *path, const char *part)
{
  size_t length = strlen(path);
  bool separator = length && path[length - 1] != '\\';
  if (length + (separator ? 1 : 0) + strlen(part) > MAX_PATH) return false;
  if (separator) path[length++] = '\\';
  strcpy(path + length, part);
  return true;
}

// The configuration folder, or with data set the data folder, with its closing backslash, followed by
// name. False, with an empty path, when the shell does not know the application-data folder or the path
// would be longer than MAX_PATH characters.
static bool BuildDataPath(char *path, bool data, const char *name)
{
  char folder[MAX_PATH];
  path[0] = 0;
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) || !folder[0])
    return false;
  strcpy(path, folder);
  bool fits = AppendPathPart(path, ConfigFolderName) && (!data || AppendPathPart(path, DataFolderName)) &&
              AppendPathPart(path, name ? name : "");
  if (!fits) path[0] = 0;
  return fits;
}

int COMMONGetConfigDirectory(char *buffer, int length)
{
  char path[MAX_PATH + 1];
  buffer[0] = 0;
  if (!BuildDataPath(path, false, "")) return 0;
  size_t used = strlen(path);
  if (length < 0 || used > (size_t)length) return 0;
  memcpy(buffer, path, used + 1);
  return 1;
}

const char *COMMONAddApplicationDataPath(const char *name)
{
  static char result[MAX_PATH + 1];
  BuildDataPath(result, false, name);
  return result;
}

const char *COMMONAddApplicationDataSubPath(const char *name)
{
  static char result[MAX_PATH + 1];
  BuildDataPath(result, true, name);
  return result;
}

// Makes one folder when it is missing; true when it exists afterwards.
static bool MakeFolder(const char *path)
{
  if (!CreateDirectoryA(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int COMMONMakeDataFolders()
{
  // The application-data folder itself belongs to the system and is never made here.
  char config[MAX_PATH + 1], data[MAX_PATH + 1];
  if (!BuildDataPath(config, false, "") || !BuildDataPath(data, true, "")) return 0;
  return MakeFolder(config) && MakeFolder(data) ? 1 : 0;
}

int COMMONProvideDataFiles(const char *const *names, int count)
{
  char program[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  if (!length || length >= sizeof program || !COMMONMakeDataFolders()) return 0;
  char *slash = strrchr(program, '\\');
  if (!slash) return 0;
  int copied = 0;
  for (int i = 0; i < count; i++) {
    char from[MAX_PATH + 1], to[MAX_PATH + 1];
    if (snprintf(from, sizeof from, "%.*s\\%s", (int)(slash - program), program, names[i]) >= (int)sizeof from) continue;
    if (!BuildDataPath(to, true, names[i])) continue;
    if (CopyFileA(from, to, TRUE)) copied++; // TRUE: a file already there stays as it is
  }
  return copied;
}
