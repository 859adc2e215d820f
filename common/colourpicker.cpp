// The colour dialog: the system's full-size colour dialog on the template "COMMONColourSelectBox", whose hook
// adds the named colours of the current colour table, the hexadecimal labels and the up-down ranges.
#include "colourpicker.h"
#include <colordlg.h>
#include <commdlg.h>
#include <commctrl.h>
#include <stdio.h>
#include "colourres.h"
#include "colourtable.h"
#include "commands.h"
#include "config.h"
#include "datapaths.h"
#include "globals.h"
#include "messages.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"

// The up-down controls of the six value boxes and their ranges, set in code.
struct SPINRANGE {
  int Spin;
  int Maximum;
};
// Each up-down range runs from 0 up to Maximum; see OnInitDialog.
static const SPINRANGE spinranges[] = {
    {IDC_REDSPIN, 255}, {IDC_GREENSPIN, 255}, {IDC_BLUESPIN, 255},
    {IDC_HUESPIN, 239}, {IDC_SATSPIN, 240},   {IDC_LUMSPIN, 240},
};

// The boxes that get a hexadecimal label.
static const int hexboxes[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};

// The window procedure of the edit class, to which the hexadecimal boxes pass every message on.
static WNDPROC EditClassProc()
{
  // The edit class's procedure is cached after the first successful lookup. If that lookup fails,
  // it stays null and is looked up again on the next call.
  static WNDPROC proc;
  if (!proc) {
    WNDCLASSA edit;
    if (GetClassInfoA(nullptr, "EDIT", &edit)) proc = edit.lpfnWndProc;
  }
  return proc;
}

LRESULT CALLBACK COMMONColorSelectHexSubclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Only WM_SETTEXT with text updates the label: the decimal text becomes two hexadecimal digits
  // and "H", e.g. "200" gives "C8H". Text that is not a number gives "00H". The label's id is the
  // box's id plus IDC_HEXLABEL, as OnLayout created it.
  if (message == WM_SETTEXT && lParam) {
    char hex[16];
    snprintf(hex, sizeof hex, "%02XH", (unsigned)strtoul((const char *)lParam, nullptr, 10));
    SetDlgItemTextA(GetParent(box), GetDlgCtrlID(box) + IDC_HEXLABEL, hex);
  }
  WNDPROC edit = EditClassProc();
  // Every message then goes on to the edit class's procedure, or to DefWindowProcA when that
  // procedure could not be found.
  return edit ? CallWindowProcA(edit, box, message, wParam, lParam) : DefWindowProcA(box, message, wParam, lParam);
}

// The path is built again on each call from ColourTableFile, so after OnOpen changes that name,
// later loads and saves use the new table.
static const char *TablePath() { return COMMONAddApplicationDataSubPath(ColourTableFile); }

static COLORREF BoxColour(HWND dialog)
{
  // GetDlgItemInt gives 0 for text that is not a number. Each value is masked to 0..255, so 300
  // becomes 44.
  return RGB(GetDlgItemInt(dialog, COLOR_RED, nullptr, FALSE) & 0xFF,
             GetDlgItemInt(dialog, COLOR_GREEN, nullptr, FALSE) & 0xFF,
             GetDlgItemInt(dialog, COLOR_BLUE, nullptr, FALSE) & 0xFF);
}

// This runs from a posted message, so it happens only after WM_INITDIALOG has been handled.
static void OnLayout(HWND dialog)
{
  int labelWidth = 0;
  for (int id : hexboxes) {
    HWND box = GetDlgItem(dialog, id);
    if (!box) continue;
    RECT r;
    GetWindowRect(box, &r);
    MapWindowPoints(HWND_DESKTOP, dialog, (POINT *)&r, 2);
    // Each label sits 18 pixels right of its box and 4 pixels lower, with the box's width and 4
    // pixels less height.
    HWND label = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, r.right + 18, r.top + 4,
                                 r.right - r.left, r.bottom - r.top - 4, dialog,
                                 (HMENU)(INT_PTR)(id + IDC_HEXLABEL), hInst, nullptr);
    if (!label) continue;
    SendMessageA(label, WM_SETFONT, SendMessageA(box, WM_GETFONT, 0, 0), FALSE);
    // A box is subclassed only once its label exists.
    SetWindowLongPtrA(box, GWLP_WNDPROC, (LONG_PTR)COMMONColorSelectHexSubclass);
    char text[16];
    GetWindowTextA(box, text, sizeof text);
    // Setting the box's current text again passes it through the subclass, which fills in the
    // label at once.
    SetWindowTextA(box, text);
    labelWidth = r.right - r.left;
  }
  RECT w;
  GetWindowRect(dialog, &w);
  // The dialog is widened by the width of the last label made plus 2 pixels, or by 2 alone when no
  // label was made, then centred again.
  SetWindowPos(dialog, nullptr, 0, 0, w.right - w.left + labelWidth + 2, w.bottom - w.top,
               SWP_NOMOVE | SWP_NOZORDER);
  CentreWindow(dialog);
}

