// Small functions the whole paint program shares: strings, centring, and list helpers for dialogs.
#pragma once
#include <windows.h>

// The text of string-table entry id in a 256-character buffer that the next call overwrites, or
// "String table error - this application may be damaged" when the entry cannot be loaded.
const char *FetchString(UINT id);

// Centres the window on the screen without changing its size and brings it to the top.
void CentreWindow(HWND window);

// Empties the combo box and adds the items of a ";"-separated list (empty items skipped, each item cut to
// MAX_PATH characters).
void FillComboBox(HWND combo, const char *list);

// The index of the list-box item under a point in screen coordinates, or -1.
int FindListItem(HWND list, POINT point);

// Draws a two-part bitmap resource (the handle from LoadResource) transparently at x, y: the upper half of
// the picture as shown is the image, the lower half its mask (AND with the mask, then XOR with the image).
void DrawImageWithMask(HDC dc, int x, int y, HGLOBAL resource);
// The direction from a to b as a pseudo-angle from 0 to 360 (90 x sin squared per quadrant, counted
// counter-clockwise with y pointing down): 0 for equal points, 360 straight right, 90 straight up.
int GetLineAngle(POINT a, POINT b);
// Moves the file to the recycle bin (no confirmation, no progress, undoable); nonzero when that failed.
int DeleteFileToRecycleBin(HWND window, const char *path);
