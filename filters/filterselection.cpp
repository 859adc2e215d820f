// The selection paths of a filter run: the floating image as the source, and the result in its place.
#include "filterselection.h"
#include "imageutil.h"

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

int GetDocumentSelection(const BLOCKSET *, FILTERSELECTION *selection)
{
  *selection = {};
  return 0;
}

int ApplyToDocumentSelection(BLOCKSET *, FILTERPARAM *)
{
  return 0;
}
