// Frame commands: open, paste as new document, the Window menu, help, setup, exit and the recent files.
#include <stdio.h>
#include <string.h>
#include "framecommands.h"
#include "blockset.h"
#include "clipimage.h"
#include "commands.h"
#include "config.h"
#include "filedialogs.h"
#include "globals.h"
#include "imagefile.h"
#include "imagedialogs.h"
#include "about.h"
#include "help.h"
#include "manual.h"
#include "setup.h"
#include "sysinfo.h"
#include "tipoftheday.h"
#include "imageutil.h"
#include "mainwindows.h"
#include "menustate.h"
#include "newdocument.h"
#include "messages.h"
#include "paths.h"
#include "recentfiles.h"
#include "resource.h"
#include "services.h"
#include "undo.h"
#include "viewgeom.h"

char LoadFile[MAX_PATH + 1];

static void Open(HWND frame)
{
  char path[MAX_PATH + 1];
  GetOpenPath(path);
  if (LoadFile[0]) {
    snprintf(path, sizeof path, "%s", LoadFile);
    CleanFileName(path);
    LoadFile[0] = 0;
  } else {
    if (!GetOpenImageFileName(frame, path)) return;
    SetOpenPath(path);
  }
  // The file is read before its window is made: a file that cannot be read leaves nothing behind, not even
  // for a moment, and the document that was active stays active.
  HDIB image = LoadImageA(frame, path, nullptr, nullptr);
  if (!image) {
    DoMessage(frame, FetchString(IDS_READERROR));
    return;
  }
  HWND window;
  BLOCKSET *r = NewDocument(frame, path, &window, IDS_BLOCKERROR);
  if (!r) {
    GlobalFree(image);
    return;
  }
  r->Image = image;
  PresentImage(window, r, true);
  SetPathMenu(frame, path);
  r->HasFileName = 1;
  AdjustTaskWindow(window, r);
  UnlockBlockSet(window);
  InvalidateRect(window, nullptr, TRUE);
  ShowNewDocument(window);
}

static void PasteAsNew(HWND frame)
{
  HWND window;
  BLOCKSET *r = NewDocument(frame, OpenPath, &window, IDS_BLOCKERROR);
  if (!r) return;
  DoNew(r);
  r->Image = ClipboardImage(frame);
  if (!r->Image) {
    r->Modified = 0; // an empty window has nothing to save: it closes without asking
    UnlockBlockSet(window);
    DoMessage(frame, FetchString(IDS_CLIPBOARDERROR));
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return;
  }
  PresentImage(window, r, true);
  AdjustTaskWindow(window, r);
  UnlockBlockSet(window);
  ShowNewDocument(window);
}

HWND OpenImageAsNew(HWND frame, HDIB image)
{
  char name[MAX_PATH + 1];
  GetUntitledPathName(name);
  HWND window;
  BLOCKSET *r = NewDocument(frame, name, &window, IDS_BLOCKERROR);
  if (!r) return nullptr;
  DoNew(r);
  r->Image = DuplicateObject(image);
  if (!r->Image) {
    r->Modified = 0;
    UnlockBlockSet(window);
    DoMessage(frame, FetchString(IDS_MEMORYERROR));
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return nullptr;
  }
  r->PaperColour = 0xFFFFFF;
  PresentImage(window, r, true);
  UnlockBlockSet(window);
  ShowNewDocument(window);
  return window;
}

static void New(HWND frame)
{
  NEWFILEPARAM param;
  if (!GetNewFileParam(frame, &param)) return;
  HWND window;
  BLOCKSET *r = NewDocument(frame, OpenPath, &window, IDS_BLOCKERROR);
  if (!r) return;
  DoNew(r);
  r->Image = CreateNewImage(&param);
  if (!r->Image) {
    r->Modified = 0; // an empty window has nothing to save: it closes without asking
    UnlockBlockSet(window);
    DoMessage(frame, FetchString(IDS_MEMORYERROR));
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return;
  }
  PresentImage(window, r, false);
  r->PaperColour = param.Background;
  SelectZoomInBar(r->ViewMode);
  AdjustTaskWindow(window, r);
  UnlockBlockSet(window);
  ShowNewDocument(window);
}

static void Contents(HWND frame) { DoHelp(frame, "INDEX"); }
static void Manual(HWND frame) { ShowManual(frame); }
static void Tip(HWND frame) { ShowTipDialog(frame); }
static void About(HWND frame) { DoAbout(frame); }
static void SystemInformation(HWND frame) { ShowSysInfo(frame); }

// The options may have changed the theme: the bar draws its buttons afresh.
static void Setup(HWND frame)
{
  DoSetup(frame);
  if (hwndbar) SendMessageA(hwndbar, UM_REDRAWBUTTONS, 0, 0);
}

static void Exit(HWND frame)
{
  if (GetKeyState(VK_SHIFT) < 0) SaveConfig();
  else SendMessageA(frame, WM_CLOSE, 0, 0);
}

// Hides the window (its command checked while it is hidden) or shows it again.
static void ToggleWindow(HWND window, int command)
{
  if (!window) return;
  bool visible = IsWindowVisible(window);
  CheckCommand(command, visible);
  // Shown without taking the activation from the frame, in front of it.
  ShowWindow(window, visible ? SW_HIDE : SW_SHOWNA);
  if (!visible) KeepToolWindowsInFront(false);
}

// Hide tool bar: the tool box; Hide settings: the tool settings window.
static void HideToolBox(HWND) { ToggleWindow(hwndtoolbox, CMD_HIDETOOLBAR); }
static void HideSettings(HWND) { ToggleWindow(hwndsettings, CMD_HIDESETTINGS); }

static void Cascade(HWND) { SendMessageA(hwndclient, WM_MDICASCADE, 0, 0); }
static void Tile(HWND) { SendMessageA(hwndclient, WM_MDITILE, MDITILE_VERTICAL, 0); }
static void Arrange(HWND) { SendMessageA(hwndclient, WM_MDIICONARRANGE, 0, 0); }

struct FRAMECOMMAND {
  int Id;
  void (*Run)(HWND frame); // null: the command belongs to a part this build does not have yet
};

static const FRAMECOMMAND framecommands[] = {
    {CMD_CONTENTS, Contents}, {CMD_SETUP, Setup},         {CMD_EXIT, Exit},
    {CMD_OPEN, Open},         {CMD_MANUAL, Manual},       {CMD_NEW, New},
    {CMD_PASTENEW, PasteAsNew}, {CMD_TIP, Tip},           {CMD_HIDETOOLBAR, HideToolBox},
    {CMD_HIDESETTINGS, HideSettings}, {CMD_CASCADE, Cascade},  {CMD_TILE, Tile},
    {CMD_ARRANGE, Arrange},   {CMD_ABOUT, About},         {CMD_SYSINFO, SystemInformation},
};

static const FRAMECOMMAND *FindFrameCommand(int id)
{
  for (const FRAMECOMMAND &c : framecommands)
    if (c.Id == id) return &c;
  return nullptr;
}

bool FrameCommandBuilt(int id)
{
  const FRAMECOMMAND *c = FindFrameCommand(id);
  return !c || c->Run;
}

bool RunFrameCommand(HWND frame, int id, UINT, HWND)
{
  if (id >= RECENTFILE_FIRST && id < RECENTFILE_FIRST + FilePathIndex) {
    if (GetRecentFileText(frame, id - RECENTFILE_FIRST, LoadFile, sizeof LoadFile)) Open(frame);
    return true;
  }
  const FRAMECOMMAND *c = FindFrameCommand(id);
  if (!c) return false;
  if (c->Run) c->Run(frame);
  return true;
}
