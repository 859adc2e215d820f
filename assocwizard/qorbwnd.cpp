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
    {IDC_INTRODUCTION, "STATIC", SS_LEFT, 8, 4, 564, 68,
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

// Layout by text. The rows of the table are the least each control gets; the introduction spans the
// width of the lists, a text beside a list and the list share the taller of their heights, the rows
// below move down by what a row gained, and the buttons are as wide as their texts need (at least the
// table's width), right-aligned under the lists with a gap between them. The window grows when the
// controls need more room than it has.
#define LAYOUT_GAP 8       // between rows, and the margin of the window's edges
#define BUTTON_GAP 4       // between two buttons
#define BUTTON_PADDING 8   // beside a button's text, each side
#define BUTTON_LEADING 10  // above and below a button's text, together

struct LAYOUTROW {
  int text, list;  // the text control and the list beside it (0 for none)
};
static const LAYOUTROW layoutrows[] = {
    {IDC_INTRODUCTION, 0}, {IDC_FORMATTEXT, IDC_FORMATLIST}, {IDC_APPLICATIONTEXT, IDC_APPLICATIONLIST}};
static const int layoutbuttons[] = {IDC_SHOWHELP, IDC_SELECTALL, IDC_CLEARALL, IDC_ASSOCIATE, IDC_QUIT};

static const CONTROLROW *ControlRow(int id)
{
  for (const CONTROLROW &c : controls)
    if (c.id == id) return &c;
  return NULL;
}

// The height a control's text takes wrapped at width, as a static control draws it.
static int TextHeight(HDC dc, const char *text, int width)
{
  RECT r = {0, 0, width, 0};
  DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  return r.bottom;
}

static void Place(HWND hwnd, int id, int x, int y, int width, int height)
{
  SetWindowPos(GetDlgItem(hwnd, id), NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayoutWizard(HWND hwnd)
{
  HDC dc = GetDC(hwnd);
  HGDIOBJ oldFont = SelectObject(dc, WizardFont);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  const CONTROLROW *list = ControlRow(IDC_FORMATLIST);
  const int left = ControlRow(IDC_INTRODUCTION)->x, right = list->x + list->width;

  int top = 0, bottom = 0;
  for (const LAYOUTROW &row : layoutrows) {
    const CONTROLROW *text = ControlRow(row.text);
    int width = row.list ? text->width : right - left;
    int height = TextHeight(dc, text->text, width);
    const CONTROLROW *beside = row.list ? ControlRow(row.list) : NULL;
    if (height < text->height) height = text->height;
    if (beside && height < beside->height) height = beside->height;
    if (top < text->y) top = text->y;
    Place(hwnd, row.text, text->x, top, width, height);
    if (beside) Place(hwnd, row.list, beside->x, top, beside->width, height);
    bottom = top + height;
    top = bottom + LAYOUT_GAP;
  }

  int buttonY = 384 - 2 * GetSystemMetrics(SM_CYCAPTION), buttonHeight = metrics.tmHeight + BUTTON_LEADING;
  if (buttonY < top) buttonY = top;
  int x = right, count = (int)(sizeof layoutbuttons / sizeof layoutbuttons[0]);
  for (int i = count - 1; i >= 0; i--) {
    const CONTROLROW *button = ControlRow(layoutbuttons[i]);
    SIZE extent;
    GetTextExtentPoint32A(dc, button->text, lstrlenA(button->text), &extent);
    int width = extent.cx + 2 * BUTTON_PADDING > button->width ? extent.cx + 2 * BUTTON_PADDING : button->width;
    int height = buttonHeight > button->height ? buttonHeight : button->height;
    x -= width;
    Place(hwnd, button->id, x, buttonY, width, height);
    if (buttonY + height > bottom) bottom = buttonY + height;
    x -= BUTTON_GAP;
  }
  SelectObject(dc, oldFont);
  ReleaseDC(hwnd, dc);

  // Grow the window downwards when the controls pass the bottom of its client area.
  RECT client, outer;
  GetClientRect(hwnd, &client);
  if (bottom + LAYOUT_GAP > client.bottom) {
    GetWindowRect(hwnd, &outer);
    SetWindowPos(hwnd, NULL, 0, 0, outer.right - outer.left, outer.bottom - outer.top + bottom + LAYOUT_GAP - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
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
