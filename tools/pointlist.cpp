// The point list of the lasso and the polygon tool.
#include "pointlist.h"
#include "blockset.h"
#include "viewgeom.h"

// The start value of a frame search, beyond any window coordinate.
static const LONG FRAME_START = 1000000;

int AddPointToList(HGLOBAL *list, const POINT *p)
{
  if (!*list) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(LONG) + sizeof(POINT));
    // If the block cannot be locked it is freed, and *list stays null.
    BYTE *b = block ? (BYTE *)GlobalLock(block) : nullptr;
    if (!b) {
      if (block) GlobalFree(block);
      return 0;
    }
    *PointCount(b) = 1;
    ListPoints(b)[0] = *p;
    GlobalUnlock(block);
    *list = block;
    return 1;
  }
  BYTE *b = (BYTE *)GlobalLock(*list);
  if (!b) return 0;
  // The count is read and the lock is given back before the resize.
  LONG n = *PointCount(b);
  GlobalUnlock(*list);
  // The size is computed in SIZE_T. For example, with n = 3 it is 4 + 8 × 4 = 36 bytes on Windows.
  HGLOBAL grown = GlobalReAlloc(*list, sizeof(LONG) + sizeof(POINT) * ((SIZE_T)n + 1), GMEM_MOVEABLE | GMEM_ZEROINIT);
  // When the resize fails, *list keeps the old block with its earlier points.
  if (!grown) return 0;
  *list = grown;
  b = (BYTE *)GlobalLock(grown);
  // If the lock fails here, the block has already grown but the count stays n.
  if (!b) return 0;
  ListPoints(b)[n] = *p;
  *PointCount(b) = n + 1;
  GlobalUnlock(grown);
  return n + 1;
}

HGLOBAL CopyPointList(HGLOBAL list)
{
  if (!list) return nullptr;
  // Copies the whole block as GlobalSize reports it, count included.
  SIZE_T size = GlobalSize(list);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  void *from = GlobalLock(list), *to = copy ? GlobalLock(copy) : nullptr;
  if (from && to) memcpy(to, from, size);
  if (from) GlobalUnlock(list);
  if (to) GlobalUnlock(copy);
  if (!from || !to) {
    if (copy) GlobalFree(copy);
    return nullptr;
  }
  return copy;
}

// Runs f over every point of a list; 0 when it cannot be locked.
template <typename F> static int ForEachPoint(HGLOBAL list, F f)
{
  BYTE *b = list ? (BYTE *)GlobalLock(list) : nullptr;
  if (!b) return 0;
  POINT *p = ListPoints(b);
  // The count is read from the block on each pass.
  for (LONG i = 0; i < *PointCount(b); i++) f(p[i]);
  GlobalUnlock(list);
  return 1;
}

int LimitPolygon(HGLOBAL list, const RECT *r)
{
  // An empty rectangle returns 0 and leaves the points as they were.
  if (r->right <= r->left || r->bottom <= r->top) return 0;
  return ForEachPoint(list, [r](POINT &p) {
    p.x = p.x < r->left ? r->left : p.x > r->right ? r->right : p.x;
    p.y = p.y < r->top ? r->top : p.y > r->bottom ? r->bottom : p.y;
  });
}

int GetPolygonFrame(RECT *frame, HGLOBAL list)
{
  // Right and bottom start at 0, so points that are all negative leave them at 0.
  RECT f = {FRAME_START, FRAME_START, 0, 0};
  int ok = ForEachPoint(list, [&f](POINT &p) {
    if (p.x < f.left) f.left = p.x;
    if (p.y < f.top) f.top = p.y;
    if (p.x > f.right) f.right = p.x;
    if (p.y > f.bottom) f.bottom = p.y;
  });
  // The frame is written only when the list could be locked.
  if (ok) *frame = f;
  return ok;
}

int NormalizePolygon(HGLOBAL list, int x, int y)
{
  RECT f;
  // For example, with a frame left 5 and top 7 and (x, y) = (0, 0), the point (5, 7) becomes (0,
  // 0) and (9, 12) becomes (4, 5).
  if (!GetPolygonFrame(&f, list)) return 0;
  return ForEachPoint(list, [&](POINT &p) {
    p.x += x - f.left;
    p.y += y - f.top;
  });
}

int UnZoomPolygon(const BLOCKSET *r, HGLOBAL list)
{
  // Each point is converted in place inside the locked block.
  return ForEachPoint(list, [r](POINT &p) { UnZoomPoint(r, &p); });
}
