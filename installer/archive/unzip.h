// The installer's archive reader: extracts every member of a ZIP archive (stored or deflated) into a
// folder, checks each against its CRC-32 and restores its date and time.
#pragma once
#include <windows.h>
#include "zipio.h"

// Sent (not posted) to the progress window for each line of the reader: wParam 0, lParam the line, a
// zero-ended text valid during the call.
#ifndef UM_PROGRESSLINE
#define UM_PROGRESSLINE (WM_USER + 105)
#endif

// Extracts the archive into the output folder and returns an UNZIP_* result (0 only on full success).
// Each member is announced by "Inflating: <name> " (deflated) or "Extracting <name>" (stored); errors
// have lines of their own. progresswindow may be null: then no lines are sent.
int UnzipArchive(const char *archivepath, const char *outputfolder, HWND progresswindow);

// The same, with each line given to a callback instead of a window.
int UnzipArchiveLines(const char *archivepath, const char *outputfolder, UNZIPLINEPROC lineproc, void *context);

// The Windows file layer used by both.
extern const ZIPIO winzipio;
