// The parameter controls of the filter dialog, driven by the parameter rows.
#include "filtercontrols.h"
#include <commctrl.h>
#include <initializer_list>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "colourpicker.h"
#include "filterparams.h"
#include "filterres.h"
#include "filtertable.h"
#include "globals.h"
#include "numericfield.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include "viewgeom.h"

// Texts read from controls are at most this long.
static const int TEXT_LENGTH = 259;
// A combo box copy gets this much more height for its drop-down.
static const int DROPDOWN_EXTRA = 200;
// The rotation angle's largest value in degrees: a tenth short of a full turn.
static const double ANGLE_LARGEST = 359.9;

// ---- Copying the hidden templates ----------------------------------------------------------------------

static INT_PTR CALLBACK AddDialogControlsProc(HWND hidden, UINT message, WPARAM, LPARAM lParam)
{
  if (message != WM_INITDIALOG) return FALSE;
  HWND dialog = (HWND)lParam;
  // Both templates share the dialog's caption, frame and font: at the dialog's screen position the hidden
  // dialog's client origin lies on the dialog's own.
  RECT at;
  GetWindowRect(dialog, &at);
  SetWindowPos(hidden, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HFONT font = (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0);
  for (HWND child = GetWindow(hidden, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[TEXT_LENGTH + 1] = "", cls[TEXT_LENGTH + 1] = "";
    GetWindowTextA(child, text, sizeof text);
    GetClassNameA(child, cls, sizeof cls);
    RECT r;
    GetWindowRect(child, &r);
    if (_stricmp(cls, "combobox") == 0) r.bottom += DROPDOWN_EXTRA;
    ScreenToClientRect(hidden, &r);
    HWND copy = CreateWindowExA((DWORD)GetWindowLongA(child, GWL_EXSTYLE), cls, text,
                                (DWORD)GetWindowLongA(child, GWL_STYLE), r.left, r.top, RectWidth(&r), RectDepth(&r),
                                dialog, (HMENU)(INT_PTR)GetDlgCtrlID(child), hInst, nullptr);
    if (copy) SendMessageA(copy, WM_SETFONT, (WPARAM)font, FALSE);
  }
  return TRUE;
}

int AddDialogControls(HWND dialog, const char *templateName)
{
  HWND hidden = CreateDialogParamA(hInst, templateName, nullptr, AddDialogControlsProc, (LPARAM)dialog);
  if (hidden) DestroyWindow(hidden);
  return 1;
}

// ---- Showing one filter's controls ---------------------------------------------------------------------

// Whether the control id stands in the row's list; no row (-1) lists nothing.
static bool ListsControl(int row, int id)
{
  if (row < 0 || row >= FILTER_COUNT) return false;
  for (const int32_t *c = filtertype[row].Controls; *c; c++)
    if (*c == id) return true;
  return false;
}

BOOL CALLBACK SetFilterLevelProc(HWND control, LPARAM row)
{
  // Only the dialog's own children count: the parts of a combo box are not parameter controls.
  HWND parent = GetAncestor(control, GA_PARENT);
  int id = GetDlgCtrlID(control);
  if (!parent || GetClassLongPtrA(parent, GCW_ATOM) != (ULONG_PTR)(WORD)(ULONG_PTR)WC_DIALOG || id < IDC_FIRSTPARAMETER)
    return TRUE;
  ShowWindow(control, ListsControl((int)row, id) ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void SetFilterLevel(HWND dialog, int row)
{
  EnumChildWindows(dialog, SetFilterLevelProc, -1);
  EnumChildWindows(dialog, SetFilterLevelProc, row);
}

// ---- Values into controls ------------------------------------------------------------------------------

// The value label of a scroll bar as its row says.
static void ShowScrollValue(HWND dialog, const FILTERPARAMROW &row, int32_t value)
{
  char text[32];
  switch (row.Label) {
  case LABEL_TENTHS: snprintf(text, sizeof text, "%d.%d", value / 10, value % 10); break;
  case LABEL_HUNDREDTHS: snprintf(text, sizeof text, "%d.%02d", value / 100, value % 100); break;
  case LABEL_OFFSET: snprintf(text, sizeof text, "%2.2g", (value - row.Bias) / 100.0); break;
  case LABEL_DIFFERENCE: snprintf(text, sizeof text, "%d", value - row.Bias); break;
  default: snprintf(text, sizeof text, "%d", value); break;
  }
  SetDlgItemTextA(dialog, row.Second, text);
}

static void SetRadioPair(HWND dialog, const FILTERPARAMROW &row, int32_t value)
{
  CheckDlgButton(dialog, row.Control, value ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(dialog, row.Second, value ? BST_CHECKED : BST_UNCHECKED);
}

static void SetAngleText(HWND dialog, int id, double degrees)
{
  char text[32];
  snprintf(text, sizeof text, "%.1f", degrees);
  SetDlgItemTextA(dialog, id, text);
}

static void SetUpControl(HWND dialog, const FILTERPARAMROW &row, int32_t value)
{
  HWND control = GetDlgItem(dialog, row.Control);
  switch (row.Kind) {
  case PARAM_SCROLL: {
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_POS, row.Minimum, row.Maximum, 0, value, 0};
    SetScrollInfo(control, SB_CTL, &info, TRUE);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(SCROLL_SETUP, value), (LPARAM)control);
    break;
  }
  case PARAM_SPIN:
    SetSpinCaption(dialog, row.Control, row.Minimum, row.Maximum, row.Factory);
    SetSpinRange(dialog, row.Control);
    SetDlgItemInt(dialog, row.Control, (UINT)value, row.Minimum < 0);
    break;
  case PARAM_ANGLE:
    SetSpinCaption(dialog, row.Control, row.Minimum, row.Maximum, row.Factory);
    SetSpinRange(dialog, row.Control);
    SetAngleText(dialog, row.Control, value * 0.1);
    break;
  case PARAM_CHECK: CheckDlgButton(dialog, row.Control, value ? BST_CHECKED : BST_UNCHECKED); break;
  case PARAM_LIST:
    FillComboBox(control, row.List);
    SendMessageA(control, CB_SETCURSEL, (WPARAM)value, 0);
    break;
  case PARAM_RADIO: SetRadioPair(dialog, row, value); break;
  case PARAM_COLOUR: InvalidateRect(control, nullptr, FALSE); break;
  }
}

void SetFilterDefaults(HWND dialog, FILTERPARAM *param)
{
  for (const FILTERPARAMROW &row : filterparams) SetUpControl(dialog, row, *ParamField(param, row));
  // The pixel read-outs of Resize fill in once the dialog is visible.
  PostMessageA(dialog, WM_COMMAND, IDC_RESIZEWIDTH, 0);
  PostMessageA(dialog, WM_COMMAND, IDC_RESIZEDEPTH, 0);
  FilterCheckSelect(dialog, param);
}

// ---- Scroll bars ---------------------------------------------------------------------------------------

int FilterHandleScrollMessage(HWND scrollBar, UINT, WPARAM wParam, LPARAM)
{
  int request = LOWORD(wParam);
  if (request == SCROLL_SETUP) return 1;
  int minimum = 0, maximum = 0;
  GetScrollRange(scrollBar, SB_CTL, &minimum, &maximum);
  int position = GetScrollPos(scrollBar, SB_CTL), old = position;
  int page = maximum / 8;
  switch (request) {
  case SB_LINELEFT: position--; break;
  case SB_LINERIGHT: position++; break;
  case SB_PAGELEFT: position -= page; break;
  case SB_PAGERIGHT: position += page; break;
  case SB_THUMBPOSITION: position = (short)HIWORD(wParam); break;
  case SB_THUMBTRACK:
    position = (short)HIWORD(wParam);
    InvalidateRect(scrollBar, nullptr, FALSE);
    break;
  default: break;
  }
  if (position < 0) position = 0;
  if (position > maximum) position = maximum;
  if (position == old) return 0;
  SetScrollPos(scrollBar, SB_CTL, position, TRUE);
  return 1;
}

void UpdateFilterScrollBars(HWND dialog, HWND scrollBar, int id, FILTERPARAM *param)
{
  const FILTERPARAMROW *row = FindParamRow(id);
  if (!row || row->Kind != PARAM_SCROLL || row->Control != id) return;
  int32_t value = ClampParam(*row, GetScrollPos(scrollBar, SB_CTL));
  *ParamField(param, *row) = value;
  ShowScrollValue(dialog, *row, value);
  param->Stale = 1;
}

// ---- Commands ------------------------------------------------------------------------------------------

// Percentages are of this.
static const int PERCENT = 100;

// The new size in pixels that the Resize percentages give.
static void ShowResizePixels(HWND dialog, FILTERPARAM *param)
{
  int width = 0, depth = 0;
  if (!GetBitmapDimensions(param->Source, &width, &depth, nullptr, nullptr)) return;
  int across = GetSpinValue(dialog, IDC_RESIZEWIDTH);
  int down = GetSpinValue(dialog, IsDlgButtonChecked(dialog, IDC_RESIZECONSTANT) ? IDC_RESIZEWIDTH : IDC_RESIZEDEPTH);
  SetDlgItemInt(dialog, IDC_RESIZEPIXELSWIDE, (UINT)((int64_t)across * width / PERCENT), FALSE);
  SetDlgItemInt(dialog, IDC_RESIZEPIXELSDEEP, (UINT)((int64_t)down * depth / PERCENT), FALSE);
}

// The rotation angle typed in degrees with one decimal, as tenths within the row's range.
static int32_t ReadAngle(HWND dialog, const FILTERPARAMROW &row)
{
  char text[TEXT_LENGTH + 1] = "";
  GetDlgItemTextA(dialog, row.Control, text, sizeof text);
  double tenths = strtod(text, nullptr) * 10.0;
  if (!(tenths > 0)) return row.Minimum;
  if (tenths >= row.Maximum) return row.Maximum;
  return (int32_t)tenths;
}

static void PickColour(HWND dialog, const FILTERPARAMROW &row, FILTERPARAM *param)
{
  COLORREF colour = (COLORREF)*ParamField(param, row);
  if (!COMMONDoColourSelect(dialog, &colour)) return;
  *ParamField(param, row) = ClampParam(row, (int32_t)colour);
  InvalidateRect(GetDlgItem(dialog, row.Control), nullptr, FALSE);
}

int FilterDoCommand(HWND dialog, WPARAM wParam, LPARAM, FILTERPARAM *param)
{
  if (!param || !IsWindowVisible(dialog)) return 0;
  int id = LOWORD(wParam), code = HIWORD(wParam);
  // The up-downs stand for their edit boxes.
  if (id >= SPIN_ID_OFFSET) id -= SPIN_ID_OFFSET;
  const FILTERPARAMROW *row = id >= IDC_FIRSTPARAMETER ? FindParamRow(id) : nullptr;
  if (!row || row->Kind == PARAM_SCROLL) return 0;
  int32_t *field = ParamField(param, *row);
  switch (row->Kind) {
  case PARAM_CHECK:
    *field = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    if (id == IDC_RESIZECONSTANT) {
      FilterCheckSelect(dialog, param);
      ShowResizePixels(dialog, param);
    }
    break;
  case PARAM_RADIO:
    if (id == row->Control) *field = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 0 : 1;
    else *field = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
    SetRadioPair(dialog, *row, *field);
    break;
  case PARAM_LIST: {
    if (code != CBN_CLOSEUP) return 1;
    LRESULT selected = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return 1;
    *field = ClampParam(*row, (int32_t)selected);
    break;
  }
  case PARAM_SPIN:
    // A typed number is held to the range of the up-down's caption: an emptied box cannot give 0 %.
    *field = ClampParam(*row, GetSpinValue(dialog, id));
    if (id == IDC_RESIZEWIDTH || id == IDC_RESIZEDEPTH) ShowResizePixels(dialog, param);
    break;
  case PARAM_ANGLE: *field = ReadAngle(dialog, *row); break;
  case PARAM_COLOUR:
    if (code != BN_CLICKED) return 1;
    PickColour(dialog, *row, param);
    break;
  default: return 0;
  }
  // Every change of a parameter makes the shown result out of date, so OK previews again.
  param->Stale = 1;
  return 1;
}

// ---- Notifications and drawing -------------------------------------------------------------------------

int FilterHandleNotifyMessage(HWND dialog, UINT, WPARAM, LPARAM lParam, int *answer)
{
  const NMUPDOWN *note = (const NMUPDOWN *)lParam;
  *answer = -1;
  if (!note || note->hdr.code != UDN_DELTAPOS || note->hdr.idFrom != IDC_ROTATEANGLE + SPIN_ID_OFFSET) return 1;
  char text[TEXT_LENGTH + 1] = "";
  GetDlgItemTextA(dialog, IDC_ROTATEANGLE, text, sizeof text);
  double degrees = strtod(text, nullptr) + (note->iDelta > 0 ? 0.1 : -0.1);
  if (degrees < 0) degrees = 0;
  if (degrees > ANGLE_LARGEST) degrees = ANGLE_LARGEST;
  SetAngleText(dialog, IDC_ROTATEANGLE, degrees);
  *answer = 0;
  return 1;
}

int FilterDrawDialogItems(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, FILTERPARAM *param)
{
  const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
  switch (item->CtlID) {
  // The pictures of the two rotation directions: the left-hand one tile 0, the right-hand one tile 1.
  case IDC_ROTATELEFTPICTURE:
    return DrawBitmapStaticButton(dialog, message, wParam, item, IDC_ROTATELEFTPICTURE,
                                  MAKEINTRESOURCEA(IDB_ROTATEDIRECTIONS), IDC_ROTATELEFTPICTURE);
  case IDC_ROTATERIGHTPICTURE:
    return DrawBitmapStaticButton(dialog, message, wParam, item, IDC_ROTATERIGHTPICTURE,
                                  MAKEINTRESOURCEA(IDB_ROTATEDIRECTIONS), IDC_ROTATERIGHTPICTURE - 1);
  case IDC_CURLCOLOUR: COMMONDrawColourButton(dialog, item, param ? (COLORREF)param->CurlColor : 0, 0); return 1;
  default: return 0;
  }
}

void FilterCheckSelect(HWND dialog, FILTERPARAM *)
{
  BOOL vertical = IsDlgButtonChecked(dialog, IDC_RESIZECONSTANT) != BST_CHECKED;
  for (int id : {IDC_RESIZEDEPTH, IDC_RESIZEDEPTH + SPIN_ID_OFFSET, IDC_RESIZEDEPTHCAPTION})
    EnableWindow(GetDlgItem(dialog, id), vertical);
}
