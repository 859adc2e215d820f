// What the document view takes from the tool window while it paints: no painting during a rubber-band
// drag, the snapshot shown while a selection floats, and the clip that keeps the selection window on top
// from being overdrawn.
#pragma once
#include <windows.h>

struct BLOCKSET;

struct VIEWSELECTION {
  bool PaintNothing;    // the rectangle selector is drawing its rubber band
  HBITMAP Snapshot;     // drawn instead of the image while a selection floats, or none
  HRGN Clip;            // the client area minus a floating selection's window, selected into the paint
};

// Looks at the document's tool window and sets up the clip; EndViewSelection removes it.
VIEWSELECTION BeginViewSelection(HWND document, HDC dc, const BLOCKSET *record);
void EndViewSelection(HDC dc, VIEWSELECTION &view);
// Copies the snapshot to the top-left corner of the view at its own size.
void DrawSelectionSnapshot(HDC dc, HBITMAP snapshot);
