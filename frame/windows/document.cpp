// The document window: paints its image, keeps its size and scroll bars right, carries the zoom items of
// its system menu, shows the mouse position and hands commands to the document commands.
#include <windowsx.h>
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include "blockset.h"
#include "commands.h"
#include "documentcommands.h"
#include "filtermenu.h"
#include "globals.h"
#include "mainwindows.h"
#include "menustate.h"
#include "statusline.h"
#include "toolbox.h"
#include "toolframe.h"
#include "viewgeom.h"
#include "viewpaint.h"

// Windows smaller than this (unless maximized) are enlarged.
static const int MINIMUM_SIDE = 128;

static void PostToTool(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
  ScopedBlockSet r(window);
  if (r && r->ToolWindow) PostMessageA(r->ToolWindow, message, wParam, lParam);
}

// The tool window goes before the images it may be painting into: its commit still finds the record.
static void DestroyToolWindow(HWND window)
{
  HWND tool = nullptr;
  {
    ScopedBlockSet r(window);
    if (r) tool = r->ToolWindow;
  }
  if (tool && IsWindow(tool)) DestroyWindow(tool);
}

static void OnDestroy(HWND window)
{
  DestroyToolWindow(window);
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA);
  {
    ScopedBlockSet r(window);
    if (r) {
      FreeUndo(window, r);
      FreeBlocks(window, r);
    }
  }
  if (block) GlobalFree(block);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DragAcceptFiles(window, FALSE);
  SendMessageA(hwndclient, WM_MDINEXT, 0, 0);
  UpdateMenuState(nullptr);
  if (hwndtoolbox) RedrawWindow(hwndtoolbox, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

static void OnSize(HWND window, UINT state, int, int)
{
  RECT rc;
  GetWindowRect(window, &rc);
  if (state == SIZE_MAXIMIZED) {
    RECT mine, area;
    GetClientRect(window, &mine);
    GetClientRect(hwndclient, &area);
    if (mine.right > area.right || mine.bottom > area.bottom)
      SetWindowPos(window, nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (state != SIZE_MINIMIZED && (rc.right - rc.left < MINIMUM_SIDE || rc.bottom - rc.top < MINIMUM_SIDE)) {
    int w = rc.right - rc.left < MINIMUM_SIDE ? MINIMUM_SIDE : rc.right - rc.left;
    int h = rc.bottom - rc.top < MINIMUM_SIDE ? MINIMUM_SIDE : rc.bottom - rc.top;
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A new document is sized before its record is attached: nothing to do then.
  ScopedBlockSet r(window);
  if (!r) return;
  SetScrollBars(window, r, -1, -1);
  if (r->ToolWindow) PostMessageA(r->ToolWindow, UM_DOCUMENTSIZED, 0, 0);
}

static void OnMove(HWND window, int, int)
{
  RECT mine, bar;
  GetWindowRect(window, &mine);
  // A maximized document's caption and borders lie above and around the MDI client on purpose: moving it
  // down would push its lower edge and scroll bar under the status bar.
  if (hwndbar && GetWindowRect(hwndbar, &bar) && mine.top < bar.bottom && !IsIconic(window) && !IsZoomed(window)) {
    POINT corner = {mine.left, mine.top};
    ScreenToClient(hwndclient, &corner);
    SetWindowPos(window, nullptr, corner.x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  GetClientRect(window, &mine);
  OnSize(window, SIZE_RESTORED, mine.right, mine.bottom);
}

static void OnPaint(HWND window)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  {
    ScopedBlockSet r(window);
    if (r) UpdateTaskWindow(window, dc, r);
  }
  EndPaint(window, &ps);
}

static BOOL OnEraseBkgnd(HWND window, HDC dc)
{
  RECT client, image;
  {
    ScopedBlockSet r(window);
    HWND tool = r ? r->ToolWindow : nullptr;
    if (!tool) return (BOOL)DefMDIChildProcA(window, WM_ERASEBKGND, (WPARAM)dc, 0);
    // The tool window covers the image: fill only what lies around it.
    GetClientRect(window, &client);
    GetLimitRect(tool, r, &image);
  }
  HRGN area = CreateRectRgnIndirect(&client), covered = CreateRectRgnIndirect(&image);
  CombineRgn(area, area, covered, RGN_DIFF);
  FillRgn(dc, area, GetSysColorBrush(COLOR_BTNFACE));
  DeleteObject(area);
  DeleteObject(covered);
  return FALSE;
}

static void OnClose(HWND window) { CloseDocument(window); }

static void OnScroll(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (!HandleScrollMessage(window, message, wParam, lParam)) return;
  InvalidateRect(window, nullptr, FALSE);
  PostToTool(window, UM_DOCUMENTSCROLLED);
}

// The status bar shows the image point under the mouse while the mouse is over the image, and nothing once
// it has left the image, so that no position of a moment ago stands there as if it were the present one.
static void OnMouseMove(HWND window, int, int, UINT)
{
  ScopedBlockSet r(window);
  if (!r) return;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  RECT limit;
  GetLimitRect(window, r, &limit);
  bool overImage = PtInRect(&limit, p) != FALSE;
  SetCursor(overImage && r->Cursor ? r->Cursor : LoadCursor(nullptr, IDC_ARROW));
  if (!overImage) {
    CloseStatus();
    return;
  }
  UnZoomPoint(r, &p);
  char text[64];
  snprintf(text, sizeof text, "(%d,%d)", (int)(p.x + GetScrollPos(window, SB_HORZ)), (int)(p.y + GetScrollPos(window, SB_VERT)));
  StatusText(text);
  // Told when the mouse leaves the window.
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

// Over a child (the tool window, which shows its own texts) the mouse has not left the document.
static void OnMouseLeave(HWND window)
{
  POINT p;
  GetCursorPos(&p);
  HWND under = WindowFromPoint(p);
  if (under && IsChild(window, under)) return;
  CloseStatus();
}

// A press on the document starts or ends a drag tool; the Edit commands send it with their bits in keys.
static void OnLButtonDown(HWND window, BOOL, int x, int y, UINT keys)
{
  BeginToolFunction(window, x, y, CurrentTool, keys);
}

static void OnMdiActivate(HWND window, BOOL, HWND activated, HWND)
{
  if (activated != window) {
    if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
    return;
  }
  // Activation can come before the record is attached: the posted messages below catch up later.
  HWND tool;
  {
    ScopedBlockSet r(window);
    if (!r) return;
    UpdateMenuState(r);
    if (hwndtoolbox) PostMessageA(hwndtoolbox, UM_SELECTTOOL, r->CurrentTool, 0);
    SelectZoomInBar(r->ViewMode);
    CheckCommand(CMD_GRIDACTIVE, r->GridActive);
    tool = r->ToolWindow;
  }
  PostMessageA(window, UM_UPDATEMENUS, 0, 0);
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
  if (tool) SetFocus(tool);
}

static void OnUpdateMenus(HWND window)
{
  ScopedBlockSet r(window);
  if (r) UpdateMenuState(r);
}

static void OnCommand(HWND window, int id, HWND control, UINT code)
{
  WPARAM wParam = MAKEWPARAM(id, code);
  if (!TrapFilterCommands(window, wParam, (LPARAM)control)) RunDocumentCommand(window, id, code);
  OnUpdateMenus(window);
}

// Returns whether the system command was the document's own.
static bool OnSysCommand(HWND window, WPARAM command)
{
  if ((command & 0xFFF0) == SC_CLOSE) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    SendMessageA(hwndclient, WM_MDIREFRESHMENU, 0, 0);
    DrawMenuBar(hwndmain);
    return true;
  }
  if (command >= CMD_ZOOMITEM && command < CMD_ZOOMITEM + VIEWMODE_COUNT) {
    SelectZoomInBar((int)command - CMD_ZOOMITEM);
    if (hwndbar) SendMessageA(hwndbar, WM_COMMAND, MAKEWPARAM(CMD_ZOOMCOMBO, CBN_SELENDOK), 0);
    return true;
  }
  return false;
}

static void OnModified(HWND window)
{
  ScopedBlockSet r(window);
  if (r) r->Modified = 1;
}

LRESULT CALLBACK TaskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: return 0;
  HANDLE_MSG(window, WM_DESTROY, OnDestroy);
  case WM_MOVE: OnMove(window, 0, 0); break; // the default procedure keeps the MDI bookkeeping
  case WM_SIZE: HANDLE_WM_SIZE(window, wParam, lParam, OnSize); break;
  HANDLE_MSG(window, WM_PAINT, OnPaint);
  HANDLE_MSG(window, WM_ERASEBKGND, OnEraseBkgnd);
  case WM_WINDOWPOSCHANGED:
    if (hwndsettings) SetWindowPos(hwndsettings, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    break;
  HANDLE_MSG(window, WM_CLOSE, OnClose);
  case WM_SYSCOMMAND:
    if (OnSysCommand(window, wParam)) return 0;
    break;
  case WM_HSCROLL:
  case WM_VSCROLL: OnScroll(window, message, wParam, lParam); return 0;
  case WM_MOUSEMOVE: HANDLE_WM_MOUSEMOVE(window, wParam, lParam, OnMouseMove); break;
  case WM_MOUSELEAVE: OnMouseLeave(window); return 0;
  HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown); // a press starts or ends a drag tool
  HANDLE_MSG(window, WM_MDIACTIVATE, OnMdiActivate);
  HANDLE_MSG(window, WM_COMMAND, OnCommand);
  case UM_UPDATE: return 0;
  case UM_UPDATEMENUS: OnUpdateMenus(window); return 0;
  case UM_MODIFIED: OnModified(window); return 0;
  default: break;
  }
  return DefMDIChildProcA(window, message, wParam, lParam);
}
