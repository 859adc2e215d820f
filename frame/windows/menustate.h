// Menu items and bar buttons that follow the active document.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Enables or grays the main-menu item id and the bar button of the same id, where they exist; a command
// this build does not carry out yet is always grayed.
void EnableCommand(UINT id, bool enable);
// Sets the check mark of main-menu item id.
void CheckCommand(UINT id, bool check);
// Enables the items and buttons that need a document from the locked record of the active document, or
// grays them for none; then lets the filters update their menu.
void UpdateMenuState(BLOCKSET *record);
