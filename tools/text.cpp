// The text tool's window: a box over the image that holds the text as its window text. The user types into
// it, moves its caret, drags it with the mouse or nudges it with Ctrl and the arrow keys; it paints a live
// preview of the text at image resolution, and puts the text into the image when it is destroyed.
#include <windowsx.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "text.h"
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "globals.h"
#include "resource.h"
#include "statusline.h"
#include "textlayout.h"
#include "toolframe.h"
#include "toolprocs.h"
#include "tooltable.h"
#include "viewgeom.h"

HFONT CreateTextToolFont(const BLOCKSET *r)
{
  return CreateFontA(r->TextFontSize, 0, 0, 0, r->TextFontBold ? FW_BOLD : FW_DONTCARE, r->TextFontItal ? TRUE : FALSE,
                     r->TextFontUnder ? TRUE : FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, r->TextFontName);
}

int AddCharacterToTextEditWindow(HWND box, TOOLPARAM *t, int code)
{
  int length = 0;
  char *text = CopyTextOfBox(box, &length);
  if (!text) return 0;
  // The text was made at least 16 bytes longer than itself: one more character fits.
  int caret = t->Caret < 0 ? 0 : t->Caret > length ? length : t->Caret;
  switch (code) {
  case '\b':
    if (caret > 0) {
      memmove(text + caret - 1, text + caret, (size_t)(length - caret + 1));
      caret--;
    }
    break;
  case TEXTKEY_HOME: caret = 0; break;
  case TEXTKEY_END: caret = length; break;
  case TEXTKEY_LEFT:
    if (caret > 0) caret--;
    break;
  case TEXTKEY_RIGHT:
    if (caret < length) caret++;
    break;
  default:
    if (code == '\n') code = '\r';
    if (code == '\r' || (code >= ' ' && code <= 0xFF)) {
      memmove(text + caret + 1, text + caret, (size_t)(length - caret + 1));
      text[caret++] = (char)code;
    }
    break;
  }
  t->Caret = caret;
  SetWindowTextA(box, text);
  free(text);
  return 1;
}

int GetTextWindowSize(HWND box, HDC dc, const char *text, SIZE *size, const RECT *limit, BLOCKSET *r, TOOLPARAM *t)
{
  SIZE total = GetTextToolTextLinesExtent(box, dc, r, text);
  if (limit) {
    const LONG width = limit->right - limit->left;
    if (total.cx > width) total.cx = width > 0 ? width : 0;
    RECT rc = {0, 0, total.cx, total.cy};
    DrawTextToolText(box, dc, r, t, &rc, TextJustification(r->TextFontJust) | TEXT_MEASURE);
    total.cy = rc.bottom + 2;
  }
  size->cx = total.cx + 2;
  size->cy = total.cy + 2;
  return 1;
}

RECT TextWrapLimit(const BLOCKSET *r, RECT box, RECT client, SIZE image, POINT scroll)
{
  UnZoomRect(r, &box);
  UnZoomRect(r, &client);
  const LONG right = image.cx - scroll.x, bottom = image.cy - scroll.y;
  return {box.left, box.top, client.right < right ? client.right : right, client.bottom < bottom ? client.bottom : bottom};
}

int SetTextEditWindowSize(HWND box, TOOLPARAM *t, BLOCKSET *r)
{
  int w, h;
  if (!r->Image || !GetBitmapDimensions(r->Image, &w, &h, nullptr, nullptr)) return 0;
  HWND document = GetParent(box);
  RECT client;
  GetClientRect(document, &client);
  const RECT limit = TextWrapLimit(r, ToolRectInDocument(box), client, {w, h},
                                   {GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT)});
  char *text = CopyTextOfBox(box, nullptr);
  if (!text) return 0;
  SIZE size = {};
  HDC dc = GetDC(box);
  if (dc) {
    HGDIOBJ font = SelectObject(dc, t->TextFont);
    GetTextWindowSize(box, dc, text, &size, &limit, r, t);
    SelectObject(dc, font);
    ReleaseDC(box, dc);
  }
  free(text);
  SetWindowPos(box, nullptr, 0, 0, Zoom(r, size.cx) + 1, Zoom(r, size.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_FRAMECHANGED);
  RECT rc = ToolRectInDocument(box);
  t->SelectRect = rc;
  t->WindowPos = {rc.left, rc.top};
  return 1;
}

