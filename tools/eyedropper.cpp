// The eyedropper: a press takes the colour under the pointer into the paint colour (left button), the fill
// colour (right button) or the paper colour (middle button, or Shift), and hands back to the tool used
// before it when RevertAfterEyedropper is set.
#include <windowsx.h>
#include "blockset.h"
#include "colourpick.h"
#include "config.h"
#include "globals.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "tooltable.h"

// The colour a press takes, by its key state.
static COLORREF BLOCKSET::*PickedField(UINT keys, WPARAM *notice)
{
  if (keys & MK_RBUTTON) {
    *notice = COLOURNOTICE_FILL;
    return &BLOCKSET::FillColour;
  }
  if (keys & (MK_SHIFT | MK_MBUTTON)) {
    *notice = COLOURNOTICE_PAPER;
    return &BLOCKSET::PaperColour;
  }
  *notice = COLOURNOTICE_PAINT;
  return &BLOCKSET::PaintColour;
}

static void OnPick(HWND window, BOOL, int x, int y, UINT keys)
{
  HWND document = GetParent(window);
  COLORREF picked = 0;
  WPARAM notice = 0;
  int previous = TOOL_NONE;
  {
    ScopedBlockSet r(document);
    if (!r || !ColourUnder(window, r, x, y, &picked)) return;
    r->*PickedField(keys, &notice) = picked;
    if (RevertAfterEyedropper && r->PreviousTool != TOOL_NONE && r->PreviousTool != TOOL_EYEDROPPER)
      previous = r->PreviousTool;
  }
  // Choosing the previous tool destroys this window: nothing of it is touched after.
  if (previous != TOOL_NONE && hwndtoolbox) SendMessageA(hwndtoolbox, WM_COMMAND, previous, 0);
  AnnounceColour(document, notice, picked);
}

static void OnMouseMove(HWND window, int x, int y, UINT)
{
  ScopedBlockSet r(GetParent(window));
  if (r) ShowToolCoordinates(window, r, x, y);
}

LRESULT CALLBACK EyedropperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_LBUTTONDOWN, OnPick);
    HANDLE_MSG(window, WM_RBUTTONDOWN, OnPick);
    HANDLE_MSG(window, WM_MBUTTONDOWN, OnPick);
    HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
  default: return DefaultToolProc(window, message, wParam, lParam);
  }
}
