// The filter dialog's before and after panes: drawing, zoom, pan and tracking.
#include "filterpanes.h"
#include <commctrl.h>
#include <initializer_list>
#include <stdio.h>
#include <windowsx.h>
#include "buttons.h"
#include "subclass.h"
#include "commands.h"
#include "config.h"
#include "filterres.h"
#include "globals.h"
#include "resource.h"
#include "services.h"

// Zoom is a percentage, and ZOOM_ACTUAL is the divisor that turns it into a scale. Doubling and
// halving from 100 give 25, 50, 100, 200, 400, 800 and 1600, so both ends are reached exactly.
static const int ZOOM_SMALLEST = 25, ZOOM_LARGEST = 1600, ZOOM_ACTUAL = 100;
// The frame a pane draws around the image, on each side.
static const int PANE_FRAME = 1;
// Where a pane keeps the button procedure it passes every message on to.
static const SUBCLASSSTORE paneStore = {"TintaraFilterPane", nullptr};

// One pane's fields in the record, and the ids that belong to it.
struct PANEVIEW {
  // These are pointers into the record rather than copies, so every write through a view changes
  // the record's own fields.
  HDIB *Image;
  int32_t *Zoom, *ScrollX, *ScrollY, *Mode, *Width, *Depth;
  // Pane is this pane's control id and Other is the opposite pane's id, which tracking uses to
  // mirror mode, zoom and offsets. The last three ids are this pane's mode button and its two zoom
  // commands.
  int Pane, Other, ModeButton, ZoomInCommand, ZoomOutCommand;
};

static PANEVIEW ViewOf(FILTERPARAM *p, int pane)
{
  // Only IDC_BEFOREPANE selects the source fields; any other id, not just IDC_AFTERPANE, yields
  // the result view.
  if (pane == IDC_BEFOREPANE)
    return {&p->Source, &p->SourceZoom, &p->SourceScrollX, &p->SourceScrollY, &p->SourceMode, &p->SourceWidth,
            &p->SourceDepth, IDC_BEFOREPANE, IDC_AFTERPANE, IDC_BEFOREMODE, IDC_BEFOREZOOMIN, IDC_BEFOREZOOMOUT};
  return {&p->Result, &p->ResultZoom, &p->ResultScrollX, &p->ResultScrollY, &p->ResultMode, &p->ResultWidth,
          &p->ResultDepth, IDC_AFTERPANE, IDC_BEFOREPANE, IDC_AFTERMODE, IDC_AFTERZOOMIN, IDC_AFTERZOOMOUT};
}

// Doubling is refused past the top: 800 becomes 1600, while 1600 would give 3200 and so stays
// 1600.
int ZoomIn(int zoom) { return zoom * 2 <= ZOOM_LARGEST ? zoom * 2 : zoom; }
// Halving uses integer division and is refused below the bottom: 50 becomes 25, while 25 would
// give 12 and so stays 25.
int ZoomOut(int zoom) { return zoom / 2 >= ZOOM_SMALLEST ? zoom / 2 : zoom; }

int ClampPanOffset(int offset, int pane, int image)
{
  int lowest, highest;
  // Image narrower than the pane, say pane 400 and image 100: d is 150, so the offset may run from
  // -150 to 152.
  if (image < pane) {
    int d = (pane - image) / 2;
    lowest = -d;
    highest = d + 2;
  } else {
    // Image wider than the pane, say pane 400 and image 1000: the offset may run from -298 to 300.
    lowest = pane / 2 - image / 2 + 2;
    highest = image / 2 - pane / 2;
  }
  // The upper bound is checked last, so it wins when the range is inverted. Equal sizes of 400
  // give lowest 2 and highest 0, and every offset comes back as 0.
  if (offset < lowest) offset = lowest;
  if (offset > highest) offset = highest;
  return offset;
}

// The offset clamped for the pane's client size and its image at its zoom.
static POINT ClampedOffset(HWND paneWindow, const PANEVIEW &v, int x, int y)
{
  RECT client;
  GetClientRect(paneWindow, &client);
  // Width and depth times zoom are taken in 64 bits before the divide by 100, so large images at
  // 1600 percent do not overflow. For example, 640 at 200 percent is 1280.
  int64_t w = (int64_t)*v.Width * *v.Zoom / ZOOM_ACTUAL, h = (int64_t)*v.Depth * *v.Zoom / ZOOM_ACTUAL;
  // The client size less the frame on both sides is the area DrawPane fills, so the clamp and the
  // drawing agree on the pane's size.
  return {ClampPanOffset(x, client.right - 2 * PANE_FRAME, (int)w), ClampPanOffset(y, client.bottom - 2 * PANE_FRAME, (int)h)};
}

