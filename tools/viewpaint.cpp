// The document view: the image drawn in bands of rows, zoomed, from the scroll position on.
#include <string.h>
#include "viewpaint.h"
#include "blockset.h"
#include "palette.h"
#include "viewgeom.h"
#include "viewselection.h"

// Rows of the image converted to a device bitmap at a time.
static const int BAND_ROWS = 100;

// Inverts the grid dots in the image itself: every pixel whose x and y are multiples of the spacings.
// Doing it twice restores the image.
static void InvertGrid(BITMAPINFOHEADER *bi, const BLOCKSET *r)
{
  int dx = r->GridHorizontal, dy = r->GridVertical;
  if (dx < 1 || dy < 1) return;
  for (int y = 0; y < bi->biHeight; y += dy)
    for (int x = 0; x < bi->biWidth; x += dx) {
      int32_t v = GetDibPixel(bi, x, y);
      PutDibPixel(bi, x, y, v ^ 0xFFFFFF);
    }
}

static void DrawBands(HDC dc, BITMAPINFOHEADER *bi, const BLOCKSET *r, int clientWidth, int sx, int sy)
{
  int zw = Zoom(r, bi->biWidth);
  int dw = clientWidth < zw - Zoom(r, sx) ? clientWidth : zw - Zoom(r, sx);
  int sw = UnZoom(r, dw);
  int rows = bi->biHeight < BAND_ROWS ? bi->biHeight : BAND_ROWS;
  unsigned entries = DibTableEntries(bi->biBitCount);
  uint32_t stride = DibStride(bi->biWidth, bi->biBitCount);
  size_t headerSize = sizeof(BITMAPINFOHEADER) + 4 * entries;
  HGLOBAL band = GlobalAlloc(GMEM_MOVEABLE, headerSize + (size_t)stride * rows);
  BITMAPINFOHEADER *b = band ? (BITMAPINFOHEADER *)GlobalLock(band) : nullptr;
  if (!b) {
    if (band) GlobalFree(band);
    return;
  }
  memcpy(b, bi, headerSize);
  b->biSize = sizeof(BITMAPINFOHEADER);
  for (int y = sy; y < bi->biHeight; y += BAND_ROWS) {
    int n = bi->biHeight - y < BAND_ROWS ? bi->biHeight - y : BAND_ROWS;
    b->biHeight = n;
    b->biSizeImage = stride * n;
    // Picture rows y .. y + n - 1 are stored rows height - y - n .. height - y - 1, in that order.
    memcpy(DibPixels(b), DibPixels(bi) + (size_t)stride * (bi->biHeight - y - n), (size_t)stride * n);
    HBITMAP bitmap = CreateDIBitmap(dc, b, CBM_INIT, DibPixels(b), (BITMAPINFO *)b, DIB_RGB_COLORS);
    if (!bitmap) continue;
    HDC memory = CreateCompatibleDC(dc);
    if (memory) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      StretchBlt(dc, 0, Zoom(r, y - sy), dw, Zoom(r, n), memory, sx, 0, sw, n, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    DeleteObject(bitmap);
  }
  GlobalUnlock(band);
  GlobalFree(band);
}

int UpdateTaskWindow(HWND window, HDC dc, BLOCKSET *r)
{
  VIEWSELECTION view = BeginViewSelection(window, dc, r);
  if (view.PaintNothing || view.Snapshot) {
    if (view.Snapshot) DrawSelectionSnapshot(dc, view.Snapshot);
    EndViewSelection(dc, view);
    return 1;
  }
  BITMAPINFOHEADER *bi = r->Image ? LockDib(r->Image) : nullptr;
  if (!bi) {
    EndViewSelection(dc, view);
    return 1;
  }
  RECT client;
  GetClientRect(window, &client);
  int sx = GetScrollPos(window, SB_HORZ), sy = GetScrollPos(window, SB_VERT);
  BYTE palette[PALETTE_BYTES];
  int entries = GetDibPalette(bi, palette);
  PALSTATE state;
  RealizeWindowPalette(dc, &state, palette, entries ? entries : 1 << 24);
  SetStretchBltMode(dc, bi->biBitCount > 1 ? COLORONCOLOR : WHITEONBLACK);
  bool grid = Zoom(r, 100) > 99 && r->GridShow && r->GridActive;
  if (grid) InvertGrid(bi, r);
  DrawBands(dc, bi, r, client.right, sx, sy);
  if (grid) InvertGrid(bi, r);
  UnrealizeWindowPalette(dc, &state);
  UnlockDib(r->Image);
  EndViewSelection(dc, view);
  return 1;
}
