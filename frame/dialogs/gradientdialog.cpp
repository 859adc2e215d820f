// The gradient dialog: the four types as samples, the two colours, the rotation and the centre, with a
// preview in which a drag sets the rotation (linear and conical) or the centre (elliptical, rectangular).
#include <windows.h>
#include <windowsx.h>
#include <algorithm>
#include <commctrl.h>
#include "filldialogs.h"
#include "blockset.h"
#include "colourpicker.h"
#include "colourpickers.h"
#include "commands.h"
#include "fillsres.h"
#include "fillstyles.h"
#include "globals.h"
#include "help.h"
#include "numericfield.h"
#include "ownerdraw.h"
#include "palette.h"
#include "resource.h"
#include "services.h"

LRESULT CALLBACK GradientSelectProcSubclass(HWND preview, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

GRADIENT *gradient; // the copy being edited; one gradient dialog at a time
POINT marker;       // the last mouse position in the preview

enum { PREVIEW_INSET = 2 }; // the preview's gradient lies this far inside its edge

// The numeric fields: edit box, range, default and the record's field.
const struct {
  int Id, Minimum, Maximum, Default;
  int32_t GRADIENT::*Field;
} gradientfields[] = {{IDC_GRADIENTANGLE, -360, 360, 0, &GRADIENT::Angle},
                      {IDC_GRADIENTCENTERX, -50, 50, 0, &GRADIENT::CenterX},
                      {IDC_GRADIENTCENTERY, -50, 50, 0, &GRADIENT::CenterY}};

// Which fields each type uses: rotation (linear, conical) and centre (elliptical, rectangular, conical).
bool UsesRotation(int type) { return type == 0 || type == GRADIENT_CONICAL; }
bool UsesCentre(int type) { return type >= 1 && type <= GRADIENT_CONICAL; }

void EnableFields(HWND dialog)
{
  const int type = gradient->Type;
  for (int id : {IDC_GRADIENTANGLE, IDC_GRADIENTANGLE + SPIN_ID_OFFSET})
    EnableWindow(GetDlgItem(dialog, id), UsesRotation(type));
  for (int id : {IDC_GRADIENTCENTERX, IDC_GRADIENTCENTERX + SPIN_ID_OFFSET, IDC_GRADIENTCENTERY,
                 IDC_GRADIENTCENTERY + SPIN_ID_OFFSET, IDC_GRADIENTXLABEL, IDC_GRADIENTYLABEL})
    EnableWindow(GetDlgItem(dialog, id), UsesCentre(type));
}

void InvalidateItem(HWND dialog, int id) { InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE); }

// Renders a record into the item rectangle inset by 2 pixels, with a sunken or raised edge.
void DrawGradient(const DRAWITEMSTRUCT *item, GRADIENT record, UINT edge)
{
  RECT r = item->rcItem;
  InflateRect(&r, -2, -2);
  record.Rect = {0, 0, r.right - r.left, r.bottom - r.top};
  if (HDIB image = CreateGradient(&record)) {
    DrawBitmap(item->hDC, r.left, r.top, image, SRCCOPY);
    GlobalFree(image);
  }
  RECT frame = item->rcItem;
  DrawEdge(item->hDC, &frame, edge, BF_RECT);
}

BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  gradient = (GRADIENT *)lParam;
  SetFocus(GetDlgItem(dialog, IDOK));
  for (const auto &f : gradientfields) {
    SetSpinCaption(dialog, f.Id, f.Minimum, f.Maximum, f.Default);
    SetSpinRange(dialog, f.Id);
    SendDlgItemMessageA(dialog, f.Id + SPIN_ID_OFFSET, UDM_SETPOS32, 0, 0);
    SetDlgItemInt(dialog, f.Id, gradient->*f.Field, TRUE);
  }
  EnableFields(dialog);
  HWND preview = GetDlgItem(dialog, IDC_GRADIENTPREVIEW);
  SetWindowLongPtrA(preview, GWLP_USERDATA, (LONG_PTR)gradient);
  SetWindowLongPtrA(preview, GWLP_WNDPROC, (LONG_PTR)GradientSelectProcSubclass);
  CentreWindow(dialog);
  return FALSE;
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT *item)
{
  if (!gradient) return FALSE;
  const int id = item->CtlID;
  if (id == IDC_GRADIENTPREVIEW) {
    DrawGradient(item, *gradient, EDGE_SUNKEN);
    PostMessageA(item->hwndItem, UM_UPDATE, 0, 0);
  } else if (id >= IDC_GRADIENTTYPE && id < IDC_GRADIENTTYPE + 4) {
    GRADIENT sample = {};
    sample.Type = id - IDC_GRADIENTTYPE;
    sample.StartColour = RGB(255, 255, 255);
    sample.Midpoint = 50;
    DrawGradient(item, sample, sample.Type == gradient->Type ? EDGE_SUNKEN : EDGE_RAISED);
  } else if (id == IDC_GRADIENTSTART || id == IDC_GRADIENTEND) {
    BYTE palette[PALETTE_BYTES];
    GetDefaultPalette(palette, nullptr, PALETTE_GREY);
    const COLORREF colour = id == IDC_GRADIENTSTART ? gradient->StartColour : gradient->EndColour;
    DrawColourButton(dialog, WM_DRAWITEM, id, item, palette, (int32_t)colour,
                     COLOURBUTTON_NOCAPTION | COLOURBUTTON_NOFOCUS, gradient->ImageType ? 8 : 24);
  } else {
    return FALSE;
  }
  return TRUE;
}

void PickColour(HWND dialog, int id)
{
  COLORREF *colour = id == IDC_GRADIENTSTART ? &gradient->StartColour : &gradient->EndColour;
  int chosen = 0;
  if (gradient->ImageType == IMAGE_TRUECOLOUR) chosen = COMMONDoColourSelect(dialog, colour);
  else if (gradient->ImageType == IMAGE_GREY) chosen = DoColourSelectGrey(dialog, colour);
  if (!chosen) return;
  InvalidateItem(dialog, id);
  InvalidateItem(dialog, IDC_GRADIENTPREVIEW);
}

void OnCommand(HWND dialog, int id, HWND, UINT)
{
  switch (id) {
  case IDOK:
  case IDCANCEL: EndDialog(dialog, id == IDOK); return;
  case IDC_HELPBUTTON: DoHelp(dialog, "GRADIENT"); return;
  }
  if (!gradient || !IsWindowVisible(dialog)) return; // the values written at the start do not feed back
  if (id >= IDC_GRADIENTTYPE && id < IDC_GRADIENTTYPE + 4) {
    InvalidateItem(dialog, IDC_GRADIENTTYPE + gradient->Type);
    gradient->Type = id - IDC_GRADIENTTYPE;
    InvalidateItem(dialog, id);
    InvalidateItem(dialog, IDC_GRADIENTPREVIEW);
    EnableFields(dialog);
  } else if (id == IDC_GRADIENTSTART || id == IDC_GRADIENTEND) {
    PickColour(dialog, id);
  } else {
    for (const auto &f : gradientfields)
      if (f.Id == id) {
        const int value = (int)GetDlgItemInt(dialog, id, nullptr, TRUE);
        gradient->*f.Field = value < f.Minimum ? f.Minimum : value > f.Maximum ? f.Maximum : value;
        InvalidateItem(dialog, IDC_GRADIENTPREVIEW);
      }
  }
}

