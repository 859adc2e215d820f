// The binding of the theme library, shared by the binding, the themed painters and the chooser.
#pragma once
#include <windows.h>
#include "themelibrary.h"

// The six entries kept while a theme is bound: either all are set or none is.
enum {
  THEMEENTRY_DRAWBUTTON, THEMEENTRY_DRAWSMALLBUTTON, THEMEENTRY_DRAWTOOL, THEMEENTRY_DRAWTOOLBARBACKGROUND,
  THEMEENTRY_GETMETRIC, THEMEENTRY_GETBITMAP, THEMEENTRIES
};
extern FARPROC ThemeEntry[THEMEENTRIES];

// The bound library, or null, and the file name it was bound under.
extern HMODULE ThemeLibrary;
extern char ThemeLibraryName[MAX_PATH];

// The path of a theme file in the folder "theme" of ApplicationPath; false when the name is not a plain
// file name (it would lead out of that folder) or the path does not fit in MAX_PATH characters.
bool MakeThemePath(const char *fileName, char *path);
