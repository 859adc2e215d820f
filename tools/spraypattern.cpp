// The spray can's disc of positions and the random stamps drawn from it.
#include "spraypattern.h"
#include <stddef.h>
#include <string.h>
#include <time.h>
#include <random>
#include "palette.h"

// The stamps' random sequence: uniform non-negative 31-bit values. Kept here rather than in the run-time
// library's generator, which other parts of the program seed for their own sequences.
static std::minstd_rand spraysequence;

HGLOBAL CreateSpraycan(int size)
{
  // The sequence is reseeded on every call, including calls that then fail the size check.
  spraysequence.seed((std::minstd_rand::result_type)time(nullptr));
  if (size < 1 || size > SPRAY_SIZE_MAX) return 0;
  HRGN disc = CreateEllipticRgn(0, 0, size, size);
  if (!disc) return 0;
  int count = 0;
  // A first pass counts the disc's pixels so the list is allocated at its exact length.
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) count += PtInRegion(disc, x, y) != 0;
  HGLOBAL list = count ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SPRAYPATTERN) + (size_t)count * sizeof(WORD)) : 0;
  SPRAYPATTERN *p = list ? (SPRAYPATTERN *)GlobalLock(list) : nullptr;
  if (!p) {
    if (list) GlobalFree(list);
    DeleteObject(disc);
    return 0;
  }
  p->Width = p->Height = size;
  WORD *points = SprayPoints(p);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      if (PtInRegion(disc, x, y)) points[p->Total++] = (WORD)(y * 256 + x);
  p->Remaining = p->Total;
  GlobalUnlock(list);
  DeleteObject(disc);
  return list;
}

HDIB RenderSpraycan(HGLOBAL list, int level, int background, int percentage)
{
  SPRAYPATTERN *p = list ? (SPRAYPATTERN *)GlobalLock(list) : nullptr;
  if (!p) return 0;
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  HDIB mask = CreateDib(p->Width, p->Height, grey, 8);
  BITMAPINFOHEADER *bi = mask ? LockDib(mask) : nullptr;
  if (!bi) {
    if (mask) GlobalFree(mask);
    GlobalUnlock(list);
    return 0;
  }
  for (int y = 0; y < p->Height; y++)
    for (int x = 0; x < p->Width; x++) PutDibPixel(bi, x, y, background & 0xFF);
  WORD *points = SprayPoints(p);
  // Worked in 64 bits: a flow of 30 with Total 100 gives 30 draws.
  const int64_t n = (int64_t)percentage * p->Total / 100;
  for (int64_t i = 0; i < n && p->Remaining > 0; i++) {
    const int32_t m = --p->Remaining;
    // Picks one of the first m positions; the one at index m then takes its slot, so the first m
    // positions stay the undrawn ones. When m is 0, the only position left is taken.
    const int32_t g = m ? (int32_t)(spraysequence() % (uint32_t)m) : 0;
    const WORD taken = points[g];
    points[g] = points[m];
    PutDibPixel(bi, taken & 0xFF, taken >> 8, level & 0xFF);
  }
  UnlockDib(mask);
  GlobalUnlock(list);
  return mask;
}
