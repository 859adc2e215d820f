// The frame window: owns the MDI client, lays out the bar and the status bar, carries the main menu,
// follows the clipboard, moves the tool windows along, and closes the program.
#include <windowsx.h>
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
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

// Wine, drawing window frames itself (no window manager), can raise the frame's X window above its owned
// tool box when the frame comes to the top; taking the tool box out of and back into the topmost band puts
// it above again.
static void KeepToolBoxAbove()
{
  if (!hwndtoolbox || !IsWindowVisible(hwndtoolbox)) return;
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(hwndtoolbox, HWND_TOPMOST, 0, 0, 0, 0, keep);
  SetWindowPos(hwndtoolbox, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
}

LRESULT CALLBACK WndProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (LRESULT)HandleCtlColour(frame, (HDC)wParam, (HWND)lParam);
  case WM_CREATE: return OnCreate(frame, (LPCREATESTRUCTA)lParam) ? 0 : -1;
  case WM_DESTROY: OnDestroy(frame); return 0;
  case WM_MOVE: OnMove(lParam); break;
  case WM_WINDOWPOSCHANGED:
    if (!(((const WINDOWPOS *)lParam)->flags & SWP_NOZORDER)) KeepToolBoxAbove();
    break;
  case WM_ACTIVATE:
    if (LOWORD(wParam) != WA_INACTIVE) KeepToolBoxAbove();
    break;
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
