// Taking a document colour from the image under a standing tool window, and telling the program that a
// document colour changed: shared by the painting tools' right press and the eyedropper.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Which colour a UM_COLOURCHANGED notice is about (its wParam).
enum { COLOURNOTICE_PAINT = 1, COLOURNOTICE_FILL = 2, COLOURNOTICE_PAPER = 4 };

// The colour of the image pixel under the point (x, y) of a standing tool window, in the document's terms
// (on a grey document the level spread over three bytes); false when the point lies outside the image or
// the image cannot be read.
bool ColourUnder(HWND tool, BLOCKSET *record, int x, int y, COLORREF *colour);

// After a colour of the document changed: the status bar redraws its swatches, and the document's tool
// window and the settings window get UM_COLOURCHANGED with the notice (1 paint, 2 fill, 4 paper) and the
// colour. The caller holds no lock of the document.
void AnnounceColour(HWND document, WPARAM notice, COLORREF colour);
