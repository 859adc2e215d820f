// What the open and save dialogs of the image files share.
#include "imagedialog.h"
#include "config.h"
#include "filedialogs.h"
#include "globals.h"
#include "imagefile.h"
#include <string.h>

// Searches the rows in order, and the first row with the notification's code answers. The header
// is passed on as the OFNOTIFYA it begins. A code with no row gives 0.
LRESULT DispatchFileNotify(HWND dialog, NMHDR *header, const CDNROW *rows, int count)
{
  for (int i = 0; i < count; i++)
    if (header->code == rows[i].Code) return (LRESULT)rows[i].Handler(dialog, (OFNOTIFYA *)header);
  return 0;
}

void FillImageFileRecord(OPENFILENAMEA *ofn, HWND owner, char *path, char *title, DWORD titleSize,
                         LPOFNHOOKPROC hook, DWORD flags)
{
  // memset clears every field, including those beyond the shorter size the record declares.
  memset(ofn, 0, sizeof *ofn);
  ofn->lStructSize = OPENFILENAME_RECORD_SIZE;
  ofn->hwndOwner = owner;
  ofn->hInstance = hInst;
  ofn->lpstrFilter = imagefilter;
  // The dialog opens on the filter last chosen with OK.
  ofn->nFilterIndex = (DWORD)ImageFileOpenIndex;
  ofn->lpstrFile = path;
  ofn->nMaxFile = MAX_PATH;
  ofn->lpstrFileTitle = title;
  ofn->nMaxFileTitle = titleSize;
  ofn->lpfnHook = hook;
  // OFN_NOCHANGEDIR stops browsing in the dialog from changing the program's current folder;
  // callers add their own flags.
  ofn->Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | flags;
}

int EndImageFileDialog(HWND owner, const OPENFILENAMEA *ofn, BOOL chosen)
{
  // A cancelled dialog leaves the remembered index alone.
  if (chosen) ImageFileOpenIndex = (int32_t)ofn->nFilterIndex;
  if (owner) UpdateWindow(owner);
  if (hwndmain) UpdateWindow(hwndmain);
  return chosen ? 1 : 0;
}
