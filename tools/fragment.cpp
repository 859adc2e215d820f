// Floating fragments: masks, painting, putting back, and what every selector does with one.
#include <windowsx.h>
#include <initializer_list>
#include <stdio.h>
#include "fragment.h"
#include "blockset.h"
#include "commands.h"
#include "commandstate.h"
#include "config.h"
#include "convert.h"
#include "dibrows.h"
#include "filtermenu.h"
#include "globals.h"
#include "imageutil.h"
#include "palette.h"
#include "resource.h"
#include "statusline.h"
#include "toolframe.h"
#include "tooltable.h"
#include "viewgeom.h"
#include "viewpaint.h"

// Holds the drag's press point and its last handled pointer point, shared by PressFragment and
// MoveFragment. There is one instance, so a new press overwrites any drag in progress.
SELECTDRAG selectdrag;

// The marked outline of a fragment inverts the 24 colour bits of a pixel value.
static const int32_t OUTLINE_BITS = 0xFFFFFF;

// Values of FragmentPasteMode: everything goes in, pixels equal to the paper colour are
// see-through, or pixels within the tolerances of the paper colour are see-through.
enum { PASTE_OPAQUE = 0, PASTE_PAPER = 1, PASTE_NEAR_PAPER = 2 };
// The largest fragment side the context menu offers as a matrix tile.
enum { MAXIMUM_TILE = 256 };

// Above 8 bits, near-paper needs every channel difference strictly below its tolerance; the low
// byte is checked against RedTolerance. For example, paper 0x808080, pixel 0x808082 and a red
// tolerance of 3 give 2 < 3, so that channel passes; a tolerance of 0 never passes.
int IsTransparentPixel(int32_t pixel, const BLOCKSET *r, int bits, int imageType)
{
  const int mode = r->FragmentPasteMode;
  const uint32_t p = (uint32_t)pixel, paper = (uint32_t)r->PaperColour;
  if (mode != PASTE_PAPER && mode != PASTE_NEAR_PAPER) return 0;
  if (bits > 8) {
    if (mode == PASTE_PAPER) return (p & 0xFFFFFF) == (paper & 0xFFFFFF);
    const int32_t tolerance[3] = {r->RedTolerance, r->GreenTolerance, r->BlueTolerance};
    for (int k = 0; k < 3; k++) {
      int d = (int)((p >> (8 * k)) & 0xFF) - (int)((paper >> (8 * k)) & 0xFF);
      if ((d < 0 ? -d : d) >= tolerance[k]) return 0;
    }
    return 1;
  }
  // At 5 to 8 bits the low byte is compared: a level on grey images, else an index. Only grey
  // images honour near-paper, using RedTolerance on the level.
  if (bits >= 5) {
    if (mode == PASTE_NEAR_PAPER && imageType == IMAGE_GREY) {
      int d = (int)(p & 0xFF) - (int)(paper & 0xFF);
      return (d < 0 ? -d : d) < r->RedTolerance;
    }
    return (p & 0xFF) == (paper & 0xFF);
  }
  // At 2 to 4 bits the low nibble is compared, and at 1 bit the low bit.
  if (bits >= 2) return (p & 0xF) == (paper & 0xF);
  return (p & 1) == (paper & 1);
}

// Rebuilds SelectMask from scratch. The old mask is freed first, so a stale mask never outlives a
// mode or fragment change. An opaque paste without a shape mask leaves no mask, so the whole
// fragment goes in. Otherwise a 1-bit mask marks each kept pixel, and shape cells that are 0 or
// unreadable (NOPIXEL) clear it.
int CreateSelectMasks(HDC, TOOLPARAM *t, const BLOCKSET *r)
{
  if (t->SelectMask) GlobalFree(t->SelectMask);
  t->SelectMask = nullptr;
  if (!t->SelectImage || (r->FragmentPasteMode == PASTE_OPAQUE && !t->ShapeMask)) return 0;
  int w, h, bits;
  if (!GetBitmapDimensions(t->SelectImage, &w, &h, &bits, nullptr)) return 0;
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_MONO);
  HDIB mask = CreateDib(w, h, palette, 1);
  BITMAPINFOHEADER *m = mask ? LockDib(mask) : nullptr, *f = m ? LockDib(t->SelectImage) : nullptr;
  if (!f) {
    if (m) UnlockDib(mask);
    if (mask) GlobalFree(mask);
    return 0;
  }
  BITMAPINFOHEADER *shape = t->ShapeMask ? LockDib(t->ShapeMask) : nullptr;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int set = !IsTransparentPixel(GetDibPixel(f, x, y), r, bits, r->ImageType);
      if (set && shape && GetDibPixel(shape, x, y) <= 0) set = 0;
      PutDibPixel(m, x, y, set);
    }
  if (shape) UnlockDib(t->ShapeMask);
  UnlockDib(t->SelectImage);
  UnlockDib(mask);
  // The mask is stored unlocked, and the tool parameters own it from here on.
  t->SelectMask = mask;
  return 1;
}

