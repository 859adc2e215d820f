// Colour tables (".CCL"): named colours kept as text lines "name=red,green,blue" in the data folder, read
// into and written from the named-colour list of the colour dialog.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "colourtableline.h"

// Reads a whole table in file order; false (with no entries) when the file cannot be opened.
bool ReadColourTable(const char *path, std::vector<NAMEDCOLOUR> *entries);

// Writes the table: the new text goes to path + ".new" first and, only once all of it is written and
// closed, the old table becomes path + ".bak" (replacing the previous backup) and the new file takes its
// place. False when anything fails; the table and its backup are then as they were.
bool WriteColourTable(const char *path, const std::vector<NAMEDCOLOUR> &entries);

// The same through the named-colour list box of a dialog (item text the name, item data the colour).
// LoadColourTable empties the list and fills it from the file: 1, or 0 when the file cannot be opened.
// SaveColourTable writes the list to the file: 1, or 0 on failure.
int LoadColourTable(HWND dialog, const char *path, int list);
int SaveColourTable(HWND dialog, const char *path, int list);
