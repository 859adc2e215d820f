// What the filter dialog needs of a floating selection, as a small record of the fields it reads and
// replaces (the names of the tool record's fields), so that the selection paths work on any record that
// carries them.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"
#include "filterparam.h"

struct BLOCKSET;

enum { SELECTOR_RECTANGLE = 0, SELECTOR_IRREGULAR = 1, SELECTOR_WAND = 2 };

struct FILTERSELECTION {
  int32_t Tool;         // the document's current tool
  HDIB SelectImage;     // the floating image, 0 when nothing floats
  HDIB SelectMask;      // its 1-bit mask, 0 for none
};

// What FilterReplaceSelection replaced.
enum { SELECTION_UNCHANGED = 0, SELECTION_IMAGE = 1, SELECTION_IMAGEANDMASK = 2 };

inline bool IsSelectorTool(int tool) { return tool >= SELECTOR_RECTANGLE && tool <= SELECTOR_WAND; }

// The selection as the menus count it: a selector holding a floating image; the mask beside it.
void FilterSelectionState(const FILTERSELECTION *selection, int *hasSelection, int *hasMask);

// Makes the floating image the source of the run when a selector holds one: the image itself for the
// rectangle selector, a copy with the pixels outside the mask in the paper colour for the others (which
// the caller frees; the image itself when there is no mask). Sets FILTERPARAM.Source, IsSelection and
// SelectionHasMask; returns the masked copy or 0. With no floating image nothing is set: the run takes
// the whole image.
HDIB FilterTakeSelection(const FILTERSELECTION *selection, COLORREF paper, FILTERPARAM *param);

// Brings the result to the colour table and depth of the document image the selection goes back into:
// when the document has a colour table and the result another table or depth (a dither's own palette, a
// true-colour result), FILTERPARAM.Result becomes an image of the document's depth and table, each pixel
// the entry nearest its colour, so that its values are the document's own; otherwise it stays as it is.
// 0 when that image cannot be made (the result is then left as it was), else 1.
int FilterMatchDocument(FILTERPARAM *param, HDIB document);

// Puts the result in place of the floating image (the record lets go of it). A rectangle selection also
// takes the new mask a filter made (SELECTION_IMAGEANDMASK: the caller then releases the selection's
// drawing copy); the other selectors keep their masks. SELECTION_UNCHANGED when there was nothing to
// replace or no result.
int FilterReplaceSelection(FILTERSELECTION *selection, FILTERPARAM *param);

// The selection of a document as the record of its current tool holds it: the current tool, and the
// floating image and mask of any record with those field names.
template <class TOOLRECORD> FILTERSELECTION SelectionOf(int32_t tool, const TOOLRECORD *record)
{
  FILTERSELECTION s = {tool, 0, 0};
  if (record) {
    s.SelectImage = record->SelectImage;
    s.SelectMask = record->SelectMask;
  }
  return s;
}

// The document's floating selection, read from its selector tool window's record; 0 when it has none (no
// selector current, no record, or nothing floating).
int GetDocumentSelection(const BLOCKSET *record, FILTERSELECTION *selection);
// Puts the result in place of the document's floating selection and tells its tool window
// (UM_SELECTIONREPLACED); 0 when there is no selection to take it, the result then stays with the record.
int ApplyToDocumentSelection(BLOCKSET *record, FILTERPARAM *param);
