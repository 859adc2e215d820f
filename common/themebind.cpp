// Binding the theme library at start-up and releasing it at exit; the metrics and bitmaps of the theme or
// of the built-in look.
#include "theme.h"
#include "themestate.h"
#include "config.h"
#include "messages.h"
#include <stdio.h>
#include <string.h>

FARPROC ThemeEntry[THEMEENTRIES];
HMODULE ThemeLibrary;
char ThemeLibraryName[MAX_PATH];
// Whether the bound library's THEMEInit succeeded: only then is its THEMEDeInit called.
static bool ThemeInitialised;

static const char *const ThemeEntryName[THEMEENTRIES] = {
  THEME_DRAWBUTTON, THEME_DRAWSMALLBUTTON, THEME_DRAWTOOL, THEME_DRAWTOOLBARBACKGROUND, THEME_GETMETRIC,
  THEME_GETBITMAP};

static const char ThemeInitError[] = "There has been an error initializing the current theme for this "
                                     "application. The default theme will be used.";

bool MakeThemePath(const char *fileName, char *path)
{
  if (!fileName || !*fileName || strpbrk(fileName, "\\/:") || strcmp(fileName, "..") == 0) return false;
  size_t length = strlen(ApplicationPath);
  const char *separator = length && ApplicationPath[length - 1] != '\\' ? "\\" : "";
  int written = snprintf(path, MAX_PATH, "%s%stheme\\%s", ApplicationPath, separator, fileName);
  return written > 0 && written < MAX_PATH;
}

static void ClearThemeEntries()
{
  for (FARPROC &entry : ThemeEntry) entry = nullptr;
}

// Asks the library whether it serves the application, starts it and finds the six drawing entries;
// stops at the first step that fails.
static bool StartThemeLibrary(int application, int major, int minor, int patch)
{
  THEMEGETSUPPORTPROC getSupport = (THEMEGETSUPPORTPROC)GetProcAddress(ThemeLibrary, THEME_GETSUPPORT);
  if (!getSupport || !getSupport(application)) return false;
  THEMEINITPROC init = (THEMEINITPROC)GetProcAddress(ThemeLibrary, THEME_INIT);
  if (!init || !init(application, major, minor, patch)) return false;
  ThemeInitialised = true;
  for (int i = 0; i < THEMEENTRIES; i++)
    if (!(ThemeEntry[i] = GetProcAddress(ThemeLibrary, ThemeEntryName[i]))) return false;
  return true;
}

int COMMONTHEMEInit(int application, int major, int minor, int patch, const char *fileName)
{
  if (ThemeLibrary) COMMONTHEMEDeInit();
  ClearThemeEntries();
  char path[MAX_PATH];
  if (!MakeThemePath(fileName, path) || !(ThemeLibrary = LoadLibraryA(path))) return 0;
  if (StartThemeLibrary(application, major, minor, patch)) {
    snprintf(ThemeLibraryName, sizeof ThemeLibraryName, "%s", fileName);
    return 1;
  }
  DoMessage(nullptr, ThemeInitError);
  COMMONTHEMEDeInit();
  return 0;
}

int COMMONTHEMEDeInit()
{
  if (ThemeLibrary) {
    THEMEDEINITPROC deInit = (THEMEDEINITPROC)GetProcAddress(ThemeLibrary, THEME_DEINIT);
    if (deInit && ThemeInitialised) deInit();
    FreeLibrary(ThemeLibrary);
  }
  ThemeLibrary = nullptr;
  ThemeInitialised = false;
  ThemeLibraryName[0] = 0;
  ClearThemeEntries();
  return 1;
}

// The built-in metrics by index.
static const int BuiltInMetric[] = {0x20000, 34, 25, 25, -1 /* button face */, 6, 3, 2, 2, 13, 26, -1, 26,
                                    26, 25, 25, 12};

int COMMONTHEMEGetMetric(int index)
{
  if (ThemeEntry[THEMEENTRY_GETMETRIC]) return ((THEMEGETMETRICPROC)ThemeEntry[THEMEENTRY_GETMETRIC])(index);
  if (index == THEMEMETRIC_FACECOLOUR) return (int)GetSysColor(COLOR_BTNFACE);
  if (index < 0 || index >= (int)(sizeof BuiltInMetric / sizeof BuiltInMetric[0])) return -1;
  return BuiltInMetric[index];
}

HDIB COMMONTHEMEGetBitmap(int index)
{
  if (ThemeEntry[THEMEENTRY_GETBITMAP]) return ((THEMEGETBITMAPPROC)ThemeEntry[THEMEENTRY_GETBITMAP])(index);
  return nullptr;
}