static POINT ScrollOf(HWND document)
{
  POINT s = {GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT)};
  return s;
}

// The fragment's image rectangle relative to the scroll origin: from its image position and its own size
// while it floats, else (a rubber band) from the window's place and size.
static RECT WindowImageRect(HWND window, const BLOCKSET *r, const TOOLPARAM *t)
{
  RECT client;
  GetClientRect(window, &client);
  const POINT s = ScrollOf(GetParent(window));
  int w, h;
  if (t->SelectImage && GetBitmapDimensions(t->SelectImage, &w, &h, nullptr, nullptr)) {
    // A floating fragment's place comes from its recorded image point, made relative to the scroll
    // origin.
    POINT at = FragmentImagePoint(r, t, t->WindowPos, s.x, s.y);
    SetRect(&client, at.x - s.x, at.y - s.y, at.x - s.x + w, at.y - s.y + h);
    return client;
  }
  // A rubber band is the client rectangle moved to the window's document place, then converted
  // back to image units.
  OffsetRect(&client, t->WindowPos.x, t->WindowPos.y);
  UnZoomRect(r, &client);
  return client;
}

// The window point is the zoomed offset of the image point from the scroll origin. For example,
// when Zoom doubles, image (50,30) at scroll (10,10) gives (80,40).
POINT FragmentWindowPoint(const BLOCKSET *r, POINT image, int sx, int sy)
{
  POINT p = {Zoom(r, image.x - sx), Zoom(r, image.y - sy)};
  return p;
}

// With TPF_MOVED, ImagePos is relative to the scroll origin at recording, so adding ScrollPos
// gives a zoom-independent image point. For example, (40,5) plus (10,10) gives (50,15). Without
// it, the point is derived from the window's place, which UnZoom can round.
POINT FragmentImagePoint(const BLOCKSET *r, const TOOLPARAM *t, POINT window, int sx, int sy)
{
  POINT p;
  if (t->Flags & TPF_MOVED) p = {t->ImagePos.x + t->ScrollPos.x, t->ImagePos.y + t->ScrollPos.y};
  else p = {UnZoom(r, window.x) + sx, UnZoom(r, window.y) + sy};
  return p;
}

// Records image point image as the fragment's place for the scroll position (sx, sy).
static void SetFragmentImagePoint(TOOLPARAM *t, POINT image, int sx, int sy)
{
  // Storing the point relative to the scroll origin lets FragmentImagePoint rebuild the same image
  // point later.
  t->ImagePos = {image.x - sx, image.y - sy};
  t->ScrollPos = {sx, sy};
  t->Flags |= TPF_MOVED;
}

// A recorded exact point is kept when it still maps to this very window place. Otherwise the
// UnZoom round trip would shift a fragment whose image point lies between window pixels.
void RecordFragmentPlace(const BLOCKSET *r, TOOLPARAM *t, POINT window, int sx, int sy)
{
  POINT image = {UnZoom(r, window.x) + sx, UnZoom(r, window.y) + sy};
  if (t->Flags & TPF_MOVED) {
    const POINT kept = FragmentImagePoint(r, t, window, sx, sy), at = FragmentWindowPoint(r, kept, sx, sy);
    if (at.x == window.x && at.y == window.y) image = kept;
  }
  SetFragmentImagePoint(t, image, sx, sy);
}

