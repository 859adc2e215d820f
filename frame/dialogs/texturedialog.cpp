// The texture dialog: the type and its parameters with a preview and the colour curves, and the current
// texture group (a sorted list of named textures) with the group files of the data folder.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <new>
#include "filldialogs.h"
#include "blockset.h"
#include "colourcurve.h"
#include "colourpicker.h"
#include "commands.h"
#include "config.h"
#include "datapaths.h"
#include "fillsres.h"
#include "fillstyles.h"
#include "globals.h"
#include "groupfiles.h"
#include "grouplist.h"
#include "help.h"
#include "messages.h"
#include "numericfield.h"
#include "ownerdraw.h"
#include "palette.h"
#include "resource.h"
#include "services.h"

namespace {

// These two strings are handed to the group structure below and not used elsewhere in this file.
const char FFT[] = "FFT";
const char PRIMARY[] = "Tintara";

// The numeric fields, in the order they are set up and shown: edit box, range and default, the record's
// field, and whether the box holds hundredths of a float.
struct TEXTURENUMBER {
  int Id, Minimum, Maximum, Default;
  // Byte offset of the field in TEXTURE; the field is read and written with memcpy as a float when
  // Hundredths is set, otherwise as a 32-bit integer.
  size_t Offset;
  bool Hundredths;
};
// Boxes of each family have consecutive ids; a power box holds 0 to 150 hundredths, so 0.00 to
// 1.50, with 0.75 by default.
#define POWER(n) {IDC_TEXTUREPOWER + n - 1, 0, 150, 75, offsetof(TEXTURE, Power##n), true}
// The default seed differs per box: seed 3 starts at 10002.
#define SEED(n) {IDC_TEXTURESEED + n - 1, 1, 32760, 10000 + n - 1, offsetof(TEXTURE, SeedValue##n), false}
// Densities run from 2.00 to 20.00 and default to 2.15.
#define DENSITY(n) {IDC_TEXTUREDENSITY + n - 1, 200, 2000, 215, offsetof(TEXTURE, Dimension##n), true}
const TEXTURENUMBER texturenumbers[] = {
    POWER(1), POWER(2), POWER(3), POWER(4), POWER(5), SEED(1), SEED(2), SEED(3), SEED(4), SEED(5),
    DENSITY(1), DENSITY(2), DENSITY(3), DENSITY(4), DENSITY(5),
    {IDC_TEXTUREMATRIX, 32, 1024, 64, offsetof(TEXTURE, MatrixSize), false},
    {IDC_TEXTURECRATERS, 100, 10000, 5000, offsetof(TEXTURE, CreaterCount), false},
    {IDC_TEXTUREDEPTH, 50, 400, 150, offsetof(TEXTURE, CreaterDepth), true},
    {IDC_TEXTUREBUBBLESIZE, 1, 64, 4, offsetof(TEXTURE, BubbleSize), false},
    {IDC_TEXTUREBUBBLES, 0, 512, 64, offsetof(TEXTURE, BubbleCount), false},
    {IDC_TEXTUREBUBBLEPOWER, 0, 100, 25, offsetof(TEXTURE, BubblePower), true},
    {IDC_TEXTUREPERTURBATION, 0, 800, 100, offsetof(TEXTURE, PerturbationPower), true},
};

// The colour buttons and their fields.
const struct {
  int Id;
  // A pointer to member lets one loop read or write any of the six colours.
  COLORREF TEXTURE::*Field;
} texturecolours[] = {{IDC_TEXTUREBACK, &TEXTURE::BackColour},       {IDC_TEXTUREFORE, &TEXTURE::ForeColour1},
                      {IDC_TEXTUREFORE + 1, &TEXTURE::ForeColour2}, {IDC_TEXTUREFORE + 2, &TEXTURE::ForeColour3},
                      {IDC_TEXTUREFORE + 3, &TEXTURE::ForeColour4}, {IDC_TEXTUREFORE + 4, &TEXTURE::ForeColour5}};

// Set in WM_INITDIALOG and cleared in WM_DESTROY; OnDrawItem and OnCommand return early while it
// is null.
TEXTURE *texture;     // the working copy; one texture dialog at a time

// Declared ahead because the group structure below takes them as its load and save callbacks.
void LoadGroup(HWND dialog);
bool SaveGroup(HWND dialog);
// The group side; its writeable flag is kept from one dialog to the next.
GROUPLIST group = {DefaultTextureFileName, sizeof DefaultTextureFileName, FFT, PRIMARY, IDC_TEXTUREITEMS,
                   IDC_TEXTUREGROUPS, IDC_TEXTUREREMOVE, IDS_TEXTUREREADONLY, IDS_TEXTUREPRIMARY, IDS_TEXTUREDELETE,
                   IDS_TEXTUREIMPORTERROR, LoadGroup, SaveGroup};

// GetKeyState sets the high bit, making the value negative, while the key is down.
bool Shift() { return GetKeyState(VK_SHIFT) < 0; }
HWND Items(HWND dialog) { return GetDlgItem(dialog, IDC_TEXTUREITEMS); }

void ShowNumber(HWND dialog, const TEXTURENUMBER &n, const TEXTURE *t)
{
  const char *p = (const char *)t + n.Offset;
  if (n.Hundredths) {
    float f;
    memcpy(&f, p, sizeof f);
    SetDlgItemInt(dialog, n.Id, (UINT)lroundf(f * 100), FALSE); // 2.15 reads as 215, not 214.99
  } else {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    SetDlgItemInt(dialog, n.Id, v, FALSE);
  }
}

// The box's value is read through its up-down; in hundredths mode 215 is stored as 2.15f.
void StoreNumber(HWND dialog, const TEXTURENUMBER &n)
{
  const int v = GetSpinValue(dialog, n.Id);
  char *p = (char *)texture + n.Offset;
  if (n.Hundredths) {
    const float f = (float)(v * 0.01);
    memcpy(p, &f, sizeof f);
  } else {
    memcpy(p, &v, sizeof v);
  }
}

// Shows the controls of one generator (and their up-downs and labels), hiding the other texture fields.
void SetFractalToolLevel(HWND dialog, int row)
{
  // row indexes texturetype, so out-of-range types change nothing.
  if (row < 0 || row >= TEXTURETYPE_COUNT) return;
  // Each control from IDC_TEXTUREFIELD + 1 to 999 is shown only when listed in the row's
  // zero-terminated Controls, and its up-down and label follow it.
  for (int id = IDC_TEXTUREFIELD + 1; id < 1000; id++) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) continue;
    bool shown = false;
    for (const int32_t *c = texturetype[row].Controls; *c; c++) shown |= *c == id;
    for (int companion : {id, id + SPIN_ID_OFFSET, id + IDC_TEXTURELABEL})
      if (HWND w = GetDlgItem(dialog, companion)) ShowWindow(w, shown ? SW_SHOW : SW_HIDE);
  }
}