static void OnMatch(HWND dialog)
{
  HWND list = GetDlgItem(dialog, IDC_COLOURLIST);
  COLORREF colour = BoxColour(dialog);
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  // The selection is cleared first so that a failed search leaves no stale selection. When nothing
  // matches, the first entry is selected; an empty list stays unselected. LB_SETCURSEL raises no
  // LBN_SELCHANGE, so the boxes keep their values.
  SendMessageA(list, LB_SETCURSEL, (WPARAM)-1, 0);
  for (int i = 0; i < count; i++)
    if ((COLORREF)SendMessageA(list, LB_GETITEMDATA, i, 0) == colour) {
      SendMessageA(list, LB_SETCURSEL, i, 0);
      break;
    }
  if (SendMessageA(list, LB_GETCURSEL, 0, 0) == LB_ERR) SendMessageA(list, LB_SETCURSEL, 0, 0);
}

static BOOL OnInitDialog(HWND dialog)
{
  // UDM_SETRANGE takes the upper limit in the low word and the lower limit in the high word, so
  // each range is 0..Maximum.
  for (const SPINRANGE &s : spinranges) SendDlgItemMessageA(dialog, s.Spin, UDM_SETRANGE, 0, MAKELPARAM(s.Maximum, 0));
  // Layout and matching are posted and run after this handler returns. Matching is posted after
  // the table is loaded so that it searches a filled list.
  PostMessageA(dialog, UM_COLOURDIALOGLAYOUT, 0, 0);
  LoadColourTable(dialog, TablePath(), IDC_COLOURLIST);
  PostMessageA(dialog, UM_COLOURDIALOGMATCH, 0, 0);
  DestroyWindow(GetDlgItem(dialog, IDC_HELPBUTTON));
  CentreWindow(dialog);
  return FALSE;
}

static BOOL OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  // An itemID of -1 (an empty list being focused) is left to the default drawing.
  if (item->CtlID != IDC_COLOURLIST || item->itemID == (UINT)-1) return FALSE;
  char name[COLOURTABLE_LINE + 1];
  LRESULT length = SendMessageA(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0);
  if (length == LB_ERR || length > COLOURTABLE_LINE) return FALSE;
  if (SendMessageA(item->hwndItem, LB_GETTEXT, item->itemID, (LPARAM)name) == LB_ERR) return FALSE;
  COLORREF colour = (COLORREF)item->itemData;
  HDC dc = item->hDC;
  const RECT &r = item->rcItem;
  int oldMode = SetBkMode(dc, TRANSPARENT);
  // Selected rows get the button-shadow colour as background; other rows get white.
  HBRUSH back = CreateSolidBrush((item->itemState & ODS_SELECTED) ? GetSysColor(COLOR_BTNSHADOW) : RGB(255, 255, 255));
  FillRect(dc, &r, back);
  DeleteObject(back);
  // The name starts 30 pixels in, past the swatch drawn from x 4 to 24 with the current pen as its
  // outline.
  TextOutA(dc, r.left + 30, r.top + 1, name, lstrlenA(name));
  HBRUSH swatch = CreateSolidBrush(colour);
  HBRUSH oldBrush = (HBRUSH)SelectObject(dc, swatch);
  Rectangle(dc, r.left + 4, r.top + 2, r.left + 24, r.bottom - 2);
  SelectObject(dc, oldBrush);
  DeleteObject(swatch);
  SetBkMode(dc, oldMode);
  return TRUE;
}

static void OnListCommand(HWND dialog, UINT code)
{
  HWND list = GetDlgItem(dialog, IDC_COLOURLIST);
  if (code == LBN_SELCHANGE) {
    LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return;
    COLORREF colour = (COLORREF)SendMessageA(list, LB_GETITEMDATA, selected, 0);
    // SetDlgItemInt sets the text through WM_SETTEXT, so the subclassed boxes also update their
    // hexadecimal labels.
    SetDlgItemInt(dialog, COLOR_RED, GetRValue(colour), FALSE);
    SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(colour), FALSE);
    SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(colour), FALSE);
  } else if (code == LBN_DBLCLK) {
    // A double click works as OK.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
}

