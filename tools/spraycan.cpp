// The spray can: a freehand tool that scatters single pixels of the paint colour inside a disc around the
// pointer. Each stamp draws a share (the flow) of the disc's positions not drawn yet from a working list;
// while the button is held still a timer keeps stamping from the same list until the disc is full, and
// every stamp along a moving path draws from a full list.
#include <windowsx.h>
#include "blockset.h"
#include "config.h"
#include "freehand.h"
#include "imageutil.h"
#include "spraypattern.h"
#include "toolprocs.h"
#include "viewgeom.h"

enum { SPRAY_TIMER = 3, SPRAY_PERIOD = 100 };

bool BuildSprayPattern(BLOCKSET *r, TOOLPARAM *t)
{
  FreeStrokeImage(t->SprayPattern);
  t->SprayPattern = CreateSpraycan(r->SpraycanThickness);
  return t->SprayPattern != nullptr;
}

bool OpenSprayStroke(HWND, BLOCKSET *r, TOOLPARAM *t)
{
  FreeStrokeImage(t->SprayStamp);
  SPRAYPATTERN *pattern = t->SprayPattern ? (SPRAYPATTERN *)GlobalLock(t->SprayPattern) : nullptr;
  if (!pattern) return false;
  const int width = pattern->Width, height = pattern->Height;
  GlobalUnlock(t->SprayPattern);
  t->SprayStamp = DuplicateObject(t->SprayPattern);
  return t->SprayStamp && OpenStrokeWork(r, t, width, height);
}

int DrawSpraycan(HDC dc, int x, int y, BLOCKSET *r, TOOLPARAM *t, COLORREF colour)
{
  STROKEIMAGES s = StrokeOf(r, t);
  if (!s.Image || !s.Coverage || !s.Copy || !s.Work) return 0;
  HDIB stamp = RenderSpraycan(t->SprayStamp, r->Opacity, 0, r->SpraycanFlow);
  s.Brush = stamp ? LockDib(stamp) : nullptr;
  int done = s.Brush && StampBlend(s, x, y, colour);
  if (done) ShowStamp(dc, r, s, x, y);
  if (s.Brush) UnlockDib(stamp);
  if (stamp) GlobalFree(stamp);
  return done;
}

int DrawSpraycanLine(HDC dc, BLOCKSET *r, TOOLPARAM *t, int x1, int y1, int x2, int y2, COLORREF colour)
{
  StepSegment(x1, y1, x2, y2, [&](int x, int y) {
    DrawSpraycan(dc, x, y, r, t, colour);
    // The next point draws from a full list; without one the stamps that follow draw nothing.
    FreeStrokeImage(t->SprayStamp);
    t->SprayStamp = DuplicateObject(t->SprayPattern);
  });
  return 1;
}

void StartSprayTimer(HWND tool, BLOCKSET *, TOOLPARAM *t) { t->TimerId = SetTimer(tool, SPRAY_TIMER, SPRAY_PERIOD, nullptr); }

// Held still, the spray goes on from the same working list; once the pointer leaves the last mouse point
// or a stamp fails, only moves spray for the rest of the stroke.
static void OnTimer(HWND window, UINT id)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  POINT p;
  if (!r || !t || !HeldStillTick(window, t.get(), id, t->LastPoint, SpraycanMotion, &p)) return;
  HDC dc = GetDC(window);
  int done = DrawSpraycan(dc, UnZoom(r, t->LastPoint.x), UnZoom(r, t->LastPoint.y), r, t.get(), r->PaintColour);
  ReleaseDC(window, dc);
  if (!done) StopStrokeTimer(window, t.get());
}

LRESULT CALLBACK SpraycanProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(window, WM_TIMER, OnTimer);
  default: return FreehandToolProc(window, message, wParam, lParam);
  }
}
