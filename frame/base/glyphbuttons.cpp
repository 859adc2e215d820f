// Owner-drawn buttons whose faces are tiles of a glyph strip. The strip is loaded for every paint and
// freed at once.
#include "ownerdraw.h"
#include "globals.h"

// Raster operations: destination OR inverted source; where the source is white the brush, elsewhere the
// destination.
static const DWORD ROP_DSNO = 0x00BB0226;
static const DWORD ROP_BRUSH_WHERE_WHITE = 0x00E20746;

// Flat has no edge. Raised has a raised edge. Sunken fills with the shadow colour, adds a sunken
// edge and shifts the glyph.
enum FaceStyle { FACE_FLAT, FACE_RAISED, FACE_SUNKEN };

static int PaintGlyphButton(const DRAWITEMSTRUCT *item, WORD id, LPCSTR strip, WORD base, FaceStyle style)
{
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  int offset = 0;
  if (style == FACE_SUNKEN) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_SOFT);
    // The glyph moves one pixel right and down, so a pressed button looks pushed in.
    offset = 1;
  } else {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    if (style == FACE_RAISED) DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_SOFT);
  }

  // Selected into the button's DC, where ROP_BRUSH_WHERE_WHITE paints it in the disabled path.
  HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  HBRUSH oldBrush = (HBRUSH)SelectObject(dc, shadow);

  HBITMAP bitmap = LoadBitmapA(hInst, strip);
  BITMAP info;
  if (bitmap && GetObjectA(bitmap, sizeof info, &info)) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP oldBitmap = (HBITMAP)SelectObject(memory, bitmap);
    // Tiles are squares whose side is half the strip's height, and id's tile starts at x (id -
    // base) * tile. For a 32-pixel strip and id base + 3, that is x 48, with rows read from y 0
    // and y 17.
    int tile = info.bmHeight / 2;
    int source = (id - base) * tile;
    int x = rect.left + offset + 1, y = rect.top + offset + 1;
    if (!(item->itemState & ODS_DISABLED)) {
      // The lower tile is ORed inverted into the face, then the upper tile is ANDed over it.
      BitBlt(dc, x, y, tile, tile, memory, source, tile + 1, ROP_DSNO);
      BitBlt(dc, x, y, tile, tile, memory, source, 0, SRCAND);
    } else {
      // The glyph's shape in the shadow colour.
      BitBlt(dc, x, y, tile, tile, memory, source, tile + 1, ROP_DSNO);
      // Inverting the tile changes only this loaded copy of the strip, which is deleted below, so
      // the next paint loads it unchanged.
      PatBlt(memory, source, tile + 1, tile, tile, DSTINVERT);
      BitBlt(dc, x, y, tile, tile, memory, source, tile + 1, ROP_BRUSH_WHERE_WHITE);
    }
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
  }
  if (bitmap) DeleteObject(bitmap);
  SelectObject(dc, oldBrush);
  DeleteObject(shadow);
  return 1;
}

int DrawBitmapStaticButton(HWND, UINT, WPARAM, const DRAWITEMSTRUCT *item, WORD id, LPCSTR strip, WORD base)
{
  return PaintGlyphButton(item, id, strip, base, FACE_FLAT);
}

int DrawBitmapToolButton(HWND, UINT, WPARAM, const DRAWITEMSTRUCT *item, WORD id, LPCSTR strip, WORD base,
                         int current)
{
  // current is counted from base, so the tool whose id is base + current draws sunken.
  return PaintGlyphButton(item, id, strip, base, id - base == current ? FACE_SUNKEN : FACE_RAISED);
}

int DrawBitmapCheckbox(HWND, UINT, WPARAM, const DRAWITEMSTRUCT *item, WORD id, LPCSTR strip, WORD base,
                       int checked)
{
  return PaintGlyphButton(item, id, strip, base, checked ? FACE_SUNKEN : FACE_RAISED);
}