BOOL CALLBACK EnableChild(HWND child, LPARAM enable)
{
  // The preview stays enabled while every other child is switched off during a render.
  if (GetDlgCtrlID(child) != IDC_TEXTUREPREVIEW) {
    EnableWindow(child, (BOOL)enable);
    UpdateWindow(child);
  }
  return TRUE;
}
void FractalEnableAllControls(HWND dialog, BOOL enable) { EnumChildWindows(dialog, EnableChild, enable); }

void ImposeTexture(HWND dialog, const TEXTURE *t)
{
  const TEXTURE shown = *t; // the boxes' change notices write into the working copy, which may be *t
  for (const TEXTURENUMBER &n : texturenumbers) ShowNumber(dialog, n, &shown);
  SendDlgItemMessageA(dialog, IDC_TEXTURETYPE, CB_SETCURSEL, shown.TextureType, 0);
  SetFractalToolLevel(dialog, shown.TextureType);
  SendDlgItemMessageA(dialog, IDC_TEXTUREBUBBLESHAPE, CB_SETCURSEL, shown.BubbleShape, 0);
  // The colour buttons, preview and curves read the working copy when painted, so invalidating
  // them is enough.
  for (const auto &c : texturecolours) InvalidateRect(GetDlgItem(dialog, c.Id), nullptr, FALSE);
  for (int id : {IDC_TEXTUREPREVIEW, IDC_TEXTURECURVE, IDC_TEXTURECURVE + 1, IDC_TEXTURECURVE + 2})
    InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

// ---- The item list and the group files ----

void LoadGroup(HWND dialog)
{
  // The old items are released before the list is filled again.
  FreeGroupItems(dialog, group);
  TEXTUREGROUP read;
  const int outcome = LoadTextureGroup(DefaultTextureFileName, &read);
  // Only a read that succeeded with nothing skipped counts as whole.
  bool whole = outcome == GROUP_READ && !read.Skipped;
  std::vector<GROUPITEM> items;
  try {
    // The entries point into read, which stays alive until ShowGroupItems returns.
    for (const TEXTUREITEM &item : read.Items) items.push_back({item.Name.c_str(), &item.Record, sizeof item.Record});
  } catch (const std::bad_alloc &) {
    whole = false;
  }
  // A group that could not be read, or not read or held whole, is never written over.
  ShowGroupItems(dialog, group, items, read.Writeable, whole);
  // Posted so the remove button is updated after the current message.
  PostMessageA(dialog, UM_UPDATE, 0, 0);
}

bool SaveGroup(HWND dialog)
{
  std::vector<TEXTUREITEM> items;
  HWND list = Items(dialog);
  const int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  try {
    for (int i = 0; i < count; i++) {
      TEXTUREITEM item;
      char name[MAX_PATH + 1] = "UNKNOWN NAME";
      // A name longer than MAX_PATH is saved as "UNKNOWN NAME"; items with no record are left out
      // of the file.
      if (SendMessageA(list, LB_GETTEXTLEN, i, 0) <= MAX_PATH) SendMessageA(list, LB_GETTEXT, i, (LPARAM)name);
      item.Name = name;
      HGLOBAL block = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0);
      const TEXTURE *record = block ? (const TEXTURE *)GlobalLock(block) : nullptr;
      if (!record) continue;
      item.Record = *record;
      GlobalUnlock(block);
      items.push_back(item);
    }
  } catch (const std::bad_alloc &) {
    return false; // short of memory: the file and the list stay as they are
  }
  char owner[MAX_PATH], organisation[MAX_PATH];
  GroupFileOwner(owner, organisation);
  // Changed is cleared only after a successful write, so a failed save is tried again on the next
  // OK.
  if (!SaveTextureGroup(DefaultTextureFileName, items, owner, organisation)) return false;
  group.Changed = false;
  return true;
}

