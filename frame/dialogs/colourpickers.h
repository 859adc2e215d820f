// Choosing a document colour by image type: the palette picker (tiles, with Shift-click editing an entry),
// the grey picker (the grey-level selector) and the colour dialog, and the selection that picks among them.
#pragma once
#include <windows.h>
#include <stdint.h>

struct BLOCKSET;

// The colour kinds of DoColourSelect.
enum { COLOURKIND_PAINT = 1, COLOURKIND_FILL = 2, COLOURKIND_PAPER = 4 };

// The palette picker over the first 2^bits (at most 256) entries of an RGB triplet palette, starting on
// *colour AND (entries - 1); on OK *colour becomes the chosen index. Shift-click edits stay in palette
// whatever the result.
int DoColourSelectPalette(HWND parent, COLORREF *colour, BYTE *palette, int bits);
// The grey picker, starting at the low byte of *colour; on OK *colour becomes the last grey moved to, as
// 0x00LLLLLL (unchanged when the selector was never moved).
int DoColourSelectGrey(HWND parent, COLORREF *colour);
// Edits a document colour (kind COLOURKIND_...) with the editor its image type needs; with UpdateDefaults
// and a default given, the default follows. Nonzero when something changed.
int DoColourSelect(HWND window, BLOCKSET *record, COLORREF *colour, int32_t *defaultColour, int kind);

INT_PTR CALLBACK ColourSelectPaletteProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ColourSelectGreyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
