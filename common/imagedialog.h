// What the open and save dialogs of the image files share: the record they fill, how they end, and the
// dispatch of the dialog's notifications to their hooks' handlers.
#pragma once
#include <windows.h>
#include <commdlg.h>

// One notification a hook handles: its code (CDN_...) and the handler.
struct CDNROW {
  UINT Code;
  UINT_PTR (*Handler)(HWND dialog, OFNOTIFYA *notify);
};

// Calls the handler of the notification's row, if any; returns its answer, else 0.
LRESULT DispatchFileNotify(HWND dialog, NMHDR *header, const CDNROW *rows, int count);

// The record of both dialogs: owner, the program instance, `imagefilter` at ImageFileOpenIndex, the
// caller's path buffer of MAX_PATH characters, a file-title buffer, the hook and the flags.
void FillImageFileRecord(OPENFILENAMEA *ofn, HWND owner, char *path, char *title, DWORD titleSize,
                         LPOFNHOOKPROC hook, DWORD flags);

// After the dialog: on OK remembers its filter index in ImageFileOpenIndex; then redraws the owner and the
// frame at once, so that what the dialog covered is drawn again before the caller goes on. Returns 1 for
// OK, else 0.
int EndImageFileDialog(HWND owner, const OPENFILENAMEA *ofn, BOOL chosen);
