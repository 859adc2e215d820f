// The fill-style and shadow dialogs of a document: gradient, texture, matrix tile and soft shadow. Each
// edits a copy of the document's record, writes it back on OK and returns 1 (0 for Cancel); the colour
// selection opens the first three by fill type, the shadow command the last.
#pragma once
#include <windows.h>

struct BLOCKSET;

int DoGradientSelect(HWND parent, BLOCKSET *document);
int DoTextureSelect(HWND parent, BLOCKSET *document);
int DoMatrixSelect(HWND parent, BLOCKSET *document);
int DoSetShadows(HWND parent, BLOCKSET *document);

// Lets the user edit a one-line name (buffer of at least MAX_PATH + 1 characters) in "EditTextureNameBox";
// 1 after OK with a name in the buffer.
int EditTextureName(HWND parent, char *name);

// Adds the document's floating rectangle selection to the current matrix group as a tile, after it became
// the document's tile; reports a failure. Nonzero when the group file grew by the tile.
int AddSelectionToMatrixGroup(HWND window, HGLOBAL tile);

// The owner and organisation written into group files (GetMachineName's), MAX_PATH characters each.
void GroupFileOwner(char *owner, char *organisation);
