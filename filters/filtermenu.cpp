// The Filters submenu of the Image menu and the filter commands.
#include "filtermenu.h"
#include <string.h>
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "filtertable.h"
#include "messages.h"
#include "resource.h"
#include "services.h"

// Position of the Image menu in the frame's menu bar.
static const int IMAGE_MENU = 2;

int AddFilterMenu(HWND frame)
{
  HMENU popup = CreatePopupMenu();
  if (!popup) return 1;
  AppendMenuA(popup, MF_STRING, CMD_LASTFILTER, "&Filters");
  AppendMenuA(popup, MF_SEPARATOR | MF_GRAYED, 0, nullptr);
  for (int row = 0; row < FILTER_COUNT; row++) AppendMenuA(popup, MF_STRING, CMD_FILTER + row, filtertype[row].Name);
  HMENU image = GetSubMenu(GetMenu(frame), IMAGE_MENU);
  if (image) AppendMenuA(image, MF_POPUP, (UINT_PTR)popup, "&Filters");
  else DestroyMenu(popup);
  DrawMenuBar(frame);
  return 1;
}

// Whether the document holds a floating selection, and whether it has a mask. Selections belong to the
// selector tools' windows, which are not part of this build yet: a document has none.
static void SelectionState(const BLOCKSET *, int *hasSelection, int *hasMask)
{
  *hasSelection = 0;
  *hasMask = 0;
}

// The row command 2048 runs on the document: the filter used last, found as the filter dialog finds it (the
// first row on offer whose name begins with DefaultFilterType, not case-sensitive), else the first row on
// offer; -1 when no filter is on offer.
static int LastFilterRow(int imageType, int selection, int mask)
{
  size_t length = strlen(DefaultFilterType);
  int first = -1;
  for (int row = 0; row < FILTER_COUNT; row++) {
    if (!FilterIsValidFilter(imageType, selection, mask, row)) continue;
    if (first < 0) first = row;
    if (_strnicmp(filtertype[row].Name, DefaultFilterType, length) == 0) return row;
  }
  return first;
}

void UpdateFilterMenu(HWND frame, BLOCKSET *r)
{
  HMENU menu = GetMenu(frame);
  if (!menu) return;
  bool image = r && r->Image;
  int selection = 0, mask = 0;
  if (image) SelectionState(r, &selection, &mask);
  // Repeating the last filter is possible only when that filter can run.
  int last = image ? LastFilterRow(r->ImageType, selection, mask) : -1;
  bool repeat = last >= 0 && filtertype[last].Function;
  EnableMenuItem(menu, CMD_LASTFILTER, MF_BYCOMMAND | (repeat ? MF_ENABLED : MF_GRAYED));
  for (int row = 0; row < FILTER_COUNT; row++) {
    bool valid = image && filtertype[row].Function && FilterIsValidFilter(r->ImageType, selection, mask, row);
    EnableMenuItem(menu, CMD_FILTER + row, MF_BYCOMMAND | (valid ? MF_ENABLED : MF_GRAYED));
  }
}

int TrapFilterCommands(HWND document, WPARAM wParam, LPARAM)
{
  UINT id = LOWORD(wParam);
  if (id < CMD_LASTFILTER || id >= CMD_FILTER + FILTER_COUNT) return 0;
  BLOCKSET *r = LockBlockSet(document);
  if (!r) {
    DoMessage(document, FetchString(IDS_BLOCKERROR));
    return 1;
  }
  // The filter dialog runs here once the filters are part of the build; until then every filter item is
  // grayed and a command that still arrives changes nothing.
  UnlockBlockSet(document);
  return 1;
}