// The preview of the one text box there is, kept between paints.
static TEXTPICTURE *textpicture;

int UpdateText(HWND box, HDC dc, BLOCKSET *r, TOOLPARAM *t)
{
  if (!r || !r->Image || !t) return 0;
  RECT client;
  GetClientRect(box, &client);
  const RECT place = ToolRectInDocument(box);
  RECT s = {place.left, place.top, place.left + client.right, place.top + client.bottom};
  UnZoomRect(r, &s);
  const int w3 = RectWidth(&s), h3 = RectDepth(&s);
  if (w3 <= 0 || h3 <= 0) return 0;
  HWND document = GetParent(box);
  const int sx = GetScrollPos(document, SB_HORZ), sy = GetScrollPos(document, SB_VERT);
  if (!t->TextBackimage) {
    BITMAPINFOHEADER *image = LockDib(r->Image);
    if (!image) return 0;
    t->TextImageDepth = image->biBitCount;
    t->TextBackimage = CreateDIBitmap(dc, image, CBM_INIT, DibPixels(image), (BITMAPINFO *)image, DIB_RGB_COLORS);
    UnlockDib(r->Image);
    if (!t->TextBackimage) return 0;
  }
  HDC a = CreateCompatibleDC(dc), d = a ? CreateCompatibleDC(dc) : nullptr;
  HBITMAP work = d ? CreateCompatibleBitmap(dc, w3, h3) : nullptr;
  int painted = 0;
  if (work) {
    HGDIOBJ oldA = SelectObject(a, t->TextBackimage), oldD = SelectObject(d, work);
    // The image under the box at image scale, the text and caret over it, then enlarged or reduced with the
    // picture.
    const uint32_t flags = TextJustification(r->TextFontJust) | TEXT_CARET;
    HGDIOBJ font = SelectObject(d, t->TextFont);
    SetBkMode(d, TRANSPARENT);
    if (!PaintTextPicture(&textpicture, box, d, a, t->TextBackimage, {s.left + sx, s.top + sy}, w3, h3, r, t, flags)) {
      BitBlt(d, 0, 0, w3, h3, a, s.left + sx, s.top + sy, SRCCOPY);
      RECT at = {1, 1, w3 + 1, h3 + 1};
      DrawTextToolText(box, d, r, t, &at, flags);
    }
    RECT frame = {0, 0, w3, h3};
    const bool small = Zoom(r, 100) < 100;
    if (!small) DrawFocusRect(d, &frame);
    SelectObject(d, font);
    // Only the image shows the preview; a box reaching past it leaves the document's background there.
    RECT limit;
    GetLimitRect(box, r, &limit);
    OffsetRect(&limit, -place.left, -place.top);
    IntersectClipRect(dc, limit.left, limit.top, limit.right, limit.bottom);
    SetStretchBltMode(dc, t->TextImageDepth > 1 ? COLORONCOLOR : WHITEONBLACK);
    StretchBlt(dc, 0, 0, client.right, client.bottom, d, 0, 0, w3, h3, SRCCOPY);
    if (small) DrawFocusRect(dc, &client);
    SelectObject(d, oldD);
    SelectObject(a, oldA);
    painted = 1;
  }
  if (work) DeleteObject(work);
  if (d) DeleteDC(d);
  if (a) DeleteDC(a);
  return painted;
}

namespace {

// Where the box was created, then its snapped place (document client coordinates); the cursor at the press
// that started the current drag and its last snapped place (screen coordinates). Only one box exists at a
// time and only one can hold the mouse.
POINT textboxorigin, textdragstart, textdraglast;

POINT ScrollOf(HWND document) { return {GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT)}; }

