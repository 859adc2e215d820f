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
  StickyWindowLeft = max(rect.left, 0L);
  StickyWindowTop = max(rect.top, 0L);
  StickyWindowRight = min(rect.right, (LONG)GetSystemMetrics(SM_CXSCREEN));
  StickyWindowBottom = min(rect.bottom, (LONG)GetSystemMetrics(SM_CYSCREEN));
  return 1;
}

int SetStickyWindows(HWND window)
{
  if (StickyWindowLeft == -1 || StickyWindowTop == -1 || StickyWindowRight == -1 || StickyWindowBottom == -1)
    return 0;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int width = min(screenWidth, StickyWindowRight) - StickyWindowLeft;
  if (width < MinimumWidth) width = MinimumWidth;
  int height = min(screenHeight, StickyWindowBottom) - StickyWindowTop;
  if (height < MinimumHeight) height = MinimumHeight;
  int x = max(min(StickyWindowLeft, screenWidth - MinimumWidth), 0);
  int y = max(min(StickyWindowTop, screenHeight - MinimumHeight), 0);
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}
