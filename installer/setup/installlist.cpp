// The traces the installation leaves: the installed-file list "INSTALLD.TXT" for the uninstaller, the
// uninstall entry in the registry, and the paint program's first settings in its INI file. An installation
// into a folder that holds an earlier list keeps that list's entries that still name something there, and
// no entry is listed twice, so that the uninstaller finds what every run installed.
#include "install.h"
#include "shared/progman.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char UninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const char Uninstaller[] = "KORVUNIN.EXE";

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

// An entry as the list holds it: no line end, and no blanks after it (older lists wrote some).
void TrimEntry(char *text)
{
  size_t n = strlen(text);
  while (n && strchr("\r\n \t", text[n - 1])) text[--n] = 0;
}

bool StartsWith(const char *text, const char *prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

// Lists are read whole below this size; a list this large is no list the installer wrote.
const long LargestList = 64L * 1024 * 1024;

// A whole file in a new zero-ended buffer that the caller frees; null when it cannot be read: missing, of
// LargestList bytes or more, or more than memory holds.
char *ReadWholeText(const char *path)
{
  FILE *f = fopen(path, "rb");
  if (!f) return NULL;
  char *text = NULL;
  long length = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
  if (length >= 0 && length < LargestList && fseek(f, 0, SEEK_SET) == 0 && (text = (char *)malloc(length + 1)) != NULL)
    text[fread(text, 1, length, f)] = 0;
  fclose(f);
  return text;
}

// Whether the text of a list holds the entry (one blank, the entry, blanks and a line end), compared
// without regard to case; withdrawn entries (";") do not count.
bool HasEntry(const char *text, const char *entry)
{
  size_t n = strlen(entry);
  for (const char *line = text; line && *line;) {
    if (line[0] == ' ' && !_strnicmp(line + 1, entry, n)) {
      const char *rest = line + 1 + n;
      while (*rest == ' ' || *rest == '\t' || *rest == '\r') rest++;
      if (!*rest || *rest == '\n') return true;
    }
    line = strchr(line, '\n');
    if (line) line++;
  }
  return false;
}

// Header entries: each list has its own, never carried over.
bool IsHeaderEntry(const char *entry, const char *list)
{
  return StartsWith(entry, "INIFILE:") || StartsWith(entry, "INSTALLPATH:") || StartsWith(entry, "APPLICATION:") ||
         !_stricmp(entry, list);
}

// Appends to carried (a buffer large enough) the entries of an earlier list's text that still name
// something there: files, folders the installation made, shortcuts with their description and program
// lines, and program groups; each once.
void CarryEntries(char *earlier, const char *list, char *carried)
{
  size_t length = strlen(carried);
  bool linkkept = false;
  for (char *line = earlier, *next; line && *line; line = next) {
    next = strchr(line, '\n');
    if (next) *next++ = 0;
    TrimEntry(line);
    if (line[0] != ' ' || !line[1]) continue;
    const char *entry = line + 1;
    bool keep;
    if (IsHeaderEntry(entry, list))
      keep = false;
    else if (StartsWith(entry, "MKDIR:"))
      keep = FolderExists(entry + 6);
    else if (StartsWith(entry, "LINKPATH:"))
      keep = linkkept = FileExists(entry + 9) && !HasEntry(carried, entry);
    else if (StartsWith(entry, "LINKDESCRIPTION:") || StartsWith(entry, "LINKITEMPATH:"))
      keep = linkkept;
    else if (StartsWith(entry, "GROUPNAME:"))
      keep = IsPlainGroupName(entry + 10);
    else
      keep = FileExists(entry);
    bool linkline = StartsWith(entry, "LINK");
    if (!keep || (!linkline && HasEntry(carried, entry))) continue;
    length += sprintf(carried + length, " %s\r\n", entry);
  }
}

// Appends lines (each given without its leading blank and line end) to the list as they are.
void AppendLines(const char *list, const char *const *lines, int count)
{
  FILE *f = fopen(list, "ab");
  if (!f) return;
  for (int i = 0; i < count; i++) {
    char entry[1024];
    lstrcpynA(entry, lines[i], sizeof entry);
    TrimLineEnd(entry);
    fprintf(f, " %s\r\n", entry);
  }
  fclose(f);
}

// Whether the existing list holds the entry.
bool IsListed(const char *list, const char *entry)
{
  char *text = ReadWholeText(list);
  bool listed = text && HasEntry(text, entry);
  free(text);
  return listed;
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
  snprintf(command, size, "\"%s%s\" \"%s\"", folder, Uninstaller, listpath);
}

int WriteInstalledListHeader(HWND wizard, const char *inifile, const char *folder, const char *application)
{
  char list[MAX_PATH + 16];
  lstrcpynA(list, GetInstalledListPath(wizard), sizeof list);
  if (!IsFullPath(list)) return LIST_STARTED;
  // What an earlier installation into this folder listed: its entries that still name something there
  // stay in the list, since this run may leave some of those files as they are and so not list them again.
  char *earlier = ReadWholeText(list);
  char *carried = earlier ? (char *)calloc(2 * strlen(earlier) + 16, 1) : NULL;
  if (carried) CarryEntries(earlier, list, carried);
  free(earlier);
  // An earlier list there that could not be read loses its entries: the caller says so.
  int result = !carried && FileExists(list) ? LIST_EARLIERNOTREAD : LIST_STARTED;
  FILE *f = fopen(list, "wb");
  if (!f) {
    free(carried);
    return result;
  }
  char installpath[MAX_PATH + 1];
  lstrcpynA(installpath, folder, MAX_PATH);
  AddBackslash(installpath, sizeof installpath);
  fprintf(f, ";Installed file list -- do not edit\r\n;%s\r\n INIFILE:%s\r\n INSTALLPATH:%s\r\n %s\r\n APPLICATION:%s\r\n",
          CalendarTime(), inifile, installpath, list, application);
  if (carried) fputs(carried, f);
  fclose(f);
  free(carried);
  return result;
}

int WriteUninstallEntry(HWND wizard, const char *application)
{
  char list[MAX_PATH + 16], uninstaller[MAX_PATH + 16], command[3 * MAX_PATH];
  lstrcpynA(list, GetInstalledListPath(wizard), sizeof list);
  lstrcpynA(uninstaller, ExpandMacros(wizard, "%%WINDOWSFOLDER%%"), MAX_PATH);
  AddBackslash(uninstaller, sizeof uninstaller);
  strcat(uninstaller, Uninstaller);
  if (!IsFullPath(uninstaller) || !FileExists(uninstaller) || !IsFullPath(list) || !FileExists(list)) return 0;

  char keyname[sizeof UninstallKey + MAX_PATH];
  snprintf(keyname, sizeof keyname, "%s%s", UninstallKey, application);
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyname, 0, (LPSTR) "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key,
                      NULL) != ERROR_SUCCESS)
    return 0;
  FormatUninstallCommand(ExpandMacros(wizard, "%%WINDOWSFOLDER%%"), list, command, sizeof command);
  bool written = SetString(key, "DisplayName", application) && SetString(key, "UninstallString", command);
  RegCloseKey(key);
  return written;
}

int AppendInstalledListEntry(HWND wizard, const char *text)
{
  const char *list = GetInstalledListPath(wizard);
  if (!IsFullPath(list) || !FileExists(list)) return 1;
  char entry[1024];
  lstrcpynA(entry, text, sizeof entry);
  TrimEntry(entry);
  if (!entry[0] || IsListed(list, entry)) return 1;
  const char *lines[] = {entry};
  AppendLines(list, lines, 1);
  return 1;
}

void AppendShortcutEntries(HWND wizard, const char *link, const char *description, const char *target)
{
  const char *list = GetInstalledListPath(wizard);
  if (!IsFullPath(list) || !FileExists(list)) return;
  char path[2 * MAX_PATH + 32], name[2 * MAX_PATH + 32], program[2 * MAX_PATH + 32];
  snprintf(path, sizeof path, "LINKPATH:%s", link);
  snprintf(name, sizeof name, "LINKDESCRIPTION:%s", description);
  snprintf(program, sizeof program, "LINKITEMPATH:%s", target);
  // The same shortcut made again (a second installation) is listed once, with its own two lines.
  if (IsListed(list, path)) return;
  const char *lines[] = {path, name, program};
  AppendLines(list, lines, 3);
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