// The box's place after a move: where drags and nudges start, and its image position (scroll included),
// to which a zoom back to 100 percent or more returns it.
void RecordPlace(HWND box, BLOCKSET *r, TOOLPARAM *t)
{
  RECT rc = ToolRectInDocument(box);
  const POINT scroll = ScrollOf(GetParent(box));
  t->WindowPos = t->StartPoint = {rc.left, rc.top};
  t->ImagePos = {UnZoom(r, rc.left) + scroll.x, UnZoom(r, rc.top) + scroll.y};
  t->Flags |= TPF_MOVED;
}

// "(l,t) - (r,b) [ w,h ]" of the box's image rectangle, after the cursor's image point when given.
void ShowBoxStatus(HWND box, BLOCKSET *r, const POINT *cursor)
{
  RECT rc = TextBoxImageRect(box, r);
  char text[160], *p = text;
  if (cursor) p += snprintf(text, sizeof text, "(%d,%d) - ", (int)cursor->x, (int)cursor->y);
  snprintf(p, sizeof text - (p - text), "(%d,%d) - (%d,%d) [ %d,%d ]", (int)rc.left, (int)rc.top, (int)rc.right,
           (int)rc.bottom, (int)RectWidth(&rc), (int)RectDepth(&rc));
  StatusText(text);
}

// The box's document is the active one: the box may take the keyboard.
bool DocumentActive(HWND document)
{
  HWND client = GetParent(document);
  return client && (HWND)SendMessageA(client, WM_MDIGETACTIVE, 0, 0) == document;
}

BOOL OnCreate(HWND box, LPCREATESTRUCT cs)
{
  textboxorigin = {cs->x, cs->y};
  ForgetTextPicture(&textpicture);
  SetNewToolParam(box, TOOL_TEXT);
  return TRUE;
}

// The first UM_UPDATE attaches the box: snapped place, font, size, keyboard, and a drag at once. A later one
// (the press that ends the box) brings the command bits of that press (Cut, Clear) for the commit.
void OnAttach(HWND box, LPARAM flags)
{
  HWND document = GetParent(box);
  ScopedBlockSet r(document);
  ScopedToolParam t(box);
  if (!r || !t) return;
  if (t->TextFont) {
    t->Flags = (t->Flags & TPF_MOVED) | (uint32_t)flags;
    return;
  }
  t->Flags = (uint32_t)flags;
  const POINT scroll = ScrollOf(document);
  POINT p = textboxorigin;
  ClientToScreen(document, &p);
  SnapPoint(document, &p, r, t.get(), scroll.x, scroll.y);
  ScreenToClient(document, &p);
  textboxorigin = p;
  SetWindowPos(box, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessageA(box, WM_LBUTTONDOWN, 0, 0);
  t->StartPoint = t->WindowPos = p;
  t->ScrollPos = scroll;
  t->Tool = TOOL_TEXT;
  t->TextFont = CreateTextToolFont(r);
  SetTextEditWindowSize(box, t.get(), r);
  SetFocus(box);
  InvalidateRect(box, nullptr, FALSE);
}

void OnPress(HWND box)
{
  HWND document = GetParent(box);
  ScopedBlockSet r(document);
  ScopedToolParam t(box);
  if (!r || !t) return;
  SetCapture(box);
  GetCursorPos(&textdragstart);
  textdraglast = {-1, -1};
  const POINT scroll = ScrollOf(document);
  SnapPoint(document, &textdragstart, r, t.get(), scroll.x, scroll.y);
  SetImageRegion(document, r);
}

// With the mouse held, the box follows the snapped pointer; the document paints what the box uncovered.
void Drag(HWND box, BLOCKSET *r, TOOLPARAM *t)
{
  HWND document = GetParent(box);
  POINT p;
  GetCursorPos(&p);
  const POINT scroll = ScrollOf(document);
  SnapPoint(document, &p, r, t, scroll.x, scroll.y);
  if (p.x == textdraglast.x && p.y == textdraglast.y) return;
  RECT after = MoveToolWindow(box, t->StartPoint.x + p.x - textdragstart.x, t->StartPoint.y + p.y - textdragstart.y);
  textdraglast = p;
  t->WindowPos = {after.left, after.top};
  t->Moved = 1;
  ShowBoxStatus(box, r, nullptr);
}

void OnMouseMove(HWND box, int x, int y, UINT)
{
  HWND document = GetParent(box);
  if (GetFocus() != box && DocumentActive(document)) SetFocus(box);
  ScopedBlockSet r(document);
  ScopedToolParam t(box);
  if (!r || !t) return;
  if (GetCapture() == box) {
    Drag(box, r, t.get());
    InvalidateRect(box, nullptr, FALSE);
  } else {
    RECT rc = ToolRectInDocument(box);
    POINT cursor = {rc.left + x, rc.top + y};
    UnZoomPoint(r, &cursor);
    ShowBoxStatus(box, r, &cursor);
  }
  if (t->Cursor) SetCursor(t->Cursor);
}

void OnRelease(HWND box)
{
  HWND document = GetParent(box);
  if (GetCapture() == box) ReleaseCapture();
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(box);
    if (r && t) {
      t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_CURSOR_MOVE));
      RecordPlace(box, r, t.get());
      SetTextEditWindowSize(box, t.get(), r);
      t->ScrollPos = ScrollOf(document);
    }
  }
  UpdateWindow(box);
  SetFocus(box);
}

