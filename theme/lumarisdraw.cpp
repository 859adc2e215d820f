// The Lumaris look of the bar, its buttons and the tool box.
#include "lumaris.h"

namespace lumaris {

static const COLORREF BarTop = RGB(236, 243, 252), BarBottom = RGB(184, 204, 232);
static const COLORREF Grey = RGB(150, 160, 178);

struct FACECOLOURS {
  COLORREF Top, Bottom, Border;
};
// Indexed by Face, so the rows keep the enum's order.
static const FACECOLOURS FaceColours[] = {
  {RGB(252, 253, 255), RGB(206, 221, 242), RGB(116, 146, 190)}, // normal
  {RGB(255, 246, 222), RGB(255, 212, 140), RGB(214, 152, 60)},  // under the mouse
  {RGB(250, 200, 120), RGB(255, 232, 180), RGB(176, 112, 40)},  // pressed
  {RGB(206, 221, 242), RGB(160, 188, 228), RGB(60, 96, 160)},   // the current tool
};

static TRIVERTEX Vertex(int x, int y, COLORREF colour)
{
  TRIVERTEX v;
  v.x = x;
  v.y = y;
  v.Red = (COLOR16)(GetRValue(colour) << 8);
  v.Green = (COLOR16)(GetGValue(colour) << 8);
  v.Blue = (COLOR16)(GetBValue(colour) << 8);
  v.Alpha = 0;
  return v;
}

static void VerticalGradient(HDC dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to)
{
  TRIVERTEX v[2] = {Vertex(left, top, from), Vertex(right, bottom, to)};
  // One rectangle between vertex 0 (top-left, from) and vertex 1 (bottom-right, to), shaded top to
  // bottom.
  GRADIENT_RECT r = {0, 1};
  GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V);
}

static COLORREF Mix(COLORREF a, COLORREF b, int part, int whole)
{
  // Each channel moves part / whole of the way from a to b; whole 0 or less gives a. Example: 19
  // of 38 from 236 to 184 gives 236 - 988 / 38 = 210.
  if (whole <= 0) return a;
  return RGB(GetRValue(a) + (GetRValue(b) - GetRValue(a)) * part / whole,
             GetGValue(a) + (GetGValue(b) - GetGValue(a)) * part / whole,
             GetBValue(a) + (GetBValue(b) - GetBValue(a)) * part / whole);
}

void PaintBarGround(HDC dc, const RECT *rect, int top, int barHeight)
{
  // Row barHeight - 1 takes BarBottom; heights under 2 divide by 1. A button at rows 4 to 30 of a
  // 38-row bar shades from Mix(4, 37) to Mix(30, 37).
  int last = barHeight > 1 ? barHeight - 1 : 1;
  VerticalGradient(dc, rect->left, rect->top, rect->right, rect->bottom, Mix(BarTop, BarBottom, top, last),
                   Mix(BarTop, BarBottom, top + (rect->bottom - rect->top), last));
}

void PaintFace(HDC dc, const RECT *rect, Face face)
{
  const FACECOLOURS &c = FaceColours[face];
  // The region is one pixel larger to the right and below so it spans the whole rect.
  HRGN round = CreateRoundRectRgn(rect->left, rect->top, rect->right + 1, rect->bottom + 1, 7, 7);
  // Clipping to the rounded region leaves the ground painted behind the corners visible.
  SelectClipRgn(dc, round);
  VerticalGradient(dc, rect->left, rect->top, rect->right, rect->bottom, c.Top, c.Bottom);
  SelectClipRgn(dc, nullptr);
  HBRUSH border = CreateSolidBrush(c.Border);
  FrameRgn(dc, round, border, 1, 1);
  DeleteObject(border);
  DeleteObject(round);
}

