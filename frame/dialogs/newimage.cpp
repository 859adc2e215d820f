// The New file dialog and the blank image it asks for.
#include <windowsx.h>
#include <string.h>
#include "help.h"
#include "imagedialogs.h"
#include "colourpickers.h"
#include "colourpicker.h"
#include "config.h"
#include "dialogsres.h"
#include "globals.h"
#include "ownerdraw.h"
#include "palette.h"
#include "resource.h"
#include "spinfield.h"
#include "services.h"

// What each image type makes: its depth and the standard palette of the new image.
struct NEWIMAGETYPE {
  int Bits;
  int PaletteKind; // -1: no palette
};
static const NEWIMAGETYPE newimagetypes[] = {
    {24, -1},            // IMAGE_TRUECOLOUR
    {8, PALETTE_GREY},   // IMAGE_GREY
    {8, PALETTE_256},    // IMAGE_PALETTED: the computed 3-3-2 palette
    {1, PALETTE_MONO},   // IMAGE_MONO
};
static_assert(sizeof newimagetypes / sizeof newimagetypes[0] == IMAGE_NONE, "one row per image type");

static const NEWIMAGETYPE *NewImageType(int type)
{
  return type >= 0 && type < IMAGE_NONE ? &newimagetypes[type] : nullptr;
}

// The palette of a type (black for true colour).
static void TypePalette(const NEWIMAGETYPE *t, BYTE *palette)
{
  if (t->PaletteKind >= 0) GetDefaultPalette(palette, nullptr, t->PaletteKind);
  else memset(palette, 0, PALETTE_BYTES);
}

HDIB CreateNewImage(const NEWFILEPARAM *param)
{
  const NEWIMAGETYPE *t = NewImageType(param->Type);
  if (!t) return 0;
  // Refuse sizes the dialog cannot give before asking for memory: no row or column, or more than fits.
  if (param->Width < 1 || param->Depth < 1 || param->Width > NEWIMAGE_LARGEST || param->Depth > NEWIMAGE_LARGEST)
    return 0;
  BYTE palette[PALETTE_BYTES];
  TypePalette(t, palette);
  HDIB image = CreateDib(param->Width, param->Depth, t->PaletteKind >= 0 ? palette : nullptr, t->Bits);
  if (!image) return 0;
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) {
    GlobalFree(image);
    return 0;
  }
  // Every row is the same: set the top row pixel by pixel, then copy its bytes into the others.
  for (int x = 0; x < param->Width; x++) PutDibPixel(bi, x, 0, (int32_t)param->Background);
  uint32_t stride = DibStride((uint32_t)param->Width, bi->biBitCount);
  BYTE *pixels = DibPixels(bi);
  const BYTE *top = pixels + (size_t)stride * (param->Depth - 1); // rows are stored bottom-up
  for (int s = 0; s < param->Depth - 1; s++) memcpy(pixels + (size_t)stride * s, top, stride);
  UnlockDib(image);
  return image;
}

static NEWFILEPARAM *newparam; // the record while the dialog is open

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  newparam = (NEWFILEPARAM *)lParam;
  SetFocus(GetDlgItem(dialog, IDOK));
  SetSpinField(dialog, IDC_NEWWIDTH, (unsigned)newparam->Width);
  SetSpinField(dialog, IDC_NEWDEPTH, (unsigned)newparam->Depth);
  HWND list = GetDlgItem(dialog, IDC_NEWTYPE);
  for (int type = 0; type < IMAGE_NONE; type++) ComboBox_AddString(list, FetchString(IDS_IMAGETYPES + type));
  ComboBox_SetCurSel(list, newparam->Type);
  CentreWindow(dialog);
  return FALSE;
}

static void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (item->CtlID != IDC_NEWBACKGROUND || !newparam) return;
  const NEWIMAGETYPE *t = NewImageType(newparam->Type);
  if (!t) t = &newimagetypes[IMAGE_TRUECOLOUR];
  BYTE palette[PALETTE_BYTES];
  TypePalette(t, palette);
  DrawColourButton(dialog, WM_DRAWITEM, item->CtlID, item, palette, (int32_t)newparam->Background, 0, t->Bits);
}

// Opens the picker the current type needs on a copy of the background colour.
static void PickBackground(HWND dialog)
{
  COLORREF colour = newparam->Background;
  const NEWIMAGETYPE *t = NewImageType(newparam->Type);
  BYTE palette[PALETTE_BYTES];
  int chosen = 0;
  if (!t || newparam->Type == IMAGE_TRUECOLOUR) {
    chosen = COMMONDoColourSelect(dialog, &colour);
  } else if (newparam->Type == IMAGE_GREY) {
    chosen = DoColourSelectGrey(dialog, &colour);
  } else {
    TypePalette(t, palette);
    chosen = DoColourSelectPalette(dialog, &colour, palette, t->Bits);
  }
  if (!chosen) return;
  newparam->Background = colour;
  InvalidateRect(GetDlgItem(dialog, IDC_NEWBACKGROUND), nullptr, FALSE);
  SetFocus(GetDlgItem(dialog, IDOK));
}

static void OnCommand(HWND dialog, int id, HWND, UINT code)
{
  switch (id) {
  case IDC_NEWTYPE:
    if (code == CBN_CLOSEUP) {
      int selected = ComboBox_GetCurSel(GetDlgItem(dialog, IDC_NEWTYPE));
      newparam->Background = 0;
      newparam->Type = selected < 0 ? IMAGE_TRUECOLOUR : selected > IMAGE_MONO ? IMAGE_MONO : selected;
      InvalidateRect(GetDlgItem(dialog, IDC_NEWBACKGROUND), nullptr, FALSE);
    }
    break;
  case IDC_NEWBACKGROUND: PickBackground(dialog); break;
  case IDOK:
    // Typed sizes are held to the up-down's range, as the arrows are.
    newparam->Width = GetSpinValue(dialog, IDC_NEWWIDTH);
    newparam->Depth = GetSpinValue(dialog, IDC_NEWDEPTH);
    newparam = nullptr;
    EndDialog(dialog, 1);
    break;
  case IDCANCEL:
    newparam = nullptr;
    EndDialog(dialog, 0);
    break;
  case IDC_HELPBUTTON: DoHelp(dialog, "NEW"); break;
  }
}

INT_PTR CALLBACK NewFileProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM:
    OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
    return TRUE;
  case WM_COMMAND:
    HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand);
    return TRUE;
  }
  return FALSE;
}

int GetNewFileParam(HWND parent, NEWFILEPARAM *param)
{
  param->Width = DefaultWidth;
  param->Depth = DefaultDepth;
  param->Type = DefaultNewType;
  param->Background = (COLORREF)DefaultNewColour;
  int result = (int)DialogBoxParamA(hInst, "NewFileBox", parent, NewFileProc, (LPARAM)param) > 0;
  if (result && UpdateDefaults) {
    DefaultWidth = param->Width;
    DefaultDepth = param->Depth;
    DefaultNewType = param->Type;
    DefaultNewColour = (int32_t)param->Background;
  }
  UpdateWindow(parent);
  return result;
}
