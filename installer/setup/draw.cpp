// The installer's own look, in plain GDI and the system colours: vertical gradients, owner-drawn buttons
// with clipped corners and a gradient bevel, path boxes that shorten a long path in the middle, and the
// wizard's separator band.
#include "install.h"
#include <stdlib.h>
#include <string.h>

namespace {

// Colour channels as doubles, so that fractional gradient steps add up instead of rounding away at
// each band.
struct CHANNELS {
  double r, g, b;
};

CHANNELS Channels(COLORREF c) { return {(double)GetRValue(c), (double)GetGValue(c), (double)GetBValue(c)}; }

// Keeps a channel inside 0 to 255 before it is cast back into a COLORREF.
double Clamp(double v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

COLORREF Colour(const CHANNELS &c) { return RGB((int)c.r, (int)c.g, (int)c.b); }

void FillRectColour(HDC dc, const RECT *r, COLORREF colour)
{
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, r, brush);
  DeleteObject(brush);
}

// A one-pixel solid line. The pen is selected out again before it is deleted, and LineTo leaves
// the end point unpainted.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour)
{
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, NULL);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The bands of a button's bevel, each moved right and down by the pressed offset.
struct BEVELBAND {
  int left, top, right, bottom;  // edges: 0 the item's left or top edge, 1 its right or bottom edge, plus offset
  // Selectors for the edge each offset above is added to, read through Edge.
  int leftedge, topedge, rightedge, bottomedge;
  // 1 draws one line per column; any other value draws one line per row.
  int direction;
  int from, to;  // system colours
};

// Traced for an item rect: the first band is the top four rows, highlight to face, and the second
// is the bottom four rows, face to shadow. The third is the two left columns from top + 1 to
// bottom - 2, highlight to face. The fourth is the three right columns from top + 2 to bottom - 2,
// face to shadow.
const BEVELBAND bevel[] = {
    {0, 0, 0, 4, 0, 0, 1, 0, 2, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE},
    {0, -4, 0, 0, 0, 1, 1, 1, 2, COLOR_BTNFACE, COLOR_BTNSHADOW},
    {0, 1, 2, -2, 0, 0, 0, 1, 1, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE},
    {-3, 2, 0, -2, 1, 0, 1, 1, 1, COLOR_BTNFACE, COLOR_BTNSHADOW},
};

// Draws text on a transparent background in a system colour.
void DrawTextColour(HDC dc, const char *text, RECT *rect, int colour, UINT flags)
{
  int oldmode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldcolour = SetTextColor(dc, GetSysColor(colour));
  DrawTextA(dc, text, -1, rect, flags);
  SetTextColor(dc, oldcolour);
  SetBkMode(dc, oldmode);
}

// A nonzero which picks the right or bottom edge; zero picks the left or top edge.
int Edge(const RECT &r, bool horizontal, int which, int offset)
{
  if (horizontal) return (which ? r.right : r.left) + offset;
  return (which ? r.bottom : r.top) + offset;
}

}  // namespace

// There are at most 256 colour steps: a height of 100 gives 100 bands of one row, and a height of
// 512 gives 256 bands of two rows. Each band adds one step to every channel.
void FillGradient(HWND hwnd, HDC dc, COLORREF top, COLORREF bottom, const RECT *rect)
{
  RECT r;
  if (rect)
    r = *rect;
  else
    GetClientRect(hwnd, &r);
  int height = r.bottom - r.top;
  if (height <= 0) return;
  int steps = height <= 256 ? height : 256;
  int band = height / steps;
  if (band < 1) band = 1;
  // The rect is filled with the top colour first, and the bands then paint over it.
  FillRectColour(dc, &r, top);
  CHANNELS c = Channels(top), end = Channels(bottom);
  CHANNELS step = {(end.r - c.r) / steps, (end.g - c.g) / steps, (end.b - c.b) / steps};
  // MM_TEXT makes coordinates device pixels while the bands are drawn, and the earlier mode is put
  // back afterwards.
  int oldmode = SetMapMode(dc, MM_TEXT);
  for (int y = 0; y < height; y += band) {
    RECT b = {r.left, r.top + y, r.right, r.top + y + band};
    FillRectColour(dc, &b, Colour(c));
    c.r = Clamp(c.r + step.r);
    c.g = Clamp(c.g + step.g);
    c.b = Clamp(c.b + step.b);
  }
  SetMapMode(dc, oldmode);
}

