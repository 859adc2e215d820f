// Times the repaint of a document view in a 1280 x 1024 window: a 6000 x 4000 photo at 100 percent,
// scrolled into its middle, against a 600 x 400 picture in the same window and run. The painter draws only
// what the window shows, so the large image should cost about what the window costs, not what the image
// holds. Also times a scroll step (one row down, the whole view repainted) of the large image.
#include "benchclock.h"
#include <windows.h>
#include <algorithm>
#include <stdio.h>
#include <vector>
#include "blockset.h"
#include "viewgeom.h"
#include "viewpaint.h"

static const int WINDOW_W = 1280, WINDOW_H = 1024;
static const int ROUNDS = 25;
static const double GOAL = 1.5;

static BLOCKSET *view;  // the record the window paints

static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (view) UpdateTaskWindow(window, dc, view);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A photo-like 24-bit picture: shading, edges and noise.
static HDIB MakePhoto(int width, int height)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return nullptr;
  uint32_t seed = 12345;
  for (int y = 0; y < height; y++) {
    BYTE *row = DibPixels(bi) + (size_t)(height - 1 - y) * DibStride(width, 24);
    for (int x = 0; x < width; x++) {
      seed = seed * 1664525u + 1013904223u;
      int noise = (int)(seed >> 28);
      row[3 * x] = (BYTE)(x * 255 / width + noise);
      row[3 * x + 1] = (BYTE)(y * 255 / height + noise);
      row[3 * x + 2] = (BYTE)((x / 64 + y / 64) % 2 ? 200 : 60);
    }
  }
  UnlockDib(image);
  return image;
}

// The median time of a repaint of the whole view, scrolled to (sx, sy); with step, each round first
// scrolls one row further down.
static double Repaint(HWND window, BLOCKSET *r, int sx, int sy, bool step)
{
  view = r;
  SetScrollRange(window, SB_HORZ, 0, 10000, FALSE);
  SetScrollRange(window, SB_VERT, 0, 10000, FALSE);
  SetScrollPos(window, SB_HORZ, sx, FALSE);
  SetScrollPos(window, SB_VERT, sy, FALSE);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  std::vector<double> times;
  for (int i = 0; i < ROUNDS; i++) {
    if (step) SetScrollPos(window, SB_VERT, sy + i + 1, FALSE);
    double t = Seconds();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    GdiFlush();
    times.push_back(Seconds() - t);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int main()
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ViewProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  wc.lpszClassName = "BenchViewWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowA(wc.lpszClassName, "bench_view", WS_POPUP | WS_HSCROLL | WS_VSCROLL | WS_VISIBLE, 0,
                              0, WINDOW_W, WINDOW_H, nullptr, nullptr, wc.hInstance, nullptr);
  HDIB large = MakePhoto(6000, 4000), small = MakePhoto(600, 400);
  if (!window || !large || !small) {
    printf("could not make the window or the pictures\n");
    return 1;
  }
  BLOCKSET big = {}, little = {};
  big.Image = large;
  little.Image = small;
  big.ViewMode = little.ViewMode = VIEWMODE_ACTUAL;

  double l = Repaint(window, &big, 2400, 1500, false);
  double s = Repaint(window, &little, 0, 0, false);
  double step = Repaint(window, &big, 2400, 1500, true);
  RECT client;
  GetClientRect(window, &client);
  printf("View repaint in a %d x %d window (client %d x %d), 100 percent, median of %d rounds\n", WINDOW_W, WINDOW_H,
         (int)client.right, (int)client.bottom, ROUNDS);
  printf("  6000 x 4000: %.2f ms, 600 x 400: %.2f ms, ratio %.2f (goal <= %.2f) %s\n", l * 1000, s * 1000, l / s, GOAL,
         l / s <= GOAL ? "ok" : "OVER");
  printf("  6000 x 4000 scroll step (one row, whole view): %.2f ms\n", step * 1000);
  DestroyWindow(window);
  GlobalFree(large);
  GlobalFree(small);
  return 0;
}
