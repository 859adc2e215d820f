// The Setup property sheet. The page keeps no list of its own: it walks `configitem` and shows each row whose
// Control exists on the page, so an option joins the page with its control in the template and its id in the
// row.
#include "setup.h"
#include <windowsx.h>
#include <commctrl.h>
#include <prsht.h>
#include <stdio.h>
#include <string.h>
#include "config.h"
#include "globals.h"
#include "help.h"
#include "ownerdraw.h"
#include "paths.h"
#include "services.h"
#include "spinfield.h"
#include "theme.h"

static const char SetupPageTitle[] = "Files / Display";
static const char SetupCaption[] = "Setup";
enum {
  SETUP_CHOOSETHEME = 2001,
  // Each browse button's id is its edit box's id plus 15000. The range up to 15999 covers edit ids
  // 0 to 999.
  SETUP_BROWSEOFFSET = 15000, // the browse button of edit box N is N + 15000
  SETUP_BROWSELAST = 15999
};

// Reads the row's Variable as a 32-bit number. This holds only for numeric rows; string rows use
// Variable as a char buffer.
static int32_t *Number(const CONFIGITEM &row) { return (int32_t *)row.Variable; }

// A number read from the page, kept within the range the configuration accepts for the key as well.
static int32_t ClampToRow(const CONFIGITEM &row, int32_t value)
{
  // Choice rows keep the index or value as read. Other rows are held to Minimum..Maximum: with
  // 1..100, a typed 250 is stored as 100.
  if (row.Choices) return value;
  if (value < row.Minimum) return row.Minimum;
  if (value > row.Maximum) return row.Maximum;
  return value;
}

static void ShowChoice(HWND combo, const CONFIGITEM &row)
{
  // The list is emptied first, so filling it again does not duplicate the entries.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const CONFIGOPTION *options = (const CONFIGOPTION *)row.Options;
  int selected = -1;
  // The options list ends at the first entry whose Text is null. A row with no Options gives an
  // empty list.
  for (int i = 0; options && options[i].Text; i++) {
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)options[i].Text);
    // With CONFIG_BYVALUE the stored number is matched against each option's Value; otherwise it
    // is the option's position. When values repeat, the first match is selected. No match passes
    // -1, which leaves the combo with no selection.
    bool match = (row.Flags & CONFIG_BYVALUE) ? options[i].Value == *Number(row) : i == *Number(row);
    if (match && selected < 0) selected = i;
  }
  SendMessageA(combo, CB_SETCURSEL, selected, 0);
}

static void StoreChoice(HWND combo, const CONFIGITEM &row)
{
  int selected = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  const CONFIGOPTION *options = (const CONFIGOPTION *)row.Options;
  // With nothing selected, or no options, the variable keeps its old value.
  if (selected < 0 || !options) return;
  *Number(row) = (row.Flags & CONFIG_BYVALUE) ? options[selected].Value : selected;
}

