// TNTRWRPR.dll: the entry point, the command table and the start and stop of GDI+.
#include "canvas.h"

// Successful starts not yet stopped. Rendering needs GDI+ running: without it the commands give 0.
static int RunningStarts;

bool IsGdiplusRunning() { return RunningStarts > 0; }

INT_PTR StartGdiplus(WRAPPERPARAM *param)
{
  GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  ULONG_PTR token = 0;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) {
    param->Token = 0;
    return 0;
  }
  param->Token = token;
  RunningStarts++;
  return 1;
}

INT_PTR StopGdiplus(WRAPPERPARAM *param)
{
  // Without a start to match (the start failed, or the block was stopped already) there is nothing to stop:
  // shutting down anyway would end GDI+ under another user of the process.
  if (RunningStarts == 0) return 1;
  GdiplusShutdown(param->Token);
  RunningStarts--;
  return 1;
}

struct COMMANDROW {
  int32_t Command;
  INT_PTR (*Run)(WRAPPERPARAM *param);
};

static const COMMANDROW commands[] = {
    {WRAPPER_INIT, StartGdiplus},       {WRAPPER_DEINIT, StopGdiplus},
    {WRAPPER_LINE, RenderLine},         {WRAPPER_ELLIPSE, RenderEllipse},
    {WRAPPER_RECTANGLE, RenderRectangle}, {WRAPPER_POLYGON, RenderPolygon},
    {WRAPPER_TEXT, RenderText},         {WRAPPER_GRADIENT, RenderGradient},
};

extern "C" INT_PTR __cdecl TNTRWRPR_proc(WRAPPERPARAM *param)
{
  if (!param) return 0;
  for (const COMMANDROW &row : commands)
    if (row.Command == param->Command) return row.Run(param);
  return 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
