// Small functions the whole paint program shares: strings, centring, help, and list helpers for dialogs.
#pragma once
#include <windows.h>

// The text of string-table entry id in a 256-character buffer that the next call overwrites, or
// "String table error - this application may be damaged" when the entry cannot be loaded.
const char *FetchString(UINT id);

// Centres the window on the screen without changing its size and brings it to the top.
void CentreWindow(HWND window);

// Opens the reference page "html\referenc.htm" of the program folder at the anchor "#" + topic.
void DoHelp(HWND owner, const char *topic);

// Whether the reference page DoHelp opens is installed in the program folder.
bool HelpPageInstalled();

// The address DoHelp opens: "file:///" and the page path, then "#" and the topic, spaces written as %20.
// Returns false when it does not fit in size characters.
bool GetHelpAddress(const char *topic, char *address, size_t size);

// Empties the combo box and adds the items of a ";"-separated list (empty items skipped, each item cut to
// MAX_PATH characters).
void FillComboBox(HWND combo, const char *list);

// The index of the list-box item under a point in screen coordinates, or -1.
int FindListItem(HWND list, POINT point);

// Draws a two-part bitmap resource (the handle from LoadResource) transparently at x, y: the upper half of
// the picture as shown is the image, the lower half its mask (AND with the mask, then XOR with the image).
void DrawImageWithMask(HDC dc, int x, int y, HGLOBAL resource);
