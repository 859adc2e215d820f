// The Attributes dialog: the image's size and colours, and a new canvas size with the picture cropped or
// matted into the paper colour at one of five anchors.
#include <windowsx.h>
#include <stdio.h>
#include "help.h"
#include "imagedialogs.h"
#include "blockset.h"
#include "config.h"
#include "dialogsres.h"
#include "globals.h"
#include "imageutil.h"
#include "messages.h"
#include "ownerdraw.h"
#include "resource.h"
#include "spinfield.h"
#include "services.h"
#include "undo.h"
#include "viewgeom.h"

// The canvas limit of the dialog's fields.
enum { CANVAS_LARGEST = 32760 };

enum { ANCHOR_UPPERLEFT, ANCHOR_UPPERRIGHT, ANCHOR_LOWERRIGHT, ANCHOR_LOWERLEFT, ANCHOR_CENTRE, ANCHOR_COUNT };

struct ATTRIBUTESPARAM {
  BLOCKSET *Record;
  int Width;
  int Depth;
  int Anchor; // IDC_ANCHOR + ANCHOR_...
};

static ATTRIBUTESPARAM *attrparam;

void AnchorOffsets(int anchor, int oldWidth, int oldDepth, int newWidth, int newDepth, int *x, int *y)
{
  int dx = newWidth - oldWidth, dy = newDepth - oldDepth;
  switch (anchor - IDC_ANCHOR) {
  case ANCHOR_UPPERLEFT: *x = 0, *y = 0; break;
  case ANCHOR_UPPERRIGHT: *x = dx, *y = 0; break;
  case ANCHOR_LOWERRIGHT: *x = dx, *y = dy; break;
  case ANCHOR_LOWERLEFT: *x = 0, *y = dy; break;
  default: *x = dx / 2, *y = dy / 2; break; // the centre, halves divided toward zero
  }
}

// Rewrites an up-down caption so that its default is the current size.
static void SetSizeCaption(HWND dialog, int id, int size)
{
  char caption[64];
  snprintf(caption, sizeof caption, "1,%u,%u", (unsigned)CANVAS_LARGEST, (unsigned)size);
  SetDlgItemTextA(dialog, id + SPIN_ID_OFFSET, caption);
  SetSpinField(dialog, id, (unsigned)size);
}

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  attrparam = (ATTRIBUTESPARAM *)lParam;
  int width, depth, bits;
  if (!attrparam->Record->Image || !GetBitmapDimensions(attrparam->Record->Image, &width, &depth, &bits, nullptr)) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  attrparam->Width = width;
  attrparam->Depth = depth;
  SetSizeCaption(dialog, IDC_ATTRWIDTH, width);
  SetSizeCaption(dialog, IDC_ATTRDEPTH, depth);
  SetDlgItemTextA(dialog, IDC_ATTRCOLOURS, formatlong((int32_t)(1u << (bits < 24 ? bits : 24))));
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

static void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (!attrparam || item->CtlID < IDC_ANCHOR || item->CtlID >= IDC_ANCHOR + ANCHOR_COUNT) return;
  DrawBitmapToolButton(dialog, WM_DRAWITEM, item->CtlID, item, (WORD)item->CtlID, MAKEINTRESOURCEA(IDB_ANCHORS),
                       IDC_ANCHOR, attrparam->Anchor - IDC_ANCHOR);
}

// A size field as the dialog takes it: 0 or empty gives 1, at most the canvas limit.
static int ReadSize(HWND dialog, int id)
{
  unsigned value = GetDlgItemInt(dialog, id, nullptr, FALSE);
  return value == 0 ? 1 : value > CANVAS_LARGEST ? CANVAS_LARGEST : (int)value;
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  if (id >= IDC_ANCHOR && id < IDC_ANCHOR + ANCHOR_COUNT) {
    HWND old = GetDlgItem(dialog, attrparam->Anchor); // none when the stored anchor was not a button
    attrparam->Anchor = id;
    if (old) InvalidateRect(old, nullptr, FALSE);
    InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
    return;
  }
  switch (id) {
  case IDOK:
    attrparam->Width = ReadSize(dialog, IDC_ATTRWIDTH);
    attrparam->Depth = ReadSize(dialog, IDC_ATTRDEPTH);
    attrparam = nullptr;
    EndDialog(dialog, 1);
    break;
  case IDCANCEL:
    attrparam = nullptr;
    EndDialog(dialog, 0);
    break;
  case IDC_HELPBUTTON: DoHelp(dialog, "ATTRIBUTES"); break;
  }
}

INT_PTR CALLBACK ImageAttributesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM:
    OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
    return TRUE;
  case WM_COMMAND:
    if (attrparam) HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand);
    return TRUE;
  }
  return FALSE;
}

// Puts the picture on a canvas of the chosen size; false (after "Memory error") when that fails.
static void ChangeCanvas(HWND window, BLOCKSET *r, const ATTRIBUTESPARAM *param)
{
  CreateUndo(window, r);
  int width, depth;
  if (!GetBitmapDimensions(r->Image, &width, &depth, nullptr, nullptr)) {
    DoMessage(window, FetchString(IDS_MEMORYERROR));
    return;
  }
  int x, y;
  AnchorOffsets(param->Anchor, width, depth, param->Width, param->Depth, &x, &y);
  HDIB canvas = MattImage(r->Image, param->Width, param->Depth, x, y, (int32_t)r->PaperColour);
  if (!canvas) {
    DoMessage(window, FetchString(IDS_MEMORYERROR));
    return;
  }
  GlobalFree(r->Image);
  r->Image = canvas;
  r->Modified = 1; // a changed canvas is an edit like any other: closing asks to save it
  AdjustTaskWindow(window, r);
  InvalidateRect(window, nullptr, TRUE);
}

int DoImageAttributes(HWND window, BLOCKSET *record)
{
  ATTRIBUTESPARAM param = {record, 0, 0, ImageAttributesDirection};
  int result = (int)DialogBoxParamA(hInst, "ImageAttributesBox", window, ImageAttributesProc, (LPARAM)&param) > 0;
  if (result) {
    ChangeCanvas(window, record, &param);
    if (UpdateDefaults) ImageAttributesDirection = param.Anchor;
  }
  UpdateWindow(window);
  return result;
}
