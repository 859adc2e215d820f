// Document commands: undo, grid, save and save as, close, conversions, duplicate and zoom.
#include <stdio.h>
#include <string.h>
#include "documentcommands.h"
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "convert.h"
#include "filedialogs.h"
#include "globals.h"
#include "colourpickers.h"
#include "editselection.h"
#include "filldialogs.h"
#include "imagefile.h"
#include "tooltable.h"
#include "toolparam.h"
#include "imagedialogs.h"
#include "imageutil.h"
#include "mainwindows.h"
#include "menustate.h"
#include "newdocument.h"
#include "messages.h"
#include "pasteblock.h"
#include "paths.h"
#include "recentfiles.h"
#include "resource.h"
#include "services.h"
#include "undo.h"
#include "viewgeom.h"

typedef void (*DOCUMENTCOMMAND)(HWND window, BLOCKSET *record, UINT code);

// Whether Save writes the file in place: a document with a chosen name that is not an untitled name.
static bool SavesInPlace(const BLOCKSET *r)
{
  const char *untitled = FetchString(IDS_UNTITLEDNAME);
  size_t stem = strcspn(untitled, "%");
  const char *name = SubtractPath(r->FileName);
  return r->HasFileName && _strnicmp(name, untitled, stem) != 0;
}

// Writes the document to path; false (after the message) when writing failed. Only a write that succeeded
// changes the document: it is no longer modified, and a path chosen in the save dialog becomes its name,
// title and open folder. A failed write leaves name, title, folder and modified state as they were, so
// nothing names the document after a file that does not hold it.
static bool WriteDocument(HWND window, BLOCKSET *r, const char *path, bool chosen)
{
  if (!WriteGraphicFile(nullptr, r, path)) {
    DoMessage(window, FetchString(IDS_WRITEERROR));
    return false;
  }
  r->Modified = 0;
  // The undo copy is not what the file now holds: undoing after the save leaves the document modified, so
  // that closing it asks before the undone state is lost.
  if (r->UndoAvailable) r->UndoModified = 1;
  if (chosen) {
    SetOpenPath(path);
    snprintf(r->FileName, sizeof r->FileName, "%s", path);
    SetWindowTextA(window, r->FileName);
    r->HasFileName = 1;
  }
  // A file saved under a new name joins the recent files now that it exists.
  SetPathMenu(hwndmain, r->FileName);
  return true;
}

// Asks for a file name, starting from the document's, into path (MAX_PATH + 1 characters). False when the
// dialog was cancelled.
static bool ChooseFileName(HWND window, const BLOCKSET *r, char *path)
{
  snprintf(path, MAX_PATH + 1, "%s", r->FileName);
  return GetWriteImageFileName(window, path) != 0;
}

// Save, or Save as when the document has no name of its own yet; false when nothing was written.
static bool SaveDocument(HWND window, BLOCKSET *r, bool askName)
{
  if (!askName && SavesInPlace(r)) return WriteDocument(window, r, r->FileName, false);
  char path[MAX_PATH + 1];
  return ChooseFileName(window, r, path) && WriteDocument(window, r, path, true);
}

// Pending work ends before a command that reads or replaces the whole image: a stroke still open (Undo or
// Close by key while the button is held) ends as the release ends it, a floating selection or text box goes
// into the image (a lasso or wand starts afresh), and the change they announce is taken in at once: Undo
// then swaps the image they painted, Save writes it, Close asks to save it.
static void EndPendingWork(HWND window, BLOCKSET *r)
{
  if (r->ToolWindow) SendMessageA(r->ToolWindow, WM_CANCELMODE, 0, 0);
  Unselect(r);
  MSG message;
  while (PeekMessageA(&message, window, UM_MODIFIED, UM_MODIFIED, PM_REMOVE)) DispatchMessageA(&message);
}

static void Undo(HWND window, BLOCKSET *r, UINT) { DoUndo(window, r); }

static void GridActive(HWND window, BLOCKSET *r, UINT)
{
  r->GridActive = !r->GridActive;
  if (UpdateDefaults) DefaultGridActive = r->GridActive;
  CheckCommand(CMD_GRIDACTIVE, r->GridActive);
  InvalidateRect(window, nullptr, TRUE);
}

