// The airbrush: a freehand tool that also keeps spraying while the button is held still, with a mask that
// hardens at every tick of its timer, until the pointer leaves the press point by more than AirbrushMotion.
#include <windowsx.h>
#include <algorithm>
#include "blockset.h"
#include "config.h"
#include "freehand.h"
#include "toolprocs.h"
#include "viewgeom.h"

enum { AIRBRUSH_TIMER = 3, AIRBRUSH_SOFTNESS_STEP = 5, SOFTNESS_MAX = 100 };

bool PrepareAirbrushMask(HWND, BLOCKSET *r, TOOLPARAM *t)
{
  t->AirbrushSoftness = 1;
  r->AirBrushSoftness = 1;
  return RebuildToolMask(r, t, false);
}

void StartAirbrushTimer(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  t->TimerId = SetTimer(tool, AIRBRUSH_TIMER, (UINT)(r->AirBrushFlow > 0 ? r->AirBrushFlow : 1), nullptr);
}

static void OnTimer(HWND window, UINT id)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  POINT p;
  if (!r || !t || !HeldStillTick(window, t.get(), id, t->TimerPoint, AirbrushMotion, &p)) return;
  r->AirBrushSoftness = t->AirbrushSoftness;
  // A mask that cannot be rebuilt stamps nothing until a later tick builds one.
  if (RebuildToolMask(r, t.get(), true)) {
    HDC dc = GetDC(window);
    DrawSoftBrush(dc, UnZoom(r, p.x), UnZoom(r, p.y), r, t.get(), r->PaintColour);
    ReleaseDC(window, dc);
  }
  t->AirbrushSoftness = std::min<int32_t>(t->AirbrushSoftness + AIRBRUSH_SOFTNESS_STEP, SOFTNESS_MAX);
}

LRESULT CALLBACK AirbrushProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_TIMER, OnTimer);
  default: return FreehandToolProc(window, message, wParam, lParam);
  }
}
