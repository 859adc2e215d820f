// Owner-drawn push buttons with a picture from a strip bitmap of the program.
#include "buttons.h"
#include "config.h"
#include "facepaint.h"

int DrawBitmapPushButton(HWND, const DRAWITEMSTRUCT *item, int id, LPCSTR strip, int firstId)
{
  HDC dc = item->hDC;
  const RECT *rect = &item->rcItem;
  // Bit 0 of the user-data word is the hover flag that the mouse tracking sets and clears.
  bool hover = (GetWindowLongPtrA(item->hwndItem, GWLP_USERDATA) & 1) != 0;
  int o = DrawButtonBackground(dc, rect, (item->itemState & ODS_SELECTED) != 0);

  STRIP cells;
  // A strip that cannot be opened still reports the item as drawn, with only the background
  // painted.
  if (!OpenStrip(dc, strip, &cells)) return 1;
  int look = PICTURE_COLOURS;
  if (item->itemState & ODS_DISABLED) look = PICTURE_DISABLED;
  else if (LiveButtons == 1 && hover) look = PICTURE_HOVER;
  // The cell is id - firstId, placed o + 1 pixels in from the top left corner.
  PaintFacePicture(dc, &cells, rect->left + o + 1, rect->top + o + 1, id - firstId, look, rect);
  CloseStrip(&cells);
  return 1;
}
