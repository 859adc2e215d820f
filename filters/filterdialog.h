// The filter dialog: every filter runs through it. It works on the floating selection or the whole image,
// shows the source and the chosen filter's result side by side, and on OK puts the result into a new
// document, in place of the selection's image, or in place of the document image with an undo step.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Runs the dialog for the document (its record locked by the caller) on the filter table's row, or on
// the filter used last for -1. Returns 1 after OK, 0 after Cancel or when the source cannot be measured.
int DoMasterFilterDialog(HWND document, BLOCKSET *record, int row);
INT_PTR CALLBACK MasterFilterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The help topic of a filter: "FILTER" and the letters and digits of its name in upper case ("FILTERS"
// without a name), in a buffer of at least size characters.
void FilterHelpTopic(const char *name, char *topic, size_t size);
