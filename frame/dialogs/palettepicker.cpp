// The palette picker: the image's palette as tiles; a click chooses an entry, a Shift-click edits it.
#include <windowsx.h>
#include <stdio.h>
#include "help.h"
#include "colourpickers.h"
#include "colourpicker.h"
#include "dialogsres.h"
#include "dib.h"
#include "globals.h"
#include "resource.h"
#include "services.h"

// Tile geometry in the dialog's client area, in pixels.
enum {
  // Tiles are 14 pixels on a 16-pixel pitch, which leaves a 2-pixel gap between them. For 256
  // entries there are 16 rows of 16, and the last tile ends at 8 + 15*16 + 14 = 262 across and 47
  // + 15*16 + 14 = 301 down. Both edges fall inside the frame, which spans 4 to 267 and 43 to 306.
  TILE_SIZE = 14, TILE_PITCH = 16, TILES_PER_ROW = 16, TILES_LEFT = 8, TILES_TOP = 47,
  TILEFRAME_LEFT = 4, TILEFRAME_TOP = 43, TILEFRAME_SIZE = 263, CURRENT_FRAME = 3
};

// The record lives on the stack of DoColourSelectPalette for the length of the dialog. Current
// starts at the caller's index and is what that function hands back on OK.
struct PALETTEPICKER {
  BYTE *Palette; // the caller's, edited in place
  int Bits;
  int Current;
  int Entries;
};

// Set on WM_INITDIALOG and cleared on OK or Cancel. The draw and command handlers test it, so
// messages that arrive after the dialog ends do nothing.
static PALETTEPICKER *picker;

static void ShowInformation(HWND dialog)
{
  // Each entry is three bytes, red, green, blue, so entry N starts at byte 3*N. Every component
  // goes to the fetched format twice.
  const BYTE *e = picker->Palette + 3 * picker->Current;
  char text[256];
  snprintf(text, sizeof text, FetchString(IDS_PALETTEINFO), picker->Current, e[0], e[0], e[1], e[1], e[2], e[2]);
  SetDlgItemTextA(dialog, IDC_PALETTEINFO, text);
}

// The tiles are placed in pixels, the template in dialog units: with a small dialog font the template's
// edge would cut the last row of tiles. The dialog grows until the tile frame and a margin fit.
static void FitTiles(HWND dialog)
{
  RECT client;
  GetClientRect(dialog, &client);
  // 43 + 263 + 4 = 310: the frame's bottom plus a margin as wide as its left inset. A client area
  // 290 high makes the window 20 pixels taller, and its width is kept.
  const int needed = TILEFRAME_TOP + TILEFRAME_SIZE + TILEFRAME_LEFT;
  if (client.bottom >= needed) return;
  RECT window;
  GetWindowRect(dialog, &window);
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + needed - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER);
}

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  picker = (PALETTEPICKER *)lParam;
  SetFocus(GetDlgItem(dialog, IDOK));
  // The frame is placed in pixels, like the tiles, so the two line up at any dialog font.
  SetWindowPos(GetDlgItem(dialog, IDC_PALETTEFRAME), nullptr, TILEFRAME_LEFT, TILEFRAME_TOP, TILEFRAME_SIZE,
               TILEFRAME_SIZE, SWP_NOZORDER);
  // One owner-drawn button per entry, with id IDC_PALETTETILE + i, filling rows of 16. A 1-bit
  // palette gets a single row of two tiles.
  for (int i = 0; i < picker->Entries; i++)
    CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, TILES_LEFT + TILE_PITCH * (i % TILES_PER_ROW),
                  TILES_TOP + TILE_PITCH * (i / TILES_PER_ROW), TILE_SIZE, TILE_SIZE, dialog,
                  (HMENU)(INT_PTR)(IDC_PALETTETILE + i), hInst, nullptr);
  FitTiles(dialog);
  ShowInformation(dialog);
  CentreWindow(dialog);
  return FALSE;
}

