// The single level of undo of a document, saving with a backup copy, and naming new documents.
#pragma once
#include <windows.h>
#include "dib.h"

struct BLOCKSET;

// Takes the undo copy of the image, the colours, the tool and the modified flag; 1 when it was taken.
int CreateUndo(HWND window, BLOCKSET *record);
// Puts the undo copy back; 1.
int DoUndo(HWND window, BLOCKSET *record);
// The undo copy of a gesture that may end having changed nothing (a click of a selector, a drag tool's
// press): CreateUndo, keeping the undo state it replaces in the returned block (none when that block cannot
// be made: the former state is then gone, as after CreateUndo). EndGestureUndo takes the block back.
HGLOBAL CreateGestureUndo(HWND window, BLOCKSET *record);
// The end of the gesture: when the image still equals the undo copy taken for it and no other undo copy
// was taken since, the state that copy replaced comes back, so that a gesture that changed nothing leaves
// Undo as it was; otherwise the kept state is dropped. Frees the block; record may be null (the block is
// then only freed).
void EndGestureUndo(HWND window, BLOCKSET *record, HGLOBAL kept);
// Whether two packed DIBs hold the same header, colour table and pixels.
bool SameImage(HDIB a, HDIB b);
// Writes the record's image to path (keeping a ".bak" copy of the old file when backups are on); nonzero
// when written. A failed save leaves the old file and its backup as they were.
int WriteGraphicFile(HWND owner, BLOCKSET *record, const char *path);
// The backup path of a file: ".bak" inserted before the extension. 0 when it would not fit.
int GetBackupFileName(const char *path, char *backup, size_t size);
// Marks the record modified and names it after the next untitled name in the open folder; 1.
int DoNew(BLOCKSET *record);
// "UntitledPicture%u.bmp" with the next number, in a buffer that the next call overwrites.
const char *GetUntitledFileName();
// The open folder (OpenPath, a backslash after it when it ends in none) followed by the next untitled name,
// into path (MAX_PATH + 1 characters).
void GetUntitledPathName(char *path);
