// Clipping, the pressed shadow and strip cells for the button painters.
#include "facepaint.h"
#include "globals.h"

// Raster operations: the destination ORed with the inverted source (the picture's place turns white), and
// the brush where the source is white, the destination elsewhere.
static const DWORD ROP_DSNO = 0x00BB0226;
// PaintStripSilhouette uses this after it inverts the mask cell, so the brush lands exactly where
// the picture is.
static const DWORD ROP_BRUSH_WHERE_WHITE = 0x00E20746;

// GetClipRgn returns 1 only when the context has a clip region. With no clipping or an error, the
// new region is deleted and null is returned, and PopClip then selects null to remove all clipping
// again.
HRGN PushClip(HDC dc)
{
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  if (saved && GetClipRgn(dc, saved) != 1) {
    DeleteObject(saved);
    saved = nullptr;
  }
  return saved;
}

void PopClip(HDC dc, HRGN saved)
{
  // Selecting copies the region into the context, so the saved region can be deleted right after.
  SelectClipRgn(dc, saved);
  if (saved) DeleteObject(saved);
}

void FillPressedShadow(HDC dc, const RECT *rect, HBRUSH shadow)
{
  // For rect (0,0)-(20,10), top covers rows 0-1 across the full width and left covers columns 0-1
  // of rows 2-9, so the corner is filled only once.
  RECT top = {rect->left, rect->top, rect->right, rect->top + 2};
  RECT left = {rect->left, rect->top + 2, rect->left + 2, rect->bottom};
  FillRect(dc, &top, shadow);
  FillRect(dc, &left, shadow);
}

bool OpenStrip(HDC dc, LPCSTR resource, STRIP *strip)
{
  *strip = {};
  strip->Bitmap = LoadBitmapA(hInst, resource);
  BITMAP info;
  // A height under 3 is refused. With height 2 the side would be 1 and the mask row would start at
  // y 2, outside the bitmap.
  if (!strip->Bitmap || !GetObjectA(strip->Bitmap, sizeof info, &info) || info.bmHeight < 3 ||
      !(strip->Memory = CreateCompatibleDC(dc))) {
    // Only the bitmap can exist here, because the memory context is the last thing made.
    if (strip->Bitmap) DeleteObject(strip->Bitmap);
    *strip = {};
    return false;
  }
  strip->Old = SelectObject(strip->Memory, strip->Bitmap);
  // For a strip 160 wide and 33 high, the side is 16, the mask row starts at y 17 and there are 10
  // cells; any leftover width is not a cell.
  strip->Side = info.bmHeight / 2;
  strip->Cells = info.bmWidth / strip->Side;
  return true;
}

void CloseStrip(STRIP *strip)
{
  if (strip->Memory) {
    // The context's original bitmap goes back in before the context is deleted, so the strip
    // bitmap is no longer selected when it is deleted below.
    SelectObject(strip->Memory, strip->Old);
    DeleteDC(strip->Memory);
  }
  if (strip->Bitmap) DeleteObject(strip->Bitmap);
  *strip = {};
}

// A cell outside the strip has no picture.
static bool HasCell(const STRIP *strip, int n)
{
  return n >= 0 && n < strip->Cells;
}

void PaintStripPicture(HDC dc, STRIP *strip, int x, int y, int n)
{
  if (!HasCell(strip, n)) return;
  int s = strip->Side;
  // The mask pass must come first: ANDing the picture shows its true colours only over the white
  // it leaves.
  BitBlt(dc, x, y, s, s, strip->Memory, n * s, s + 1, ROP_DSNO);
  BitBlt(dc, x, y, s, s, strip->Memory, n * s, 0, SRCAND);
}

void PaintStripSilhouette(HDC dc, STRIP *strip, int x, int y, int n, int shift)
{
  if (!HasCell(strip, n)) return;
  int s = strip->Side;
  BitBlt(dc, x, y, s, s, strip->Memory, n * s, s + 1, ROP_DSNO);
  PatBlt(strip->Memory, n * s, s + 1, s, s, DSTINVERT);
  BitBlt(dc, x - shift, y - shift, s, s, strip->Memory, n * s, s + 1, ROP_BRUSH_WHERE_WHITE);
}

void PaintFacePicture(HDC dc, STRIP *strip, int x, int y, int n, int look, const RECT *clip)
{
  // The colour look needs no brush and no clipping.
  if (look == PICTURE_COLOURS) {
    PaintStripPicture(dc, strip, x, y, n);
    return;
  }
  HBRUSH shadow = nullptr;
  HGDIOBJ oldBrush;
  // The disabled look uses a brush made here; it is deleted only after the old brush is selected
  // back.
  if (look == PICTURE_DISABLED) {
    shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    oldBrush = SelectObject(dc, shadow);
    PaintStripSilhouette(dc, strip, x, y, n, 0);
  } else {
    // The hover look uses the stock black brush, which is never deleted. Drawing is clipped to
    // clip shrunk by 2 on each side, so the silhouette shifted up and left stays inside the face's
    // rim.
    oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HRGN saved = PushClip(dc);
    IntersectClipRect(dc, clip->left + 2, clip->top + 2, clip->right - 2, clip->bottom - 2);
    PaintStripSilhouette(dc, strip, x, y, n, 1);
    PopClip(dc, saved);
  }
  SelectObject(dc, oldBrush);
  if (shadow) DeleteObject(shadow);
}
