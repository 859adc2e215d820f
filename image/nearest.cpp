// Nearest palette entry by cells. FindPaletteColour returns the lowest index of least ColourDistance (the
// first exact match has distance 0, so it is that index too). Within a cell of 8 x 8 x 8 colours, an entry
// whose least possible distance to the cell exceeds the greatest possible distance of some other entry can
// never be nearest nor tie; the others, kept in index order, are the candidates, and scanning them with the
// same rule gives the same index.
#include "nearest.h"
#include "palette.h"
#include <stdlib.h>
#include <string.h>

enum { CELLSHIFT = 3, CELLSPAN = 1 << CELLSHIFT, CELLSIDE = 256 >> CELLSHIFT };

struct NEARESTSEARCH {
  const BYTE *palette;
  int count;
  NEARESTRULE rule;
  int32_t cell[CELLSIDE * CELLSIDE * CELLSIDE];  // start of the cell's list in pool, -1 until worked out
  BYTE *pool;                                    // per cell: number of candidates (0 means 256), then indices
  size_t used, size;
};

// The distance the search minimises.
static inline int32_t Distance(const NEARESTSEARCH *search, int dr, int dg, int db)
{
  return search->rule == NEAREST_PLAIN ? dr * dr + dg * dg + db * db : ColourDistance(dr, dg, db);
}

NEARESTSEARCH *CreateNearestSearch(const BYTE *palette, int count, NEARESTRULE rule)
{
  NEARESTSEARCH *search = (NEARESTSEARCH *)malloc(sizeof(NEARESTSEARCH));
  if (!search) return nullptr;
  search->palette = palette;
  search->rule = rule;
  search->count = count < 0 ? 0 : count > 256 ? 256 : count;
  memset(search->cell, 0xFF, sizeof search->cell);
  search->pool = nullptr;
  search->used = search->size = 0;
  return search;
}

void DestroyNearestSearch(NEARESTSEARCH *search)
{
  if (!search) return;
  free(search->pool);
  free(search);
}

static bool MakeCell(NEARESTSEARCH *search, int cell, int red, int green, int blue)
{
  if (search->size - search->used < 257) {
    size_t size = search->size ? search->size * 2 : 16384;
    BYTE *pool = (BYTE *)realloc(search->pool, size);
    if (!pool) return false;
    search->pool = pool;
    search->size = size;
  }
  int lo[3] = {red & ~(CELLSPAN - 1), green & ~(CELLSPAN - 1), blue & ~(CELLSPAN - 1)};
  int32_t least[256], most = 0x7FFFFFFF;
  const BYTE *p = search->palette;
  for (int i = 0; i < search->count; i++) {
    int closest[3], farthest[3];
    for (int c = 0; c < 3; c++) {
      int v = p[3 * i + c], a = lo[c], b = lo[c] + CELLSPAN - 1;
      closest[c] = v < a ? a - v : v > b ? v - b : 0;
      farthest[c] = v - a > b - v ? v - a : b - v;
    }
    least[i] = Distance(search, closest[0], closest[1], closest[2]);
    int32_t dmax = Distance(search, farthest[0], farthest[1], farthest[2]);
    if (dmax < most) most = dmax;
  }
  BYTE *list = search->pool + search->used;
  int n = 0;
  for (int i = 0; i < search->count; i++)
    if (least[i] <= most) list[1 + n++] = (BYTE)i;
  list[0] = (BYTE)n;  // 256 candidates wrap to 0
  search->cell[cell] = (int32_t)search->used;
  search->used += 1 + n;
  return true;
}

int FindNearestColour(NEARESTSEARCH *search, int red, int green, int blue)
{
  if (search->count == 0) return 0;
  int cell = ((red >> CELLSHIFT) * CELLSIDE + (green >> CELLSHIFT)) * CELLSIDE + (blue >> CELLSHIFT);
  if (search->cell[cell] < 0 && !MakeCell(search, cell, red, green, blue)) return -1;
  const BYTE *list = search->pool + search->cell[cell];
  int n = list[0] ? list[0] : 256;
  const BYTE *p = search->palette;
  int32_t best = 1000000;
  int result = 0;
  for (int k = 1; k <= n; k++) {
    const BYTE *e = p + 3 * list[k];
    int32_t d = Distance(search, red - e[0], green - e[1], blue - e[2]);
    if (d < best) {
      best = d;
      result = list[k];
      if (d == 0) break;
    }
  }
  return result;
}
