// The document view: the part of the image inside the update region, sampled at the document's zoom into
// screen-sized bands and drawn one to one, so that the cost follows the window and not the image.
#include <stdlib.h>
#include <string.h>
#include "viewpaint.h"
#include "blockset.h"
#include "dibrows.h"
#include "palette.h"
#include "viewgeom.h"
#include "viewselection.h"

// Image rows drawn at a time: the temporary band stays bounded whatever the zoom.
static const int BAND_ROWS = 100;
// The grid dot of a colour: its 24 colour bits inverted.
static const uint32_t COLOUR_BITS = 0xFFFFFF;

// What one paint reads of the image: its rows, depth and size, and its colour table as screen colours.
struct VIEWSOURCE {
  const BITMAPINFOHEADER *bi;
  unsigned depth;
  int width, height;
  uint32_t index;          // the mask of a palette index (grid dots invert it), 0 for true colour
  uint32_t colour[256];    // colour-table entries as 0x00RRGGBB
};

// Which image pixels a run of screen pixels shows: for screen pixel i, the first image pixel it covers
// (first[i]) and the one after the last (end[i]). The screen pixel at zoomed coordinate X shows image
// pixel UnZoom(X), so each image pixel covers exactly Zoom(1) screen pixels at 100 percent or more, and
// the pixels picked below 100 percent do not depend on the scroll position.
struct VIEWMAP {
  int32_t *first, *end;
};

static bool MakeMap(VIEWMAP *map, const BLOCKSET *r, int32_t from, int count, int limit)
{
  map->first = (int32_t *)AllocWork((uint64_t)count + 1, sizeof(int32_t));
  map->end = map->first ? map->first + 1 : nullptr;
  if (!map->first) return false;
  for (int i = 0; i <= count; i++) {
    int32_t v = UnZoom(r, from + i);
    map->first[i] = v < limit ? v : limit;
  }
  return true;
}

static void FreeMap(VIEWMAP *map) { free(map->first); }

static bool ReadSource(VIEWSOURCE *src, const BITMAPINFOHEADER *bi)
{
  if (bi->biSize != sizeof(BITMAPINFOHEADER) || !IsPixelDepth(bi->biBitCount) || bi->biWidth <= 0 ||
      bi->biHeight <= 0)
    return false;
  src->bi = bi;
  src->depth = bi->biBitCount;
  src->width = bi->biWidth;
  src->height = bi->biHeight;
  unsigned entries = DibTableEntries(src->depth);
  src->index = entries ? entries - 1 : 0;
  memset(src->colour, 0, sizeof src->colour);
  const RGBQUAD *table = DibColourTable(bi);
  for (unsigned i = 0; i < entries; i++)
    src->colour[i] = ((uint32_t)table[i].rgbRed << 16) | ((uint32_t)table[i].rgbGreen << 8) | table[i].rgbBlue;
  return true;
}

// The screen colour of an image pixel value (a colour or a palette index).
static inline uint32_t ScreenColour(const VIEWSOURCE *src, uint32_t value)
{
  if (src->index) return src->colour[value & src->index];
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// The value of an image pixel with its grid dot applied: a colour's 24 bits or an index's bits inverted.
static inline uint32_t DotValue(const VIEWSOURCE *src, uint32_t value)
{
  return value ^ (src->index ? src->index : COLOUR_BITS);
}

// Samples picture row y into count screen pixels, each showing the first image pixel it covers.
static void SampleRow(const VIEWSOURCE *src, int y, const VIEWMAP *columns, int count, uint32_t *out)
{
  const BYTE *row = StoredRow(src->bi, src->height - 1 - y);
  const int32_t *x = columns->first;
  switch (src->depth) {
  case 24:
    for (int i = 0; i < count; i++) {
      const BYTE *p = row + 3 * (size_t)x[i];
      out[i] = p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
    }
    break;
  case 32:
    for (int i = 0; i < count; i++) {
      const BYTE *p = row + 4 * (size_t)x[i];
      out[i] = p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16);
    }
    break;
  case 8:
    for (int i = 0; i < count; i++) out[i] = src->colour[row[x[i]]];
    break;
  default:
    for (int i = 0; i < count; i++) out[i] = src->colour[GetRowValue(row, src->depth, x[i])];
    break;
  }
}

// Below 100 percent a 1-bit image keeps its set pixels: a screen pixel shows index 1 when any image pixel
// it covers holds 1 (the white-on-black shrinking of mono pictures), so thin lines do not vanish.
static void SampleMonoRow(const VIEWSOURCE *src, int y0, int y1, const VIEWMAP *columns, int count,
                          BYTE *merged, uint32_t *out)
{
  size_t bytes = RowBytes(src->bi);
  memcpy(merged, StoredRow(src->bi, src->height - 1 - y0), bytes);
  for (int y = y0 + 1; y < y1; y++) {
    const BYTE *row = StoredRow(src->bi, src->height - 1 - y);
    for (size_t b = 0; b < bytes; b++) merged[b] |= row[b];
  }
  for (int i = 0; i < count; i++) {
    uint32_t set = 0;
    for (int32_t x = columns->first[i]; x < columns->end[i] && !set; x++) set = GetRowValue(merged, 1, x);
    out[i] = src->colour[set];
  }
}

