// The flood fill tool (the bucket): a press fills the area of like colour under the pointer with the paint,
// fill or paper colour, or with the document's fill style; one undo step per press.
#include <windowsx.h>
#include "blockset.h"
#include "bucketfill.h"
#include "commands.h"
#include "fillstyles.h"
#include "globals.h"
#include "messages.h"
#include "services.h"
#include "resource.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "undo.h"

int InsetBucketFill(BLOCKSET *r, COLORREF colour, int32_t seed, int x, int y)
{
  FILLDOCUMENT d = FillDocumentOf(r);
  // A grey document keeps its colours as the level in three bytes: the image holds the level alone.
  if (r->ImageType == IMAGE_GREY) colour &= 0xFF;
  const bool styled = r->FillType != FILL_SOLID;
  // With a fill style the fill only marks the area, with a value that cannot match the seed.
  const int32_t mark = styled ? MarkerColour(&d, seed) : (int32_t)colour;
  HDIB mask = BucketFillMask(&d, x, y, seed, mark, r->Antialias != 0);
  if (!mask) return 0;
  HDIB fill = nullptr;
  RECT box;
  BITMAPINFOHEADER *m = LockDib(mask);
  if (m) {
    GetBucketFillBoundingBox(m, &box);
    UnlockDib(mask);
  }
  if (m && styled) {
    RECT area = {box.left, box.top, box.right + 1, box.bottom + 1};
    fill = GetFillImage(r, &area);
  }
  // No fill-style image: the area takes the chosen colour, never the marker.
  int ok = m && BlendBucketFill(r->Image, r->ImageType, mask, colour, fill, &box);
  if (fill) GlobalFree(fill);
  GlobalFree(mask);
  return ok;
}

static void OnPress(HWND window, UINT keys, int x, int y)
{
  HWND document = GetParent(window);
  bool failed = false;
  {
    ScopedBlockSet r(document);
    if (!r || !r->Image) return;
    POINT p = ToolImagePoint(window, r, x, y);
    BITMAPINFOHEADER *bi = LockDib(r->Image);
    if (!bi) return;
    const int32_t seed = GetDibPixel(bi, p.x, p.y);
    UnlockDib(r->Image);
    if (seed == NOPIXEL) return;
    COLORREF colour = (keys & MK_RBUTTON) ? r->FillColour : (keys & (MK_SHIFT | MK_MBUTTON)) ? r->PaperColour : r->PaintColour;
    CreateUndo(document, r);
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    failed = !InsetBucketFill(r, colour, seed, p.x, p.y);
    SetCursor(previous);
  }
  if (failed) DoMessage(window, FetchString(IDS_MEMORYERROR));
  else PostMessageA(document, UM_MODIFIED, 0, 0);
  InvalidateRect(document, nullptr, FALSE);
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
}

static void OnButtonDown(HWND window, BOOL, int x, int y, UINT keys) { OnPress(window, keys, x, y); }

static void OnMouseMove(HWND window, int x, int y, UINT)
{
  ScopedBlockSet r(GetParent(window));
  if (r) ShowToolCoordinates(window, r, x, y);
}

LRESULT CALLBACK BucketProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnButtonDown);
    HANDLE_MSG(window, WM_RBUTTONDOWN, OnButtonDown);
    HANDLE_MSG(window, WM_MBUTTONDOWN, OnButtonDown);
    HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
  default: return DefaultToolProc(window, message, wParam, lParam);
  }
}
