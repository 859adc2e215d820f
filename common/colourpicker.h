// The colour picker: the system's colour dialog, full size, with the named colours of the current colour
// table on its left and each of red, green and blue shown in hexadecimal; and colour swatch buttons.
#pragma once
#include <windows.h>

// Runs the colour dialog starting at *colour (0x00BBGGRR). On OK stores the chosen colour and returns
// nonzero; on Cancel returns 0 and leaves *colour as it was. Table edits made in the dialog are saved at
// once either way.
int COMMONDoColourSelect(HWND owner, COLORREF *colour);

// Asks for a name for colour and appends the name and colour at the end of the owner's list box with id
// list; nonzero when added.
int AddTableColour(HWND owner, COLORREF colour, int list);

// Lets the user pick or type a colour table name; name (261 characters) holds the current table's file
// name. On OK with a name the buffer holds it followed by ".CCL"; nonzero for OK.
int GetOpenColourTableName(HWND owner, char *name);

// Draws an owner-drawn colour swatch button of a dialog in colour (flags as DrawColourButton's). Returns 0.
int COMMONDrawColourButton(HWND dialog, const DRAWITEMSTRUCT *item, COLORREF colour, int flags);

UINT_PTR CALLBACK ColourHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddColourDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OpenColourDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK COMMONColorSelectHexSubclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