// ---- Messages ----

BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  // lParam is the copy made by DoTextureSelect; all edits go there until OK.
  texture = (TEXTURE *)lParam;
  group.Changed = false;
  for (int c = 0; c < COLOURCURVE_COUNT; c++) {
    HWND curve = GetDlgItem(dialog, COLOURCURVE_RED + c);
    // Each curve control gets the working copy as its user data and is subclassed to
    // TextureSelectProcColourProcSubclass.
    SetWindowLongPtrA(curve, GWLP_USERDATA, (LONG_PTR)texture);
    SetWindowLongPtrA(curve, GWLP_WNDPROC, (LONG_PTR)TextureSelectProcColourProcSubclass);
  }
  for (int id : {IDC_TEXTUREADD, IDC_TEXTUREREMOVE}) SendDlgItemMessageA(dialog, id, WM_SETFONT, (WPARAM)controlfont, FALSE);
  for (const TEXTURENUMBER &n : texturenumbers) {
    // The caption is written before SetSpinRange reads it back, and the value is shown once the
    // range is in place.
    SetSpinCaption(dialog, n.Id, n.Minimum, n.Maximum, n.Default);
    SetSpinRange(dialog, n.Id);
    ShowNumber(dialog, n, texture);
  }
  FillComboBox(GetDlgItem(dialog, IDC_TEXTUREBUBBLESHAPE), "Ellipse;Fuzzy;Luminous;Sphere");
  SendDlgItemMessageA(dialog, IDC_TEXTUREBUBBLESHAPE, CB_SETCURSEL, texture->BubbleShape, 0);
  SetFractalToolLevel(dialog, texture->TextureType);
  // Names are added in table order, so a combo index equals a TextureType.
  for (const TEXTURETYPE &row : texturetype) SendDlgItemMessageA(dialog, IDC_TEXTURETYPE, CB_ADDSTRING, 0, (LPARAM)row.Name);
  SendDlgItemMessageA(dialog, IDC_TEXTURETYPE, CB_SETCURSEL, texture->TextureType, 0);
  LoadGroup(dialog);
  FillGroupNames(dialog, group);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