// Inverts the grid dots of a sampled row of picture row y: the screen pixels whose image pixel lies on a
// multiple of both spacings.
static void DotRow(const VIEWSOURCE *src, const BLOCKSET *r, int y, const VIEWMAP *columns, int count,
                   uint32_t *out)
{
  if (y % r->GridVertical) return;
  const BYTE *row = StoredRow(src->bi, src->height - 1 - y);
  for (int i = 0; i < count; i++) {
    int32_t x = columns->first[i];
    if (x % r->GridHorizontal == 0) out[i] = ScreenColour(src, DotValue(src, GetRowValue(row, src->depth, x)));
  }
}

// Draws a top-down 32-bit band of width x rows screen pixels at (left, top) of the device context.
static void DrawBand(HDC dc, int left, int top, int width, int rows, const uint32_t *pixels)
{
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, left, top, width, rows, 0, 0, width, rows, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

int PaintViewRect(HDC dc, const BLOCKSET *r, const BITMAPINFOHEADER *bi, const RECT *area, int sx, int sy)
{
  VIEWSOURCE *src = (VIEWSOURCE *)AllocWork(1, sizeof(VIEWSOURCE));
  if (!src) return 0;
  if (!ReadSource(src, bi)) {
    free(src);
    return 0;
  }
  // The view in zoomed coordinates starts at the zoomed scroll position; the image ends at its zoomed size.
  const int32_t ox = Zoom(r, sx), oy = Zoom(r, sy);
  RECT view = *area;
  if (view.left < 0) view.left = 0;
  if (view.top < 0) view.top = 0;
  if (view.right > Zoom(r, src->width) - ox) view.right = Zoom(r, src->width) - ox;
  if (view.bottom > Zoom(r, src->height) - oy) view.bottom = Zoom(r, src->height) - oy;
  if (view.right <= view.left || view.bottom <= view.top) {
    free(src);
    return 1;
  }
  const int width = view.right - view.left;
  const bool enlarged = Zoom(r, 100) >= 100;
  const bool mono = src->depth == 1 && !enlarged;
  const bool grid = enlarged && r->GridShow && r->GridActive && r->GridHorizontal >= 1 && r->GridVertical >= 1;

  VIEWMAP columns = {};
  int bandRows = Zoom(r, BAND_ROWS);
  if (bandRows > view.bottom - view.top) bandRows = view.bottom - view.top;
  uint32_t *pixels = (uint32_t *)AllocWork((uint64_t)width * bandRows, sizeof(uint32_t));
  BYTE *merged = mono ? (BYTE *)AllocWork(RowBytes(bi), 1) : nullptr;
  if (!pixels || (mono && !merged) || !MakeMap(&columns, r, view.left + ox, width, src->width)) {
    free(pixels);
    free(merged);
    free(src);
    return 0;
  }

  // Bands of screen rows; within one, screen rows that show the same image row are copies of the first.
  for (int top = view.top; top < view.bottom; top += bandRows) {
    int rows = view.bottom - top < bandRows ? view.bottom - top : bandRows;
    int shown = -1;
    for (int i = 0; i < rows; i++) {
      uint32_t *out = pixels + (size_t)i * width;
      int y = UnZoom(r, top + i + oy);
      if (y == shown) {
        memcpy(out, out - width, (size_t)width * sizeof(uint32_t));
        continue;
      }
      shown = y;
      if (mono) {
        int next = UnZoom(r, top + i + oy + 1);
        SampleMonoRow(src, y, next < src->height ? next : src->height, &columns, width, merged, out);
      } else {
        SampleRow(src, y, &columns, width, out);
        if (grid) DotRow(src, r, y, &columns, width, out);
      }
    }
    DrawBand(dc, view.left, top, width, rows, pixels);
  }
  FreeMap(&columns);
  free(pixels);
  free(merged);
  free(src);
  return 1;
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
  RECT client, area;
  GetClientRect(window, &client);
  if (GetClipBox(dc, &area) == ERROR || !IntersectRect(&area, &area, &client)) {
    UnlockDib(r->Image);
    EndViewSelection(dc, view);
    return 1;
  }
  int sx = GetScrollPos(window, SB_HORZ), sy = GetScrollPos(window, SB_VERT);
  BYTE palette[PALETTE_BYTES];
  int entries = GetDibPalette(bi, palette);
  PALSTATE state;
  RealizeWindowPalette(dc, &state, palette, entries ? entries : 1 << 24);
  PaintViewRect(dc, r, bi, &area, sx, sy);
  UnrealizeWindowPalette(dc, &state);
  UnlockDib(r->Image);
  EndViewSelection(dc, view);
  return 1;
}
