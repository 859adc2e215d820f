// The selection paths of a filter run: the floating image as the source, and the result in its place.
#include "filterselection.h"
#include "blockset.h"
#include "commands.h"
#include "imageutil.h"
#include "toolparam.h"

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
  if (s->Tool != SELECTOR_RECTANGLE && mask) masked = MaskBitmap(s->SelectImage, s->SelectMask, (int32_t)paper);
  param->Source = masked ? masked : s->SelectImage;
  param->IsSelection = 1;
  param->SelectionHasMask = mask;
  return masked;
}

int FilterReplaceSelection(FILTERSELECTION *s, FILTERPARAM *param)
{
  if (!s || !s->SelectImage || !param->Result) return SELECTION_UNCHANGED;
  GlobalFree(s->SelectImage);
  s->SelectImage = param->Result;
  param->Result = 0;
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