static BOOL OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  int i = (int)item->CtlID - IDC_PALETTETILE;
  // Ids outside the tile range return FALSE, so those items get the dialog's default handling.
  if (!picker || i < 0 || i >= picker->Entries) return FALSE;
  const BYTE *e = picker->Palette + 3 * i;
  HDC dc = item->hDC;
  HBRUSH fill = CreateSolidBrush(RGB(e[0], e[1], e[2]));
  FillRect(dc, &item->rcItem, fill);
  DeleteObject(fill);
  const RECT &r = item->rcItem;
  HBRUSH oldBrush = (HBRUSH)SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The current tile gets a 3-pixel frame. PS_INSIDEFRAME keeps the pen inside the tile's
  // rectangle, and R2_NOT inverts whatever lies under it.
  if (i == picker->Current) {
    // An inverted frame shows on any colour.
    HPEN pen = CreatePen(PS_INSIDEFRAME, CURRENT_FRAME, RGB(0, 0, 0));
    HPEN oldPen = (HPEN)SelectObject(dc, pen);
    int oldRop = SetROP2(dc, R2_NOT);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  } else {
    HPEN oldPen = (HPEN)SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldPen);
  }
  SelectObject(dc, oldBrush);
  return TRUE;
}

static void OnTile(HWND dialog, int i)
{
  // A negative GetKeyState means Shift was down when the click's message was made.
  if (GetKeyState(VK_SHIFT) < 0) {
    BYTE *e = picker->Palette + 3 * i;
    COLORREF colour = RGB(e[0], e[1], e[2]);
    if (COMMONDoColourSelect(dialog, &colour)) {
      // The edit goes straight into the caller's palette, so it stays there whether the dialog
      // then ends with OK or Cancel.
      e[0] = GetRValue(colour), e[1] = GetGValue(colour), e[2] = GetBValue(colour);
      InvalidateRect(GetDlgItem(dialog, IDC_PALETTETILE + i), nullptr, FALSE);
    }
  } else {
    int old = picker->Current;
    picker->Current = i;
    // Both the old and the new tile are redrawn, so only one of them shows the current frame. When
    // they are the same tile, it is just redrawn.
    InvalidateRect(GetDlgItem(dialog, IDC_PALETTETILE + old), nullptr, FALSE);
    InvalidateRect(GetDlgItem(dialog, IDC_PALETTETILE + i), nullptr, FALSE);
  }
  ShowInformation(dialog);
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  // Tile ids are tested before the fixed buttons. A tile click is only possible while picker is
  // set.
  if (picker && id >= IDC_PALETTETILE && id < IDC_PALETTETILE + picker->Entries) {
    OnTile(dialog, id - IDC_PALETTETILE);
    return;
  }
  switch (id) {
  case IDOK:
  case IDCANCEL:
    picker = nullptr;
    // Returns 1 for OK and 0 for Cancel. DoColourSelectPalette treats only a positive result as a
    // choice.
    EndDialog(dialog, id == IDOK);
    break;
  case IDC_HELPBUTTON: DoHelp(dialog, "COLORS"); break;
  }
}

INT_PTR CALLBACK ColourSelectPaletteProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM: return OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND:
    HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand);
    return TRUE;
  }
  return FALSE;
}

int DoColourSelectPalette(HWND parent, COLORREF *colour, BYTE *palette, int bits)
{
  // The entry count comes from the depth. 8 bits or more give 256, 4 bits give 16, and 1 bit gives
  // 2. A depth below 1 is taken as 1, giving 2.
  int entries = bits >= 8 ? 256 : 1 << (bits < 1 ? 1 : bits);
  // The starting entry is the colour masked to the entry count, which works because the count is a
  // power of two. With 8 bits, 0x105 & 0xFF gives entry 5.
  PALETTEPICKER record = {palette, bits, (int)(*colour & (COLORREF)(entries - 1)), entries};
  int result = (int)DialogBoxParamA(hInst, "PaletteColourSelectBox", parent, ColourSelectPaletteProc, (LPARAM)&record) > 0;
  // On OK the caller's colour becomes the chosen palette index, not an RGB value.
  if (result) *colour = (COLORREF)record.Current;
  UpdateWindow(parent);
  return result;
}
