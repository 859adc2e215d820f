// The selection paths of a filter run: the floating image as the source, and the result in its place.
#include "filterselection.h"
#include <string.h>
#include "blockset.h"
#include "commands.h"
#include "convert.h"
#include "imageutil.h"
#include "palette.h"
#include "toolparam.h"

// A null record counts as no selection. A tool outside the three selectors also reports none, even
// when images are set. The mask only counts once a selection exists, so hasMask is never 1 without
// hasSelection.
void FilterSelectionState(const FILTERSELECTION *s, int *hasSelection, int *hasMask)
{
  *hasSelection = s && IsSelectorTool(s->Tool) && s->SelectImage;
  *hasMask = *hasSelection && s->SelectMask;
}

HDIB FilterTakeSelection(const FILTERSELECTION *s, COLORREF paper, FILTERPARAM *param)
{
  int selection = 0, mask = 0;
  FilterSelectionState(s, &selection, &mask);
  if (!selection) return 0;
  HDIB masked = 0;
  // The rectangle selector never gets a masked copy, even when a mask is present. If MaskBitmap
  // returns 0, the next line falls back to the floating image itself and the function returns 0,
  // so the caller has nothing to free.
  if (s->Tool != SELECTOR_RECTANGLE && mask) masked = MaskBitmap(s->SelectImage, s->SelectMask, (int32_t)paper);
  // Source points at the returned copy when there is one, so that copy must outlive the run before
  // the caller frees it.
  param->Source = masked ? masked : s->SelectImage;
  param->IsSelection = 1;
  param->SelectionHasMask = mask;
  return masked;
}

int FilterMatchDocument(FILTERPARAM *param, HDIB document)
{
  int bits, resultBits;
  BYTE palette[PALETTE_BYTES], resultPalette[PALETTE_BYTES];
  // With no result, no document, or either image unreadable, there is nothing to match, and the
  // call still reports success.
  if (!param->Result || !document || !GetBitmapDimensions(document, nullptr, nullptr, &bits, palette) ||
      !GetBitmapDimensions(param->Result, nullptr, nullptr, &resultBits, resultPalette))
    return 1;
  // A document of more than 8 bits has no colour table, so any result goes back unchanged.
  if (bits > 8) return 1;
  // The tables are compared only over 3 bytes for each of the document's entries, so bytes beyond
  // the document's own table never force a conversion.
  const size_t tableBytes = 3 * DibTableEntries((unsigned)bits);
  if (resultBits == bits && !memcmp(palette, resultPalette, tableBytes)) return 1;
  HDIB matched = bits == 1 ? ConvertToMono(param->Result, palette)
                 : bits == 4 ? ConvertToFourBit(param->Result, palette)
                             : ConvertToEightBit(param->Result, palette);
  // On failure the unconverted result stays in param and the call reports 0.
  if (!matched) return 0;
  // The old result is freed only after the converted image exists, so a failed conversion never
  // loses it.
  GlobalFree(param->Result);
  param->Result = matched;
  return 1;
}

int FilterReplaceSelection(FILTERSELECTION *s, FILTERPARAM *param)
{
  // When nothing is replaced, the result stays in param for the caller to dispose of.
  if (!s || !s->SelectImage || !param->Result) return SELECTION_UNCHANGED;
  GlobalFree(s->SelectImage);
  s->SelectImage = param->Result;
  // Clearing Result hands ownership to the selection, so the caller does not free the image now
  // floating.
  param->Result = 0;
  // The irregular and wand selectors keep their masks, and any NewMask stays in param.
  if (s->Tool != SELECTOR_RECTANGLE || !param->NewMask) return SELECTION_IMAGE;
  if (s->SelectMask) GlobalFree(s->SelectMask);
  s->SelectMask = param->NewMask;
  param->NewMask = 0;
  return SELECTION_IMAGEANDMASK;
}

// The tool window of a document whose current tool is a selector, or null.
static HWND SelectorWindow(const BLOCKSET *r)
{
  return r && IsSelectorTool(r->CurrentTool) ? r->ToolWindow : nullptr;
}

int GetDocumentSelection(const BLOCKSET *r, FILTERSELECTION *selection)
{
  *selection = {};
  HWND window = SelectorWindow(r);
  if (!window) return 0;
  ScopedToolParam t(window);
  if (!t) return 0;
  *selection = SelectionOf(r->CurrentTool, t.get());
  // Even when this returns 0, selection holds the tool and any mask that was read.
  return selection->SelectImage != 0;
}

int ApplyToDocumentSelection(BLOCKSET *r, FILTERPARAM *param)
{
  HWND window = SelectorWindow(r);
  if (!window) return 0;
  {
    ScopedToolParam t(window);
    if (!t) return 0;
    FILTERSELECTION s = SelectionOf(r->CurrentTool, t.get());
    int replaced = FilterReplaceSelection(&s, param);
    if (replaced == SELECTION_UNCHANGED) return 0;
    // The new image is written back into the tool record. The mask is written only when the
    // rectangle selector took a new one.
    t->SelectImage = s.SelectImage;
    if (replaced == SELECTION_IMAGEANDMASK) {
      // The drawing copy was made with the old mask.
      if (t->SelectDrawImage) GlobalFree(t->SelectDrawImage);
      t->SelectDrawImage = 0;
      t->SelectMask = s.SelectMask;
    }
  }
  SendMessageA(window, UM_SELECTIONREPLACED, 0, 0);
  return 1;
}
