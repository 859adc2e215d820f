// The Filters menu, the context menu of a floating selection, and the filter commands of a document.
#pragma once
#include <windows.h>
#include "blockset.h"
#include "filterselection.h"

// Appends the "&Filters" popup to the Image menu of the frame; 1.
int AddFilterMenu(HWND frame);
// Enables the filter items that suit the locked record of the active document, or grays all of them.
void UpdateFilterMenu(HWND frame, BLOCKSET *record);
// 1 when the command is a filter command (2048 to 2102), which it then carries out; 0 otherwise.
int TrapFilterCommands(HWND document, WPARAM wParam, LPARAM lParam);

// A new popup menu of the filters offered for the document's image and selection, in table order (invalid
// ones left out, the filter used last not offered); 0 when the record is missing or no menu can be made.
// The caller shows it with the document window as owner and destroys it.
HMENU CreateFilterPopupMenuFor(int imageType, const FILTERSELECTION *selection);
// The same for a document and the record of its selector tool's window (fields SelectImage, SelectMask).
template <class TOOLRECORD> HMENU CreateFilterPopupMenu(const BLOCKSET *record, const TOOLRECORD *tool)
{
  if (!record || !tool) return nullptr;
  FILTERSELECTION selection = SelectionOf(record->CurrentTool, tool);
  return CreateFilterPopupMenuFor(record->ImageType, &selection);
}
