// Brush benchmark: a soft brush of size 64 stamped along a 10,000-pixel path on a 4000 x 3000 true-colour
// picture, as a stroke of the soft brush does it (coverage map, copy at the press, work image), printed as
// the time per stamp and as a share of one full copy of the picture measured in the same run (the goal is
// under 1/50: a stamp costs what the brush covers, not what the picture holds). Then one stamp drawn to a
// view the size of the screen: the pixels it repaints are only those of the brush square.
//   bench_brush [runs]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <functional>
#include "blockset.h"
#include "brushmask.h"
#include "freehand.h"
#include "imageutil.h"
#include "palette.h"
#include "toolparam.h"
#include "viewgeom.h"
#include "benchclock.h"

static const int Width = 4000, Height = 3000, BrushSize = 64, PathLength = 10000;

// A picture with some structure in every channel.
static HDIB MakePicture()
{
  HDIB image = CreateDib(Width, Height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  const size_t stride = DibStride(Width, 24);
  for (int y = 0; y < Height; y++) {
    BYTE *row = DibPixels(bi) + stride * y;
    for (int x = 0; x < Width; x++) {
      row[3 * x] = (BYTE)(x ^ y);
      row[3 * x + 1] = (BYTE)(x + 2 * y);
      row[3 * x + 2] = (BYTE)(3 * x - y);
    }
  }
  UnlockDib(image);
  return image;
}

// The points of the path: a zig-zag of straight segments across the picture, PathLength steps in all.
static void WalkPath(const std::function<void(int, int)> &stamp)
{
  int x = 100, y = 100, steps = 0, leg = 0;
  while (steps < PathLength) {
    int nx = leg % 2 ? 3900 : 100, ny = std::min(y + 37, Height - 100);
    int length = std::max(std::abs(nx - x), std::abs(ny - y));
    if (steps + length > PathLength) {
      nx = x + (nx > x ? 1 : -1) * (PathLength - steps);
      length = PathLength - steps;
    }
    StepSegment(x, y, nx, ny, [&](int px, int py) {
      if (steps < PathLength) stamp(px, py);
      steps++;
    });
    x = nx;
    y = ny;
    leg++;
  }
}

int main(int argc, char **argv)
{
  int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  HDIB image = MakePicture();
  BYTE grey[PALETTE_BYTES], palette[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  GetBitmapDimensions(image, nullptr, nullptr, nullptr, palette);
  HDIB mask = MakeBrushMask(BrushSize, 50, BRUSH_ROUND, false, 0, RGB(255, 255, 255));

  double best = 1e9, bestCopy = 1e9;
  int stamps = 0;
  for (int run = 0; run < runs; run++) {
    // One full copy of the picture, as the stroke makes at its press.
    double t0 = Seconds();
    HDIB copy = DuplicateObject(image);
    bestCopy = std::min(bestCopy, Seconds() - t0);
    HDIB coverage = CreateDib(Width, Height, grey, 8);
    HDIB work = CreateDib(BrushSize + 4, BrushSize + 4, palette, 24);
    STROKEIMAGES s = {};
    s.Image = LockDib(image);
    s.Brush = LockDib(mask);
    s.Coverage = LockDib(coverage);
    s.Copy = LockDib(copy);
    s.Work = LockDib(work);
    stamps = 0;
    t0 = Seconds();
    WalkPath([&](int x, int y) {
      StampBrush(s, x, y, RGB(200, 30, 90));
      stamps++;
    });
    best = std::min(best, Seconds() - t0);
    for (HDIB h : {image, mask, coverage, copy, work}) GlobalUnlock(h);
    GlobalFree(copy);
    GlobalFree(coverage);
    GlobalFree(work);
  }
  double perStamp = best / stamps;
  printf("soft brush %d on %dx%d, %d stamps: %.2f us per stamp; one full copy %.2f ms; stamp/copy = 1/%.0f (goal: under 1/50)\n",
         BrushSize, Width, Height, stamps, perStamp * 1e6, bestCopy * 1e3, bestCopy / perStamp);

  // One stamp drawn through the tool's drawing function onto a screen-sized view.
  const int viewW = 1280, viewH = 1024;
  HDC screen = GetDC(nullptr);
  HDC view = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), viewW, -viewH, 1, 32, BI_RGB};
  void *bits = nullptr;
  HBITMAP section = CreateDIBSection(view, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(view, section);
  const uint32_t sentinel = 0x00123456;
  std::fill((uint32_t *)bits, (uint32_t *)bits + (size_t)viewW * viewH, sentinel);
  BLOCKSET record = {};
  record.ViewMode = VIEWMODE_ACTUAL;
  record.ImageType = IMAGE_TRUECOLOUR;
  TOOLPARAM param = {};
  HDIB copy = DuplicateObject(image), coverage = CreateDib(Width, Height, grey, 8);
  HDIB work = CreateDib(BrushSize + 4, BrushSize + 4, palette, 24);
  param.StrokeImageBits = (BYTE *)GlobalLock(image);
  param.StrokeBrushBits = (BYTE *)GlobalLock(mask);
  param.StrokeMaskBits = (BYTE *)GlobalLock(coverage);
  param.StrokeCopyBits = (BYTE *)GlobalLock(copy);
  param.StrokeWorkBits = (BYTE *)GlobalLock(work);
  DrawSoftBrush(view, 600, 500, &record, &param, RGB(200, 30, 90));
  GdiFlush();
  long changed = 0;
  RECT box = {viewW, viewH, -1, -1};
  for (int y = 0; y < viewH; y++)
    for (int x = 0; x < viewW; x++)
      if (((uint32_t *)bits)[(size_t)y * viewW + x] != sentinel) {
        changed++;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
      }
  printf("one stamp repaints %ld of the view's %d pixels, within (%ld,%ld)-(%ld,%ld): the brush square of %d x %d\n", changed,
         viewW * viewH, box.left, box.top, box.right, box.bottom, BrushSize + 4, BrushSize + 4);
  SelectObject(view, old);
  DeleteObject(section);
  DeleteDC(view);
  ReleaseDC(nullptr, screen);
  return 0;
}
