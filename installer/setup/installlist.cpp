// The traces the installation leaves: the installed-file list "INSTALLD.TXT" for the uninstaller, the
// uninstall entry in the registry, and the paint program's first settings in its INI file.
#include "install.h"
#include <stdio.h>
#include <string.h>

namespace {

const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

bool SetString(HKEY key, const char *name, const char *value)
{
  return RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)value, (DWORD)strlen(value) + 1) == ERROR_SUCCESS;
}

// The text without the line end a caller may have given it.
void TrimLineEnd(char *text)
{
  size_t n = strlen(text);
  while (n && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = 0;
}

}  // namespace

const char *GetInstalledListPath(HWND wizard)
{
  static char path[MAX_PATH + 16];
  lstrcpynA(path, ExpandMacros(wizard, "%%INSTALLPATH%%"), MAX_PATH);
  AddBackslash(path, sizeof path);
  strcat(path, "INSTALLD.TXT");
  return path;
}

void FormatUninstallCommand(const char *windowsfolder, const char *listpath, char *command, size_t size)
{
  char folder[MAX_PATH + 1];
  lstrcpynA(folder, windowsfolder, MAX_PATH);
  AddBackslash(folder, sizeof folder);
  snprintf(command, size, "\"%sKORVUNIN.EXE\" \"%s\"", folder, listpath);
}

int WriteInstalledListHeader(HWND wizard, const char *inifile, const char *folder, const char *application)
{
  char list[MAX_PATH + 16];
  lstrcpynA(list, GetInstalledListPath(wizard), sizeof list);
  if (!IsFullPath(list)) return 1;
  FILE *f = fopen(list, "wb");
  if (!f) return 1;
  char installpath[MAX_PATH + 1];
  lstrcpynA(installpath, folder, MAX_PATH);
  AddBackslash(installpath, sizeof installpath);
  fprintf(f, ";Installed file list -- do not edit\r\n;%s\r\n INIFILE:%s\r\n INSTALLPATH:%s\r\n %s\r\n APPLICATION:%s\r\n",
          CalendarTime(), inifile, installpath, list, application);
  fclose(f);

  char keyname[sizeof UninstallKey + MAX_PATH];
  snprintf(keyname, sizeof keyname, "%s%s", UninstallKey, application);
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyname, 0, (LPSTR) "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key,
                      NULL) != ERROR_SUCCESS)
    return 1;
  char windowsfolder[MAX_PATH], command[3 * MAX_PATH];
  lstrcpynA(windowsfolder, ExpandMacros(wizard, "%%WINDOWSFOLDER%%"), sizeof windowsfolder);
  FormatUninstallCommand(windowsfolder, list, command, sizeof command);
  SetString(key, "DisplayName", application);
  SetString(key, "UninstallString", command);
  RegCloseKey(key);
  return 1;
}

int AppendInstalledListEntry(HWND wizard, const char *text)
{
  const char *list = GetInstalledListPath(wizard);
  if (!IsFullPath(list) || !FileExists(list)) return 1;
  char entry[1024];
  lstrcpynA(entry, text, sizeof entry);
  TrimLineEnd(entry);
  FILE *f = fopen(list, "ab");
  if (!f) return 1;
  fprintf(f, " %s\r\n", entry);
  fclose(f);
  return 1;
}

bool WithdrawInstalledListEntry(HWND wizard, const char *path)
{
  const char *list = GetInstalledListPath(wizard);
  if (!IsFullPath(list)) return false;
  FILE *f = fopen(list, "r+b");
  if (!f) return false;
  char line[1024];
  bool found = false;
  for (;;) {
    long start = ftell(f);
    if (!fgets(line, sizeof line, f)) break;
    bool whole = strchr(line, '\n') || feof(f);
    if (!whole) {
      // Longer than any entry: pass over the rest of it.
      int c;
      while ((c = fgetc(f)) != EOF && c != '\n') {}
      continue;
    }
    TrimLineEnd(line);
    if (line[0] == ';' || !line[0] || _stricmp(line + 1, path)) continue;
    fseek(f, start, SEEK_SET);
    fputc(';', f);
    found = true;
    break;
  }
  fclose(f);
  return found;
}

int WriteProfileItems(HWND wizard, const char *items)
{
  char inifile[MAX_PATH];
  lstrcpynA(inifile, ExpandMacros(wizard, "%%CONFIGFOLDER%%tintra.ini"), sizeof inifile);
  if (!IsFullPath(inifile)) return 1;
  char item[MAX_PATH + 1];
  for (const char *p = items; (p = NextListItem(p, item)) != NULL;) {
    char *equals = strchr(item, '=');
    if (!equals) continue;
    *equals++ = 0;
    while (*equals == '=') equals++;
    char key[MAX_PATH], value[MAX_PATH];
    ExpandMacrosInto(wizard, item, key, sizeof key);
    ExpandMacrosInto(wizard, equals, value, sizeof value);
    WritePrivateProfileStringA(INI_SECTION, key, value, inifile);
  }
  return 1;
}
