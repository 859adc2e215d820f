// The Filters submenu of the Image menu and the filter commands.
#include "filtermenu.h"
#include "blockset.h"
#include "commands.h"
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

void UpdateFilterMenu(HWND frame, BLOCKSET *r)
{
  HMENU menu = GetMenu(frame);
  if (!menu) return;
  bool image = r && r->Image;
  int selection = 0, mask = 0;
  if (image) SelectionState(r, &selection, &mask);
  EnableMenuItem(menu, CMD_LASTFILTER, MF_BYCOMMAND | (image ? MF_ENABLED : MF_GRAYED));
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
