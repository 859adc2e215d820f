// The document view and the selection tools: the rubber band, the floating selection's snapshot and clip.
#include "viewselection.h"
#include "blockset.h"
#include "toolparam.h"
#include "tooltable.h"

// Only these three tools can float a selection or draw the rubber band that this view reacts to.
static bool IsSelector(int tool) { return tool == TOOL_RECTSELECT || tool == TOOL_LASSO || tool == TOOL_WAND; }

VIEWSELECTION BeginViewSelection(HWND document, HDC dc, const BLOCKSET *r)
{
  VIEWSELECTION view = {};
  HWND tool = r->ToolWindow;
  ScopedToolParam t(tool);
  // With no tool window, or a tool that is not a selector, the view is all zero and the image
  // paints normally.
  if (!t || !IsSelector(t->Tool)) return view;
  if (!t->SelectImage) {
    // While nothing is lifted, only the rectangle selector stops the image painting; the lasso and
    // wand paint it as usual.
    view.PaintNothing = t->Tool == TOOL_RECTSELECT;
    return view;
  }
  view.Snapshot = t->SelectBackimage;
  // A hidden selection still shows its snapshot, but it gets no clip.
  if (t->Flags & TPF_HIDDEN) return view;
  RECT client, covered;
  GetClientRect(document, &client);
  GetWindowRect(tool, &covered);
  // The RECT is passed as two POINTs, converting the tool window's screen rectangle into document
  // client coordinates.
  MapWindowPoints(nullptr, document, (POINT *)&covered, 2);
  view.Clip = CreateRectRgnIndirect(&client);
  HRGN window = CreateRectRgnIndirect(&covered);
  // If either region could not be made, no clip is selected; a Clip created alone is still freed
  // by EndViewSelection.
  if (view.Clip && window) {
    CombineRgn(view.Clip, view.Clip, window, RGN_DIFF);
    SelectClipRgn(dc, view.Clip);
  }
  if (window) DeleteObject(window);
  return view;
}

void EndViewSelection(HDC dc, VIEWSELECTION &view)
{
  if (!view.Clip) return;
  SelectClipRgn(dc, nullptr);
  DeleteObject(view.Clip);
  // Clearing Clip makes a second EndViewSelection call do nothing.
  view.Clip = nullptr;
}

void DrawSelectionSnapshot(HDC dc, HBITMAP snapshot)
{
  BITMAP info;
  // GetObjectA fails for a handle that is not a bitmap, and then nothing is drawn.
  if (!GetObjectA(snapshot, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, snapshot);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}
