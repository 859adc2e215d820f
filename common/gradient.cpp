// Gradient bands and the standard bevelled button face in the system colours.
#include "buttons.h"
#include "facepaint.h"

// Draws one 1-pixel line per column (direction 1) or per row (direction 2), each with its own pen.
// Any other direction, or an extent of zero or less, draws nothing.
void COMMONFillWidthGradient(HDC dc, const RECT *rect, COLORREF start, COLORREF end, int direction)
{
  if (direction != 1 && direction != 2) return;
  int n = direction == 1 ? rect->right - rect->left : rect->bottom - rect->top;
  if (n <= 0) return;
  double colour[3] = {(double)GetRValue(start), (double)GetGValue(start), (double)GetBValue(start)};
  // Each channel steps by (end - start) / n as a double. For red 0 to 255 over 5 columns the step
  // is 51, so the lines get 0, 51, 102, 153 and 204, and end itself is never drawn.
  const double step[3] = {((double)GetRValue(end) - GetRValue(start)) / n,
                          ((double)GetGValue(end) - GetGValue(start)) / n,
                          ((double)GetBValue(end) - GetBValue(start)) / n};
  POINT position;
  // MoveToEx and LineTo move the current position, so it is saved here and put back at the end.
  GetCurrentPositionEx(dc, &position);
  for (int i = 0; i < n; i++) {
    // Each channel is truncated to an integer, not rounded.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB((int)colour[0], (int)colour[1], (int)colour[2]));
    HGDIOBJ old = SelectObject(dc, pen);
    if (direction == 1) {
      MoveToEx(dc, rect->left + i, rect->top, nullptr);
      // LineTo leaves out its end point, so the line covers exactly the rectangle's rows, top to
      // bottom - 1.
      LineTo(dc, rect->left + i, rect->bottom);
    } else {
      MoveToEx(dc, rect->left, rect->top + i, nullptr);
      LineTo(dc, rect->right, rect->top + i);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    for (int c = 0; c < 3; c++) colour[c] += step[c];
  }
  MoveToEx(dc, position.x, position.y, nullptr);
}

// One band of a face: a rectangle moved right and down by the offset.
static void Band(HDC dc, int left, int top, int right, int bottom, int offset, COLORREF start, COLORREF end,
                 int direction)
{
  RECT band = {left + offset, top + offset, right + offset, bottom + offset};
  COMMONFillWidthGradient(dc, &band, start, end, direction);
}

// Fills the face, adds the shadow when pressed, then draws four gradient bands: the top 6 rows
// from highlight to face, the bottom 6 from face to shadow, the left 2 columns from highlight to
// face and the right 3 from face to shadow. Returns the band offset: 2 when pressed, else 0.
int DrawButtonBackground(HDC dc, const RECT *rect, int pressed)
{
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                 highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  HRGN saved = PushClip(dc);
  // Clipping to rect keeps bands moved by the pressed offset from spilling outside the button.
  IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
  FillRect(dc, rect, GetSysColorBrush(COLOR_BTNFACE));
  int o = 0;
  if (pressed) {
    FillPressedShadow(dc, rect, GetSysColorBrush(COLOR_BTNSHADOW));
    o = 2;
  }
  const int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  Band(dc, l, t, r, t + 6, o, highlight, face, 2);
  Band(dc, l, b - 6, r, b, o, face, shadow, 2);
  // The side bands are drawn after the top and bottom bands, so they cover them where they
  // overlap.
  Band(dc, l, t + 1, l + 2, b - 3, o, highlight, face, 1);
  Band(dc, r - 3, t + 2, r, b - 3, o, face, shadow, 1);
  // The four corners and one point on the right edge are reset to the face colour at fixed places;
  // the pressed offset does not move them.
  const POINT faceDots[] = {{l, t}, {r - 1, t}, {l, b - 1}, {r - 1, b - 1}, {r - 1, t + 2}};
  for (const POINT &dot : faceDots) SetPixelV(dc, dot.x, dot.y, face);
  PopClip(dc, saved);
  return o;
}
