// Making a new document: the steps the frame's and the documents' commands share.
#include "newdocument.h"
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "mainwindows.h"
#include "menustate.h"
#include "messages.h"
#include "resource.h"
#include "services.h"
#include "viewgeom.h"

BLOCKSET *NewDocument(HWND owner, const char *name, HWND *window, UINT lockError)
{
  *window = CreateNewTask(owner, name);
  if (!*window) {
    DoMessage(owner, FetchString(IDS_TASKERROR));
    return nullptr;
  }
  BLOCKSET *r = LockBlockSet(*window);
  if (!r) {
    DoMessage(owner, FetchString(lockError));
    // When the record cannot be locked, the new window is closed through its queue rather than at
    // once, so *window still names it on return even though the caller gets null.
    PostMessageA(*window, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return r;
}

void PresentImage(HWND window, BLOCKSET *r, bool selectZoom)
{
  SetImageType(r);
  AdjustToolColours(r);
  SetBrowserSize(window, r);
  UpdateMenuState(r);
  SetWindowTextA(window, r->FileName);
  if (selectZoom) SelectZoomInBar(r->ViewMode);
}

void ShowNewDocument(HWND window)
{
  // The size is posted, so the window fits itself only after the caller's remaining steps, once
  // the message loop runs again.
  PostMessageA(window, WM_SIZE, 0, 0);
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
  // WM_MDIREFRESHMENU changes the frame's menu but does not redraw it, hence DrawMenuBar
  // afterwards.
  SendMessageA(hwndclient, WM_MDIREFRESHMENU, 0, 0);
  DrawMenuBar(hwndmain);
}
