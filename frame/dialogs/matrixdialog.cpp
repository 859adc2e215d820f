// The matrix dialog: the tiles of the current matrix group as cells to choose the document's tile from,
// image files added as tiles, tiles removed, exported or opened as documents, and groups made and deleted.
// Also the document's command that adds its selection to the current group.
#include <windows.h>
#include <windowsx.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <new>
#include "filldialogs.h"
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "convert.h"
#include "datapaths.h"
#include "filedialogs.h"
#include "fillsres.h"
#include "fillstyles.h"
#include "imageutil.h"
#include "ownerdraw.h"
#include "palette.h"
#include "globals.h"
#include "groupfiles.h"
#include "grouplist.h"
#include "help.h"
#include "imagefile.h"
#include "messages.h"
#include "paths.h"
#include "resource.h"
#include "services.h"
#include "sysinfo.h"
#include "undo.h"

namespace {

const char MTX[] = "MTX";
const char PRIMARY[] = "Tintara";
enum { CELL = 48, CELL_INSET = 4, LARGEST_TILE_SIDE = 256, LIST_ROWS_HEIGHT = 240 };

MATRIX *matrix;       // the copy being edited; one matrix dialog at a time
WNDPROC listProcedure;

void LoadGroup(HWND dialog);
bool SaveGroup(HWND dialog);
// The group side: its Changed flag tells of tiles added or removed since the group was loaded.
GROUPLIST group = {MatrixLibrary, sizeof MatrixLibrary, MTX, PRIMARY, IDC_MATRIXTILES, IDC_MATRIXGROUPS,
                   IDC_MATRIXREMOVE, IDS_MATRIXREADONLY, IDS_MATRIXPRIMARY, IDS_MATRIXDELETE, IDS_MATRIXLOADERROR,
                   LoadGroup, SaveGroup};

bool Shift() { return GetKeyState(VK_SHIFT) < 0; }
HWND Tiles(HWND dialog) { return GetDlgItem(dialog, IDC_MATRIXTILES); }

HDIB TileAt(HWND dialog, LRESULT i)
{
  const LRESULT data = SendMessageA(Tiles(dialog), LB_GETITEMDATA, i, 0);
  return data == LB_ERR ? 0 : (HDIB)data;
}

// Appends a tile the list then owns; false (tile not taken) when the list refuses it.
bool AppendTile(HWND dialog, HDIB tile)
{
  const LRESULT at = SendMessageA(Tiles(dialog), LB_ADDSTRING, 0, (LPARAM)tile);
  return at >= 0;
}

void ShowSize(HWND dialog)
{
  int w, h;
  char text[64] = "";
  if (matrix->Tile && GetBitmapDimensions(matrix->Tile, &w, &h, nullptr, nullptr)) snprintf(text, sizeof text, "%d x %d", w, h);
  SetDlgItemTextA(dialog, IDC_MATRIXSIZE, text);
}

// Loads the current group into the list; the flags are taken afresh. A group that cannot be read leaves
// the list empty and read-only, so that nothing is written over its file, and one not read whole shows what
// was read, read-only too; a missing group is an empty one.
void LoadGroup(HWND dialog)
{
  FreeGroupItems(dialog, group);
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  MATRIXGROUP read;
  const int outcome = LoadMatrixGroup(MatrixLibrary, &read);
  bool whole = (outcome == GROUP_READ && !read.Skipped) || outcome == GROUP_MISSING;
  std::vector<GROUPITEM> tiles;
  try {
    for (const std::vector<uint8_t> &bytes : read.Tiles) tiles.push_back({nullptr, bytes.data(), bytes.size()});
  } catch (const std::bad_alloc &) {
    whole = false; // the tiles listed so far are shown, in a read-only group
  }
  SetCursor(old);
  ShowGroupItems(dialog, group, tiles, read.Writeable, whole);
  InvalidateRect(Tiles(dialog), nullptr, TRUE);
  UpdateGroupRemoveButton(dialog, group);
}

// Writes the list as the current group (read-only when Shift is held).
bool SaveGroup(HWND dialog)
{
  std::vector<std::vector<uint8_t>> tiles;
  const int count = (int)SendMessageA(Tiles(dialog), LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    HDIB tile = TileAt(dialog, i);
    const uint8_t *p = tile ? (const uint8_t *)GlobalLock(tile) : nullptr;
    if (!p) continue;
    bool copied = true;
    try {
      tiles.emplace_back(p, p + GlobalSize(tile));
    } catch (const std::bad_alloc &) {
      copied = false;
    }
    GlobalUnlock(tile);
    if (!copied) return false; // short of memory: the file and the list stay as they are
  }
  char owner[MAX_PATH], organisation[MAX_PATH];
  GroupFileOwner(owner, organisation);
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const int writeable = Shift() ? 0 : 1;
  const bool saved = SaveMatrixGroup(MatrixLibrary, tiles, writeable, owner, organisation);
  SetCursor(old);
  if (saved) {
    group.Changed = false;
    group.Writeable = writeable;
  }
  return saved;
}

LRESULT CALLBACK MatrixSelectProcListSubclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_RBUTTONUP) PostMessageA(GetParent(list), UM_UPDATE, 1, 0);
  return CallWindowProcA(listProcedure, list, message, wParam, lParam);
}

BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  matrix = (MATRIX *)lParam;
  group.Changed = false;
  HWND list = Tiles(dialog);
  SendMessageA(list, LB_SETITEMHEIGHT, 0, CELL);
  SendMessageA(list, LB_SETCOLUMNWIDTH, CELL, 0);
  listProcedure = (WNDPROC)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)MatrixSelectProcListSubclass);
  for (int id : {IDC_MATRIXADD, IDC_MATRIXREMOVE}) SendDlgItemMessageA(dialog, id, WM_SETFONT, (WPARAM)controlfont, FALSE);
  LoadGroup(dialog);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  PostMessageA(dialog, UM_UPDATE, 0, 0);
  FillGroupNames(dialog, group);
  ShowSize(dialog);
  UpdateGroupRemoveButton(dialog, group);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

void DrawCell(const DRAWITEMSTRUCT *item, HDIB tile)
{
  RECT r = item->rcItem;
  FillRect(item->hDC, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
  BITMAPINFOHEADER *bi = tile ? LockDib(tile) : nullptr;
  if (bi && bi->biWidth > 0 && bi->biHeight > 0) {
    RECT inner = r;
    InflateRect(&inner, -CELL_INSET, -CELL_INSET);
    const int iw = inner.right - inner.left, ih = inner.bottom - inner.top;
    const int scale = std::min(iw * 100 / bi->biWidth, ih * 100 / bi->biHeight);
    const int w = bi->biWidth * scale / 100, h = bi->biHeight * scale / 100;
    const int selected = (item->itemState & ODS_SELECTED) ? 1 : 0;
    const int x = inner.left + std::max(0, (iw - w) / 2) + selected, y = inner.top + std::max(0, (ih - h) / 2) + selected;
    const int mode = SetStretchBltMode(item->hDC, COLORONCOLOR);
    StretchDIBits(item->hDC, x, y, w, h, 0, 0, bi->biWidth, bi->biHeight, DibPixels(bi), (BITMAPINFO *)bi,
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(item->hDC, mode);
  }
  if (bi) UnlockDib(tile);
  DrawEdge(item->hDC, &r, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (!matrix) return FALSE;
  if (item->CtlID == IDC_MATRIXTILES) {
    if (item->itemID != (UINT)-1) DrawCell(item, (HDIB)item->itemData);
    return TRUE;
  }
  if (item->CtlID != IDC_MATRIXPREVIEW) return FALSE;
  MATRIX copy = *matrix;
  RECT r = item->rcItem;
  InflateRect(&r, -2, -2);
  copy.Rect = {0, 0, r.right - r.left, r.bottom - r.top};
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (HDIB image = CreateMatrix(&copy)) {
    DrawBitmap(item->hDC, 2, 2, image, SRCCOPY);
    GlobalFree(image);
  }
  RECT frame = item->rcItem;
  DrawEdge(item->hDC, &frame, EDGE_SUNKEN, BF_RECT);
  (void)dialog;
  return TRUE;
}

void OnTileSelected(HWND dialog)
{
  const LRESULT i = SendMessageA(Tiles(dialog), LB_GETCURSEL, 0, 0);
  HDIB tile = i == LB_ERR ? 0 : TileAt(dialog, i);
  HDIB copy = tile ? DuplicateObject(tile) : 0;
  if (copy) {
    DestroyMatrix(matrix);
    matrix->Tile = copy;
  }
  InvalidateRect(GetDlgItem(dialog, IDC_MATRIXPREVIEW), nullptr, FALSE);
  ShowSize(dialog);
  UpdateGroupRemoveButton(dialog, group);
}

// Whether the group, written as the list now holds it, could take the tile and still be read back whole.
bool GroupTakesTile(HWND dialog, HDIB tile)
{
  std::vector<size_t> sizes;
  const int count = (int)SendMessageA(Tiles(dialog), LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++)
    if (HDIB held = TileAt(dialog, i)) sizes.push_back(GlobalSize(held));
  const uint8_t *bytes = (const uint8_t *)GlobalLock(tile);
  if (!bytes) return false;
  const bool takes = MatrixGroupTakes(MatrixGroupBytes(sizes), bytes, GlobalSize(tile));
  GlobalUnlock(tile);
  return takes;
}

void AddImageFile(HWND dialog)
{
  char path[MAX_PATH + 1];
  GetOpenPath(path);
  if (!GetOpenImageFileName(dialog, path)) return;
  SetOpenPath(path);
  HDIB image = LoadImageA(dialog, path, nullptr, nullptr);
  int w, h, bits;
  if (!image || !GetBitmapDimensions(image, &w, &h, &bits, nullptr)) {
    if (image) GlobalFree(image);
    DoMessage(dialog, FetchString(IDS_READERROR));
    return;
  }
  if (w > LARGEST_TILE_SIDE && h > LARGEST_TILE_SIDE) {
    GlobalFree(image);
    DoMessage(dialog, FetchString(IDS_TILETOOLARGE));
    return;
  }
  if (bits != 24) {
    HDIB converted = ConvertToTrueColour(image);
    GlobalFree(image);
    if (!converted) {
      DoMessage(dialog, FetchString(IDS_MEMORYERROR));
      return;
    }
    image = converted;
  }
  // A tile the group file could not give back (a side longer than the reader takes, or a group grown past
  // the size it reads) would make the whole group unreadable: it is refused as too large.
  bool takes;
  try {
    takes = GroupTakesTile(dialog, image);
  } catch (const std::bad_alloc &) {
    GlobalFree(image);
    DoMessage(dialog, FetchString(IDS_MEMORYERROR));
    return;
  }
  if (!takes) {
    GlobalFree(image);
    DoMessage(dialog, FetchString(IDS_TILETOOLARGE));
    return;
  }
  if (!AppendTile(dialog, image)) {
    DoMessage(dialog, FetchString(IDS_TILEADDERROR));
    GlobalFree(image);
    return;
  }
  InvalidateRect(Tiles(dialog), nullptr, TRUE);
  group.Changed = true;
}

void OnAdd(HWND dialog)
{
  if (Shift()) NewGroup(dialog, group);
  else if (!RefuseReadOnlyGroup(dialog, group)) AddImageFile(dialog);
  UpdateGroupRemoveButton(dialog, group);
}

void ExportTile(HWND dialog)
{
  const LRESULT i = SendMessageA(Tiles(dialog), LB_GETCURSEL, 0, 0);
  HDIB tile = i == LB_ERR ? 0 : TileAt(dialog, i);
  if (!tile) return;
  char path[MAX_PATH + 1];
  GetUntitledPathName(path);
  if (!GetWriteImageFileName(dialog, path)) return;
  if (!WriteImage(path, tile)) DoMessage(dialog, FetchString(IDS_WRITEERROR));
}

void OnRightClick(HWND dialog)
{
  POINT p;
  GetCursorPos(&p);
  HWND list = Tiles(dialog);
  const int i = FindListItem(list, p);
  if (i < 0) return;
  SendMessageA(list, LB_SETCURSEL, i, 0);
  OnTileSelected(dialog);
  HMENU menu = LoadMenuA(hInst, "MatrixListMenu");
  if (!menu) return;
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void OnUpdate(HWND dialog, WPARAM what)
{
  if (what == 1) {
    OnRightClick(dialog);
    return;
  }
  HWND list = Tiles(dialog);
  RECT r;
  GetWindowRect(list, &r);
  const int height = LIST_ROWS_HEIGHT + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYHSCROLL);
  SetWindowPos(list, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER);
}

void OnCommand(HWND dialog, int id, HWND, UINT code)
{
  switch (id) {
  case IDOK:
    // Shift writes the group read-only; otherwise only a writeable group with changes is written.
    if (Shift() || (group.Changed && group.Writeable)) {
      if (!SaveGroup(dialog)) {
        DoMessage(dialog, FetchString(IDS_WRITEERROR));
        return; // the dialog stays, so that the tiles are not lost
      }
    }
    EndDialog(dialog, 1);
    return;
  case IDCANCEL: EndDialog(dialog, 0); return;
  case IDC_HELPBUTTON: DoHelp(dialog, "TILE"); return;
  }
  if (!matrix) return;
  switch (id) {
  case IDC_MATRIXTILES:
    if (code == LBN_SELCHANGE) OnTileSelected(dialog);
    else if (code == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    break;
  case IDC_MATRIXGROUPS:
    if (code == CBN_CLOSEUP) ChooseGroup(dialog, group);
    break;
  case IDC_MATRIXADD: OnAdd(dialog); break;
  case IDC_MATRIXREMOVE:
    if (Shift()) DeleteGroup(dialog, group);
    else RemoveGroupItem(dialog, group);
    break;
  case IDC_MATRIXEXPORT: ExportTile(dialog); break;
  case IDC_MATRIXEDIT: {
    const LRESULT i = SendMessageA(Tiles(dialog), LB_GETCURSEL, 0, 0);
    if (HDIB tile = i == LB_ERR ? 0 : TileAt(dialog, i)) SendMessageA(hwndmain, UM_OPENIMAGEASNEW, 0, (LPARAM)tile);
    break;
  }
  }
}

INT_PTR CALLBACK MatrixSelectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM: return OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  case UM_UPDATE: OnUpdate(dialog, wParam); return TRUE;
  case WM_DESTROY:
    FreeGroupItems(dialog, group);
    matrix = nullptr;
    return FALSE;
  }
  return DialogColours(dialog, message, wParam, lParam);
}

} // namespace

void GroupFileOwner(char *owner, char *organisation) { GetMachineName(owner, organisation); }

int DoMatrixSelect(HWND parent, BLOCKSET *r)
{
  MATRIX copy;
  if (!DuplicateMatrix(&copy, &r->Matrix)) {
    DoMessage(parent, FetchString(IDS_MEMORYERROR));
    return 0;
  }
  const int result = (int)DialogBoxParamA(hInst, "MatrixBox", parent, MatrixSelectProc, (LPARAM)&copy) == 1;
  if (result) {
    DestroyMatrix(&r->Matrix);
    r->Matrix = copy;
  } else {
    DestroyMatrix(&copy);
  }
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return result;
}

int AddSelectionToMatrixGroup(HWND window, HGLOBAL tile)
{
  const int outcome = AddMatrixElement(MatrixLibrary, tile);
  if (outcome == ADDTILE_DONE) return 1;
  const UINT text = outcome == ADDTILE_DAMAGED    ? IDS_MATRIXLOADERROR
                    : outcome == ADDTILE_NOMEMORY ? IDS_MEMORYERROR
                                                  : IDS_MATRIXELEMENTERROR;
  DoMessage(window, FetchString(text));
  return 0;
}
