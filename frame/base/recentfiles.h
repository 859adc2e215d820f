// The recent files: items appended to the File menu (submenu 0 of the frame's menu), ids
// RECENTFILE_FIRST, RECENTFILE_FIRST + 1, ... from the newest; the item text is the full path.
#pragma once
#include <windows.h>

#define RECENTFILE_FIRST 180

extern int FileMenuRange; // most items kept (10)
extern int FilePathIndex; // items present

// Puts an existing drive path (X:\...) at the top of the list unless it is listed already.
void SetPathMenu(HWND frame, const char *path);

// Copies the text of recent file n (0 the newest) into text; returns 0 when there is no such item.
int GetRecentFileText(HWND frame, int n, char *text, int size);
