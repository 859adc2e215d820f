// Times the drawing library's rendering of large figures through TNTRWRPR_proc against the same GDI+ calls
// made directly in the same run, so that the cost of the request block and of the copy into a packed DIB
// shows as a ratio.
#include "benchclock.h"
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include "wrapper.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Resolved from TNTRWRPR.dll in main. Session start and stop and every drawing request go through
// it.
static TNTRWRPRPROC proc;

static const int ROUNDS = 7;
// Filled once in main. The library's polygon request and the direct peer both use it, so both
// sides draw the same figure.
static POINT star[200];

// The peer: a 24-bit bitmap, a graphics object, smoothing, black, the figure, and the GDI bitmap the
// library converts from, each made and released as the library does.
template <typename DRAW> static void DirectRender(int width, int height, SmoothingMode smoothing, DRAW draw)
{
  GpBitmap *bitmap = nullptr;
  GpGraphics *graphics = nullptr;
  // No pixel buffer is passed, so GDI+ allocates the bitmap. The callers make it 8 pixels larger
  // than the library's request rectangle.
  GdipCreateBitmapFromScan0(width, height, 0, PixelFormat24bppRGB, nullptr, &bitmap);
  GdipGetImageGraphicsContext(bitmap, &graphics);
  GdipSetSmoothingMode(graphics, smoothing);
  GdipGraphicsClear(graphics, 0xFF000000);
  draw(graphics);
  GdipFlush(graphics, FlushIntentionFlush);
  GdipDeleteGraphics(graphics);
  HBITMAP gdiBitmap = nullptr;
  // The HBITMAP is made and deleted unused, so the direct time includes the same conversion that
  // the library performs before its copy into a DIB.
  GdipCreateHBITMAPFromBitmap(bitmap, &gdiBitmap, 0xFF000000);
  GdipDisposeImage(bitmap);
  DeleteObject(gdiBitmap);
}

static void DirectEllipse()
{
  // A 2008-pixel square leaves a 4-pixel margin around the 2000-pixel disc.
  DirectRender(2008, 2008, SmoothingModeHighQuality, [](GpGraphics *graphics) {
    GpSolidFill *brush = nullptr;
    GdipCreateSolidFill(0xFFFFFFFF, &brush);
    GdipFillEllipse(graphics, brush, 4, 4, 2000, 2000);
    GdipDeleteBrush(brush);
  });
}

static void DirectPolygon()
{
  DirectRender(1008, 1008, SmoothingModeHighQuality, [](GpGraphics *graphics) {
    GpPen *pen = nullptr;
    GdipCreatePen1(0xFFFFFFFF, 3, UnitWorld, &pen);
    GdipSetPenLineJoin(pen, LineJoinRound);
    GdipSetPenStartCap(pen, LineCapRound);
    GdipSetPenEndCap(pen, LineCapRound);
    // POINT and GpPoint each hold two 32-bit integers, so the star array is passed as it is.
    GdipDrawPolygonI(graphics, pen, (const GpPoint *)star, 200);
    GdipDeletePen(pen);
    GpSolidFill *brush = nullptr;
    GdipCreateSolidFill(0xFF808080, &brush);
    // The fill comes after the outline, so it covers the inner part of the 3-pixel pen.
    GdipFillPolygonI(graphics, brush, (const GpPoint *)star, 200, FillModeAlternate);
    GdipDeleteBrush(brush);
  });
}

static void DirectGradient()
{
  DirectRender(1000, 1000, SmoothingModeDefault, [](GpGraphics *graphics) {
    GpPath *path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathEllipse(path, 0, 0, 1000, 1000);
    GdipGraphicsClear(graphics, 0xFF000000);
    GpPathGradient *brush = nullptr;
    GdipCreatePathGradientFromPath(path, &brush);
    GdipSetPathGradientCenterColor(brush, 0xFFFFFFFF);
    ARGB surround = 0xFF000000;
    INT count = 1;
    // A single surround colour with a count of 1 applies to the whole boundary, so the gradient
    // runs from white at the centre to black at the edge.
    GdipSetPathGradientSurroundColorsWithCount(brush, &surround, &count);
    PointF centre(500, 500);
    GdipSetPathGradientCenterPoint(brush, &centre);
    GdipFillPath(graphics, brush, path);
    GdipDeleteBrush(brush);
    GdipDeletePath(path);
  });
}

static void DirectLinear()
{
  DirectRender(1000, 1000, SmoothingModeDefault, [](GpGraphics *graphics) {
    // The rectangle starts one pixel outside the image so that the gradient covers the edge rows
    // and columns too.
    RectF area(-1, -1, 1001, 1001);
    GpLineGradient *brush = nullptr;
    GdipCreateLineBrushFromRectWithAngle(&area, 0xFF000000, 0xFFFFFFFF, 30, TRUE, WrapModeTile, &brush);
    GdipFillRectangle(graphics, brush, -1, -1, 1001, 1001);
    GdipDeleteBrush(brush);
  });
}

// A zero-filled request for one command, as the paint program makes them.
static WRAPPERPARAM NewRequest(int32_t command)
{
  WRAPPERPARAM param;
  // Zeroing means every field a request builder leaves unset is 0.
  memset(&param, 0, sizeof param);
  param.Command = command;
  return param;
}

