// The open and save dialogs of the image files: the system's Explorer-style dialogs with hook procedures.
// The open dialog carries a preview pane, a "&Preview" check box and the file's size and colours at its
// right (the child template "CommonOpenFileNameEx"); the save dialog keeps the typed name's extension in
// step with the chosen file type. Both offer `imagefilter` and remember the filter index in
// ImageFileOpenIndex.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <stddef.h>
#include "dib.h"

// Size of the OPENFILENAME record the dialogs are given: the record without the fields of later system
// versions (76 bytes in 32-bit builds): it ends with the template name.
#define OPENFILENAME_RECORD_SIZE (offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR))
#ifndef _WIN64
static_assert(OPENFILENAME_RECORD_SIZE == 76, "the dialogs' record is 76 bytes in 32-bit builds");
#endif

// Default extension of the save dialog (and of untitled documents): "bmp".
extern const char DefaultFileExtension[];

// The image of the file selected in the open dialog, or 0; owned by the open dialog's hook, replaced on
// every selection change and freed when the dialog closes.
extern HDIB OpenPreviewImage;

// Runs the open dialog. On entry path (MAX_PATH characters) holds a path whose drive and folder give the
// starting folder; its file-name part is ignored. Returns nonzero with the chosen file's full path in
// path, or 0 with path empty when the dialog was cancelled or failed.
int GetOpenImageFileName(HWND owner, char *path);

// Runs the save dialog. On entry path (MAX_PATH characters) holds the proposed full path. Returns nonzero
// with the chosen path in path, or 0 with path as it was on entry.
int GetWriteImageFileName(HWND owner, char *path);

// Hook procedures of the two dialogs.
UINT_PTR CALLBACK OFNHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK OFNWriteHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A new 24-bit image of the same size holding the image's colours, or 0 (also for depths other than
// 1, 4, 8, 24 and 32 bits, and for a block too small for its header). The input is not changed.
HDIB COMMONPromoteToTrueColour(HDIB image);

// Draws the image at its own size, centred in rect where it fits (an image larger than rect starts at
// rect's top-left corner), through DrawBitmap. When placed is given it receives the rectangle the image
// occupies, or an empty one when the image cannot be used (no image, or a block that does not hold what
// its header claims). Returns 1 when drawn, 0 for an image that cannot be used.
int COMMONDrawBitmapInRectNoResize(HDC dc, const RECT *rect, HDIB image, RECT *placed);
