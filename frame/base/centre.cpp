// Centring a window on the screen.
#include "services.h"

void CentreWindow(HWND window)
{
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  // A 300-pixel window on a 1024-pixel screen gets x = 362. A window wider than the screen gets a
  // negative x.
  int x = (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2;
  SetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
}