void RedrawFilterPane(HWND dialog, int pane)
{
  HWND window = GetDlgItem(dialog, pane);
  // No erase is asked, since DrawPane paints the whole pane when it has an image. UpdateWindow
  // then paints at once instead of waiting for WM_PAINT; the drag code relies on this because it
  // restores the offsets straight after the call.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void ShowFilterZoom(HWND dialog, FILTERPARAM *param)
{
  char text[64];
  // The IDS_MAGNIFICATION string is the format, with the pane's zoom percentage as its one
  // argument; snprintf truncates longer text to the 64-byte buffer.
  snprintf(text, sizeof text, FetchString(IDS_MAGNIFICATION), param->SourceZoom);
  SetDlgItemTextA(dialog, IDC_BEFOREZOOM, text);
  snprintf(text, sizeof text, FetchString(IDS_MAGNIFICATION), param->ResultZoom);
  SetDlgItemTextA(dialog, IDC_AFTERZOOM, text);
}

// ---- Drawing -------------------------------------------------------------------------------------------

static void DrawPane(const DRAWITEMSTRUCT *item, FILTERPARAM *param, const PANEVIEW &v)
{
  // During a pan drag the pane is painted only by the synchronous redraw from OnPaneMouseMove,
  // which sets DragRedraw; any other paint mid-drag leaves the last picture. Without an image, not
  // even the frame is drawn.
  if ((param->Dragging && !param->DragRedraw) || !*v.Image) return;
  HDC dc = item->hDC;
  // The frame covers the whole item, and r is then inset by PANE_FRAME so that neither the white
  // fill nor the image overwrites it.
  FrameRect(dc, &item->rcItem, (HBRUSH)GetStockObject(BLACK_BRUSH));
  RECT r = item->rcItem;
  InflateRect(&r, -PANE_FRAME, -PANE_FRAME);
  // Saving the DC lets RestoreDC undo every clip change below, including on the path where the DIB
  // cannot be locked.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  BITMAPINFOHEADER *bi = LockDib(*v.Image);
  if (bi) {
    int sw = (int)((int64_t)bi->biWidth * *v.Zoom / ZOOM_ACTUAL), sh = (int)((int64_t)bi->biHeight * *v.Zoom / ZOOM_ACTUAL);
    // The image is centred in the interior and then moved by the pan offset. An interior 400 wide
    // starting at 1, with an image 1280 wide, gives x = 1 - 440 + ScrollX.
    int x = r.left + (r.right - r.left - sw) / 2 + *v.ScrollX, y = r.top + (r.bottom - r.top - sh) / 2 + *v.ScrollY;
    // White around the image, then the image stretched into its place.
    ExcludeClipRect(dc, x, y, x + sw, y + sh);
    FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    // Dropping the clip region entirely also drops the interior clip, so the interior clip is set
    // again before the stretch to keep the image off the frame.
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    // 1-bit images shrink with WHITEONBLACK, which ORs merged pixels and so keeps white ones;
    // deeper images use COLORONCOLOR, which drops eliminated rows and columns.
    SetStretchBltMode(dc, bi->biBitCount > 1 ? COLORONCOLOR : WHITEONBLACK);
    // The whole DIB is the source, and the header pointer doubles as the BITMAPINFO so that its
    // colour table follows it.
    StretchDIBits(dc, x, y, sw, sh, 0, 0, bi->biWidth, bi->biHeight, DibPixels(bi), (BITMAPINFO *)bi, DIB_RGB_COLORS,
                  SRCCOPY);
    UnlockDib(*v.Image);
  }
  RestoreDC(dc, saved);
}

int DrawFilterPaneItem(HWND dialog, const DRAWITEMSTRUCT *item, FILTERPARAM *param)
{
  // Returns 1 for the two panes and the two mode buttons, and 0 for any other item, leaving that
  // item to the caller.
  switch (item->CtlID) {
  case IDC_BEFOREPANE:
  case IDC_AFTERPANE: DrawPane(item, param, ViewOf(param, item->CtlID)); return 1;
  case IDC_BEFOREMODE:
  case IDC_AFTERMODE: {
    int mode = item->CtlID == IDC_BEFOREMODE ? param->SourceMode : param->ResultMode;
    // The strip's tile is the id less the first id: pass the first id so that the mode picks the tile.
    DrawBitmapPushButton(dialog, item, item->CtlID, MAKEINTRESOURCEA(IDB_FILTERMODES), item->CtlID - mode);
    return 1;
  }
  default: return 0;
  }
}

// ---- Commands of the panes -----------------------------------------------------------------------------

static void SetMode(HWND dialog, const PANEVIEW &v, int mode)
{
  *v.Mode = mode;
  // Only the mode button is invalidated, so its tile shows the new mode; the pane itself is not
  // redrawn here.
  InvalidateRect(GetDlgItem(dialog, v.ModeButton), nullptr, FALSE);
}

static void Zoom(HWND dialog, FILTERPARAM *param, int pane, bool in)
{
  PANEVIEW v = ViewOf(param, pane);
  int zoom = in ? ZoomIn(*v.Zoom) : ZoomOut(*v.Zoom);
  // At either end the zoom does not change, and nothing is redrawn or relabelled. The pan offsets
  // are never rescaled here.
  if (zoom == *v.Zoom) return;
  *v.Zoom = zoom;
  RedrawFilterPane(dialog, pane);
  ShowFilterZoom(dialog, param);
}

int FilterPaneCommand(HWND dialog, int id, FILTERPARAM *param)
{
  switch (id) {
  case IDC_BEFOREMODE:
  case IDC_AFTERMODE: {
    PANEVIEW v = ViewOf(param, id == IDC_BEFOREMODE ? IDC_BEFOREPANE : IDC_AFTERPANE);
    // 1 - mode toggles between 0 and 1. With tracking, the other pane is given this new mode
    // rather than toggled, so two panes whose modes differed end up alike.
    SetMode(dialog, v, 1 - *v.Mode);
    if (TrackFilterWindows) SetMode(dialog, ViewOf(param, v.Other), *v.Mode);
    return 1;
  }
  case IDC_BEFOREZOOMIN: Zoom(dialog, param, IDC_BEFOREPANE, true); return 1;
  case IDC_BEFOREZOOMOUT: Zoom(dialog, param, IDC_BEFOREPANE, false); return 1;
  case IDC_AFTERZOOMIN: Zoom(dialog, param, IDC_AFTERPANE, true); return 1;
  case IDC_AFTERZOOMOUT: Zoom(dialog, param, IDC_AFTERPANE, false); return 1;
  default: return 0;
  }
}

void FilterPaneFollow(HWND dialog, int pane, FILTERPARAM *param)
{
  // Offsets and zoom are copied, but the mode is not. The other pane is only invalidated, so it
  // repaints on its next WM_PAINT, and the zoom labels are not rewritten here.
  PANEVIEW from = ViewOf(param, pane), to = ViewOf(param, from.Other);
  *to.ScrollX = *from.ScrollX;
  *to.ScrollY = *from.ScrollY;
  *to.Zoom = *from.Zoom;
  InvalidateRect(GetDlgItem(dialog, to.Pane), nullptr, FALSE);
}

// ---- Mouse ---------------------------------------------------------------------------------------------

// Both panes in the mode, both redrawn.
static void BothPanes(HWND dialog, FILTERPARAM *param, int mode)
{
  // SetMode invalidates each mode button, and each pane is invalidated as well.
  for (int pane : {IDC_BEFOREPANE, IDC_AFTERPANE}) {
    SetMode(dialog, ViewOf(param, pane), mode);
    InvalidateRect(GetDlgItem(dialog, pane), nullptr, FALSE);
  }
}

// The program's zoom or pan cursor; the system's cross or four-way arrow while the program has none.
static HCURSOR PaneCursor(int mode)
{
  // A nonzero mode is pan. When the program's cursor resource does not load, the system cursor of
  // the same kind is used.
  HCURSOR cursor = LoadCursorA(hInst, MAKEINTRESOURCEA(mode ? IDC_PANCURSOR : IDC_ZOOMCURSOR));
  return cursor ? cursor : LoadCursorA(nullptr, mode ? IDC_SIZEALL : IDC_CROSS);
}

static void OnPaneMouseMove(HWND pane, FILTERPARAM *p, const PANEVIEW &v, int x, int y)
{
  SetCursor(PaneCursor(*v.Mode));
  // In zoom mode, or in pan mode with no button held, a move only sets the cursor.
  if (!*v.Mode || !p->Dragging) return;
  // The tentative offset is always measured from the offsets at button-down, because they are put
  // back after each redraw; the record changes only at button-up.
  int keepX = *v.ScrollX, keepY = *v.ScrollY;
  POINT tentative = ClampedOffset(pane, v, keepX + x - p->DragX, keepY + y - p->DragY);
  *v.ScrollX = tentative.x;
  *v.ScrollY = tentative.y;
  // DragRedraw lets DrawPane paint while Dragging is set. The redraw is synchronous, so it sees
  // the tentative offsets before they are restored.
  p->DragRedraw = 1;
  RedrawFilterPane(GetParent(pane), v.Pane);
  p->DragRedraw = 0;
  *v.ScrollX = keepX;
  *v.ScrollY = keepY;
}

static void OnPaneLButtonDown(HWND pane, FILTERPARAM *p, const PANEVIEW &v, int x, int y)
{
  // Zoom mode acts on button-up, so button-down does nothing in that mode.
  if (!*v.Mode) return;
  // Capture keeps moves and the button-up coming to the pane after the pointer leaves it; the
  // coordinates are then negative or past the client size.
  SetCapture(pane);
  p->DragX = x;
  p->DragY = y;
  p->Dragging = 1;
  p->DragRedraw = 0;
}

static void OnPaneLButtonUp(HWND pane, FILTERPARAM *p, const PANEVIEW &v, int x, int y)
{
  HWND dialog = GetParent(pane);
  if (!*v.Mode) {
    // In zoom mode a left click sends the pane's zoom-in id to the dialog as a command. With
    // tracking, the other pane's id is sent too, and then both panes are put in zoom mode.
    SendMessageA(dialog, WM_COMMAND, v.ZoomInCommand, 0);
    if (TrackFilterWindows) {
      SendMessageA(dialog, WM_COMMAND, ViewOf(p, v.Other).ZoomInCommand, 0);
      BothPanes(dialog, p, 0);
    }
    return;
  }
  // Dragging is cleared first, so DrawPane does not skip the redraw below.
  p->Dragging = 0;
  // The final offset is the drag distance from button-down added to the unchanged stored offset,
  // clamped like the tentative ones.
  POINT offset = ClampedOffset(pane, v, *v.ScrollX + x - p->DragX, *v.ScrollY + y - p->DragY);
  *v.ScrollX = offset.x;
  *v.ScrollY = offset.y;
  RedrawFilterPane(dialog, v.Pane);
  // Capture is released only if this pane still holds it.
  if (GetCapture() == pane) ReleaseCapture();
  if (TrackFilterWindows) {
    // The message is posted rather than sent, so the other pane follows after this handler
    // returns; wParam names the pane whose view is copied.
    PostMessageA(dialog, UM_UPDATE, v.Pane, 0);
    BothPanes(dialog, p, 1);
  }
}

static void OnPaneRButtonUp(HWND pane, FILTERPARAM *p, const PANEVIEW &v)
{
  HWND dialog = GetParent(pane);
  if (!*v.Mode) {
    // In zoom mode a right click zooms this pane out and, with tracking, the other pane too.
    SendMessageA(dialog, WM_COMMAND, v.ZoomOutCommand, 0);
    if (TrackFilterWindows) SendMessageA(dialog, WM_COMMAND, ViewOf(p, v.Other).ZoomOutCommand, 0);
    return;
  }
  *v.ScrollX = 0;
  *v.ScrollY = 0;
  // Zero offsets put the image back in the centre of the pane.
  RedrawFilterPane(dialog, v.Pane);
  if (TrackFilterWindows) PostMessageA(dialog, UM_UPDATE, v.Pane, 0);
}

LRESULT CALLBACK MasterFilterImageSubclass(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The previous procedure is fetched before WM_NCDESTROY removes the subclass, so that last
  // message still reaches it.
  WNDPROC previous = PreviousProcedure(pane, paneStore);
  FILTERPARAM *p = (FILTERPARAM *)GetWindowLongPtrA(pane, GWLP_USERDATA);
  // Until AttachFilterPanes stores the record, p is null and every message goes straight to the
  // previous procedure.
  if (p) {
    // The pane's control id selects which half of the record the view points into.
    PANEVIEW v = ViewOf(p, GetDlgCtrlID(pane));
    // GET_X_LPARAM keeps the sign, which matters for captured moves to the left of or above the
    // pane.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_MOUSEMOVE: OnPaneMouseMove(pane, p, v, x, y); break;
    case WM_LBUTTONDOWN: OnPaneLButtonDown(pane, p, v, x, y); break;
    case WM_LBUTTONUP: OnPaneLButtonUp(pane, p, v, x, y); break;
    case WM_RBUTTONUP: OnPaneRButtonUp(pane, p, v); break;
    default: break;
    }
  }
  if (message == WM_NCDESTROY) RemoveSubclass(pane, paneStore);
  return CallWindowProcA(previous, pane, message, wParam, lParam);
}

void AttachFilterPanes(HWND dialog, FILTERPARAM *param)
{
  for (int id : {IDC_BEFOREPANE, IDC_AFTERPANE}) {
    HWND pane = GetDlgItem(dialog, id);
    // The record is stored before the subclass is installed, so the first message the subclass
    // handles already finds it.
    SetWindowLongPtrA(pane, GWLP_USERDATA, (LONG_PTR)param);
    InstallSubclass(pane, paneStore, MasterFilterImageSubclass);
  }
}
