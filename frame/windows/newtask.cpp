// Creating a document window with its record.
#include <stdio.h>
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "mainwindows.h"
#include "menustate.h"
#include "messages.h"
#include "resource.h"
#include "services.h"
#include "viewgeom.h"

// A document window: an overlapped window with both scroll bars, created minimized and maximized as the MDI
// client expects of its children.
static const DWORD DOCUMENT_STYLE = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_MINIMIZE | WS_MAXIMIZE;
static_assert(DOCUMENT_STYLE == 0x21FF0000, "the document window's style");

// The zoom items of a document's system menu, the current one checked; the size and next-window items go.
static void AddZoomItems(HWND window, int viewMode)
{
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  for (int i = 0; i < VIEWMODE_COUNT; i++) {
    char text[64];
    snprintf(text, sizeof text, FetchString(IDS_PERCENT), (unsigned)viewmodetable[i]);
    AppendMenuA(menu, MF_STRING | (i == viewMode ? MF_CHECKED : 0), CMD_ZOOMITEM + i, text);
  }
  DeleteMenu(menu, SC_NEXTWINDOW, MF_BYCOMMAND);
  DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
}

// Documents cascade from the tool box's right edge in steps of a caption, ten steps deep.
static void Cascade(HWND window)
{
  int n = (CountOpenDocuments(hwndclient) - 1) % 10;
  int caption = GetSystemMetrics(SM_CYCAPTION);
  RECT toolbox = {};
  if (hwndtoolbox) GetWindowRect(hwndtoolbox, &toolbox);
  int x = n * (caption + GetSystemMetrics(SM_CXFRAME)) + (toolbox.right - toolbox.left);
  int y = n * (caption + GetSystemMetrics(SM_CYFRAME));
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateNewTask(HWND owner, const char *name)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BLOCKSET));
  BLOCKSET *r = block ? (BLOCKSET *)GlobalLock(block) : nullptr;
  if (!r) {
    if (block) GlobalFree(block);
    DoMessage(owner, FetchString(IDS_MEMORYERROR));
    return nullptr;
  }
  CreateNewFile(r);
  snprintf(r->FileName, sizeof r->FileName, "%s", name);
  int viewMode = r->ViewMode, tool = r->CurrentTool, grid = r->GridActive;

  MDICREATESTRUCTA create = {};
  create.szClass = taskclass;
  create.szTitle = r->FileName;
  create.hOwner = hInst;
  create.x = create.y = CW_USEDEFAULT;
  create.cx = create.cy = 180;
  create.style = DOCUMENT_STYLE;
  HWND window = (HWND)SendMessageA(hwndclient, WM_MDICREATE, 0, (LPARAM)&create);
  GlobalUnlock(block);
  if (!window) {
    GlobalFree(block);
    DoMessage(owner, FetchString(IDS_TASKERROR));
    return nullptr;
  }
  // The window had no record while it was being created; from here on it owns one.
  SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)block);
  ShowWindow(window, SW_SHOWNORMAL);
  PostMessageA(hwndclient, WM_MDIACTIVATE, (WPARAM)window, 0);
  PostMessageA(window, WM_SIZE, 0, 0);
  UpdateWindow(hwndclient);
  PostMessageA(window, UM_UPDATE, 0, 0);
  AddZoomItems(window, viewMode);
  Cascade(window);
  if (hwndtoolbox) PostMessageA(hwndtoolbox, WM_COMMAND, tool, 0);
  CheckCommand(CMD_GRIDACTIVE, grid);
  return window;
}
