// File-system steps of the installer around the archive: the earlier installation's folder, the
// configuration folders and an old INI file, the installation folder and the extra folders (with the
// folders this run made, for the uninstaller), safe copies, and the installation log.
#include "install.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Folders made by this run before the installed-file list was started, every level of them.
std::vector<std::string> createdfolders;

// Creates one folder level; notes it when this call made it.
void MakeFolder(const char *folder)
{
  if (CreateDirectoryA(folder, NULL)) NoteCreatedFolder(folder);
}

// Creates a folder of the product's own (the configuration folders) and notes it whether it was there or
// not: the uninstaller removes it only once it is empty.
void MakeOwnFolder(const char *folder)
{
  CreateDirectoryA(folder, NULL);
  if (FolderExists(folder)) NoteCreatedFolder(folder);
}

// A full path whose parts after the drive or share are names the file system takes.
bool IsPlausibleFolder(const char *path)
{
  if (!IsFullPath(path) || strlen(path) >= MAX_PATH) return false;
  char copy[MAX_PATH];
  lstrcpynA(copy, path, sizeof copy);
  // The parts after "X:\" or after "\\server\share\".
  char *part = copy + 3;
  if (copy[1] != ':') {
    char *share = strchr(copy + 2, '\\');
    part = share ? strchr(share + 1, '\\') : NULL;
    if (!part) return true;
    part++;
  }
  for (char *next; part && *part; part = next) {
    next = strchr(part, '\\');
    if (next) *next++ = 0;
    if (!IsValidFolderName(part)) return false;
  }
  return true;
}

}  // namespace

void NoteCreatedFolder(const char *folder) { createdfolders.push_back(folder); }

void RecordCreatedFolders(HWND wizard)
{
  for (const std::string &folder : createdfolders) AppendInstalledListEntry(wizard, ("MKDIR:" + folder).c_str());
  createdfolders.clear();
}

int ReadInstallPath(HWND wizard, int control, const char *inifile, const char *section, const char *key)
{
  char value[MAX_PATH] = "";
  GetPrivateProfileStringA(section, key, "", value, MAX_PATH, inifile);
  if (!value[0]) return 0;
  size_t n = strlen(value);
  if (value[n - 1] == '\\') value[n - 1] = 0;
  // The folder comes from a file: only a full path of valid names replaces the default.
  if (!IsPlausibleFolder(value)) return 0;
  SetDlgItemTextA(wizard, control, value);
  return 1;
}

int CreateConfigFolder(HWND wizard)
{
  char folder[MAX_PATH];
  lstrcpynA(folder, ExpandMacros(wizard, "%%CONFIGFOLDER%%"), sizeof folder);
  RemoveBackslash(folder);
  if (IsFullPath(folder)) MakeOwnFolder(folder);
  return 1;
}

int CreateConfigSubfolder(HWND wizard, const char *name)
{
  char folder[MAX_PATH + 1];
  lstrcpynA(folder, ExpandMacros(wizard, "%%CONFIGFOLDER%%"), MAX_PATH);
  AddBackslash(folder, sizeof folder);
  if (strlen(folder) + strlen(name) < MAX_PATH && IsFullPath(folder)) {
    strcat(folder, name);
    MakeOwnFolder(folder);
  }
  return 1;
}

