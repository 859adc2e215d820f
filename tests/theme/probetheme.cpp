// A theme library for the tests. Every call is appended to the process environment variable
// TINTARA_THEME_LOG as "<name>:<call>;", which outlives the library. Built three times: THEME_Probe (the
// whole interface), THEME_NoSmall (without THEMEDrawSmallButton) and THEME_Refuse (THEMEInit fails).
#include <windows.h>
#include <stdio.h>
#include "dib.h"
#include "themelibrary.h"

#define PROBEEXPORT extern "C" __declspec(dllexport)

static void Log(const char *format, ...)
{
  char entry[256], log[8192] = "";
  va_list arguments;
  va_start(arguments, format);
  int length = snprintf(entry, sizeof entry, "%s:", PROBE_NAME);
  vsnprintf(entry + length, sizeof entry - length, format, arguments);
  va_end(arguments);
  GetEnvironmentVariableA("TINTARA_THEME_LOG", log, sizeof log);
  strncat(log, entry, sizeof log - strlen(log) - 2);
  strcat(log, ";");
  SetEnvironmentVariableA("TINTARA_THEME_LOG", log);
}

PROBEEXPORT int WINAPI THEMEGetSupport(int application)
{
  Log("GetSupport(%d)", application);
  return 1;
}

PROBEEXPORT int WINAPI THEMEInit(int application, int major, int minor, int patch)
{
  Log("Init(%d,%d,%d,%d)", application, major, minor, patch);
  return PROBE_INIT_RESULT;
}

PROBEEXPORT int WINAPI THEMEDeInit(void)
{
  Log("DeInit");
  return 1;
}

// Fills the rectangle with RGB(1, 2, 3) so that the caller can see it was drawn here.
static void MarkRect(HDC dc, const RECT *rect)
{
  HBRUSH mark = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(dc, rect, mark);
  DeleteObject(mark);
}

PROBEEXPORT int WINAPI THEMEDrawButton(HWND, HDC dc, const RECT *rect, int image, UINT state)
{
  Log("DrawButton(%d,%u,%ld,%ld,%ld,%ld)", image, state, rect->left, rect->top, rect->right, rect->bottom);
  MarkRect(dc, rect);
  return 70 + image;
}

#ifndef PROBE_NO_SMALL
PROBEEXPORT int WINAPI THEMEDrawSmallButton(HWND, HDC, const RECT *, int image, UINT)
{
  Log("DrawSmallButton(%d)", image);
  return 1;
}
#endif

PROBEEXPORT int WINAPI THEMEDrawTool(HWND, HDC dc, const RECT *rect, int tool, int state)
{
  Log("DrawTool(%d,%d)", tool, state);
  MarkRect(dc, rect);
  return 90 + tool;
}

PROBEEXPORT int WINAPI THEMEDrawToolbarBackground(HWND, HDC)
{
  Log("DrawToolbarBackground");
  return 55;
}

PROBEEXPORT int WINAPI THEMEGetMetric(int index)
{
  return 1000 + index;
}

// Bitmap 0 is 10 x 30 pixels, bitmap 2 is 5 x 6; no others.
PROBEEXPORT HGLOBAL WINAPI THEMEGetBitmap(int index)
{
  Log("GetBitmap(%d)", index);
  if (index == 0) return CreateDib(10, 30, nullptr, 24);
  if (index == 2) return CreateDib(5, 6, nullptr, 24);
  return nullptr;
}

PROBEEXPORT int WINAPI THEMEConfigure(HWND owner, int application)
{
  Log("Configure(%d,%d)", owner != nullptr, application);
  return 1;
}
