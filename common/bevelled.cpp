// Bevelled push-button faces in the caller's colours, with the button's text.
#include "buttons.h"
#include "facepaint.h"

// Draws the text centred on one line, first one pixel right and down in the lower colour, then in place.
static void DrawTwoToneText(HDC dc, const char *text, const RECT *rect, COLORREF lower, COLORREF upper)
{
  // Each pass centres the text on a single line. The lower colour is drawn at a copy of the
  // rectangle moved one pixel right and down, so it shows as an edge below and to the right of the
  // upper text.
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  RECT moved = {rect->left + 1, rect->top + 1, rect->right + 1, rect->bottom + 1};
  RECT place = *rect;
  SetTextColor(dc, lower);
  DrawTextA(dc, text, -1, &moved, format);
  SetTextColor(dc, upper);
  DrawTextA(dc, text, -1, &place, format);
}

void COMMONDrawBevelledButton(HDC dc, HWND button, const RECT *rect, int pressed, int disabled, int bevelWidth,
                              int bevelHeight, COLORREF face, COLORREF shadow, COLORREF highlight, COLORREF text,
                              COLORREF textShadow)
{
  // Both brushes are created for this call only and are deleted at the end, after the clip has
  // been restored.
  HBRUSH faceBrush = CreateSolidBrush(face), shadowBrush = CreateSolidBrush(shadow);
  // When pressed, the bands and the text are drawn 2 pixels right and down, so the face looks
  // pushed in.
  const int o = pressed ? 2 : 0;
  const int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  const int w = bevelWidth, h = bevelHeight;

  // The face less its four corner pixels.
  HRGN saved = PushClip(dc);
  // Clipping to the rectangle and cutting out its four corner pixels keeps the fill and the
  // gradients, including bands moved by the press offset, inside the face with the corners left as
  // they were.
  IntersectClipRect(dc, l, t, r, b);
  const POINT corners[] = {{l, t}, {r - 1, t}, {l, b - 1}, {r - 1, b - 1}};
  for (const POINT &c : corners) ExcludeClipRect(dc, c.x, c.y, c.x + 1, c.y + 1);
  FillRect(dc, rect, faceBrush);
  if (pressed) FillPressedShadow(dc, rect, shadowBrush);

  // Top and bottom bands are h tall and full width; the left band is w/3 wide and the right w/2.
  // For rect (0,0,100,30) with w = h = 6: top y 0..6, bottom y 24..30, left x 0..2 for y 1..27,
  // right x 97..100 for y 2..27.
  RECT bands[] = {{l, t, r, t + h}, {l, b - h, r, b}, {l, t + 1, l + w / 3, b - h / 2},
                  {r - w / 2, t + w / 3, r, b - h / 2}};
  // Top and left fade from highlight to face, and bottom and right from face to shadow. The
  // horizontal bands use a vertical gradient (2) and the side bands a horizontal one (1).
  const COLORREF from[] = {highlight, face, highlight, face}, to[] = {face, shadow, face, shadow};
  const int direction[] = {2, 2, 1, 1};
  for (int i = 0; i < 4; i++) {
    OffsetRect(&bands[i], o, o);
    COMMONFillWidthGradient(dc, &bands[i], from[i], to[i], direction[i]);
  }
  SetPixelV(dc, r - 1, t + 2, face);

  char caption[261] = "";
  if (button) GetWindowTextA(button, caption, sizeof caption);
  RECT textRect = {l + o, t + o, r + o, b - 1 + o};
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = GetTextColor(dc);
  // Disabled text swaps the colours: the text colour goes below and the text-shadow colour on top,
  // which engraves it.
  if (disabled) DrawTwoToneText(dc, caption, &textRect, text, textShadow);
  else DrawTwoToneText(dc, caption, &textRect, textShadow, text);
  // The text colour and background mode are put back because the device context belongs to the
  // caller.
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);

  PopClip(dc, saved);
  DeleteObject(faceBrush);
  DeleteObject(shadowBrush);
}
