// The frame window: owns the MDI client, lays out the bar and the status bar, carries the main menu,
// follows the clipboard, moves the tool windows along, and closes the program.
#include <windowsx.h>
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "datapaths.h"
#include "framecommands.h"
#include "globals.h"
#include "imagefile.h"
#include "mainwindows.h"
#include "menustate.h"
#include "ownerdraw.h"
#include "sticky.h"
#include "theme.h"

static HWND nextViewer;
static int MainWindowHorizontalPos, MainWindowVerticalPos;
static WNDPROC clientProcedure;

// Position of the Window menu in the menu bar.
static const int WINDOW_MENU = 3;

// The texture and matrix groups and the colour table a new user starts with.
static const char *const datafiles[] = {"Tintara.FFT", "Tintara.MTX", "TINTRA.CCL"};

static BOOL OnCreate(HWND frame, LPCREATESTRUCTA)
{
  LoadConfig();
  COMMONProvideDataFiles(datafiles, sizeof datafiles / sizeof datafiles[0]);
  nextViewer = SetClipboardViewer(frame);
  CLIENTCREATESTRUCT client = {};
  client.hWindowMenu = GetSubMenu(GetMenu(frame), WINDOW_MENU);
  client.idFirstChild = CMD_FIRSTCHILD;
  hwndclient = CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES, 0, 0,
                             0, 0, frame, nullptr, hInst, &client);
  if (!hwndclient) return FALSE;
  clientProcedure = (WNDPROC)SetWindowLongPtrA(hwndclient, GWLP_WNDPROC, (LONG_PTR)MDIClientSubclass);
  DragAcceptFiles(hwndclient, TRUE);
  ShowWindow(hwndclient, SW_SHOW);
  if (controlfont) SetAllFontControls(frame, controlfont);
  return TRUE;
}

static void OnDestroy(HWND frame) { ChangeClipboardChain(frame, nextViewer); }

static void OnMove(LPARAM lParam)
{
  int x = LOWORD(lParam), y = HIWORD(lParam);
  int dx = x - MainWindowHorizontalPos, dy = y - MainWindowVerticalPos;
  LPARAM by = (LPARAM)(((DWORD)(WORD)dy << 16) | (WORD)dx);
  if (hwndsettings) SendMessageA(hwndsettings, UM_MOVEBY, 0, by);
  if (hwndtoolbox) SendMessageA(hwndtoolbox, UM_MOVEBY, 0, by);
  MainWindowHorizontalPos = x;
  MainWindowVerticalPos = y;
}