// Ctrl and an arrow nudge the box by the nudge size (at least a pixel); while some of it stays in the view.
bool Nudge(HWND box, BLOCKSET *r, TOOLPARAM *t, UINT key)
{
  HWND document = GetParent(box);
  int step = Zoom(r, NudgeSize);
  if (step < 1) step = 1;
  RECT b = ToolRectInDocument(box), c;
  GetClientRect(document, &c);
  int x = b.left, y = b.top;
  bool done = false;
  switch (key) {
  case VK_LEFT: x -= step, done = RectWidth(&b) + x >= 0; break;
  case VK_UP: y -= step, done = RectDepth(&b) + y >= 0; break;
  case VK_RIGHT: x += step, done = c.right >= x; break;
  case VK_DOWN: y += step, done = c.bottom >= y; break;
  default: return false;
  }
  if (!done) return false;
  SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RecordPlace(box, r, t);
  return true;
}

// The caret keys; the box keeps its size while only the caret moves.
int CaretCommand(UINT key)
{
  switch (key) {
  case VK_HOME: return TEXTKEY_HOME;
  case VK_END: return TEXTKEY_END;
  case VK_LEFT: return TEXTKEY_LEFT;
  case VK_RIGHT: return TEXTKEY_RIGHT;
  default: return 0;
  }
}

void OnKeyDown(HWND box, UINT key, BOOL, int, UINT)
{
  {
    ScopedBlockSet r(GetParent(box));
    ScopedToolParam t(box);
    if (!r || !t) return;
    if (GetKeyState(VK_CONTROL) < 0) {
      Nudge(box, r, t.get(), key);
      InvalidateRect(box, nullptr, FALSE);
    } else if (int command = CaretCommand(key)) {
      AddCharacterToTextEditWindow(box, t.get(), command);
      InvalidateRect(box, nullptr, FALSE);
    }
  }
  UpdateWindow(box);
}

void OnChar(HWND box, TCHAR c, int)
{
  {
    ScopedBlockSet r(GetParent(box));
    ScopedToolParam t(box);
    if (!r || !t) return;
    if (!AddCharacterToTextEditWindow(box, t.get(), (BYTE)c)) return;
    SetTextEditWindowSize(box, t.get(), r);
    InvalidateRect(box, nullptr, FALSE);
  }
  UpdateWindow(box);
}

void OnPaint(HWND box)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(box, &ps);
  {
    ScopedBlockSet r(GetParent(box));
    ScopedToolParam t(box);
    if (r && t) UpdateText(box, dc, r, t.get());
  }
  EndPaint(box, &ps);
}

