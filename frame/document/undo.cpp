// One level of undo per document.
#include "undo.h"
#include "blockset.h"
#include "commands.h"
#include "imageutil.h"
#include "commandstate.h"
#include "messages.h"
#include "resource.h"
#include "services.h"
#include "viewgeom.h"

int CreateUndo(HWND, BLOCKSET *r)
{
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
  if (r->UndoImage) {
    if (r->Image) GlobalFree(r->Image);
    r->Image = r->UndoImage;
    r->UndoImage = 0;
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
