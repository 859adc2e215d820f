// What the wizard changes: the file-type keys of a format under HKEY_CLASSES_ROOT, and the paint
// program entries in another application's INI file.
#pragma once
#include <windows.h>

// Writes the five entries of a format item; 1 when every one was written. Keys already written stay
// when a later one fails.
int RegisterFormat(HWND hwnd, const char *itemText, const char *paintPath);

// Writes PaintbrushName and PaintbrushPath into the application's section of its INI file in the
// configuration folder; 1 when both were written.
int RegisterApplication(HWND hwnd, const char *itemText, const char *paintPath);
