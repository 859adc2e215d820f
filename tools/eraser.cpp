// The eraser: a freehand tool painting the paper colour with the eraser's own brush settings.
#include "freehand.h"
#include "toolprocs.h"

LRESULT CALLBACK EraserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return FreehandToolProc(window, message, wParam, lParam);
}
