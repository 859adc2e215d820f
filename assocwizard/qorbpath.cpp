/*
 * Works out the wizard's folders from the module path, the per-user application-data folder and
 * the paint program's INI file, and builds paths in them. InitFolders must run first, because the
 * other functions read ProgramFolder and ConfigFolder. GetPaintFolder prefers the INI file's
 * ApplicationPath and falls back to the current folder.
 */
#include "qorbpath.h"
#include <shlobj.h>
#include <string.h>

char ProgramFolder[QORB_PATH];
char ConfigFolder[QORB_PATH];

void InitFolders(void)
{
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(NULL, path, sizeof path);
  ProgramFolder[0] = 0;
  // n equal to the buffer size means the path was cut, so ProgramFolder stays empty.
  if (n > 0 && n < sizeof path) {
    char *slash = strrchr(path, '\\');
    // The 2 covers the backslash that is kept and the terminator.
    if (slash && (size_t)(slash - path) + 2 <= sizeof ProgramFolder) {
      slash[1] = 0;
      strcpy(ProgramFolder, path);
    }
  }
  ConfigFolder[0] = 0;
  char appdata[MAX_PATH];
  if (SHGetFolderPathA(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, appdata) == S_OK && appdata[0]) {
    char folder[QORB_PATH];
    if (JoinPath(folder, sizeof folder, appdata, "Korvint Bresnolix\\")) strcpy(ConfigFolder, folder);
  }
}

const char *GetProgramPath(const char *name)
{
  static char path[QORB_PATH];
  JoinPath(path, sizeof path, ProgramFolder, name);
  return path;
}

const char *GetConfigPath(const char *name)
{
  static char path[QORB_PATH];
  path[0] = 0;
  if (ConfigFolder[0]) JoinPath(path, sizeof path, ConfigFolder, name);
  return path;
}

int ReadApplicationPath(char *out, size_t size)
{
  out[0] = 0;
  const char *ini = GetConfigPath(PAINT_INI_NAME);
  if (!ini[0] || size < 2) return 0;
  char value[QORB_PATH];
  GetPrivateProfileStringA(PAINT_INI_SECTION, "ApplicationPath", "", value, sizeof value, ini);
  if (!value[0] || strlen(value) + 1 > size) return 0;
  strcpy(out, value);
  return 1;
}

int GetPaintFolder(char *out, size_t size)
{
  if (ReadApplicationPath(out, size)) return 1;
  // GetCurrentDirectoryA returns the size it needs when out is too small, hence the n >= size
  // test.
  DWORD n = GetCurrentDirectoryA((DWORD)size, out);
  if (n == 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int GetPaintProgramPath(char *out, size_t size, const char *paintFolder)
{
  return JoinPath(out, size, paintFolder, PAINT_EXE_NAME);
}

int FileExists(const char *path)
{
  if (!path[0]) return 0;
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
