// One level of undo per document.
#include "undo.h"
#include <string.h>
#include "blockset.h"
#include "commands.h"
#include "imageutil.h"
#include "commandstate.h"
#include "messages.h"
#include "resource.h"
#include "services.h"
#include "viewgeom.h"

// Counts the undo copies taken and given back, so that a gesture knows whether another copy came since its
// own (a freed copy's handle may come back for the next one). Shared by all documents: a copy taken in
// another document meanwhile only makes the gesture keep its own copy.
static uint32_t undoGeneration = 0;

int CreateUndo(HWND, BLOCKSET *r)
{
  undoGeneration++;
  r->UndoCurrentTool = r->CurrentTool;
  r->UndoModified = r->Modified;
  if (r->UndoImage) GlobalFree(r->UndoImage);
  r->UndoImage = r->Image ? DuplicateObject(r->Image) : 0;
  r->UndoPaintColour = r->PaintColour;
  r->UndoFillColour = r->FillColour;
  r->UndoPaperColour = r->PaperColour;
  // Without a copy there is nothing to go back to: Undo stays off.
  r->UndoAvailable = r->UndoImage != 0;
  EnableCommand(CMD_UNDO, r->UndoAvailable);
  return r->UndoAvailable;
}

int DoUndo(HWND window, BLOCKSET *r)
{
  undoGeneration++;
  if (r->UndoImage) {
    if (r->Image) GlobalFree(r->Image);
    r->Image = r->UndoImage;
    r->UndoImage = 0;
    // An edit may have changed the image type (a Bayer dither makes a true-colour image mono): the type
    // the menus, colour pickers and tools go by is the restored image's.
    SetImageType(r);
    r->UndoAvailable = 0;
    r->Modified = r->UndoModified;
    r->CurrentTool = r->UndoCurrentTool;
    r->PaintColour = r->UndoPaintColour;
    r->FillColour = r->UndoFillColour;
    r->PaperColour = r->UndoPaperColour;
    InvalidateRect(window, nullptr, TRUE);
    AdjustTaskWindow(window, r);
  } else {
    DoMessage(window, FetchString(IDS_UNDOERROR));
  }
  EnableCommand(CMD_UNDO, false);
  return 1;
}

// The undo state a gesture's copy replaced, and the copy made for the gesture.
struct KEPTUNDO {
  HDIB Image;
  int32_t Available, Modified, CurrentTool;
  COLORREF Paint, Fill, Paper;
  HDIB Taken;
  uint32_t Generation;
};

HGLOBAL CreateGestureUndo(HWND window, BLOCKSET *r)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(KEPTUNDO));
  KEPTUNDO *k = block ? (KEPTUNDO *)GlobalLock(block) : nullptr;
  if (!k) {
    if (block) GlobalFree(block);
    CreateUndo(window, r);
    return nullptr;
  }
  *k = {r->UndoImage, r->UndoAvailable, r->UndoModified, r->UndoCurrentTool, r->UndoPaintColour,
        r->UndoFillColour, r->UndoPaperColour, nullptr, 0};
  // The former copy is kept, not freed, while the new one is taken.
  r->UndoImage = 0;
  CreateUndo(window, r);
  k->Taken = r->UndoImage;
  k->Generation = undoGeneration;
  GlobalUnlock(block);
  return block;
}

void EndGestureUndo(HWND, BLOCKSET *r, HGLOBAL block)
{
  KEPTUNDO *k = block ? (KEPTUNDO *)GlobalLock(block) : nullptr;
  if (!k) {
    if (block) GlobalFree(block);
    return;
  }
  if (r && k->Taken && r->UndoImage == k->Taken && k->Generation == undoGeneration &&
      SameImage(r->Image, r->UndoImage)) {
    GlobalFree(r->UndoImage);
    r->UndoImage = k->Image;
    r->UndoAvailable = k->Available;
    r->UndoModified = k->Modified;
    r->UndoCurrentTool = k->CurrentTool;
    r->UndoPaintColour = k->Paint;
    r->UndoFillColour = k->Fill;
    r->UndoPaperColour = k->Paper;
    EnableCommand(CMD_UNDO, r->UndoAvailable && r->UndoImage);
  } else if (k->Image) {
    GlobalFree(k->Image);
  }
  GlobalUnlock(block);
  GlobalFree(block);
}

bool SameImage(HDIB a, HDIB b)
{
  if (!a || !b) return false;
  if (a == b) return true;
  const BITMAPINFOHEADER *x = LockDib(a), *y = x ? LockDib(b) : nullptr;
  bool same = false;
  if (y && x->biSize == y->biSize && x->biWidth == y->biWidth && x->biHeight == y->biHeight &&
      x->biBitCount == y->biBitCount && x->biSize == sizeof(BITMAPINFOHEADER)) {
    // The header's size field, the colour table and the rows; padding bytes belong to the rows as stored.
    const size_t bytes = DibBlockSize(x->biWidth, x->biHeight, x->biBitCount);
    same = bytes && GlobalSize(a) >= bytes && GlobalSize(b) >= bytes &&
           memcmp(x, y, bytes) == 0;
  }
  if (y) UnlockDib(b);
  if (x) UnlockDib(a);
  return same;
}