// Without a recorded point, ViewMode is switched to the old zoom for the UnZoom and then restored.
// The window place is thereby read at the zoom it was placed at, before the new zoom's window
// point is returned.
POINT FollowFragmentView(BLOCKSET *r, TOOLPARAM *t, POINT window, int oldViewMode, int sx, int sy)
{
  POINT image;
  if (t->Flags & TPF_MOVED) {
    image = FragmentImagePoint(r, t, window, sx, sy);
  } else {
    // No recorded position (a move under way): the window's place at the zoom it was placed at.
    const int now = r->ViewMode;
    r->ViewMode = oldViewMode;
    image = {UnZoom(r, window.x) + t->ScrollPos.x, UnZoom(r, window.y) + t->ScrollPos.y};
    r->ViewMode = now;
  }
  SetFragmentImagePoint(t, image, sx, sy);
  return FragmentWindowPoint(r, image, sx, sy);
}

// The draw copy: the fragment with its outline inverted (the shape's frame, or a dotted border).
static HDIB MakeDrawImage(const TOOLPARAM *t)
{
  // Builds a copy of the fragment with its outline inverted, kept until OnSelectionReplaced frees
  // it.
  HDIB copy = DuplicateObject(t->SelectImage);
  BITMAPINFOHEADER *c = copy ? LockDib(copy) : nullptr;
  if (!c) {
    if (copy) GlobalFree(copy);
    return nullptr;
  }
  const int w = c->biWidth, h = c->biHeight;
  auto invert = [c](int x, int y) {
    int32_t v = GetDibPixel(c, x, y);
    if (v != NOPIXEL) PutDibPixel(c, x, y, v ^ OUTLINE_BITS);
  };
  // The frame mask is used only while a select mask exists.
  BITMAPINFOHEADER *frame = t->SelectMask && t->FrameMask ? LockDib(t->FrameMask) : nullptr;
  if (frame) {
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (GetDibPixel(frame, x, y) > 0) invert(x, y);
    UnlockDib(t->FrameMask);
  } else {
    // The dotted border inverts odd positions along each edge: w = 5 inverts x = 1 and 3. The h >
    // 1 and w > 1 guards keep a one-row or one-column fragment from being inverted twice back to
    // its own colour.
    for (int x = 1; x < w; x += 2) {
      invert(x, 0);
      if (h > 1) invert(x, h - 1);
    }
    for (int y = 1; y < h; y += 2) {
      invert(0, y);
      if (w > 1) invert(w - 1, y);
    }
  }
  UnlockDib(copy);
  return copy;
}

int UpdateSelectRectFrame(HWND window, HDC dc, BLOCKSET *r, TOOLPARAM *t)
{
  if (!r->Image || !t->SelectImage) return 0;
  HWND document = GetParent(window);
  const RECT at = WindowImageRect(window, r, t);
  const int sx = GetScrollPos(document, SB_HORZ), sy = GetScrollPos(document, SB_VERT);
  // The draw image is built on the first paint after it was dropped, then reused.
  if (!t->SelectDrawImage) t->SelectDrawImage = MakeDrawImage(t);
  if (!t->SelectDrawImage) return 0;
  BITMAPINFOHEADER *d = LockDib(t->SelectDrawImage);
  if (!d) return 0;
  // See-through pixels are refilled from the image at every paint, because the image under the
  // window changes as it moves.
  if (t->SelectMask) {
    // See-through pixels show the image under the window's current place.
    BITMAPINFOHEADER *m = LockDib(t->SelectMask), *image = m ? LockDib(r->Image) : nullptr;
    if (image) {
      for (int y = 0; y < d->biHeight; y++)
        for (int x = 0; x < d->biWidth; x++)
          if (GetDibPixel(m, x, y) == 0) PutDibPixel(d, x, y, GetDibPixel(image, sx + at.left + x, sy + at.top + y));
      UnlockDib(r->Image);
    }
    if (m) UnlockDib(t->SelectMask);
  }
  RECT client;
  GetClientRect(window, &client);
  // 1-bit images stretch with WHITEONBLACK and others with COLORONCOLOR; the draw image is
  // stretched to fill the client area at the current zoom.
  SetStretchBltMode(dc, d->biBitCount == 1 ? WHITEONBLACK : COLORONCOLOR);
  StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, d->biWidth, d->biHeight, DibPixels(d), (BITMAPINFO *)d,
                DIB_RGB_COLORS, SRCCOPY);
  UnlockDib(t->SelectDrawImage);
  return 1;
}