void SetSetupControls(HWND page)
{
  // Rows whose Control is 0, or whose control is not on this page, are skipped. This is how one
  // table serves a page that shows only part of it.
  for (const CONFIGITEM &row : configitem) {
    HWND control = row.Control ? GetDlgItem(page, row.Control) : nullptr;
    if (!control) continue;
    // The user data is cleared first. It ends up holding the value only for colour rows, and
    // GetSetupControls reads it back from there.
    SetWindowLongPtrA(control, GWLP_USERDATA, 0);
    // A row is handled by the first test it meets, in the order colour, choice, spin number,
    // string, flag. A number row without CONFIG_SPIN is neither shown nor stored.
    if (row.Type & CONFIG_COLOUR) {
      SetWindowLongPtrA(control, GWLP_USERDATA, *Number(row));
    } else if (row.Type & CONFIG_CHOICE) {
      ShowChoice(control, row);
    } else if ((row.Type & CONFIG_INT) && (row.Type & CONFIG_SPIN)) {
      SetSpinField(page, row.Control, (unsigned)*Number(row));
    } else if (row.Type & CONFIG_STRING) {
      // The edit is limited to CONFIG_TEXT_LENGTH characters. GetSetupControls reads back
      // CONFIG_TEXT_LENGTH + 1 bytes, terminator included.
      SendMessageA(control, EM_LIMITTEXT, CONFIG_TEXT_LENGTH, 0);
      SetWindowTextA(control, (const char *)row.Variable);
    } else if (row.Type & CONFIG_FLAG) {
      CheckDlgButton(page, row.Control, *Number(row) ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void GetSetupControls(HWND page)
{
  for (const CONFIGITEM &row : configitem) {
    HWND control = row.Control ? GetDlgItem(page, row.Control) : nullptr;
    if (!control) continue;
    // Colour rows take whatever is now in the control's user data, set at load or changed since.
    if (row.Type & CONFIG_COLOUR) {
      *Number(row) = (int32_t)GetWindowLongPtrA(control, GWLP_USERDATA);
    } else if (row.Type & CONFIG_CHOICE) {
      StoreChoice(control, row);
    } else if ((row.Type & CONFIG_INT) && (row.Type & CONFIG_SPIN)) {
      *Number(row) = ClampToRow(row, GetSpinValue(page, row.Control));
    } else if (row.Type & CONFIG_STRING) {
      // The row's Variable must hold CONFIG_TEXT_LENGTH + 1 bytes.
      GetWindowTextA(control, (char *)row.Variable, CONFIG_TEXT_LENGTH + 1);
    } else if (row.Type & CONFIG_FLAG) {
      *Number(row) = IsDlgButtonChecked(page, row.Control) == BST_CHECKED ? 1 : 0;
    }
  }
}

// A browse button of a row whose Options is its callback: the chosen path goes into the row's edit box.
static void Browse(HWND page, int id)
{
  for (const CONFIGITEM &row : configitem) {
    // Only a row flagged CONFIG_BROWSE, with a callback in Options and a matching id, is used. The
    // first such row ends the search.
    if (!(row.Flags & CONFIG_BROWSE) || row.Control + SETUP_BROWSEOFFSET != id || !row.Options) continue;
    char path[MAX_PATH + 1];
    // The callback starts from the last open path. Only when it returns nonzero are the edit box
    // and the remembered path updated.
    GetOpenPath(path);
    if (((CONFIGBROWSEPROC)row.Options)(page, path)) {
      SetDlgItemTextA(page, row.Control, path);
      SetOpenPath(path);
    }
    return;
  }
}

static BOOL OnInitDialog(HWND page, HWND, LPARAM)
{
  SetSetupControls(page);
  return TRUE;
}

static void OnCommand(HWND page, int id, HWND, UINT)
{
  if (id == SETUP_CHOOSETHEME) COMMONThemeChooseTheme(page, ThemeCurrent);
  else if (id >= SETUP_BROWSEOFFSET && id <= SETUP_BROWSELAST) Browse(page, id);
}

static LRESULT OnNotify(HWND page, int, NMHDR *header)
{
  // Only PSN_APPLY writes the controls back; closing any other way leaves the globals as they
  // were.
  if (header->code != PSN_APPLY) return FALSE;
  GetSetupControls(page);
  // PSNRET_NOERROR lets the sheet accept the values and close.
  SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
  return TRUE;
}

INT_PTR CALLBACK SetupPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(page, wParam, lParam, OnInitDialog);
  case WM_NOTIFY: return HANDLE_WM_NOTIFY(page, wParam, lParam, OnNotify);
  case WM_HELP: DoHelp(page, "SETUP"); return TRUE;
  case WM_COMMAND: HANDLE_WM_COMMAND(page, wParam, lParam, OnCommand); return TRUE;
  // All other messages go to DialogColours, whose result is returned as the page's answer.
  default: return DialogColours(page, message, wParam, lParam);
  }
}

void DoSetup(HWND parent)
{
  PROPSHEETPAGEA description = {};
  description.dwSize = sizeof description;
  description.dwFlags = PSP_USETITLE;
  description.hInstance = hInst;
  description.pszTemplate = "SetupPropertyOne";
  description.pfnDlgProc = SetupPage;
  description.pszTitle = SetupPageTitle;
  PROPSHEETHEADERA sheet = {};
  sheet.dwSize = sizeof sheet;
  // PSH_NOAPPLYNOW removes the Apply button, so PSN_APPLY arrives only when OK is pressed.
  sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  sheet.hwndParent = parent;
  sheet.hInstance = hInst;
  sheet.pszCaption = SetupCaption;
  sheet.nPages = 1;
  sheet.nStartPage = 0;
  sheet.ppsp = &description;
  PropertySheetA(&sheet);
}
