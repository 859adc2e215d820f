// Small services every part of the installer uses: the %%NAME%% expander, the progress list, centring a
// window, text resources, the installer's message box and the time stamp of its lines.
#include "install.h"
#include <shlobj.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// Holds the globals the other files share, the instance handle, the background window and the
// CD-ROM flag, all set in WinMain. ExpandMacrosInto replaces each %%NAME%% with the value
// MacroValue finds, where folder values end in a backslash, and ExpandMacros does the same into
// one shared buffer that each call overwrites. NextListItem and SplitAtTabs together take apart
// the semicolon lists and tab-separated fields of the item lists. The other helpers wrap the
// progress list box, message boxes, window placement, resource text and the time stamp.
HINSTANCE hInst;
HWND hwndInstaller;
int CdRomInstall;

namespace {

// Shared result of ExpandMacros: callers copy it before the next expansion.
char expansion[EXPANSION_SIZE];

// Appends text to out (of size bytes, holding *length characters) as far as it fits.
void Append(char *out, size_t size, size_t *length, const char *text)
{
  while (*text && *length + 1 < size) out[(*length)++] = *text++;
  // The output is always terminated, so size must be at least 1.
  out[*length] = 0;
}

bool ShellFolder(int csidl, HWND owner, char *folder)
{
  folder[0] = 0;
  // A call that succeeds with an empty path still counts as a failure.
  return SUCCEEDED(SHGetFolderPathA(owner, csidl, NULL, SHGFP_TYPE_CURRENT, folder)) && folder[0];
}

// The value of one placeholder name (compared without regard to case), or "" for an unknown name.
void MacroValue(HWND wizard, const char *name, char *value, size_t size)
{
  char folder[MAX_PATH + 1] = "";
  value[0] = 0;
  if (!_stricmp(name, "PROGRAMFILES")) {
    // Falls back to a fixed path when the shell gives no Program Files folder.
    if (!ShellFolder(CSIDL_PROGRAM_FILES, hwndInstaller, folder)) strcpy(folder, "C:\\Program Files");
  } else if (!_stricmp(name, "WINDOWSFOLDER")) {
    UINT n = GetWindowsDirectoryA(folder, MAX_PATH);
    // A result of MAX_PATH or more means the buffer was too small, and the folder is taken as
    // unknown.
    if (n == 0 || n >= MAX_PATH) folder[0] = 0;
  } else if (!_stricmp(name, "SYSTEMFOLDER")) {
    UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) folder[0] = 0;
  } else if (!_stricmp(name, "CONFIGFOLDER")) {
    if (ShellFolder(CSIDL_APPDATA, NULL, folder)) {
      AddBackslash(folder, sizeof folder);
      // A fixed subfolder below the application data folder, with its own closing backslash; the
      // early return skips the common ending.
      snprintf(value, size, "%sKorvint Bresnolix\\", folder);
    }
    return;
  } else if (!_stricmp(name, "DOCUMENTFOLDER")) {
    ShellFolder(CSIDL_PERSONAL, NULL, folder);
  } else if (!_stricmp(name, "INSTALLPATH")) {
    // The install path is whatever the wizard's folder field holds at the moment of expansion.
    GetDlgItemTextA(wizard, IDC_FOLDERPATH, folder, MAX_PATH);
  } else if (!_stricmp(name, "WINDOWSVERSION")) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExA(&version))
#pragma GCC diagnostic pop
      snprintf(value, size, "%d.%d BUILD:%d PLATFORM:%d %s", (int)version.dwMajorVersion,
               (int)version.dwMinorVersion, (int)version.dwBuildNumber, (int)version.dwPlatformId,
               version.szCSDVersion);
    return;
  } else {
    return;
  }
  // A known folder always gets a closing backslash, so %%INSTALLPATH%%x.exe with the field holding
  // D:\App gives D:\App\x.exe.
  if (folder[0]) {
    AddBackslash(folder, sizeof folder);
    snprintf(value, size, "%s", folder);
  }
}

}  // namespace

