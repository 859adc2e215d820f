// The colour-curve editors: each shows one channel's four knots as a polyline in the channel's colour; a
// press on a knot drags it up and down, a double click picks the colour of one knot position of all three
// curves, a right double click resets the curve.
#include "colourcurve.h"
#include <windows.h>
#include <windowsx.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include "colourpicker.h"
#include "commands.h"
#include "globals.h"

namespace {

const int kInset = 6, kKnot = 3, kHit = 5;
const float kReset[4] = {0.0f, 0.33f, 0.67f, 1.0f};
const COLORREF kCurveColour[COLOURCURVE_COUNT] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

int dragged = -1; // the knot being dragged, shared by the three editors; -1 when a press hit none

// A knot as the texture uses it: a stored texture may hold values beyond 0 to 1.
float Held(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }


TEXTURE *RecordOf(HWND window) { return (TEXTURE *)GetWindowLongPtrA(window, GWLP_USERDATA); }

RECT PlotArea(HWND window)
{
  RECT r;
  GetClientRect(window, &r);
  InflateRect(&r, -kInset, -kInset);
  return r;
}

// The first knot whose box reaching kHit pixels from it holds the point, or -1.
int KnotAt(HWND window, POINT p)
{
  const float *knots = CurveKnots(RecordOf(window), GetDlgCtrlID(window));
  if (!knots) return -1;
  RECT client;
  GetClientRect(window, &client);
  for (int k = 0; k < 4; k++) {
    POINT q = CurveKnotPoint(&client, k, knots[k]);
    if (abs(p.x - q.x) <= kHit && abs(p.y - q.y) <= kHit) return k;
  }
  return -1;
}

// The dragged knot follows the cursor's height within the plot area.
void Drag(HWND window, int y)
{
  float *knots = CurveKnots(RecordOf(window), GetDlgCtrlID(window));
  if (!knots || dragged < 0) return;
  const RECT plot = PlotArea(window);
  const int H = plot.bottom - plot.top;
  if (H <= 0) return;
  const int c = std::max(0, std::min(H, y - (int)plot.top));
  knots[dragged] = (float)(H - c) / H;
  InvalidateRect(window, nullptr, FALSE);
}

void DrawLabel(HWND window, HDC dc, POINT q, int k, float value, int H)
{
  char text[16];
  snprintf(text, sizeof text, "%d", 255 - (int)((1 - Held(value)) * 255));
  HGDIOBJ oldFont = SelectObject(dc, smallcontrolfont ? smallcontrolfont : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size;
  GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
  const int x = k < 2 ? q.x + 6 : q.x - size.cx - 6;
  const int y = q.y < H / 2 ? q.y + 6 : q.y - size.cy - 6;
  HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
  HGDIOBJ oldBrush = SelectObject(dc, back), oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, x - 3, y - 1, x + size.cx + 2, y + size.cy + 1);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  TextOutA(dc, x, y, text, (int)strlen(text));
  SelectObject(dc, oldFont);
  (void)window;
}

void OnPaint(HWND window)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
  RECT inside = client;
  InflateRect(&inside, -2, -2);
  FillRect(dc, &inside, (HBRUSH)GetStockObject(WHITE_BRUSH));
  IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
  const int id = GetDlgCtrlID(window);
  const float *knots = CurveKnots(RecordOf(window), id);
  if (knots) {
    POINT points[4];
    for (int k = 0; k < 4; k++) points[k] = CurveKnotPoint(&client, k, knots[k]);
    HPEN pen = CreatePen(PS_SOLID, 2, kCurveColour[id - COLOURCURVE_RED]);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polyline(dc, points, 4);
    SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const POINT &q : points) Rectangle(dc, q.x - kKnot, q.y - kKnot, q.x + kKnot + 1, q.y + kKnot + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (GetCapture() == window && dragged >= 0) {
      const RECT plot = PlotArea(window);
      DrawLabel(window, dc, points[dragged], dragged, knots[dragged], plot.bottom - plot.top);
    }
  }
  EndPaint(window, &ps);
}

void OnDoubleClick(HWND window, POINT p)
{
  TEXTURE *t = RecordOf(window);
  const int k = KnotAt(window, p);
  if (!t || k < 0) return;
  const float *red = CurveKnots(t, COLOURCURVE_RED), *green = CurveKnots(t, COLOURCURVE_RED + 1),
              *blue = CurveKnots(t, COLOURCURVE_RED + 2);
  COLORREF colour = RGB((int)(Held(red[k]) * 255), (int)(Held(green[k]) * 255), (int)(Held(blue[k]) * 255));
  if (!COMMONDoColourSelect(window, &colour)) return;
  HWND dialog = GetParent(window);
  for (int c = 0; c < COLOURCURVE_COUNT; c++)
    SendDlgItemMessageA(dialog, COLOURCURVE_RED + c, UM_UPDATE, (WPARAM)k, (LPARAM)colour);
}

// Another editor's colour pick: this curve's knot takes its channel of the colour.
void OnUpdate(HWND window, WPARAM index, LPARAM colour)
{
  const int id = GetDlgCtrlID(window);
  float *knots = CurveKnots(RecordOf(window), id);
  if (knots) knots[std::min<WPARAM>(index, 3)] = (float)((colour >> (8 * (id - COLOURCURVE_RED))) & 0xFF) / 255;
  InvalidateRect(window, nullptr, FALSE);
}

} // namespace

float *CurveKnots(TEXTURE *t, int id)
{
  if (!t) return nullptr;
  switch (id) {
  case COLOURCURVE_RED: return &t->ColorRed0;
  case COLOURCURVE_RED + 1: return &t->ColorGreen0;
  case COLOURCURVE_RED + 2: return &t->ColorBlue0;
  }
  return nullptr;
}

POINT CurveKnotPoint(const RECT *client, int k, float value)
{
  RECT plot = *client;
  InflateRect(&plot, -kInset, -kInset);
  const int W = plot.right - plot.left, H = plot.bottom - plot.top;
  return {plot.left + W / 3 * k, plot.bottom - (int)(H * Held(value))};
}

LRESULT CALLBACK TextureSelectProcColourProcSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  const POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
  case WM_PAINT: OnPaint(window); return 0;
  case WM_ERASEBKGND: return 1;
  case UM_UPDATE: OnUpdate(window, wParam, lParam); return 0;
  case WM_LBUTTONDOWN:
    dragged = KnotAt(window, p);
    if (dragged >= 0) {
      SetCapture(window);
      InvalidateRect(window, nullptr, FALSE);
    }
    return 0;
  case WM_MOUSEMOVE:
    if (GetCapture() == window) Drag(window, p.y);
    return 0;
  case WM_LBUTTONUP:
    if (GetCapture() == window) {
      Drag(window, p.y);
      ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
    }
    return 0;
  case WM_LBUTTONDBLCLK: OnDoubleClick(window, p); return 0;
  case WM_RBUTTONDBLCLK:
    if (float *knots = CurveKnots(RecordOf(window), GetDlgCtrlID(window))) {
      for (int k = 0; k < 4; k++) knots[k] = kReset[k];
      InvalidateRect(window, nullptr, FALSE);
    }
    return 0;
  }
  // The button class's own procedure: the editors are buttons underneath.
  return CallWindowProcA((WNDPROC)GetClassLongPtrA(window, GCLP_WNDPROC), window, message, wParam, lParam);
}
