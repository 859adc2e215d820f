// Window placement kept across runs.
#include "sticky.h"
#include "config.h"
#include <algorithm>

using std::max;
using std::min;

static const int MinimumWidth = 620;
static const int MinimumHeight = 460;

int GetStickyWindows(HWND window)
{
  RECT rect;
  if (IsZoomed(window) || !GetWindowRect(window, &rect)) return 0;
  // Parts of the window off the screen are cut off here, so the settings hold only the visible
  // part.
  StickyWindowLeft = max(rect.left, 0L);
  StickyWindowTop = max(rect.top, 0L);
  StickyWindowRight = min(rect.right, (LONG)GetSystemMetrics(SM_CXSCREEN));
  StickyWindowBottom = min(rect.bottom, (LONG)GetSystemMetrics(SM_CYSCREEN));
  return 1;
}

// One axis of the placement: the recorded span [low, high) put into [start, end). In 64 bits, so that
// values from a damaged file cannot overflow.
static void PlaceSpan(long long low, long long high, long long start, long long end, long long minimum, LONG *first,
                      LONG *last)
{
  // An area with end below start is treated as having no room.
  const long long room = max(0LL, end - start);
  low = max(low, start);
  high = min(high, end);
  // The size is the part within the area, raised to the minimum unless the area is smaller.
  // Example: area 0 to 1024, recorded 900 to 1300: low 900, high 1024, size 620, low min(900, 404)
  // = 404, giving 404 to 1024.
  const long long size = min(max(high - low, min(minimum, room)), room);
  low = max(start, min(low, end - size));
  *first = (LONG)low;
  *last = (LONG)(low + size);
}

RECT PlaceStickyRect(const RECT &recorded, const RECT &area)
{
  RECT placed;
  PlaceSpan(recorded.left, recorded.right, area.left, area.right, MinimumWidth, &placed.left, &placed.right);
  PlaceSpan(recorded.top, recorded.bottom, area.top, area.bottom, MinimumHeight, &placed.top, &placed.bottom);
  return placed;
}

int SetStickyWindows(HWND window)
{
  // Any one setting at -1 means no placement is recorded, and the window keeps its place.
  if (StickyWindowLeft == -1 || StickyWindowTop == -1 || StickyWindowRight == -1 || StickyWindowBottom == -1)
    return 0;
  RECT area;
  // Without a work area, the whole screen is the area.
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT recorded = {StickyWindowLeft, StickyWindowTop, StickyWindowRight, StickyWindowBottom};
  const RECT placed = PlaceStickyRect(recorded, area);
  return SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                      SWP_NOZORDER);
}
