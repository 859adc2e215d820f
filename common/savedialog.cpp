// The save dialog of the image files: the chosen file type follows the proposed name's extension, and the
// typed name's extension follows the chosen file type.
#include "filedialogs.h"
#include "config.h"
#include "imagedialog.h"
#include "imagefile.h"
#include "paths.h"
#include <windowsx.h>
#include <commctrl.h>
#include <dlgs.h>
#include <stdio.h>
#include <string.h>

const char DefaultFileExtension[] = "bmp";

// The filter pair that lists every image format: it names no single extension.
static const char AllFilesDescription[] = "All files";

// One description and pattern pair of a filter string.
struct FILTERPAIR {
  const char *Description;
  const char *Pattern;
};

// Pair number position (from 0) of the filter; false past its end.
static bool GetFilterPair(const char *filter, int position, FILTERPAIR *pair)
{
  if (!filter) return false;
  for (int i = 0; *filter; i++) {
    const char *pattern = filter + strlen(filter) + 1;
    if (i == position) {
      pair->Description = filter;
      pair->Pattern = pattern;
      return true;
    }
    filter = pattern + strlen(pattern) + 1;
  }
  return false;
}

// The pattern of a pair from its first dot on (".png" of "*.png"), or null.
static const char *PatternExtension(const FILTERPAIR *pair) { return strchr(pair->Pattern, '.'); }

// Shows the file type of the proposed name's extension; other names keep the remembered type.
static UINT_PTR Write_OnInitDone(HWND dialog, OFNOTIFYA *notify)
{
  HWND types = GetDlgItem(GetParent(dialog), cmb1);
  LRESULT count = SendMessageA(types, CB_GETCOUNT, 0, 0);
  const OPENFILENAMEA *ofn = notify->lpOFN;
  if (count < 0 || !ofn || !ofn->lpstrFile) return 0;
  PATHPARTS parts;
  SplitPath(ofn->lpstrFile, &parts);
  const char *extension = parts.Extension[0] == '.' ? parts.Extension + 1 : parts.Extension;
  FILTERPAIR pair;
  for (int position = 0; position < count && GetFilterPair(ofn->lpstrFilter, position, &pair); position++) {
    if (lstrcmpiA(pair.Description, AllFilesDescription) == 0) break;
    const char *dot = PatternExtension(&pair);
    if (dot && lstrcmpiA(dot + 1, extension) == 0) {
      SendMessageA(types, CB_SETCURSEL, (WPARAM)position, 0);
      break;
    }
  }
  return 0;
}

// Gives the typed name the extension of the chosen type; "All files" changes nothing.
static UINT_PTR Write_OnTypeChange(HWND dialog, OFNOTIFYA *notify)
{
  HWND parent = GetParent(dialog);
  char typed[MAX_PATH];
  LRESULT length = SendMessageA(parent, CDM_GETSPEC, sizeof typed, (LPARAM)typed);
  // A name too long for the buffer arrives cut short: leave it alone rather than rename a part of it.
  if (length <= 0 || length > (LRESULT)sizeof typed) return 0;
  int position = (int)SendMessageA(GetDlgItem(parent, cmb1), CB_GETCURSEL, 0, 0);
  if (position < 0) return 0;
  PATHPARTS parts;
  SplitPath(typed, &parts);
  // No name typed yet: an extension alone would make a file name of its own.
  if (!parts.Name[0]) return 0;
  FILTERPAIR pair;
  if (!GetFilterPair(notify->lpOFN ? notify->lpOFN->lpstrFilter : imagefilter, position, &pair)) return 0;
  if (lstrcmpiA(pair.Description, AllFilesDescription) == 0) return 0;
  const char *dot = PatternExtension(&pair);
  if (!dot || lstrcmpiA(dot, parts.Extension) == 0) return 0;
  char name[MAX_PATH];
  int written = snprintf(name, sizeof name, "%s%s%s%s", parts.Drive, parts.Folder, parts.Name, dot);
  if (written < 0 || written >= (int)sizeof name) return 0;
  SetDlgItemTextA(parent, edt1, name);
  return 0;
}

static const CDNROW writenotifications[] = {
    {CDN_INITDONE, Write_OnInitDone},
    {CDN_TYPECHANGE, Write_OnTypeChange},
};

// The save dialog's hook answers 0 to every notification.
static LRESULT Write_OnNotify(HWND dialog, int, NMHDR *header)
{
  DispatchFileNotify(dialog, header, writenotifications, sizeof writenotifications / sizeof *writenotifications);
  return 0;
}

UINT_PTR CALLBACK OFNWriteHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(dialog, WM_NOTIFY, Write_OnNotify);
  }
  return 0;
}

int GetWriteImageFileName(HWND owner, char *path)
{
  // The dialog writes into the caller's buffer even when it fails (the size it wanted): keep the proposal.
  char proposed[MAX_PATH];
  lstrcpynA(proposed, path, sizeof proposed);
  char title[MAX_PATH] = "";

  OPENFILENAMEA ofn;
  FillImageFileRecord(&ofn, owner, path, title, sizeof title, OFNWriteHookProc, OFN_OVERWRITEPROMPT);
  ofn.lpstrDefExt = DefaultFileExtension;
  BOOL chosen = GetSaveFileNameA(&ofn);
  if (!chosen) lstrcpynA(path, proposed, MAX_PATH);
  return EndImageFileDialog(owner, &ofn, chosen);
}
