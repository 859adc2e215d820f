// The pen: a freehand tool painting the paint colour with a hard nib that can be flattened and turned, so
// that a stroke is thick or thin by its direction.
#include "freehand.h"
#include "toolprocs.h"

LRESULT CALLBACK PenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return FreehandToolProc(window, message, wParam, lParam);
}