int IsFileNewer(const char *a, const char *b)
{
  HANDLE fa = CreateFileA(a, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  HANDLE fb = CreateFileA(b, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  FILETIME ta, tb;
  int newer = fa != INVALID_HANDLE_VALUE && fb != INVALID_HANDLE_VALUE && GetFileTime(fa, NULL, NULL, &ta) &&
              GetFileTime(fb, NULL, NULL, &tb) && CompareFileTime(&ta, &tb) > 0;
  if (fa != INVALID_HANDLE_VALUE) CloseHandle(fa);
  if (fb != INVALID_HANDLE_VALUE) CloseHandle(fb);
  return newer;
}

// The old and the current INI file; true when the old one is to replace the current one.
static bool OldIniWins(HWND wizard, char *old, char *current)
{
  lstrcpynA(old, ExpandMacros(wizard, "%%WINDOWSFOLDER%%tintra.ini"), MAX_PATH);
  lstrcpynA(current, ExpandMacros(wizard, "%%CONFIGFOLDER%%tintra.ini"), MAX_PATH);
  if (!IsFullPath(old) || !IsFullPath(current) || !FileExists(old)) return false;
  return !FileExists(current) || IsFileNewer(old, current);
}

void MigrateOldIni(HWND wizard)
{
  char old[MAX_PATH], current[MAX_PATH];
  if (OldIniWins(wizard, old, current)) CopyFileSafely(old, current);
}

void SettingsFileToCarry(HWND wizard, char *path, size_t size)
{
  char old[MAX_PATH], current[MAX_PATH];
  lstrcpynA(path, OldIniWins(wizard, old, current) ? old : current, (int)size);
}

bool CopyFileSafely(const char *source, const char *target)
{
  char folder[MAX_PATH], temp[MAX_PATH];
  lstrcpynA(folder, target, sizeof folder);
  char *slash = strrchr(folder, '\\');
  if (!slash) return false;
  slash[1] = 0;
  if (!GetTempFileNameA(folder, "KRV", 0, temp)) return false;
  if (CopyFileA(source, temp, FALSE) && MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(temp);
  return false;
}

int CreateFolderPath(const char *path)
{
  if (!IsFullPath(path)) return 0;
  char folder[MAX_PATH + 1];
  lstrcpynA(folder, path, sizeof folder);
  for (char *p = strchr(folder, '\\'); p; p = strchr(p + 1, '\\')) {
    *p = 0;
    MakeFolder(folder);
    *p = '\\';
  }
  RemoveBackslash(folder);
  return FolderExists(folder);
}

int CreateFolderList(HWND wizard, const char *list)
{
  char item[MAX_PATH + 1], folder[MAX_PATH + 16];
  for (const char *p = list; (p = NextListItem(p, item)) != NULL;) {
    if (!ExpandMacrosInto(wizard, item, folder + 6, MAX_PATH) || !IsFullPath(folder + 6)) continue;
    CreateDirectoryA(folder + 6, NULL);
    memcpy(folder, "MKDIR:", 6);
    AppendInstalledListEntry(wizard, folder);
  }
  return 1;
}

int WriteInstallLog(HWND wizard)
{
  HWND list = GetDlgItem(wizard, IDC_PROGRESS);
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  // Nothing was installed yet (the user quit before the install step): no log, in a folder that may be
  // an earlier installation's or one the user only looked at.
  if (count <= 0) return 0;
  char path[MAX_PATH + 32];
  lstrcpynA(path, ExpandMacros(wizard, "%%INSTALLPATH%%"), MAX_PATH);
  AddBackslash(path, sizeof path);
  strcat(path, "InstallLog.txt");
  if (!IsFullPath(path)) return 0;
  FILE *f = fopen(path, "wb");
  if (!f) return 0;
  fprintf(f, "Installation log for %s\r\n\r\n", APPLICATION_NAME);
  for (int i = 0; i < count; i++) {
    int length = (int)SendMessageA(list, LB_GETTEXTLEN, i, 0);
    if (length <= 0) continue;
    char *line = (char *)malloc(length + 1);
    if (!line) continue;
    SendMessageA(list, LB_GETTEXT, i, (LPARAM)line);
    // A reported text may hold line breaks of its own: CR LF as well.
    for (const char *c = line; *c; c++)
      if (*c == '\n' && (c == line || c[-1] != '\r'))
        fputs("\r\n", f);
      else
        fputc(*c, f);
    fputs("\r\n", f);
    free(line);
  }
  fclose(f);
  return 1;
}