// The zoom changed from old to the current one: the box keeps its image place, or goes back to the place of
// its last move when the zoom comes back to 100 percent or more, and is sized anew.
void OnZoomChanged(HWND box, int old)
{
  HWND document = GetParent(box);
  ScopedBlockSet r(document);
  ScopedToolParam t(box);
  if (!r || !t) return;
  const int now = r->ViewMode;
  RECT rc = ToolRectInDocument(box);
  r->ViewMode = old;
  POINT image = {UnZoom(r, rc.left) + t->ScrollPos.x, UnZoom(r, rc.top) + t->ScrollPos.y};
  r->ViewMode = now;
  if ((t->Flags & TPF_MOVED) && old < VIEWMODE_ACTUAL && now >= VIEWMODE_ACTUAL) image = t->ImagePos;
  const POINT scroll = ScrollOf(document);
  const int x = Zoom(r, image.x - scroll.x), y = Zoom(r, image.y - scroll.y);
  SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS);
  t->ScrollPos = scroll;
  rc = ToolRectInDocument(box);
  t->WindowPos = t->StartPoint = {rc.left, rc.top};
  SetTextEditWindowSize(box, t.get(), r);
  InvalidateRect(box, nullptr, FALSE);
}

// The document scrolled or was sized: the box keeps its image place.
void OnScrolled(HWND box)
{
  HWND document = GetParent(box);
  ScopedBlockSet r(document);
  ScopedToolParam t(box);
  if (!r || !t) return;
  const POINT scroll = ScrollOf(document);
  RECT rc = ToolRectInDocument(box);
  const int x = rc.left + Zoom(r, t->ScrollPos.x - scroll.x), y = rc.top + Zoom(r, t->ScrollPos.y - scroll.y);
  SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  t->ScrollPos = scroll;
  t->WindowPos = t->StartPoint = {x, y};
}

// The settings window changed the font or the spacing.
void OnFontChanged(HWND box)
{
  ScopedBlockSet r(GetParent(box));
  ScopedToolParam t(box);
  if (!r || !t) return;
  if (t->TextFont) DeleteObject(t->TextFont);
  t->TextFont = CreateTextToolFont(r);
  SetTextEditWindowSize(box, t.get(), r);
  InvalidateRect(box, nullptr, FALSE);
}

} // namespace

LRESULT CALLBACK TextProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(box, WM_CREATE, OnCreate);
    HANDLE_MSG(box, WM_PAINT, OnPaint);
  case WM_DESTROY: ForgetTextPicture(&textpicture); break;
  case WM_ERASEBKGND: return 1;
  case WM_MOVE: AlignToImagePixels(box, false); return 0;
  case WM_SIZE: AlignToImagePixels(box, true); return 0;
    HANDLE_MSG(box, WM_KEYDOWN, OnKeyDown);
  case WM_CHAR: HANDLE_WM_CHAR(box, wParam, lParam, OnChar); break;
  case WM_MOUSEMOVE: HANDLE_WM_MOUSEMOVE(box, wParam, lParam, OnMouseMove); break;
  case WM_LBUTTONDOWN: OnPress(box); break;
  case WM_LBUTTONUP: OnRelease(box); break;
  case UM_UPDATE: OnAttach(box, lParam); return 0;
  case UM_ZOOMCHANGED: OnZoomChanged(box, (int)wParam); return 0;
  case UM_DOCUMENTSIZED:
  case UM_DOCUMENTSCROLLED: OnScrolled(box); return 0;
  case UM_FONTCHANGED: OnFontChanged(box); return 0;
  // The preview shows the fill colour at the document opacity: a new colour or opacity shows at once.
  case UM_COLOURCHANGED:
  case UM_BRUSHCHANGED: InvalidateRect(box, nullptr, FALSE); return 0;
  default: break;
  }
  return DefaultToolProc(box, message, wParam, lParam);
}