static void Save(HWND window, BLOCKSET *r, UINT)
{
  if (SavesInPlace(r)) WriteDocument(window, r, r->FileName, false);
  else PostMessageA(window, WM_COMMAND, CMD_SAVEAS, 0);
}

static void SaveAs(HWND window, BLOCKSET *r, UINT) { SaveDocument(window, r, true); }

static void Close(HWND window, BLOCKSET *, UINT) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

// Opens a new document holding image (which it takes over); duplicate names it like Duplicate does.
static void OpenConverted(HDIB image, bool duplicate)
{
  char name[MAX_PATH + 1];
  snprintf(name, sizeof name, "%s", duplicate ? AddCurrentPath(GetUntitledFileName()) : OpenPath);
  HWND window;
  BLOCKSET *r = NewDocument(hwndmain, name, &window, duplicate ? IDS_MEMORYERROR : IDS_BLOCKERROR);
  if (!r) {
    GlobalFree(image);
    return;
  }
  if (duplicate) r->Modified = 1;
  else DoNew(r);
  r->Image = image;
  PresentImage(window, r, duplicate);
  UnlockBlockSet(window);
  ShowNewDocument(window);
}

static void Convert(BLOCKSET *r, HDIB (*convert)(HDIB), bool duplicate)
{
  HDIB image = convert(r->Image);
  if (!image) {
    DoMessage(r->Window, FetchString(IDS_MEMORYERROR));
    return;
  }
  OpenConverted(image, duplicate);
}

static void Print(HWND window, BLOCKSET *r, UINT) { DoPrint(window, r->Image, r->FileName); }

static void GridSettings(HWND window, BLOCKSET *r, UINT)
{
  if (DoSetGrid(window, r)) InvalidateRect(window, nullptr, TRUE);
  CheckCommand(CMD_GRIDACTIVE, r->GridActive);
}

static void Attributes(HWND window, BLOCKSET *r, UINT) { DoImageAttributes(window, r); }

// Paint, fill and paper colours: the editor the image type needs, then the colour notices.
static void ChooseColour(HWND window, BLOCKSET *r, COLORREF *colour, int32_t *defaultColour, int kind)
{
  if (DoColourSelect(window, r, colour, defaultColour, kind)) {
    if (r->ToolWindow) SendMessageA(r->ToolWindow, UM_COLOURCHANGED, kind, (LPARAM)*colour);
    if (hwndsettings) SendMessageA(hwndsettings, UM_COLOURCHANGED, kind, (LPARAM)*colour);
    if (r->ToolWindow) SetFocus(r->ToolWindow);
  }
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
}

static void PaintColour(HWND window, BLOCKSET *r, UINT)
{
  ChooseColour(window, r, &r->PaintColour, &DefaultPaintColour, COLOURKIND_PAINT);
}
static void FillColour(HWND window, BLOCKSET *r, UINT)
{
  ChooseColour(window, r, &r->FillColour, &DefaultFillColour, COLOURKIND_FILL);
}
static void PaperColour(HWND window, BLOCKSET *r, UINT)
{
  ChooseColour(window, r, &r->PaperColour, &DefaultPaperColour, COLOURKIND_PAPER);
}

static void TrueColour(HWND, BLOCKSET *r, UINT) { Convert(r, ConvertToTrueColour, false); }
// The conversion dialogs report their own failures; no image means Cancel or a failure already shown.
static void Paletted(HWND window, BLOCKSET *r, UINT)
{
  if (HDIB image = ConvertToPalette(window, r->Image)) OpenConverted(image, false);
}
static void Mono(HWND window, BLOCKSET *r, UINT)
{
  if (HDIB image = ConvertToMono(window, r->Image)) OpenConverted(image, false);
}
static void Greyscale(HWND, BLOCKSET *r, UINT) { Convert(r, ConvertToGrey, false); }
static void Duplicate(HWND, BLOCKSET *r, UINT) { Convert(r, DuplicateObject, true); }

