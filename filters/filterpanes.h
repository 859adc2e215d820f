// The before and after panes of the filter dialog: the source and the current result, each with its own
// zoom (25 to 1600 percent by doubling and halving) and pan offset, and a mouse mode (zoom or pan); with
// "Track" on, whatever is done to one pane is done to the other.
#pragma once
#include <windows.h>
#include "filterparam.h"

// Subclasses the two panes of the dialog and stores the record in their user-data words.
void AttachFilterPanes(HWND dialog, FILTERPARAM *param);
// The panes' mouse handling; every message then goes on to the button's own procedure.
LRESULT CALLBACK MasterFilterImageSubclass(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);

// WM_DRAWITEM of a pane or its mode button; 1 when the item was one of them.
int DrawFilterPaneItem(HWND dialog, const DRAWITEMSTRUCT *item, FILTERPARAM *param);
// The dialog's commands of the panes: the mode buttons and the zoom steps; 1 when the id was one of them.
int FilterPaneCommand(HWND dialog, int id, FILTERPARAM *param);
// UM_UPDATE from a pane (wParam its id): the other pane takes its view.
void FilterPaneFollow(HWND dialog, int pane, FILTERPARAM *param);
// Writes both zoom labels.
void ShowFilterZoom(HWND dialog, FILTERPARAM *param);
// Redraws a pane at once.
void RedrawFilterPane(HWND dialog, int pane);

// The pan offset along one axis held to where the image still covers the pane's edge: pane and image sizes
// in screen pixels (the pane's client size less its frame, the image's size at its zoom).
int ClampPanOffset(int offset, int pane, int image);
// The next zoom up or down from zoom, or zoom itself at the ends (25 and 1600).
int ZoomIn(int zoom);
int ZoomOut(int zoom);