// The fragment is converted to the image's depth, using the image's palette for indexed depths,
// and the converted copy is freed at the end. Only rect's left and top are used.
int InsetBitmap(HDIB image, HDIB fragment, const RECT *rect, int opacity, HDIB mask)
{
  if (!image || !fragment || !rect) return 0;
  int bits, fbits;
  BYTE palette[PALETTE_BYTES];
  if (!GetBitmapDimensions(image, nullptr, nullptr, &bits, palette) ||
      !GetBitmapDimensions(fragment, nullptr, nullptr, &fbits, nullptr))
    return 0;
  HDIB converted = nullptr;
  if (fbits != bits) {
    if (bits == 1) converted = ConvertToMono(fragment, palette);
    else if (bits == 4) converted = ConvertToFourBit(fragment, palette);
    else if (bits == 8) converted = ConvertToEightBit(fragment, palette);
    else converted = ConvertToTrueColour(fragment);
    if (!converted) return 0;
  }
  HDIB source = converted ? converted : fragment;
  BITMAPINFOHEADER *i = LockDib(image), *f = i ? LockDib(source) : nullptr;
  BITMAPINFOHEADER *m = f && mask ? LockDib(mask) : nullptr;
  int ok = f != nullptr;
  if (ok) {
    // Blending applies only to images deeper than 8 bits; indexed images take the fragment's value
    // directly. For example, at opacity 128, fragment byte 200 over image byte 100 gives 100 + 49
    // = 149.
    const bool blend = opacity < 255 && bits > 8;
    const unsigned a = opacity < 0 ? 0 : (unsigned)opacity;
    for (int y = 0; y < f->biHeight; y++)
      for (int x = 0; x < f->biWidth; x++) {
        if (m && GetDibPixel(m, x, y) <= 0) continue;
        int32_t d = GetDibPixel(f, x, y);
        if (d == NOPIXEL) continue;
        const int tx = rect->left + x, ty = rect->top + y;
        if (blend) {
          int32_t c = GetDibPixel(i, tx, ty);
          if (c == NOPIXEL) continue;
          uint32_t out = 0;
          for (int s = 0; s < 24; s += 8)
            out |= ((((uint32_t)d >> s) & 0xFF) * a / 255 + (((uint32_t)c >> s) & 0xFF) * (255 - a) / 255) << s;
          d = (int32_t)out;
        }
        PutDibPixel(i, tx, ty, d);
      }
  }
  if (m) UnlockDib(mask);
  if (f) UnlockDib(source);
  if (i) UnlockDib(image);
  if (converted) GlobalFree(converted);
  return ok;
}

// Right and bottom are exclusive and clamped to the image: rect (-5,0,10,4) on an 8-by-8 image
// fills x 0 to 7 and y 0 to 3.
int InsetSolidRectangle(HDIB image, COLORREF colour, const RECT *rect)
{
  BITMAPINFOHEADER *i = image && rect ? LockDib(image) : nullptr;
  if (!i) return 0;
  const int left = rect->left > 0 ? rect->left : 0, top = rect->top > 0 ? rect->top : 0;
  const int right = rect->right < i->biWidth ? rect->right : i->biWidth;
  const int bottom = rect->bottom < i->biHeight ? rect->bottom : i->biHeight;
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++) PutDibPixel(i, x, y, (int32_t)colour);
  UnlockDib(image);
  return 1;
}

// Mask pixel (x, y) goes to image pixel (left + x, top + y), limited by both the rect's size and
// the mask's size.
int InsetSolidMask(HDIB image, COLORREF colour, const RECT *rect, HDIB mask)
{
  BITMAPINFOHEADER *i = image && rect && mask ? LockDib(image) : nullptr, *m = i ? LockDib(mask) : nullptr;
  if (!m) {
    if (i) UnlockDib(image);
    return 0;
  }
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  for (int y = 0; y < h && y < m->biHeight; y++)
    for (int x = 0; x < w && x < m->biWidth; x++)
      if (GetDibPixel(m, x, y) > 0) PutDibPixel(i, rect->left + x, rect->top + y, (int32_t)colour);
  UnlockDib(mask);
  UnlockDib(image);
  return 1;
}