static void OnSize(int width, int height)
{
  int bar = COMMONTHEMEGetMetric(THEMEMETRIC_BARHEIGHT);
  SetWindowPos(hwndclient, nullptr, 0, bar + 1, width, height - (bar + 22), SWP_NOZORDER | SWP_SHOWWINDOW);
  if (hwndbar) SetWindowPos(hwndbar, nullptr, 0, 0, width, bar, SWP_NOZORDER | SWP_SHOWWINDOW);
  if (statusbar) SetWindowPos(statusbar, nullptr, 0, height - 20, width, 20, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// Saves the settings and asks each document to close; false when one of them stays open.
static bool SaveAndCloseDocuments(HWND frame)
{
  GetStickyWindows(frame);
  StartMaximized = IsZoomed(frame) ? 1 : 0;
  SaveConfig();
  return CloseAllChildren(hwndclient) == 1;
}

static void OnClose(HWND frame)
{
  if (!SaveAndCloseDocuments(frame)) return;
  DestroyWindow(frame);
  PostQuitMessage(0);
}

// Log-off or shut-down: as Exit does, the settings are saved and every unsaved document is asked about;
// Cancel refuses to end the session.
static BOOL OnQueryEndSession(HWND frame) { return SaveAndCloseDocuments(frame); }

static void OnClipboardChange()
{
  bool image = IsClipboardFormatAvailable(CF_DIB), text = IsClipboardFormatAvailable(CF_TEXT);
  EnableCommand(CMD_PASTE, image || text);
  EnableCommand(CMD_PASTENEW, image);
}

static void OnDrawClipboard()
{
  if (nextViewer) SendMessageA(nextViewer, WM_DRAWCLIPBOARD, 0, 0);
  OnClipboardChange();
}

static void OnChangeCBChain(HWND removed, HWND next)
{
  if (removed == nextViewer) nextViewer = next;
  else if (nextViewer) SendMessageA(nextViewer, WM_CHANGECBCHAIN, (WPARAM)removed, (LPARAM)next);
  OnClipboardChange();
}

static void OnCommand(HWND frame, int id, HWND control, UINT code)
{
  if (!RunFrameCommand(frame, id, code, control)) {
    HWND child = hwndclient ? (HWND)SendMessageA(hwndclient, WM_MDIGETACTIVE, 0, 0) : nullptr;
    if (child) SendMessageA(child, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)control);
  }
  if (id == CMD_EXIT || !IsWindow(frame)) return;
  ScopedBlockSet r(ActiveDocument());
  UpdateMenuState(r);
}

// The tool box and the settings window are owned by the frame and so stay in front of it. Wine, drawing
// window frames itself (no window manager), lets the frame come in front of them: on the display, a window
// shown later (the frame at start-up) lies above them whatever the window order says, and the order itself
// puts the frame first when the frame is activated and at times while the mouse moves over it, without
// telling the frame. So the frame checks at its messages whether one of them stands behind it and, once the
// message that moved it is over, puts it right in front of it; the front window is also brought to the front
// on the display. remap shows them again first, which puts them above on the display.
static bool keepPosted = false;

static bool BehindFrame(HWND window)
{
  for (HWND w = GetWindow(window, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == hwndmain) return true;
  return false;
}

void KeepToolWindowsInFront(bool remap)
{
  keepPosted = false;
  if (!hwndmain) return;
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  // The active frame is the front window (a dialog that just closed may still stand above it, hidden): it
  // is brought to the front alone and its tool windows after it, each then first in the order, which
  // Wine carries out on the display too.
  const bool front = GetActiveWindow() == hwndmain;
  if (front) SetWindowPos(hwndmain, HWND_TOP, 0, 0, 0, 0, keep | SWP_NOOWNERZORDER);
  for (HWND window : {hwndtoolbox, hwndsettings}) {
    if (!window || !IsWindowVisible(window)) continue;
    if (remap) {
      ShowWindow(window, SW_HIDE);
      ShowWindow(window, SW_SHOWNA);
    }
    if (front) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keep);
    else if (BehindFrame(window)) SetWindowPos(window, GetWindow(hwndmain, GW_HWNDPREV), 0, 0, 0, 0, keep);
  }
}

// Posts the frame the request to put its tool windows back in front, at once or when one stands behind it.
static void CheckToolWindowsInFront(HWND frame, bool always)
{
  if (keepPosted || !IsWindowVisible(frame)) return;
  bool behind = always;
  for (HWND window : {hwndtoolbox, hwndsettings})
    if (window && IsWindowVisible(window) && BehindFrame(window)) behind = true;
  if (behind) keepPosted = PostMessageA(frame, UM_KEEPTOOLWINDOWS, 0, 0) != FALSE;
}

LRESULT CALLBACK WndProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The messages that come when the frame may have come in front: the mouse over it, a click into it, its
  // activation or a change of its place.
  if (message == WM_SETCURSOR || message == WM_PARENTNOTIFY || message == WM_NCACTIVATE ||
      message == WM_WINDOWPOSCHANGED)
    CheckToolWindowsInFront(frame, false);
  switch (message) {
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (LRESULT)HandleCtlColour(frame, (HDC)wParam, (HWND)lParam);
  case WM_CREATE: return OnCreate(frame, (LPCREATESTRUCTA)lParam) ? 0 : -1;
  case WM_DESTROY: OnDestroy(frame); return 0;
  case WM_MOVE: OnMove(lParam); break;
  case WM_ACTIVATE:
    // The activation brings the frame to the front after this message: the tool windows follow then.
    if (LOWORD(wParam) != WA_INACTIVE) CheckToolWindowsInFront(frame, true);
    break;
  case UM_KEEPTOOLWINDOWS: KeepToolWindowsInFront(false); return 0;
  case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return 0;
  case WM_CLOSE: OnClose(frame); return 0;
  case WM_QUERYENDSESSION: return OnQueryEndSession(frame);
  case WM_SYSCOMMAND:
    if ((wParam & 0xFFF0) == SC_CLOSE) {
      SendMessageA(frame, WM_COMMAND, CMD_EXIT, 0);
      return 0;
    }
    if ((wParam & 0xFFF0) == SC_RESTORE) PostMessageA(frame, UM_FOCUSDOCUMENT, 0, 0);
    break;
  case UM_FOCUSDOCUMENT:
    if (ActiveDocument()) SetFocus(nullptr);
    return 0;
  case WM_DRAWCLIPBOARD: OnDrawClipboard(); return 0;
  case WM_CHANGECBCHAIN: OnChangeCBChain((HWND)wParam, (HWND)lParam); return 0;
  case UM_OPENIMAGEASNEW: return (LRESULT)OpenImageAsNew(frame, (HDIB)lParam);
  case WM_COMMAND:
    OnCommand(frame, LOWORD(wParam), (HWND)lParam, HIWORD(wParam));
    if (LOWORD(wParam) == CMD_EXIT || !IsWindow(frame)) return 0;
    break;
  default: break;
  }
  return DefFrameProcA(frame, hwndclient, message, wParam, lParam);
}

// Files dropped on the MDI client open one after another when their extension is one of the formats.
static void OnDropFiles(HDROP drop)
{
  SetWindowPos(hwndmain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetWindowPos(hwndmain, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; i++) {
    char path[MAX_PATH + 1];
    if (!DragQueryFileA(drop, i, path, sizeof path)) continue;
    const char *dot = strrchr(path, '.');
    const char *slash = strrchr(path, '\\');
    if (!dot || (slash && dot < slash)) continue;
    for (int row = 0; row < GetImageTypeCount(); row++) {
      char extension[8];
      GetFormatExtension(extension, row);
      if (_stricmp(dot + 1, extension) == 0) {
        snprintf(LoadFile, sizeof LoadFile, "%s", path);
        SendMessageA(hwndmain, WM_COMMAND, CMD_OPEN, 0);
        break;
      }
    }
  }
  DragFinish(drop);
}

LRESULT CALLBACK MDIClientSubclass(HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DROPFILES) {
    OnDropFiles((HDROP)wParam);
    return 0;
  }
  return CallWindowProcA(clientProcedure, client, message, wParam, lParam);
}

int CloseAllChildren(HWND client)
{
  for (;;) {
    HWND child = nullptr;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (!GetWindow(w, GW_OWNER)) {
        child = w;
        break;
      }
    if (!child) return 1;
    SendMessageA(child, WM_CLOSE, 0, 0);
    if (IsWindow(child)) return 0;
  }
}
