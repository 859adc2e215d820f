// The steps every command that makes a new document shares.
#pragma once
#include <windows.h>

struct BLOCKSET;

// A new document window named name and its locked record; null when either could not be had, after the
// message (lockError: the string shown when the record cannot be locked; the window is then closed again).
BLOCKSET *NewDocument(HWND owner, const char *name, HWND *window, UINT lockError);
// The document has its image: classify it, fit the window, bring the menus and title in line, and, with
// selectZoom, show the document's zoom in the bar.
void PresentImage(HWND window, BLOCKSET *record, bool selectZoom);
// The last steps: size the window, redraw the swatches, refresh the Window menu.
void ShowNewDocument(HWND window);