// The drag writes the dialog's fields; their change notices update the record and the preview.
void WriteDragFields(HWND preview)
{
  HWND dialog = GetParent(preview);
  RECT client;
  GetClientRect(preview, &client);
  const int W = client.right, H = client.bottom;
  if (UsesRotation(gradient->Type)) {
    SetDlgItemInt(dialog, IDC_GRADIENTANGLE, 180 - GetLineAngle({W / 2, H / 2}, marker), TRUE);
  } else {
    // The centre goes under the mouse, as far as its range reaches: the offsets that make the renderer
    // put it there, in the gradient's image, which the preview draws inset by PREVIEW_INSET.
    const int w = std::max(1, W - 2 * PREVIEW_INSET), h = std::max(1, H - 2 * PREVIEW_INSET);
    int32_t x = gradient->CenterX, y = gradient->CenterY;
    GradientCentreAt(gradient->Type, {marker.x - PREVIEW_INSET, marker.y - PREVIEW_INSET}, w, h, &x, &y);
    SetDlgItemInt(dialog, IDC_GRADIENTCENTERX, x, TRUE);
    SetDlgItemInt(dialog, IDC_GRADIENTCENTERY, y, TRUE);
  }
}

void TakeMarker(HWND preview, LPARAM lParam)
{
  RECT r;
  GetClientRect(preview, &r);
  InflateRect(&r, -2, -2);
  marker = {std::max(r.left, std::min(r.right, (LONG)GET_X_LPARAM(lParam))),
            std::max(r.top, std::min(r.bottom, (LONG)GET_Y_LPARAM(lParam)))};
  WriteDragFields(preview);
}

// The inverted drag overlay: the rotation line toward the start colour, or a cross about the centre.
void DrawOverlay(HWND preview)
{
  RECT client, r;
  GetClientRect(preview, &client);
  r = client;
  InflateRect(&r, -2, -2);
  HDC dc = GetDC(preview);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  SetROP2(dc, R2_NOT);
  const int W = client.right, H = client.bottom;
  if (gradient->Type == 0 || gradient->Type == GRADIENT_CONICAL) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    const int a = (int)GetDlgItemInt(GetParent(preview), IDC_GRADIENTANGLE, nullptr, TRUE);
    POINT c = {W / 2, H / 2}, e = {W / 2 - W, H / 2};
    RotatePoint(&e, &c, a);
    MoveToEx(dc, c.x, c.y, nullptr);
    LineTo(dc, e.x, e.y);
  } else {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const POINT m = marker;
    Rectangle(dc, m.x + 2, m.y - 2, m.x + 7, m.y + 2);
    Rectangle(dc, m.x - 7, m.y - 2, m.x - 2, m.y + 2);
    Rectangle(dc, m.x - 2, m.y + 2, m.x + 2, m.y + 7);
    Rectangle(dc, m.x - 2, m.y - 7, m.x + 2, m.y - 2);
  }
  RestoreDC(dc, saved);
  ReleaseDC(preview, dc);
}


} // namespace

LRESULT CALLBACK GradientSelectProcSubclass(HWND preview, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (gradient) switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(preview);
      TakeMarker(preview, lParam);
      InvalidateRect(preview, nullptr, FALSE);
      break;
    case WM_MOUSEMOVE:
      if (GetCapture() == preview) TakeMarker(preview, lParam);
      break;
    case WM_LBUTTONUP:
      TakeMarker(preview, lParam);
      ReleaseCapture();
      InvalidateRect(preview, nullptr, FALSE);
      break;
    case UM_UPDATE:
      if (GetCapture() == preview) DrawOverlay(preview);
      return 0;
    }
  return CallWindowProcA((WNDPROC)GetClassLongPtrA(preview, GCLP_WNDPROC), preview, message, wParam, lParam);
}

INT_PTR CALLBACK GradientSelectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM: return OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  case WM_DESTROY: gradient = nullptr; return FALSE;
  }
  return DialogColours(dialog, message, wParam, lParam);
}

int DoGradientSelect(HWND parent, BLOCKSET *r)
{
  GRADIENT copy = r->Gradient;
  const int result = (int)DialogBoxParamA(hInst, "GradientBox", parent, GradientSelectProc, (LPARAM)&copy) == 1;
  if (result) r->Gradient = copy;
  UpdateWindow(parent);
  return result;
}