// Renders the document's client area into a new bitmap that the caller owns; null for an empty
// client area or a failed GDI object.
HBITMAP GetSelectBackimage(HWND document, BLOCKSET *r, TOOLPARAM *t)
{
  RECT client;
  GetClientRect(document, &client);
  if (client.right <= 0 || client.bottom <= 0) return nullptr;
  HDC dc = GetDC(document);
  if (!dc) return nullptr;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HDC memory = bitmap ? CreateCompatibleDC(dc) : nullptr;
  ReleaseDC(document, dc);
  if (!memory) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  // The previous bitmap is selected back before DeleteDC, so the returned bitmap is not held by a
  // DC.
  HGDIOBJ old = SelectObject(memory, bitmap);
  // What the document shows around the image while a tool window covers it, then the view itself: the
  // selection marked hidden and without a snapshot, so the painter draws the image and clips nothing.
  FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
  const HBITMAP snapshot = t->SelectBackimage;
  const uint32_t flags = t->Flags;
  t->SelectBackimage = nullptr;
  t->Flags |= TPF_HIDDEN;
  UpdateTaskWindow(document, memory, r);
  // The snapshot and the flags are restored, so the render leaves the tool's state as it found it.
  t->SelectBackimage = snapshot;
  t->Flags = flags;
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

void RefreshSelectBackimage(HWND document, BLOCKSET *r, TOOLPARAM *t)
{
  if (t->SelectBackimage) DeleteObject(t->SelectBackimage);
  // The pointer is cleared so that a failed render leaves no snapshot rather than a deleted
  // handle.
  t->SelectBackimage = nullptr;
  t->SelectBackimage = GetSelectBackimage(document, r, t);
}

int DrawSelectRect(HDC dc, const RECT *rect, BLOCKSET *)
{
  // A focus rectangle is an exclusive-or drawing: a second call erases it.
  DrawFocusRect(dc, rect);
  return 1;
}

// Both the document's current tool and the window's own tool must be selectors, and a fragment
// must exist.
bool SelectionFloats(BLOCKSET *r)
{
  if (!r || !r->ToolWindow || r->CurrentTool < TOOL_RECTSELECT || r->CurrentTool > TOOL_WAND) return false;
  ScopedToolParam t(r->ToolWindow);
  return t && t->Tool >= TOOL_RECTSELECT && t->Tool <= TOOL_WAND && t->SelectImage;
}

void UpdateSelectionCommands(BLOCKSET *r, bool floating)
{
  for (UINT id : {CMD_COPY, CMD_CUT, CMD_CLEAR, CMD_COPYTO}) EnableCommand(id, floating);
  UpdateFilterMenu(hwndmain, r);
}

// Whether the document is the frame's active one, whose state the menus show.
static bool IsActiveDocument(HWND document)
{
  // Only the frame's active document drives the menus, so commits in other documents leave them
  // alone.
  return hwndclient && (HWND)SendMessageA(hwndclient, WM_MDIGETACTIVE, 0, 0) == document;
}

// Puts the fragment back at its image point unless it was cut or cleared. It uses the document's
// opacity only after a move, otherwise full opacity, and lets SelectMask keep see-through pixels
// out.
void CommitFragment(HWND tool, BLOCKSET *r, TOOLPARAM *t)
{
  if (GetCapture() == tool) ReleaseCapture();
  HWND document = GetParent(tool);
  if (r && t->SelectImage && !(t->Flags & (TPF_CUT | TPF_CLEAR))) {
    const POINT s = ScrollOf(document), image = FragmentImagePoint(r, t, t->WindowPos, s.x, s.y);
    RECT at = {image.x, image.y, 0, 0};
    InsetBitmap(r->Image, t->SelectImage, &at, t->Moved ? r->Opacity : 255, t->SelectMask);
  }
  // The document's tool window is cleared only when it still names this tool.
  if (r && r->ToolWindow == tool) r->ToolWindow = nullptr;
  if (t->SelectImage) {
    InvalidateRect(document, nullptr, FALSE);
    PostMessageA(document, UM_MODIFIED, 0, 0);
  }
  // The selection commands and the filters on offer follow: nothing floats any more.
  if (IsActiveDocument(document)) UpdateSelectionCommands(r, false);
}

// Shows the fragment's image rectangle with right and bottom exclusive, so the bracketed pair is
// its width and height.
void ShowSelectionStatus(HWND window, BLOCKSET *r)
{
  ScopedToolParam t(window);
  if (!t) return;
  HWND document = GetParent(window);
  RECT rc = WindowImageRect(window, r, t.get());
  OffsetRect(&rc, GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT));
  char text[128];
  snprintf(text, sizeof text, "(%d,%d) - (%d,%d) [ %d,%d ]", (int)rc.left, (int)rc.top, (int)rc.right, (int)rc.bottom,
           (int)(rc.right - rc.left), (int)(rc.bottom - rc.top));
  StatusText(text);
}

