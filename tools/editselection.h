// The floating selection and the Edit commands: pasted images float in a rectangle selector and pasted text
// in a text box, the selection
// goes to the clipboard or to an image file, and a pending selection is ended on request.
#pragma once
#include <windows.h>
#include "dib.h"

struct BLOCKSET;

// Floats a copy of image in a new rectangle selector at the top-left corner of the view, after ending the
// document's pending selection. The image stays the caller's. 1, or 0 (no selector left behind).
int DoPaste(HWND document, HDIB image);
// Floats a copy of text (zero-ended in movable memory; it stays the caller's, and is read no further than
// its block) in a new text box at the top-left corner of the view, after ending the document's pending
// selection or text box; the text tool becomes current and the caret stands at the end of the text. 1, or 0
// (no box left behind).
int DoPasteText(HWND document, HGLOBAL text);
// Puts a copy of the selection on the clipboard as CF_DIB; 1, or 0 when there is nothing to copy or the
// copy failed (the clipboard is then unchanged).
int DoCopyToClipboard(HWND document, BLOCKSET *record);
// Writes the selection to an image file; WriteImage's result, or 0 when there is nothing to write.
int DoCopyToFile(HWND document, BLOCKSET *record, const char *path);
// Commits a rectangle selector (or text box) and restarts a lasso or wand that holds a fragment; 1 when a
// rectangle selector or text window was destroyed.
int Unselect(BLOCKSET *record);
// Whether there is a selection to copy: a selector of the document holding a fragment.
bool HasSelection(BLOCKSET *record);
