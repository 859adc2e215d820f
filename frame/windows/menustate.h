// Menu items and bar buttons that follow the active document.
#pragma once
#include <windows.h>
#include "commandstate.h"

struct BLOCKSET;

// Registers with the command-state helper the rule of which commands this build carries out: those with a
// handler in the frame's or the documents' command table.
void RegisterCommandAvailability();
// Enables the items and buttons that need a document from the locked record of the active document, or
// grays them for none; then lets the filters update their menu.
void UpdateMenuState(BLOCKSET *record);
