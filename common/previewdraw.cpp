// Drawing the preview of the open dialog: images promoted to true colour and drawn centred at their size.
#include "filedialogs.h"
#include "convert.h"
#include "palette.h"
#include "dibrows.h"

HDIB COMMONPromoteToTrueColour(HDIB image)
{
  // Palette entries for 1, 4 and 8 bits, the colour bytes of 24 and 32-bit pixels; the image library
  // refuses every other depth and any block that does not hold the rows its header claims.
  return ConvertToTrueColour(image);
}

int COMMONDrawBitmapInRectNoResize(HDC dc, const RECT *rect, HDIB image, RECT *placed)
{
  if (placed) SetRectEmpty(placed);
  BITMAPINFOHEADER *bi = LockSoundDib(image);
  if (!bi) return 0;
  LONG width = bi->biWidth, height = bi->biHeight;
  UnlockDib(image);
  LONG left = rect->left + (rect->right - rect->left - width) / 2;
  LONG top = rect->top + (rect->bottom - rect->top - height) / 2;
  if (left < rect->left) left = rect->left;
  if (top < rect->top) top = rect->top;
  DrawBitmap(dc, left, top, image, SRCCOPY);
  if (placed) SetRect(placed, left, top, left + width, top + height);
  return 1;
}
