// The Filters menu and the filter commands of a document.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Appends the "&Filters" popup to the Image menu of the frame; 1.
int AddFilterMenu(HWND frame);
// Enables the filter items that suit the locked record of the active document, or grays all of them.
void UpdateFilterMenu(HWND frame, BLOCKSET *record);
// 1 when the command is a filter command (2048 to 2102), which it then carries out; 0 otherwise.
int TrapFilterCommands(HWND document, WPARAM wParam, LPARAM lParam);