void DrawPreview(HWND dialog, const DRAWITEMSTRUCT *item)
{
  // Rendering uses a copy sized to the preview less a 2-pixel border, so the working copy's Rect
  // is untouched.
  TEXTURE copy = *texture;
  RECT r = item->rcItem;
  InflateRect(&r, -2, -2);
  copy.Rect = {0, 0, r.right - r.left, r.bottom - r.top};
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // Children are disabled while CreateTexture runs and enabled again after, including the remove
  // button.
  FractalEnableAllControls(dialog, FALSE);
  if (HDIB image = CreateTexture(&copy)) {
    DrawBitmap(item->hDC, r.left, r.top, image, SRCCOPY);
    GlobalFree(image);
  }
  FractalEnableAllControls(dialog, TRUE);
  SetCursor(old);
  RECT frame = item->rcItem;
  DrawEdge(item->hDC, &frame, EDGE_SUNKEN, BF_RECT);
  // Posting UM_UPDATE resets the remove button after the blanket re-enable above.
  PostMessageA(dialog, UM_UPDATE, 0, 0);
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (!texture) return FALSE;
  if (item->CtlID == IDC_TEXTUREPREVIEW) {
    DrawPreview(dialog, item);
    return TRUE;
  }
  for (const auto &c : texturecolours)
    if ((int)item->CtlID == c.Id) {
      BYTE palette[PALETTE_BYTES];
      // A default 256-colour palette is built for every colour button paint.
      GetDefaultPalette(palette, nullptr, PALETTE_256);
      DrawColourButton(dialog, WM_DRAWITEM, c.Id, item, palette, (int32_t)(texture->*c.Field),
                       COLOURBUTTON_NOCAPTION | COLOURBUTTON_NOFOCUS, 24);
      return TRUE;
    }
  return FALSE;
}

void OnItemSelected(HWND dialog)
{
  HWND list = Items(dialog);
  const LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (i == LB_ERR) return;
  HGLOBAL block = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0);
  const TEXTURE *record = block ? (const TEXTURE *)GlobalLock(block) : nullptr;
  if (!record) {
    DoMessage(dialog, FetchString(IDS_MEMORYERROR));
    return;
  }
  // A stored texture replaces every field but Rect, which keeps the working copy's value.
  const RECT keep = texture->Rect;
  *texture = *record;
  texture->Rect = keep;
  GlobalUnlock(block);
  ImposeTexture(dialog, texture);
  UpdateGroupRemoveButton(dialog, group);
}

void OnRename(HWND dialog)
{
  if (RefuseReadOnlyGroup(dialog, group)) return;
  HWND list = Items(dialog);
  const LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (i == LB_ERR) return;
  char name[MAX_PATH + 1] = "";
  HGLOBAL block = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0);
  // A name too long, an empty text or a missing item block is reported as a memory error before
  // editing.
  if (SendMessageA(list, LB_GETTEXTLEN, i, 0) > MAX_PATH || SendMessageA(list, LB_GETTEXT, i, (LPARAM)name) <= 0 ||
      !block || block == (HGLOBAL)LB_ERR) {
    DoMessage(dialog, FetchString(IDS_MEMORYERROR));
    return;
  }
  if (!EditTextureName(dialog, name)) return;
  if (!RenameGroupItem(dialog, group, (int)i, name)) DoMessage(dialog, FetchString(IDS_MEMORYERROR));
  UpdateGroupRemoveButton(dialog, group);
}

void OnAdd(HWND dialog)
{
  // Shift with Add starts a new group instead of adding an item.
  if (Shift()) {
    NewGroup(dialog, group);
    return;
  }
  if (RefuseReadOnlyGroup(dialog, group)) return;
  // Adds a copy of the working texture under a placeholder name; a negative index means it failed.
  const int at = AddGroupItem(dialog, group, "Untitled (double-click to edit)", texture, sizeof *texture);
  if (at < 0) {
    DoMessage(dialog, FetchString(IDS_TEXTUREADDERROR));
  } else {
    SendMessageA(Items(dialog), LB_SETCURSEL, at, 0);
    group.Changed = true;
  }
  UpdateGroupRemoveButton(dialog, group);
}

void OnColour(HWND dialog, int id)
{
  for (const auto &c : texturecolours)
    if (c.Id == id) {
      COLORREF colour = texture->*c.Field;
      if (COMMONDoColourSelect(dialog, &colour)) {
        texture->*c.Field = colour;
        InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
      }
    }
}