// Line i takes first plus i / count of the way to last, so the last line stops one step short of
// last: four lines from 0 to 255 take 0, 63, 127 and 191.
void DrawGradientLines(HDC dc, const RECT *rect, COLORREF first, COLORREF last, int direction)
{
  int count = direction == 1 ? rect->right - rect->left : rect->bottom - rect->top;
  if (count <= 0) return;
  CHANNELS a = Channels(first), b = Channels(last);
  for (int i = 0; i < count; i++) {
    CHANNELS c = {a.r + i * (b.r - a.r) / count, a.g + i * (b.g - a.g) / count, a.b + i * (b.b - a.b) / count};
    if (direction == 1)
      Line(dc, rect->left + i, rect->top, rect->left + i, rect->bottom, Colour(c));
    else
      Line(dc, rect->left, rect->top + i, rect->right, rect->top + i, Colour(c));
  }
}

// d shifts the bevel and the caption two pixels right and down while the button is held, which
// makes it look pressed.
int DrawWizardButton(HWND, const DRAWITEMSTRUCT *item)
{
  HDC dc = item->hDC;
  const RECT &r = item->rcItem;
  bool pressed = (item->itemState & ODS_SELECTED) != 0, disabled = (item->itemState & ODS_DISABLED) != 0;
  int d = pressed ? 2 : 0;

  // Everything but the four corner pixels, so that the corners show what lies behind the button.
  HRGN clip = CreateRectRgn(r.left, r.top, r.right, r.bottom);
  const POINT corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}};
  for (const POINT &p : corners) {
    HRGN pixel = CreateRectRgn(p.x, p.y, p.x + 1, p.y + 1);
    CombineRgn(clip, clip, pixel, RGN_DIFF);
    DeleteObject(pixel);
  }
  // The clip also keeps the shifted bands from painting outside the item.
  SelectClipRgn(dc, clip);

  FillRectColour(dc, &r, GetSysColor(COLOR_BTNFACE));
  // A pressed button gets a two-pixel shadow strip along its top and left edges, under the shifted
  // bevel.
  if (pressed) {
    RECT top = {r.left, r.top, r.right, r.top + 2}, left = {r.left, r.top + 2, r.left + 2, r.bottom};
    FillRectColour(dc, &top, GetSysColor(COLOR_BTNSHADOW));
    FillRectColour(dc, &left, GetSysColor(COLOR_BTNSHADOW));
  }
  for (const BEVELBAND &b : bevel) {
    RECT band = {Edge(r, true, b.leftedge, b.left) + d, Edge(r, false, b.topedge, b.top) + d,
                 Edge(r, true, b.rightedge, b.right) + d, Edge(r, false, b.bottomedge, b.bottom) + d};
    DrawGradientLines(dc, &band, GetSysColor(b.from), GetSysColor(b.to), b.direction);
  }
  SetPixel(dc, r.right - 1, r.top + 2, GetSysColor(COLOR_BTNFACE));

  char text[MAX_PATH] = "";
  // A caption longer than the buffer is cut.
  GetWindowTextA(item->hwndItem, text, sizeof text);
  RECT t = {r.left + d, r.top + d, r.right + d, r.bottom - 1 + d};
  // A disabled button draws its caption in the shadow colour instead of the text colour.
  DrawTextColour(dc, text, &t, disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT, DT_SINGLELINE | DT_CENTER | DT_VCENTER);

  SelectClipRgn(dc, NULL);
  DeleteObject(clip);
  // Nonzero tells the caller that the item was drawn.
  return 1;
}

int DrawPathBox(HWND dialog, const DRAWITEMSTRUCT *item)
{
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  int length = GetWindowTextLengthA(item->hwndItem);
  // An empty control still gets its box and frame.
  if (length <= 0) return 1;
  // DT_PATH_ELLIPSIS may write the shortened text back into the buffer: room beyond the text.
  char *text = (char *)calloc(length + 16, 1);
  if (!text) return 1;
  GetWindowTextA(item->hwndItem, text, length + 1);
  RECT t = {r.left + 4, r.top + 2, r.right - 4, r.bottom - 2};
  // The dialog's font is selected so that the path matches the other controls, and the previous
  // font is put back before returning.
  HGDIOBJ oldfont = SelectObject(dc, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
  DrawTextColour(dc, text, &t, COLOR_BTNTEXT, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS);
  SelectObject(dc, oldfont);
  free(text);
  return 1;
}

// Two gradients meet in the middle, darkest there, with a highlight line on top and a shadow line
// at the bottom. For an odd height the lower half gets the extra row, so 7 rows split into 3 and
// 4.
void DrawSeparatorBand(HWND hwnd, const DRAWITEMSTRUCT *item)
{
  HDC dc = item->hDC;
  const RECT &r = item->rcItem;
  int half = (r.bottom - r.top) / 2;
  RECT upper = {r.left, r.top, r.right, r.top + half}, lower = {r.left, r.top + half, r.right, r.bottom};
  FillGradient(hwnd, dc, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW), &upper);
  FillGradient(hwnd, dc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE), &lower);
  Line(dc, r.left, r.top, r.right, r.top, GetSysColor(COLOR_BTNHIGHLIGHT));
  Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
}