// The window came to rest: its place in the document, and the fragment's image position.
static void RecordPlace(HWND window, BLOCKSET *r, TOOLPARAM *t)
{
  // The window's document place becomes both its position and the start point of the next drag.
  RECT rc = ToolRectInDocument(window);
  const POINT s = ScrollOf(GetParent(window));
  t->WindowPos = t->StartPoint = {rc.left, rc.top};
  RecordFragmentPlace(r, t, t->WindowPos, s.x, s.y);
}

// Finishes a lift in a set order: commands updated, the exact image point recorded, the snapshot
// rendered with the hole, then the window made to take the pointer with the move cursor.
void FinishLift(HWND window, BLOCKSET *r, TOOLPARAM *t, POINT image)
{
  HWND document = GetParent(window);
  InvalidateRect(window, nullptr, FALSE);
  UpdateSelectionCommands(r, t->SelectImage != nullptr);
  RECT rc = ToolRectInDocument(window);
  const POINT s = ScrollOf(document);
  t->WindowPos = t->StartPoint = {rc.left, rc.top};
  // The lifted area's own place: below 100 percent the window's place could not tell it exactly.
  SetFragmentImagePoint(t, image, s.x, s.y);
  // The snapshot: the document with the hole, without the window over it.
  RefreshSelectBackimage(document, r, t);
  InvalidateRect(document, nullptr, FALSE);
  t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_CURSOR_MOVE));
  // The extended-style change is made between a hide and a show of the window.
  ShowWindow(window, SW_HIDE);
  SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) & ~WS_EX_TRANSPARENT);
  ShowWindow(window, SW_SHOW);
}

// Capture keeps moves arriving when the pointer leaves the window. Last is set to (-1,-1), so the
// first move after the press is always handled.
void PressFragment(HWND window, BLOCKSET *r, TOOLPARAM *t)
{
  SetCapture(window);
  GetCursorPos(&selectdrag.Press);
  selectdrag.Last = {-1, -1};
  HWND document = GetParent(window);
  SnapPoint(document, &selectdrag.Press, r, t, GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT));
  SetImageRegion(document, r);
}

// At release, the window's resting place is recorded as the fragment's place.
void ReleaseFragment(HWND window, BLOCKSET *r, TOOLPARAM *t)
{
  if (GetCapture() == window) ReleaseCapture();
  t->Cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(IDC_CURSOR_MOVE));
  RecordPlace(window, r, t);
}

namespace {

// Used for size and scroll notices, where the zoom did not change, so FollowView sees the old mode
// equal to the current one.
int CurrentViewMode(HWND window)
{
  ScopedBlockSet r(GetParent(window));
  return r ? r->ViewMode : 0;
}

// A drag of the fragment: the window follows the pointer; the document repaints the strip uncovered.
void MoveFragment(HWND window, BLOCKSET *r, TOOLPARAM *t)
{
  // The window goes to StartPoint plus the pointer's offset from the press. For example, start
  // (100,50), press (400,300) and pointer (410,295) give (110,45). An unchanged snapped point
  // returns early.
  HWND document = GetParent(window);
  POINT p;
  GetCursorPos(&p);
  SnapPoint(document, &p, r, t, GetScrollPos(document, SB_HORZ), GetScrollPos(document, SB_VERT));
  if (p.x == selectdrag.Last.x && p.y == selectdrag.Last.y) return;
  RECT old = ToolRectInDocument(window);
  RECT now = MoveToolWindow(window, t->StartPoint.x + p.x - selectdrag.Press.x, t->StartPoint.y + p.y - selectdrag.Press.y);
  // Moved by the user: its place is now the window's, recorded at the release.
  if (now.left != old.left || now.top != old.top) t->Flags &= ~TPF_MOVED;
  t->WindowPos = {now.left, now.top};
  // The document repaints the uncovered strip before the frame is drawn over it.
  UpdateWindow(document);
  HDC dc = GetDC(window);
  UpdateSelectRectFrame(window, dc, r, t);
  ReleaseDC(window, dc);
  selectdrag.Last = p;
  // Moved makes CommitFragment apply the document's opacity.
  t->Moved = 1;
}

// Under capture the move drags the fragment. Otherwise the status line shows the pointer's image
// point (client point plus WindowPos, unzoomed, plus scroll) and the fragment's rectangle.
void OnMouseMove(HWND window, int x, int y)
{
  HWND document = GetParent(window);
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t) return;
    if (GetCapture() == window) MoveFragment(window, r, t.get());
    else {
      POINT p = {x + t->WindowPos.x, y + t->WindowPos.y};
      UnZoomPoint(r, &p);
      RECT rc = WindowImageRect(window, r, t.get());
      const int sx = GetScrollPos(document, SB_HORZ), sy = GetScrollPos(document, SB_VERT);
      OffsetRect(&rc, sx, sy);
      char text[160];
      snprintf(text, sizeof text, "(%d,%d) - (%d,%d) - (%d,%d) [ %d,%d ]", (int)(p.x + sx), (int)(p.y + sy),
               (int)rc.left, (int)rc.top, (int)rc.right, (int)rc.bottom, (int)(rc.right - rc.left),
               (int)(rc.bottom - rc.top));
      StatusText(text);
      if (t->Cursor) SetCursor(t->Cursor);
      return;
    }
    if (t->Cursor) SetCursor(t->Cursor);
  }
  // The earlier locks were released with their scope; the status after a drag takes fresh ones.
  ScopedBlockSet r(document);
  if (r) ShowSelectionStatus(window, r);
}

