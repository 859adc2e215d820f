// The colour swatch button.
#include "ownerdraw.h"
#include "palette.h"

static COLORREF SwatchColour(const DRAWITEMSTRUCT *item, const BYTE *palette, int32_t colour, int bits)
{
  // A disabled button shows the button face colour, whatever colour it holds.
  if (item->itemState & ODS_DISABLED) return GetSysColor(COLOR_BTNFACE);
  // For true colour the value is an RGB and its top byte is dropped. Otherwise its low byte
  // indexes 3-byte table entries, so index 5 reads bytes 15 to 17.
  if (bits > 8 || !palette) return (COLORREF)colour & 0xFFFFFF;
  const BYTE *entry = palette + 3 * (colour & 0xFF);
  return RGB(entry[0], entry[1], entry[2]);
}

// Fills left, top to right, bottom with the null pen.
static void FillBox(HDC dc, HBRUSH brush, int left, int top, int right, int bottom)
{
  HPEN oldPen = (HPEN)SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH oldBrush = (HBRUSH)SelectObject(dc, brush);
  Rectangle(dc, left, top, right, bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

static void DrawCaption(const DRAWITEMSTRUCT *item, COLORREF swatch)
{
  char text[MAX_PATH + 1];
  if (GetWindowTextA(item->hwndItem, text, sizeof text) <= 0) return;
  HDC dc = item->hDC;
  const RECT &rect = item->rcItem;
  bool pressed = item->itemState & ODS_SELECTED;
  int brightness = Luminance(GetRValue(swatch), GetGValue(swatch), GetBValue(swatch));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  UINT oldAlign = SetTextAlign(dc, TA_CENTER);
  // The caption is black on swatches whose luminance is above 128 and white on darker ones,
  // keeping it readable.
  COLORREF oldColour = SetTextColor(dc, brightness > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255));
  // A pressed button shifts its caption 2 pixels left and 1 up, matching the sunken edge drawn
  // below.
  int x = (rect.right - rect.left) / 2 - (pressed ? 2 : 0);
  int y = rect.top + 4 - (pressed ? 1 : 0);
  TextOutA(dc, x, y, text, lstrlenA(text));
  SetTextColor(dc, oldColour);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
}

int DrawColourButton(HWND parent, UINT, WPARAM, const DRAWITEMSTRUCT *item, const BYTE *palette, int32_t colour,
                     int flags, int bits)
{
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  COLORREF swatch = SwatchColour(item, palette, colour, bits);
  HBRUSH brush = CreateSolidBrush(swatch);
  // With COLOURBUTTON_FILLONLY the whole item rectangle is filled and nothing else is drawn: no
  // edge, focus or caption.
  if (flags & COLOURBUTTON_FILLONLY) {
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    return 0;
  }

  // The parent's brush fills the item first, including one pixel past its right and bottom. The
  // swatch then stops 2 pixels short of the right and bottom, leaving room for the edge drawn
  // next.
  HBRUSH background = (HBRUSH)SendMessageA(parent, WM_CTLCOLORBTN, (WPARAM)dc, (LPARAM)item->hwndItem);
  if (background) FillBox(dc, background, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  FillBox(dc, brush, rect.left, rect.top, rect.right - 2, rect.bottom - 2);
  DeleteObject(brush);

  if (!(flags & COLOURBUTTON_NOEDGE))
    DrawEdge(dc, &rect, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
  if (!(flags & COLOURBUTTON_NOFOCUS) && (item->itemState & ODS_FOCUS)) {
    RECT focus = rect;
    // The focus rectangle sits 4 pixels in from each side, 3 from the top and 4 from the bottom,
    // inside the edge.
    InflateRect(&focus, -4, -3);
    focus.bottom -= 1;
    DrawFocusRect(dc, &focus);
  }
  // Disabled buttons never show their caption.
  if (!(item->itemState & ODS_DISABLED) && !(flags & COLOURBUTTON_NOCAPTION)) DrawCaption(item, swatch);
  return 0;
}
