// The Filters submenu of the Image menu, the selection's context menu, and the filter commands.
#include "filtermenu.h"
#include <string.h>
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "filterdialog.h"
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

// The image type the filters see: a floating image's own (it may differ from its document's), else the
// document's.
static int SourceImageType(int documentType, const FILTERSELECTION *selection, int hasSelection)
{
  return hasSelection ? GetImageType(selection->SelectImage, nullptr) : documentType;
}

// The row command 2048 runs on the document: the filter used last, found as the filter dialog finds it (the
// first row on offer whose name begins with DefaultFilterType, not case-sensitive), else the first row on
// offer; -1 when no filter is on offer.
static int LastFilterRow(int imageType, int selection, int mask)
{
  size_t length = strlen(DefaultFilterType);
  int first = -1;
  for (int row = 0; row < FILTER_COUNT; row++) {
    if (!FilterIsOffered(imageType, selection, mask, row)) continue;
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
  int selection = 0, mask = 0, type = IMAGE_NONE;
  if (image) {
    FILTERSELECTION s;
    GetDocumentSelection(r, &s);
    FilterSelectionState(&s, &selection, &mask);
    type = SourceImageType(r->ImageType, &s, selection);
  }
  // Repeating the last filter is possible only when the filter it opens on can run.
  int last = image ? LastFilterRow(type, selection, mask) : -1;
  EnableMenuItem(menu, CMD_LASTFILTER, MF_BYCOMMAND | (last >= 0 ? MF_ENABLED : MF_GRAYED));
  for (int row = 0; row < FILTER_COUNT; row++) {
    bool offered = image && FilterIsOffered(type, selection, mask, row);
    EnableMenuItem(menu, CMD_FILTER + row, MF_BYCOMMAND | (offered ? MF_ENABLED : MF_GRAYED));
  }
}

HMENU CreateFilterPopupMenuFor(int imageType, const FILTERSELECTION *s)
{
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  int selection = 0, mask = 0;
  FilterSelectionState(s, &selection, &mask);
  int type = SourceImageType(imageType, s, selection);
  for (int row = 0; row < FILTER_COUNT; row++)
    if (FilterIsOffered(type, selection, mask, row)) AppendMenuA(menu, MF_STRING, CMD_FILTER + row, filtertype[row].Name);
  return menu;
}

int TrapFilterCommands(HWND document, WPARAM wParam, LPARAM)
{
  UINT id = LOWORD(wParam);
  if (id < CMD_LASTFILTER || id >= CMD_FILTER + FILTER_COUNT) return 0;
  ScopedBlockSet r(document);
  if (!r) {
    DoMessage(document, FetchString(IDS_BLOCKERROR));
    return 1;
  }
  // A command of a filter that is not offered here (an accelerator, a posted command) does nothing.
  int row = id == CMD_LASTFILTER ? -1 : (int)(id - CMD_FILTER);
  if (r->Image) DoMasterFilterDialog(document, r, row);
  return 1;
}