// Returns false when the output was cut short; it is still terminated.
bool ExpandMacrosInto(HWND wizard, const char *text, char *out, size_t size)
{
  size_t length = 0;
  out[0] = 0;
  bool whole = true;
  for (const char *p = text; *p;) {
    if (p[0] == '%' && p[1] == '%') {
      const char *close = strstr(p + 2, "%%");
      // An opening %% with no closing one is dropped and the text after it copied on.
      if (!close) {
        p += 2;
        continue;
      }
      char name[MAX_PATH + 1];
      size_t n = (size_t)(close - (p + 2));
      // Longer names are cut to MAX_PATH characters before lookup.
      if (n > MAX_PATH) n = MAX_PATH;
      memcpy(name, p + 2, n);
      name[n] = 0;
      char value[EXPANSION_SIZE];
      MacroValue(wizard, name, value, sizeof value);
      if (length + strlen(value) + 1 > size) whole = false;
      Append(out, size, &length, value);
      p = close + 2;
    } else {
      if (length + 2 > size) whole = false;
      char c[2] = {*p++, 0};
      Append(out, size, &length, c);
    }
  }
  return whole;
}

const char *ExpandMacros(HWND wizard, const char *text)
{
  ExpandMacrosInto(wizard, text, expansion, sizeof expansion);
  return expansion;
}

int AddLogLine(HWND wizard, const char *text)
{
  HWND list = GetDlgItem(wizard, IDC_PROGRESS);
  int index = (int)SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
  // Scrolls so the new line is at the top; a negative index means the list refused the line.
  if (index >= 0) SendMessageA(list, LB_SETTOPINDEX, index, 0);
  RedrawWindow(list, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  return index;
}

int AddLogLinef(HWND wizard, const char *format, ...)
{
  char line[1024];
  va_list args;
  va_start(args, format);
  // Lines longer than 1023 characters are cut.
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return AddLogLine(wizard, line);
}

void CentreOnScreen(HWND hwnd)
{
  RECT r;
  GetWindowRect(hwnd, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  // Uses the primary screen size; the window keeps its size and z-order.
  SetWindowPos(hwnd, NULL, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

char *LoadTextResource(int id)
{
  HRSRC found = FindResourceA(hInst, MAKEINTRESOURCEA(id), (LPCSTR)RT_RCDATA);
  if (!found) return NULL;
  DWORD size = SizeofResource(hInst, found);
  HGLOBAL loaded = LoadResource(hInst, found);
  const char *bytes = loaded ? (const char *)LockResource(loaded) : NULL;
  // Resources under 16 bytes are refused.
  if (!bytes || size < 16) return NULL;
  // Each CR can gain an LF, so twice the size is enough; calloc zero-fills the rest, which
  // terminates the text. The caller frees it.
  char *text = (char *)calloc(2 * (size_t)size + 1024, 1);
  if (!text) return NULL;
  char *out = text;
  for (DWORD i = 0; i < size; i++) {
    // LFs are dropped and one is written after each CR, so CR LF and a lone CR both become CR LF,
    // and a lone LF vanishes.
    if (bytes[i] == '\n') continue;
    *out++ = bytes[i];
    if (bytes[i] == '\r') *out++ = '\n';
  }
  return text;
}

const char *NextListItem(const char *list, char *item)
{
  while (*list == ';') list++;
  // After the skipped run of semicolons, an empty rest ends the list.
  if (!*list) return NULL;
  const char *end = strchr(list, ';');
  size_t n = end ? (size_t)(end - list) : strlen(list);
  // The item buffer must hold MAX_PATH + 1 bytes; for ;;a;b the item is a and the return points at
  // ;b.
  lstrcpynA(item, list, (int)(n < MAX_PATH ? n + 1 : MAX_PATH + 1));
  return list + n;
}

char *SplitAtTabs(char *text)
{
  // For x, two TABs, y the text becomes x and the return points at y; without a TAB the text is
  // unchanged and NULL is returned.
  char *tab = strchr(text, '\t');
  if (!tab) return NULL;
  *tab++ = 0;
  while (*tab == '\t') tab++;
  return tab;
}

int InstallerMessage(HWND owner, const char *text, UINT flags)
{
  // The caller's flags are added to the information icon, and the box's result is returned.
  return MessageBoxA(owner, text, MESSAGE_CAPTION, MB_ICONINFORMATION | flags);
}

const char *CalendarTime()
{
  static char text[32];
  time_t now = time(NULL);
  const char *t = ctime(&now);
  // ctime's 24 characters are kept and its closing newline dropped; each call overwrites the
  // static text.
  snprintf(text, sizeof text, "%24.24s", t ? t : "");
  return text;
}
