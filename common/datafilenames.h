// The data folder's files of one kind offered for choosing: colour tables, texture groups, matrix groups.
#pragma once
#include <windows.h>

// Adds to a drop-down list the name (up to its first dot) of every file of the data folder whose extension
// is the given one ("CCL"); nothing when the data folder cannot be found.
void AddDataFileNames(HWND combo, const char *extension);