void OnCommand(HWND dialog, int id, HWND control, UINT code)
{
  switch (id) {
  case IDOK:
    // The group is written only when changed and writeable; a failed write is reported and the
    // dialog still closes with 1.
    if (group.Changed && group.Writeable && !SaveGroup(dialog)) DoMessage(dialog, FetchString(IDS_WRITEERROR));
    EndDialog(dialog, 1);
    return;
  case IDCANCEL: EndDialog(dialog, 0); return;
  case IDC_HELPBUTTON: DoHelp(dialog, "TEXTURE"); return;
  case IDC_TEXTUREREDRAW: InvalidateRect(GetDlgItem(dialog, IDC_TEXTUREPREVIEW), nullptr, FALSE); return;
  }
  // Notices before set-up or from hidden controls, such as other generators' fields, are ignored.
  if (!texture || !control || !IsWindowVisible(control)) return;
  if (id == IDC_TEXTUREITEMS) {
    if (code == LBN_SELCHANGE) OnItemSelected(dialog);
    else if (code == LBN_DBLCLK) OnRename(dialog);
  } else if (id == IDC_TEXTUREGROUPS) {
    if (code == CBN_CLOSEUP) ChooseGroup(dialog, group);
  } else if (id == IDC_TEXTUREADD) {
    OnAdd(dialog);
  } else if (id == IDC_TEXTUREREMOVE) {
    if (Shift()) DeleteGroup(dialog, group);
    else RemoveGroupItem(dialog, group);
  } else if (id == IDC_TEXTURETYPE || id == IDC_TEXTUREBUBBLESHAPE) {
    const LRESULT i = SendMessageA(control, CB_GETCURSEL, 0, 0);
    // Only a close-up with a selection changes the texture.
    if (code != CBN_CLOSEUP || i == CB_ERR) return;
    if (id == IDC_TEXTURETYPE) {
      // An index past the table is clamped to the last type: with 5 types, index 7 becomes 4.
      texture->TextureType = i < TEXTURETYPE_COUNT - 1 ? (int)i : TEXTURETYPE_COUNT - 1;
      SetFractalToolLevel(dialog, texture->TextureType);
    } else {
      texture->BubbleShape = i < TEXTURE_BUBBLESHAPES - 1 ? (int)i : TEXTURE_BUBBLESHAPES - 1;
    }
  } else if (code == EN_CHANGE) {
    // Each change in a numeric box is stored in the working copy at once.
    for (const TEXTURENUMBER &n : texturenumbers)
      if (n.Id == id) StoreNumber(dialog, n);
  } else {
    // Any other command may be a colour button; OnColour ignores ids not in texturecolours.
    OnColour(dialog, id);
  }
}

INT_PTR CALLBACK TextureSelectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM: return OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  case UM_UPDATE: UpdateGroupRemoveButton(dialog, group); return TRUE;
  case WM_DESTROY:
    FreeGroupItems(dialog, group);
    // Cleared so later paints and commands see no texture.
    texture = nullptr;
    return FALSE;
  }
  return DialogColours(dialog, message, wParam, lParam);
}

// ---- The name editor ----

char *editedName;

void OnNameCommand(HWND dialog, int id, HWND, UINT code)
{
  // OK is enabled only while the name is not empty.
  if (id == IDC_TEXTURENAME && code == EN_CHANGE)
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, IDC_TEXTURENAME)) > 0);
  else if (id == IDOK && GetWindowTextLengthA(GetDlgItem(dialog, IDC_TEXTURENAME)) > 0) {
    // editedName must hold TEXTUREGROUP_NAME + 1 characters; OnRename passes a buffer of MAX_PATH
    // + 1.
    GetDlgItemTextA(dialog, IDC_TEXTURENAME, editedName, TEXTUREGROUP_NAME + 1);
    EndDialog(dialog, 1);
  }
}

INT_PTR CALLBACK EditTextureNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: {
    HWND box = GetDlgItem(dialog, IDC_TEXTURENAME);
    // The edit limit matches the length copied back on OK, so nothing typed is cut.
    SendMessageA(box, EM_LIMITTEXT, TEXTUREGROUP_NAME, 0);
    SetWindowTextA(box, editedName);
    EnableWindow(GetDlgItem(dialog, IDOK), editedName[0] != 0);
    SetFocus(box);
    SendMessageA(box, EM_SETSEL, 0, -1);
    CentreWindow(dialog);
    return FALSE;
  }
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnNameCommand); return TRUE;
  }
  return DialogColours(dialog, message, wParam, lParam);
}

} // namespace

int EditTextureName(HWND parent, char *name)
{
  // editedName points at the caller's buffer for as long as the box is open.
  editedName = name;
  // Returns 1 only when OK closed the box.
  return (int)DialogBoxParamA(hInst, "EditTextureNameBox", parent, EditTextureNameProc, 0) == 1;
}

int DoTextureSelect(HWND parent, BLOCKSET *r)
{
  // The dialog edits a copy, written back only on OK, so Cancel leaves r->Texture as it was.
  TEXTURE copy = r->Texture;
  const int result = (int)DialogBoxParamA(hInst, "TextureBox", parent, TextureSelectProc, (LPARAM)&copy) == 1;
  if (result) r->Texture = copy;
  UpdateWindow(parent);
  return result;
}
