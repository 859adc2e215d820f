// The soft brush: a freehand tool painting the paint colour with the brush settings.
#include "freehand.h"
#include "toolprocs.h"

LRESULT CALLBACK BrushProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return FreehandToolProc(window, message, wParam, lParam);
}