// The arrow keys move the fragment by the nudge size in image pixels (at least one screen pixel).
void OnKeyDown(HWND window, UINT key)
{
  // A key moves the window only while part of it stays in the client area. With w = 40 at x = -35
  // and step 5, a left step gives -35 - 5 + 40 = 0 and is allowed; the next one gives -5 and is
  // refused.
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  // The nudge is at least one window pixel and at least one image pixel, so every zoom can move
  // the fragment.
  int step = Zoom(r, NudgeSize);
  if (step < 1) step = 1;
  const int imageStep = UnZoom(r, step) > 0 ? UnZoom(r, step) : 1;
  RECT rc = ToolRectInDocument(window), client;
  GetClientRect(document, &client);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  const int x = rc.left, y = rc.top;
  POINT by = {0, 0};
  switch (key) {
  case VK_LEFT: if (x - step + w >= 0) by.x = -imageStep; break;
  case VK_UP: if (y - step + h >= 0) by.y = -imageStep; break;
  case VK_RIGHT: if (x + step <= client.right) by.x = imageStep; break;
  case VK_DOWN: if (y + step <= client.bottom) by.y = imageStep; break;
  default: break;
  }
  if (by.x || by.y) {
    const POINT s = ScrollOf(document);
    // The move is made on the image point and the window is then placed from it, so repeated
    // nudges do not collect zoom rounding.
    POINT image = FragmentImagePoint(r, t.get(), {x, y}, s.x, s.y);
    image.x += by.x;
    image.y += by.y;
    SetFragmentImagePoint(t.get(), image, s.x, s.y);
    const POINT at = FragmentWindowPoint(r, image, s.x, s.y);
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    t->WindowPos = t->StartPoint = at;
    InvalidateRect(document, nullptr, FALSE);
  }
  InvalidateRect(window, nullptr, FALSE);
}

void OnPaint(HWND window)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  {
    ScopedBlockSet r(GetParent(window));
    ScopedToolParam t(window);
    // The lock scope closes before EndPaint.
    if (r && t && t->SelectImage) UpdateSelectRectFrame(window, dc, r, t.get());
  }
  EndPaint(window, &ps);
}

