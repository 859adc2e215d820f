// The wizard's main window: its controls, commands, owner-drawn list items and colours.
#include "qorbwin.h"
#include "qorbdata.h"
#include <windowsx.h>

// Child controls; y values below 0 count up from 384 less twice the caption height.
struct CONTROLROW {
  int id;
  const char *classname;
  DWORD style;
  int x, y, width, height;
  const char *text;
};

#define BUTTON_ROW (-1)
#define LIST_STYLE                                                                                          \
  (WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS | \
   LBS_NOTIFY)
#define BUTTON_STYLE (BS_PUSHBUTTON | BS_CENTER | WS_TABSTOP)

static const CONTROLROW controls[] = {
    {-1, "STATIC", SS_LEFT, 8, 4, 564, 68,
     "Association Wizard will configure Windows to run Tintara as the default viewer for your choice of the graphic "
     "file formats it supports. It will also configure other Korvint Bresnolix applications installed on your system "
     "to call Tintara as their default paint applications. The changes made by Association Wizard cannot by undone "
     "automatically or by uninstalling Tintara. Please see Help before using this function."},
    {IDC_FORMATTEXT, "STATIC", SS_LEFT, 8, 80, 224, 108,
     "These are the file formats supported by Tintara. You can associate one or more of these with Tintara. Having "
     "done so, double-clicking on one of the associated file types in Explorer or any other suitable Windows "
     "application will cause it to open in Tintara."},
    {IDC_FORMATLIST, "LISTBOX", LIST_STYLE, 240, 80, 316, 108, ""},
    {IDC_APPLICATIONTEXT, "STATIC", SS_LEFT, 8, 196, 224, 136,
     "These are other Korvint Bresnolix applications installed on your system which can call a paint application. "
     "You can configure one or more of them to call Tintara, rather than the default Windows Paint application, for "
     "their paint functions."},
    {IDC_APPLICATIONLIST, "LISTBOX", LIST_STYLE, 240, 196, 316, 136, ""},
    {IDC_SHOWHELP, "BUTTON", BUTTON_STYLE, 196, BUTTON_ROW, 72, 24, "Help"},
    {IDC_SELECTALL, "BUTTON", BUTTON_STYLE, 268, BUTTON_ROW, 72, 24, "Select All"},
    {IDC_CLEARALL, "BUTTON", BUTTON_STYLE, 340, BUTTON_ROW, 72, 24, "Clear All"},
    {IDC_ASSOCIATE, "BUTTON", BUTTON_STYLE, 412, BUTTON_ROW, 72, 24, "Associate"},
    {IDC_QUIT, "BUTTON", BUTTON_STYLE, 484, BUTTON_ROW, 72, 24, "Quit"},
};

// Height of a list item in pixels.
#define ITEM_HEIGHT 16

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT)
{
  int buttonY = 384 - 2 * GetSystemMetrics(SM_CYCAPTION);
  for (const CONTROLROW &c : controls) {
    HWND child = CreateWindowA(c.classname, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x,
                               c.y == BUTTON_ROW ? buttonY : c.y, c.width, c.height, hwnd,
                               (HMENU)(INT_PTR)c.id, hInst, NULL);
    if (!child) return FALSE;
  }
  return TRUE;
}

static void OnListChange(HWND hwnd, UINT code)
{
  if (code == LBN_SELCHANGE) UpdateAssociateButton(hwnd);
}

static void OnSelectAll(HWND hwnd, UINT) { SelectEveryItem(hwnd, TRUE); }
static void OnClearAll(HWND hwnd, UINT) { SelectEveryItem(hwnd, FALSE); }
static void OnAssociate(HWND hwnd, UINT) { DoAssociate(hwnd); }
static void OnQuit(HWND hwnd, UINT) { SendMessageA(hwnd, WM_CLOSE, 0, 0); }
static void OnHelp(HWND hwnd, UINT) { DoHelp(hwnd); }
static void OnAbout(HWND hwnd, UINT) { DoAbout(hwnd); }

struct COMMANDROW {
  int id;
  void (*run)(HWND hwnd, UINT code);
  BOOL notification;  // runs on every notification code, not only on a click or a menu choice (code 0)
};

static const COMMANDROW commands[] = {
    {IDC_FORMATLIST, OnListChange, TRUE},
    {IDC_APPLICATIONLIST, OnListChange, TRUE},
    {IDC_SELECTALL, OnSelectAll, FALSE},
    {IDC_CLEARALL, OnClearAll, FALSE},
    {IDC_ASSOCIATE, OnAssociate, FALSE},
    {IDC_QUIT, OnQuit, FALSE},
    {IDC_SHOWHELP, OnHelp, FALSE},
    {IDC_ABOUT, OnAbout, FALSE},
};

static void OnCommand(HWND hwnd, int id, HWND, UINT code)
{
  for (const COMMANDROW &c : commands)
    if (c.id == id && (c.notification || code == BN_CLICKED)) {
      c.run(hwnd, code);
      return;
    }
}

static void OnMeasureItem(HWND, MEASUREITEMSTRUCT *item)
{
  item->itemHeight = ITEM_HEIGHT;
}

// A white row with a tick box, crossed when the item is selected, and the item's columns.
static void OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  if (item->CtlType != ODT_LISTBOX || item->itemID == (UINT)-1) return;
  HDC dc = item->hDC;
  const RECT &r = item->rcItem;
  HPEN oldPen = SelectPen(dc, GetStockObject(NULL_PEN));
  HBRUSH oldBrush = SelectBrush(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 2);
  SelectPen(dc, oldPen);
  SelectBrush(dc, oldBrush);

  Rectangle(dc, r.left + 8, r.top + 2, r.left + 19, r.top + 13);
  if (item->itemState & ODS_SELECTED) {
    MoveToEx(dc, r.left + 8, r.top + 2, NULL);
    LineTo(dc, r.left + 18, r.top + 12);
    MoveToEx(dc, r.left + 8, r.top + 12, NULL);
    LineTo(dc, r.left + 18, r.top + 2);
  }

  char text[ITEM_TEXT];
  if (ListBox_GetTextLen(item->hwndItem, item->itemID) >= ITEM_TEXT) return;
  ListBox_GetText(item->hwndItem, item->itemID, text);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  if (item->CtlID == IDC_FORMATLIST) {
    FORMATITEM format;
    ParseFormatLine(text, &format);
    TextOutA(dc, r.left + 24, r.top + 1, format.extension, lstrlenA(format.extension));
    TextOutA(dc, r.left + 72, r.top + 1, format.description, lstrlenA(format.description));
  } else {
    APPLICATIONITEM application;
    ParseApplicationLine(text, &application);
    TextOutA(dc, r.left + 24, r.top + 1, application.name, lstrlenA(application.name));
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

static HBRUSH OnCtlColor(HWND, HDC dc, HWND, int)
{
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return FaceBrush;
}

static void OnDestroy(HWND)
{
  PostQuitMessage(0);
}

LRESULT CALLBACK WizardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
    HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
    HANDLE_MSG(hwnd, WM_MEASUREITEM, OnMeasureItem);
  case WM_DRAWITEM:
    OnDrawItem(hwnd, (const DRAWITEMSTRUCT *)lParam);
    return TRUE;
    HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColor);
    HANDLE_MSG(hwnd, WM_CTLCOLORBTN, OnCtlColor);
    HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
