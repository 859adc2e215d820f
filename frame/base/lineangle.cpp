// Small geometry and file services of the whole program: the pseudo-angle of a line, and moving a file to
// the recycle bin.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include "services.h"
#include <shellapi.h>

int GetLineAngle(POINT a, POINT b)
{
  const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y;
  const int64_t d = (int64_t)sqrt((double)(dx * dx + dy * dy));
  if (d == 0) return 0;
  const int r = (int)(dy * dy * 90 / (d * d));
  if (b.x < a.x) return b.y < a.y ? 180 - r : 180 + r;
  return b.y >= a.y ? 360 - r : r;
}

int DeleteFileToRecycleBin(HWND window, const char *path)
{
  char from[MAX_PATH + 2] = {}; // the list of names ends with an empty one
  if (snprintf(from, MAX_PATH + 1, "%s", path) > MAX_PATH) return 1;
  SHFILEOPSTRUCTA op = {};
  op.hwnd = window;
  op.wFunc = FO_DELETE;
  op.pFrom = from;
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  return SHFileOperationA(&op) != 0 || op.fAnyOperationsAborted;
}
