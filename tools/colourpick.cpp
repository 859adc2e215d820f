// Colour picks from the image and the colour notices that follow them.
#include "colourpick.h"
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "toolframe.h"

// The window point is mapped to an image point, one pixel is read under a short lock, and the lock
// is dropped before converting the value.
bool ColourUnder(HWND tool, BLOCKSET *r, int x, int y, COLORREF *colour)
{
  if (!r || !r->Image) return false;
  POINT p = ToolImagePoint(tool, r, x, y);
  BITMAPINFOHEADER *bi = LockDib(r->Image);
  if (!bi) return false;
  const int32_t value = GetDibPixel(bi, p.x, p.y);
  UnlockDib(r->Image);
  if (value == NOPIXEL) return false;
  *colour = AdjustPixel(r, (COLORREF)value);
  return true;
}

void AnnounceColour(HWND document, WPARAM notice, COLORREF colour)
{
  HWND tool = nullptr;
  {
    // The block-set lock is held only to read the tool window. SendMessageA runs the receivers
    // synchronously, so the lock is released before them.
    ScopedBlockSet r(document);
    if (r) tool = r->ToolWindow;
  }
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
  if (tool) SendMessageA(tool, UM_COLOURCHANGED, notice, (LPARAM)colour);
  if (hwndsettings) SendMessageA(hwndsettings, UM_COLOURCHANGED, notice, (LPARAM)colour);
}