static void OnAdd(HWND dialog)
{
  HWND list = GetDlgItem(dialog, IDC_COLOURLIST);
  COLORREF colour = BoxColour(dialog);
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  // Each existing entry with the same colour asks for confirmation in turn. Any answer but Yes
  // abandons the add. The name in the question stays empty when it is too long for the buffer.
  for (int i = 0; i < count; i++) {
    if ((COLORREF)SendMessageA(list, LB_GETITEMDATA, i, 0) != colour) continue;
    char name[COLOURTABLE_LINE + 1] = "";
    if (SendMessageA(list, LB_GETTEXTLEN, i, 0) <= COLOURTABLE_LINE) SendMessageA(list, LB_GETTEXT, i, (LPARAM)name);
    char question[512];
    snprintf(question, sizeof question, FetchString(IDS_COLOUREXISTS), name);
    if (DoYesNo(dialog, question) != IDYES) return;
  }
  if (!AddTableColour(dialog, colour, IDC_COLOURLIST)) return;
  // The table is saved at once, so an added colour stays even if the colour dialog is then
  // cancelled.
  SaveColourTable(dialog, TablePath(), IDC_COLOURLIST);
  PostMessageA(dialog, UM_COLOURDIALOGMATCH, 0, 0);
}

static void OnDelete(HWND dialog)
{
  HWND list = GetDlgItem(dialog, IDC_COLOURLIST);
  LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  if (DoYesNo(dialog, FetchString(IDS_COLOURDELETE)) != IDYES) return;
  SendMessageA(list, LB_DELETESTRING, selected, 0);
  SaveColourTable(dialog, TablePath(), IDC_COLOURLIST);
  // The selection moves to the entry before the deleted one. Deleting entry 3 selects entry 2;
  // deleting entry 0 selects the new entry 0.
  SendMessageA(list, LB_SETCURSEL, selected > 0 ? selected - 1 : 0, 0);
}

static void OnOpen(HWND dialog)
{
  char name[CONFIG_TEXT_LENGTH + 1];
  snprintf(name, sizeof name, "%s", ColourTableFile);
  if (!GetOpenColourTableName(dialog, name)) return;
  // ColourTableFile changes only when the name dialog returns OK; the list is then reloaded from
  // the new table.
  snprintf(ColourTableFile, sizeof ColourTableFile, "%s", name);
  LoadColourTable(dialog, TablePath(), IDC_COLOURLIST);
  InvalidateRect(GetDlgItem(dialog, IDC_COLOURLIST), nullptr, TRUE);
  PostMessageA(dialog, UM_COLOURDIALOGMATCH, 0, 0);
}

static BOOL OnCommand(HWND dialog, int id, UINT code)
{
  switch (id) {
  case IDC_COLOURLIST: OnListCommand(dialog, code); break;
  case IDC_COLOURADD: OnAdd(dialog); break;
  case IDC_COLOURDELETE: OnDelete(dialog); break;
  case IDC_COLOUROPEN: OnOpen(dialog); break;
  }
  // FALSE lets the system dialog process every command too, including the IDOK sent by a double
  // click.
  return FALSE;
}

UINT_PTR CALLBACK ColourHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return OnInitDialog(dialog);
  case UM_COLOURDIALOGLAYOUT: OnLayout(dialog); return 0;
  case UM_COLOURDIALOGMATCH: OnMatch(dialog); return 0;
  case WM_DRAWITEM: return OnDrawItem(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
  case WM_LBUTTONUP:
    // A click in the spectrum or the luminance bar has ended: let the red box report the new colour.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(COLOR_RED, 0), (LPARAM)GetDlgItem(dialog, COLOR_RED));
    return 0;
  }
  return 0;
}

int COMMONDoColourSelect(HWND owner, COLORREF *colour)
{
  COLORREF custom[16] = {}; // the template shows no custom colours, but the dialog needs the array
  CHOOSECOLORA cc = {};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.hInstance = (HWND)hInst;
  cc.rgbResult = *colour;
  cc.lpCustColors = custom;
  // CC_RGBINIT starts the dialog at *colour, and CC_FULLOPEN shows the colour-mixing part. The
  // hook and the template come from hInst.
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_ENABLETEMPLATE;
  cc.lpfnHook = ColourHookProc;
  cc.lpTemplateName = "COMMONColourSelectBox";
  // On Cancel or failure, *colour keeps its value.
  if (!ChooseColorA(&cc)) return 0;
  *colour = cc.rgbResult;
  return 1;
}

int COMMONDrawColourButton(HWND dialog, const DRAWITEMSTRUCT *item, COLORREF colour, int flags)
{
  return DrawColourButton(dialog, WM_DRAWITEM, item->CtlID, item, nullptr, (int32_t)colour, flags, 24);
}
