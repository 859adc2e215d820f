// Enabling and checking the items of the main menu and the bar buttons of the same ids, for every layer of the
// program. Which commands this build carries out is known only to the windows: they register the rule once at
// start-up, and until then every command counts as carried out.
#pragma once
#include <windows.h>

// Answers whether the build carries out command id.
typedef bool (*COMMANDAVAILABLEPROC)(UINT id);

// Registers the rule (null: every command counts as carried out).
void SetCommandAvailability(COMMANDAVAILABLEPROC available);

// Enables or grays the main-menu item id and the bar button of the same id, where they exist; a command this
// build does not carry out is always grayed.
void EnableCommand(UINT id, bool enable);
// Sets the check mark of main-menu item id.
void CheckCommand(UINT id, bool check);