// The view changed (a zoom from oldViewMode, a scroll, a new size): a floating fragment keeps its image
// place and takes its zoomed size, and the snapshot around it is rendered afresh; a rubber band follows
// the scroll.
void FollowView(HWND window, int oldViewMode)
{
  // A rubber band only follows a scroll and returns on a zoom change. It shifts by the zoomed
  // scroll change: at 100 percent, ScrollPos x 10 moving to 14 moves the window 4 pixels left.
  HWND document = GetParent(window);
  ScopedBlockSet r(document);
  ScopedToolParam t(window);
  if (!r || !t) return;
  const POINT s = ScrollOf(document);
  RECT rc = ToolRectInDocument(window);
  int w, h;
  if (!t->SelectImage || !GetBitmapDimensions(t->SelectImage, &w, &h, nullptr, nullptr)) {
    if (oldViewMode != r->ViewMode) return;
    const int x = rc.left + Zoom(r, t->ScrollPos.x - s.x), y = rc.top + Zoom(r, t->ScrollPos.y - s.y);
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    t->ScrollPos = s;
    t->WindowPos = t->StartPoint = {x, y};
    return;
  }
  const POINT at = FollowFragmentView(r, t.get(), {rc.left, rc.top}, oldViewMode, s.x, s.y);
  // SWP_NOCOPYBITS keeps the old client content from being copied, since the whole window is
  // repainted at the new zoom.
  SetWindowPos(window, nullptr, at.x, at.y, Zoom(r, w), Zoom(r, h), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  t->WindowPos = t->StartPoint = at;
  // A pasted image has no snapshot: the document paints the image around it.
  if (t->SelectBackimage) RefreshSelectBackimage(document, r, t.get());
  InvalidateRect(document, nullptr, FALSE);
  InvalidateRect(window, nullptr, FALSE);
}

// The draw image is dropped so the next paint rebuilds it from the new fragment; with resize set,
// the window takes the fragment's zoomed size.
void OnSelectionReplaced(HWND window, bool resize)
{
  ScopedBlockSet r(GetParent(window));
  ScopedToolParam t(window);
  if (!r || !t) return;
  if (t->SelectDrawImage) GlobalFree(t->SelectDrawImage);
  t->SelectDrawImage = nullptr;
  int w, h;
  if (resize && t->SelectImage && GetBitmapDimensions(t->SelectImage, &w, &h, nullptr, nullptr))
    SetWindowPos(window, nullptr, 0, 0, Zoom(r, w), Zoom(r, h), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, FALSE);
}

// The context menu: the filters offered for the fragment, and for the rectangle selector on a true-colour
// image the matrix tile commands of fragments that can be tiles.
void OnContextMenu(HWND window)
{
  // The menu opens only when the pointer is over this window itself. Its commands go to the
  // document as the owner. The locks are released before TrackPopupMenu, whose loop runs other
  // messages.
  HWND document = GetParent(window);
  POINT p;
  GetCursorPos(&p);
  if (WindowFromPoint(p) != window) return;
  HMENU menu = nullptr;
  {
    ScopedBlockSet r(document);
    ScopedToolParam t(window);
    if (!r || !t || !t->SelectImage) return;
    menu = CreateFilterPopupMenu(r.get(), t.get());
    if (!menu) menu = CreatePopupMenu();
    int w, h;
    if (menu && t->Tool == TOOL_RECTSELECT && r->ImageType == IMAGE_TRUECOLOUR &&
        GetBitmapDimensions(t->SelectImage, &w, &h, nullptr, nullptr) && w >= 1 && w <= MAXIMUM_TILE && h >= 1 &&
        h <= MAXIMUM_TILE) {
      // A separator is added only after existing filter items.
      if (GetMenuItemCount(menu) > 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(menu, MF_STRING, CMD_CREATETILE, "Create matrix tile");
      AppendMenuA(menu, MF_STRING, CMD_ADDTILE, "Add matrix tile");
    }
  }
  if (!menu) return;
  if (GetMenuItemCount(menu) > 0) TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, document, nullptr);
  DestroyMenu(menu);
}

} // namespace

// Returns false for messages it does not handle. Erasing is skipped because the paint stretches
// over the whole client area. UM_ZOOMCHANGED carries the old view mode in wParam.
bool FragmentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
  *result = 0;
  switch (message) {
  case WM_MOUSEMOVE: OnMouseMove(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return true;
  case WM_KEYDOWN: OnKeyDown(window, (UINT)wParam); return true;
  case WM_PAINT: OnPaint(window); return true;
  case WM_ERASEBKGND: *result = 1; return true;
  case WM_RBUTTONDOWN: OnContextMenu(window); return true;
  case UM_DOCUMENTSIZED:
  case UM_DOCUMENTSCROLLED: FollowView(window, CurrentViewMode(window)); return true;
  case UM_ZOOMCHANGED: FollowView(window, (int)wParam); return true;
  case UM_SELECTIONREPLACED: OnSelectionReplaced(window, true); return true;
  default: return false;
  }
}