static WRAPPERPARAM EllipseRequest()
{
  WRAPPERPARAM param = NewRequest(WRAPPER_ELLIPSE);
  param.Rect = {0, 0, 2000, 2000};
  param.Antialias = 1;
  param.FillColour = 0xFFFFFF;
  // The peer only fills the ellipse, so the request asks for no outline.
  param.OutlineColour = WRAPPER_NOCOLOUR;
  return param;
}

static WRAPPERPARAM PolygonRequest()
{
  WRAPPERPARAM param = NewRequest(WRAPPER_POLYGON);
  param.Rect = {0, 0, 1000, 1000};
  param.Antialias = 1;
  param.PointCount = 200;
  param.Points = star;
  param.PolygonOutlineWidth = 3;
  param.PolygonOutlineColour = 0xFFFFFF;
  param.PolygonFillColour = 0x808080;
  return param;
}

static WRAPPERPARAM GradientRequest(int32_t type)
{
  WRAPPERPARAM param = NewRequest(WRAPPER_GRADIENT);
  param.GradientWidth = param.GradientHeight = 1000;
  param.GradientType = type;
  // Linear runs black to white and elliptical runs white to black, matching DirectLinear and
  // DirectGradient.
  param.GradientColour1 = type == GRADIENT_LINEAR ? 0x000000 : 0xFFFFFF;
  param.GradientColour2 = type == GRADIENT_LINEAR ? 0xFFFFFF : 0x000000;
  param.GradientAngle = 30;
  return param;
}

struct BENCHROW {
  const char *Name;
  WRAPPERPARAM (*Request)();
  void (*Direct)();
};

static WRAPPERPARAM EllipticalRequest() { return GradientRequest(GRADIENT_ELLIPTICAL); }
static WRAPPERPARAM LinearRequest() { return GradientRequest(GRADIENT_LINEAR); }

static const BENCHROW rows[] = {
    {"filled ellipse 2000x2000", EllipseRequest, DirectEllipse},
    {"polygon of 200 points, 1000x1000", PolygonRequest, DirectPolygon},
    {"elliptical gradient 1000x1000", EllipticalRequest, DirectGradient},
    {"linear gradient 1000x1000", LinearRequest, DirectLinear},
};

// The best of the rounds, alternating the two sides so that both see the same machine.
static void Measure(const BENCHROW &row, double *library, double *direct)
{
  *library = *direct = 1e30;
  // Each round times the library and then the direct calls, so both sides see the same machine
  // state within the round.
  for (int round = 0; round < ROUNDS; round++) {
    WRAPPERPARAM param = row.Request();
    double start = Seconds();
    // The image comes back as a global handle, which this code frees after each round.
    HGLOBAL image = (HGLOBAL)proc(&param);
    double middle = Seconds();
    row.Direct();
    double end = Seconds();
    // On a missing image the function returns at once, leaving both bests at what earlier rounds
    // found (1e30 if it fails on the first round).
    if (!image) {
      printf("%s: the library returned no image\n", row.Name);
      return;
    }
    GlobalFree(image);
    if (middle - start < *library) *library = middle - start;
    if (end - middle < *direct) *direct = end - middle;
  }
}

int main()
{
  HMODULE library = LoadLibraryA("TNTRWRPR.dll");
  proc = library ? (TNTRWRPRPROC)GetProcAddress(library, "TNTRWRPR_proc") : nullptr;
  if (!proc) {
    printf("TNTRWRPR.dll or TNTRWRPR_proc is missing\n");
    return 1;
  }
  // The same block starts GDI+ here and stops it at the end. A result other than 1 means no
  // drawing can be measured.
  WRAPPERPARAM session = NewRequest(WRAPPER_INIT);
  if (proc(&session) != 1) {
    printf("GDI+ did not start\n");
    return 1;
  }
  for (int i = 0; i < 200; i++) {
    // Alternating radii of 490 and 300 around the point 504,504 give a 100-pointed star. Its
    // coordinates stay between 14 and 994, inside the 1008-pixel bitmap.
    double angle = i * 2 * 3.14159265358979 / 200, radius = i % 2 ? 490 : 300;
    star[i].x = 504 + (LONG)lround(radius * cos(angle));
    star[i].y = 504 + (LONG)lround(radius * sin(angle));
  }
  printf("%-34s %12s %12s %8s\n", "drawing library vs direct GDI+", "library ms", "direct ms", "ratio");
  int over = 0;
  for (const BENCHROW &row : rows) {
    double mine, peer;
    Measure(row, &mine, &peer);
    double ratio = mine / peer;
    // The count only grows above a ratio of 1.2. For example, 12 ms against 10 ms gives exactly
    // 1.2 and is not counted.
    over += ratio > 1.2;
    printf("%-34s %12.2f %12.2f %8.2f\n", row.Name, mine * 1000, peer * 1000, ratio);
  }
  if (over)
    printf("overhead above 20%% in %d case(s)\n", over);
  else
    printf("overhead within 20%% in every case\n");
  // Reusing the session block shuts GDI+ down after all rows are measured.
  session.Command = WRAPPER_DEINIT;
  proc(&session);
  return 0;
}