// The zoom list of the bar: keeps the image point at the top-left corner of the view in place.
static void ZoomChosen(HWND window, BLOCKSET *r, UINT code)
{
  if (code != CBN_SELENDOK) return;
  int old = r->ViewMode;
  int selection = hwndbar ? (int)SendDlgItemMessageA(hwndbar, CMD_ZOOMCOMBO, CB_GETCURSEL, 0, 0) : -1;
  if (selection != -1) {
    int x, y;
    bool read = GetScrollBars(window, r, &x, &y);
    int percent = viewmodetable[old];
    r->ViewMode = selection > VIEWMODE_COUNT - 1 ? VIEWMODE_COUNT - 1 : selection;
    SelectZoomInBar(r->ViewMode);
    SetScrollBars(window, r, read ? x * 100 / percent : -1, read ? y * 100 / percent : -1);
    HMENU menu = GetSystemMenu(window, FALSE);
    CheckMenuItem(menu, CMD_ZOOMITEM + old, MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(menu, CMD_ZOOMITEM + r->ViewMode, MF_BYCOMMAND | MF_CHECKED);
    InvalidateRect(window, nullptr, TRUE);
  }
  AdjustTaskWindow(window, r);
  if (r->ToolWindow) {
    PostMessageA(r->ToolWindow, UM_ZOOMCHANGED, old, r->ViewMode);
    SetFocus(r->ToolWindow);
  }
}

// ---- The Edit commands: the floating selection, the clipboard and image files ----

// The rectangle selector becomes the current tool, as if chosen in the tool box.
static void ChooseRectangleSelector()
{
  if (hwndtoolbox) SendMessageA(hwndtoolbox, WM_COMMAND, TOOL_RECTSELECT, 0);
}

// A press on the document carrying an Edit command's bits (the selection tools act on them).
static void PressWith(HWND window, WPARAM bits) { SendMessageA(window, WM_LBUTTONDOWN, bits, 0); }

static void Copy(HWND window, BLOCKSET *r, UINT)
{
  if (!DoCopyToClipboard(window, r)) DoMessage(window, FetchString(IDS_MEMORYERROR));
}

// Only a selection that reached the clipboard is removed.
static void Cut(HWND window, BLOCKSET *r, UINT)
{
  if (DoCopyToClipboard(window, r)) PressWith(window, TPF_CUT);
}

static void Clear(HWND window, BLOCKSET *, UINT) { PressWith(window, TPF_CLEAR); }

static void SelectAll(HWND window, BLOCKSET *r, UINT)
{
  Unselect(r);
  ChooseRectangleSelector();
  PressWith(window, TPF_SELECTALL);
}

// Paste and Paste from make the rectangle selector current; a pasted text then makes the text tool current.
// The undo copy is taken by the tool window the paste makes, once a pending selection has gone into the
// image: a paste that fails (nothing usable on the clipboard, a file that cannot be read) leaves the last
// undo step as it was.
static void Paste(HWND window, BLOCKSET *, UINT)
{
  ChooseRectangleSelector();
  if (!DoPasteBlockFromClipboard(window)) DoMessage(window, FetchString(IDS_BLOCKERROR));
}

static void PasteFrom(HWND window, BLOCKSET *, UINT)
{
  ChooseRectangleSelector();
  char path[MAX_PATH + 1];
  GetOpenPath(path);
  if (!GetOpenImageFileName(window, path)) return;
  SetOpenPath(path);
  if (!DoPasteBlockFromFile(window, path)) DoMessage(window, FetchString(IDS_BLOCKERROR));
}

static void CopyTo(HWND window, BLOCKSET *r, UINT)
{
  char path[MAX_PATH + 1];
  GetUntitledPathName(path);
  if (!GetWriteImageFileName(window, path)) return;
  SetOpenPath(path);
  if (!DoCopyToFile(window, r, path)) DoMessage(window, FetchString(IDS_MEMORYERROR));
}

// The rectangle selector's fragment becomes the document's tile and the fill type the tile fill.
static bool MakeTile(BLOCKSET *r)
{
  if (!r->ToolWindow) return false;
  ScopedToolParam t(r->ToolWindow);
  if (!t || t->Tool != TOOL_RECTSELECT || !t->SelectImage) return false;
  HDIB tile = DuplicateObject(t->SelectImage);
  if (!tile) return false;
  if (r->Matrix.Tile) GlobalFree(r->Matrix.Tile);
  r->Matrix.Tile = tile;
  r->FillType = FILL_MATRIX;
  if (statusbar) PostMessageA(statusbar, UM_UPDATE, 0, 0);
  return true;
}

static void CreateTile(HWND, BLOCKSET *r, UINT) { MakeTile(r); }

// The tile made from the selection also joins the current matrix group's file.
static void AddTile(HWND window, BLOCKSET *r, UINT)
{
  if (!MakeTile(r)) return;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const HDIB tile = r->Matrix.Tile;
  SetCursor(old);
  AddSelectionToMatrixGroup(window, tile);
}

static void Shadows(HWND window, BLOCKSET *r, UINT)
{
  if (DoSetShadows(window, r)) r->Modified = 1;
}

struct DOCUMENTCOMMANDROW {
  int Id;
  DOCUMENTCOMMAND Run; // null: the command belongs to a part this build does not have yet
  bool WholeImage;     // the command reads or replaces the whole image: pending work goes in first
};

static const DOCUMENTCOMMANDROW documentcommands[] = {
    {CMD_UNDO, Undo, true},           {CMD_GRIDACTIVE, GridActive},     {CMD_SHADOWS, Shadows},
    {CMD_SAVE, Save, true},           {CMD_SAVEAS, SaveAs, true},       {CMD_CLOSE, Close},
    {CMD_CREATETILE, CreateTile},     {CMD_ADDTILE, AddTile},           {CMD_PRINT, Print, true},
    {CMD_CUT, Cut},                   {CMD_COPY, Copy},                 {CMD_PASTE, Paste},
    {CMD_SELECTALL, SelectAll},       {CMD_CLEAR, Clear},               {CMD_COPYTO, CopyTo},
    {CMD_PASTEFROM, PasteFrom},       {CMD_GRIDSETTINGS, GridSettings}, {CMD_ATTRIBUTES, Attributes, true},
    {CMD_TRUECOLOUR, TrueColour, true}, {CMD_GREYSCALE, Greyscale, true}, {CMD_PALETTED, Paletted, true},
    {CMD_MONO, Mono, true},           {CMD_PAINTCOLOUR, PaintColour},   {CMD_FILLCOLOUR, FillColour},
    {CMD_PAPERCOLOUR, PaperColour},   {CMD_ZOOMCOMBO, ZoomChosen},      {CMD_DUPLICATE, Duplicate, true},
};

static const DOCUMENTCOMMANDROW *FindDocumentCommand(int id)
{
  for (const DOCUMENTCOMMANDROW &row : documentcommands)
    if (row.Id == id) return &row;
  return nullptr;
}

bool DocumentCommandBuilt(int id)
{
  const DOCUMENTCOMMANDROW *row = FindDocumentCommand(id);
  return !row || row->Run;
}

void RunDocumentCommand(HWND window, int id, UINT code)
{
  const DOCUMENTCOMMANDROW *row = FindDocumentCommand(id);
  if (!row || !row->Run) return;
  ScopedBlockSet r(window);
  if (!r) {
    DoMessage(window, FetchString(IDS_BLOCKERROR));
    return;
  }
  if (row->WholeImage) EndPendingWork(window, r);
  row->Run(window, r, code);
}

bool CloseDocument(HWND window)
{
  {
    ScopedBlockSet pending(window);
    if (pending) EndPendingWork(window, pending);
  }
  BLOCKSET *r = LockBlockSet(window);
  if (!r) {
    // A window without a record holds nothing to save.
    SendMessageA(hwndclient, WM_MDIDESTROY, (WPARAM)window, 0);
    return true;
  }
  bool modified = r->Modified;
  char question[1024];
  snprintf(question, sizeof question, FetchString(IDS_NOTSAVED), r->FileName);
  UnlockBlockSet(window);
  if (modified) {
    int answer = DoYesNoCancel(window, question);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
      r = LockBlockSet(window);
      if (!r) return false;
      // A document Save would hand to Save as asks for its name at once.
      SaveDocument(window, r, false);
      modified = r->Modified;
      UnlockBlockSet(window);
      if (modified) return false;
    }
  }
  SendMessageA(hwndclient, WM_MDIDESTROY, (WPARAM)window, 0);
  return true;
}