void PaintCell(HDC dc, HBITMAP strip, int x, int y, int n, bool silhouette)
{
  BITMAP info;
  if (!strip || !GetObjectA(strip, sizeof info, &info)) return;
  // Cells are squares of side half the strip height: pictures in the top rows, masks from row s +
  // 1, cell n at column n * s.
  int s = info.bmHeight / 2;
  // A strip of an even height has no mask for the last row of its cells: that row stays empty.
  int rows = info.bmHeight - (s + 1) < s ? info.bmHeight - (s + 1) : s;
  // Cells past the strip's width draw nothing: with s 22 and a 220-wide strip, n 9 draws and n 10
  // does not.
  if (n < 0 || (n + 1) * s > info.bmWidth) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, strip);
  if (!silhouette) {
    BitBlt(dc, x, y, s, rows, memory, n * s, s + 1, 0x00BB0226); // clear the picture's place to white
    BitBlt(dc, x, y, s, rows, memory, n * s, 0, SRCAND);
  } else {
    // The mask as a one-bit bitmap: the grey brush where the picture is, the face elsewhere.
    HBITMAP mono = CreateBitmap(s, rows, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(dc);
    HGDIOBJ oldMono = SelectObject(maskDc, mono);
    BitBlt(maskDc, 0, 0, s, rows, memory, n * s, s + 1, SRCCOPY);
    HBRUSH grey = CreateSolidBrush(Grey);
    HGDIOBJ oldBrush = SelectObject(dc, grey);
    // Black text and white background decide the colours the one-bit mask stands for in this blit;
    // both are restored after.
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0)), oldBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, s, rows, maskDc, 0, 0, 0x00B8074A); // the brush where the mask is black
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SelectObject(dc, oldBrush);
    DeleteObject(grey);
    SelectObject(maskDc, oldMono);
    DeleteDC(maskDc);
    DeleteObject(mono);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

void PaintCellCentred(HDC dc, HBITMAP strip, const RECT *rect, int n, int push, bool silhouette)
{
  BITMAP info;
  if (!strip || !GetObjectA(strip, sizeof info, &info)) return;
  // The same side PaintCell uses, so the cell is centred by its drawn size: a 27-wide rect and s
  // 22 start it at left + 2.
  int s = info.bmHeight / 2;
  PaintCell(dc, strip, rect->left + (rect->right - rect->left - s) / 2 + push,
            rect->top + (rect->bottom - rect->top - s) / 2 + push, n, silhouette);
}

} // namespace lumaris

using namespace lumaris;

// The button's place in the bar, for the part of the bar's gradient behind its rounded corners.
static void PaintGroundBehind(HWND button, HDC dc, const RECT *rect)
{
  // Without a button or parent, the rect stands alone as a bar of its own height starting at row
  // 0.
  HWND bar = button ? GetParent(button) : nullptr;
  RECT barRect = {0, 0, 0, rect->bottom - rect->top};
  POINT origin = {0, 0};
  if (bar) {
    GetClientRect(bar, &barRect);
    // origin is the button's top-left in the bar's client coordinates, so origin.y + rect->top is
    // the rect's row in the bar.
    MapWindowPoints(button, bar, &origin, 1);
  }
  PaintBarGround(dc, rect, origin.y + rect->top, barRect.bottom);
}

THEMEEXPORT int WINAPI THEMEDrawButton(HWND button, HDC dc, const RECT *rect, int image, UINT state)
{
  if (!barStrip) return 0;
  PaintGroundBehind(button, dc, rect);
  // Bit 0 of the button's user data selects the hover face.
  bool hover = button && (GetWindowLongPtrA(button, GWLP_USERDATA) & 1);
  Face face = FACE_NORMAL;
  // Pressed wins over hover, and a disabled button never hovers; its picture is drawn as a
  // silhouette.
  if (state & ODS_SELECTED) face = FACE_PRESSED;
  else if (hover && !(state & ODS_DISABLED)) face = FACE_HOVER;
  PaintFace(dc, rect, face);
  PaintCellCentred(dc, barStrip, rect, image, face == FACE_PRESSED ? 1 : 0, (state & ODS_DISABLED) != 0);
  return 1;
}

THEMEEXPORT int WINAPI THEMEDrawSmallButton(HWND button, HDC dc, const RECT *rect, int image, UINT state)
{
  return THEMEDrawButton(button, dc, rect, image, state);
}

THEMEEXPORT int WINAPI THEMEDrawTool(HWND, HDC dc, const RECT *rect, int tool, int state)
{
  if (!toolStrip) return 0;
  HBRUSH ground = CreateSolidBrush(FaceColour);
  FillRect(dc, rect, ground);
  DeleteObject(ground);
  RECT face = {rect->left + 1, rect->top + 1, rect->right - 1, rect->bottom - 1};
  PaintFace(dc, &face, state == 2 ? FACE_CURRENT : FACE_NORMAL);
  // State 2 draws the current face with its picture pushed one pixel; state 1 draws the picture as
  // a silhouette.
  PaintCellCentred(dc, toolStrip, rect, tool, state == 2 ? 1 : 0, state == 1);
  return 1;
}

THEMEEXPORT int WINAPI THEMEDrawToolbarBackground(HWND window, HDC dc)
{
  RECT client;
  GetClientRect(window, &client);
  PaintBarGround(dc, &client, 0, client.bottom);
  return 1;
}
