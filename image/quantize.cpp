// Quantize: the image's own colours when it has no more than n, else the median cut of the histogram.
#include "quantize.h"
#include "convert.h"
#include "dibrows.h"
#include "palette.h"
#include <stdlib.h>
#include <string.h>

enum { CELLCOUNT = 4096, MAXCOLOURS = 256 };

int AddColourToPalette(BYTE *list, const BYTE *pixel, int count, int n)
{
  if (count < 0) return -1;
  for (int i = 0; i < count; i++)
    if (list[3 * i] == pixel[2] && list[3 * i + 1] == pixel[1] && list[3 * i + 2] == pixel[0]) return count;
  if (count >= n) return -1;
  list[3 * count] = pixel[2];
  list[3 * count + 1] = pixel[1];
  list[3 * count + 2] = pixel[0];
  return count + 1;
}

// The exact-colour list of the scan, with a hash of the colours listed so that a pixel costs one probe.
// It keeps the rule of AddColourToPalette.
struct EXACTCOLOURS {
  enum { SLOTS = 1024 };
  uint32_t slot[SLOTS];  // colour | 1 << 24, 0 when free
  int count, n;
  BYTE *list;
};

static bool AddExactColour(EXACTCOLOURS *exact, const BYTE *pixel)
{
  uint32_t key = pixel[0] | (pixel[1] << 8) | ((uint32_t)pixel[2] << 16) | (1u << 24);
  uint32_t i = (key * 2654435761u) >> 22;
  for (; exact->slot[i]; i = (i + 1) & (EXACTCOLOURS::SLOTS - 1))
    if (exact->slot[i] == key) return true;
  if (exact->count >= exact->n) {
    exact->count = -1;
    return false;
  }
  exact->slot[i] = key;
  BYTE *e = exact->list + 3 * exact->count++;
  e[0] = pixel[2];
  e[1] = pixel[1];
  e[2] = pixel[0];
  return true;
}

static inline unsigned CellOf(const BYTE *pixel) { return (pixel[2] >> 4) << 8 | (pixel[1] & 0xF0) | pixel[0] >> 4; }

// Scans the rows in storage order, each from left to right: the histogram, and the exact colours until
// they overflow.
static void ScanImage(const BITMAPINFOHEADER *bi, LONG width, LONG height, COLOURCELL *cells, EXACTCOLOURS *exact)
{
  uint32_t last = 0xFFFFFFFF;
  for (LONG s = 0; s < height; s++) {
    const BYTE *p = StoredRow(bi, s);
    LONG x = 0;
    for (; x < width && exact->count >= 0; x++, p += 3) {
      uint32_t colour = p[0] | (p[1] << 8) | ((uint32_t)p[2] << 16);
      if (colour != last) {
        AddExactColour(exact, p);
        last = colour;
      }
      cells[CellOf(p)].Count++;
    }
    for (; x < width; x++, p += 3) cells[CellOf(p)].Count++;
  }
}

// The median cut over the occupied cells, into at most n palette entries; returns the number made.
static int CutHistogram(COLOURCELL *cells, NEWCOLOUR *boxes, COLOURCELL **sortBuffer, int n, BYTE *palette)
{
  for (int i = 0; i < MAXCOLOURS; i++) {
    memset(&boxes[i], 0, sizeof boxes[i]);
    for (int c = 0; c < 3; c++) boxes[i].Extent[c] = 255;
  }
  COLOURCELL **tail = &boxes[0].First;
  for (int i = 0; i < CELLCOUNT; i++) {
    if (!cells[i].Count) continue;
    *tail = &cells[i];
    tail = &cells[i].Next;
    boxes[0].Cells++;
    boxes[0].Pixels += cells[i].Count;
  }
  *tail = nullptr;
  int boxCount = 1;
  dividemap(boxes, n, &boxCount, sortBuffer);
  // Each cell votes once for its box's colour; a nibble v stands for the level 17 v, so that the cells
  // at either end of a channel give 0 and 255.
  for (int i = 0; i < boxCount; i++) {
    DWORD sum[3] = {0, 0, 0};
    for (const COLOURCELL *cell = boxes[i].First; cell; cell = cell->Next)
      for (int c = 0; c < 3; c++) sum[c] += cell->Value[c];
    if (!boxes[i].Cells) continue;
    for (int c = 0; c < 3; c++) palette[3 * i + c] = (BYTE)(sum[c] * 17 / boxes[i].Cells);
  }
  return boxCount;
}

int Quantize(int width, int height, int *count, BYTE *palette, HDIB image)
{
  if (!count || !palette) return 0;
  memset(palette, 0, PALETTE_BYTES);
  int n = *count > MAXCOLOURS ? MAXCOLOURS : *count;
  if (n < 1) return 0;

  // The scan reads 24-bit rows: other depths are quantized as their true-colour conversion.
  BITMAPINFOHEADER *bi = LockSoundDib(image);
  if (!bi) return 0;
  HDIB converted = 0;
  if (bi->biBitCount != 24) {
    UnlockDib(image);
    converted = ConvertToTrueColour(image);
    bi = LockDib(converted);
    if (!bi) {
      if (converted) GlobalFree(converted);
      return 0;
    }
  }
  HDIB source = converted ? converted : image;
  // The area scanned lies within the image.
  LONG w = width < 0 ? 0 : width > bi->biWidth ? bi->biWidth : width;
  LONG h = height < 0 ? 0 : height > bi->biHeight ? bi->biHeight : height;

  COLOURCELL *cells = (COLOURCELL *)AllocWork(CELLCOUNT, sizeof(COLOURCELL));
  NEWCOLOUR *boxes = (NEWCOLOUR *)AllocWork(MAXCOLOURS, sizeof(NEWCOLOUR));
  COLOURCELL **sortBuffer = (COLOURCELL **)AllocWork(CELLCOUNT, sizeof(COLOURCELL *));
  EXACTCOLOURS *exact = (EXACTCOLOURS *)AllocWork(1, sizeof(EXACTCOLOURS));
  int ok = cells && boxes && sortBuffer && exact;
  if (ok) {
    for (int i = 0; i < CELLCOUNT; i++) {
      cells[i].Value[0] = (BYTE)(i >> 8);
      cells[i].Value[1] = (BYTE)((i >> 4) & 15);
      cells[i].Value[2] = (BYTE)(i & 15);
    }
    exact->n = n;
    exact->list = palette;
    ScanImage(bi, w, h, cells, exact);
    if (exact->count >= 0) {
      *count = exact->count;
    } else {
      memset(palette, 0, PALETTE_BYTES);
      *count = CutHistogram(cells, boxes, sortBuffer, n, palette);
    }
  }
  free(exact);
  free(sortBuffer);
  free(boxes);
  free(cells);
  UnlockDib(source);
  if (converted) GlobalFree(converted);
  return ok;
}

void SortPalette(BYTE *palette, int count)
{
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < count; i++) {
      BYTE *a = palette + 3 * i, *b = a + 3;
      if (Luminance(a[0], a[1], a[2]) > Luminance(b[0], b[1], b[2])) {
        for (int c = 0; c < 3; c++) {
          BYTE t = a[c];
          a[c] = b[c];
          b[c] = t;
        }
        swapped = true;
      }
    }
  }
}
