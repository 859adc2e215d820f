// The two small dialogs of colour tables: naming a colour to add, and choosing a table of the data folder.
#include "colourpicker.h"
#include <stdio.h>
#include <string.h>
#include "colourres.h"
#include "colourtable.h"
#include "datafilenames.h"
#include "globals.h"
#include "resource.h"
#include "services.h"

// The add dialog's parameter: the colour, the owner's list id and the owner.
#pragma pack(push, 1)
struct ADDCOLOURPARAM {
  COLORREF Colour;
  WORD List;
  HWND Owner;
};
#pragma pack(pop)

// This holds the running add dialog's parameter from WM_INITDIALOG until OK or Cancel. The swatch
// is drawn only while it is set.
static ADDCOLOURPARAM *addparam;

// The smallest name length OK accepts.
#define ADDCOLOUR_SHORTEST 3

static void AddInit(HWND dialog, ADDCOLOURPARAM *param)
{
  addparam = param;
  // The name box takes at most COLOURTABLE_NAME characters.
  SendDlgItemMessageA(dialog, IDC_ADDCOLOURNAME, EM_LIMITTEXT, COLOURTABLE_NAME, 0);
  SetDlgItemInt(dialog, IDC_ADDCOLOURRED, GetRValue(param->Colour), FALSE);
  SetDlgItemInt(dialog, IDC_ADDCOLOURGREEN, GetGValue(param->Colour), FALSE);
  SetDlgItemInt(dialog, IDC_ADDCOLOURBLUE, GetBValue(param->Colour), FALSE);
  // OK starts disabled. EN_CHANGE enables it once the name has ADDCOLOUR_SHORTEST (3) characters:
  // "Red" enables it, "Rd" does not.
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  HWND name = GetDlgItem(dialog, IDC_ADDCOLOURNAME);
  SetFocus(name);
  SendMessageA(name, EM_SETSEL, 0, -1);
  CentreWindow(dialog);
}

static void AddOK(HWND dialog)
{
  char name[COLOURTABLE_LINE + 1];
  if (GetDlgItemTextA(dialog, IDC_ADDCOLOURNAME, name, sizeof name) > 0) {
    // The name is appended at the end with index -1, as LoadColourTable does, so a later save
    // keeps the list's order. The item data is set only when the insert succeeded.
    LRESULT item = SendDlgItemMessageA(addparam->Owner, addparam->List, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)name);
    if (item >= 0) SendDlgItemMessageA(addparam->Owner, addparam->List, LB_SETITEMDATA, item, (LPARAM)addparam->Colour);
  }
  addparam = nullptr;
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK AddColourDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    AddInit(dialog, (ADDCOLOURPARAM *)lParam);
    return FALSE;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *item = (const DRAWITEMSTRUCT *)lParam;
    if (item->CtlID != IDC_ADDCOLOURSWATCH || !addparam) return FALSE;
    HBRUSH brush = CreateSolidBrush(addparam->Colour);
    HBRUSH old = (HBRUSH)SelectObject(item->hDC, brush);
    Rectangle(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    SelectObject(item->hDC, old);
    DeleteObject(brush);
    return TRUE;
  }
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case IDC_ADDCOLOURNAME:
      if (HIWORD(wParam) == EN_CHANGE)
        EnableWindow(GetDlgItem(dialog, IDOK),
                     GetWindowTextLengthA(GetDlgItem(dialog, IDC_ADDCOLOURNAME)) >= ADDCOLOUR_SHORTEST);
      return TRUE;
    case IDOK: AddOK(dialog); return TRUE;
    case IDCANCEL:
      addparam = nullptr;
      EndDialog(dialog, 0);
      return TRUE;
    }
    break;
  }
  return FALSE;
}

int AddTableColour(HWND owner, COLORREF colour, int list)
{
  ADDCOLOURPARAM param = {colour, (WORD)list, owner};
  // DialogBoxParamA gives -1 on failure and 0 on Cancel, and both yield 0 here.
  return (int)DialogBoxParamA(hInst, "COMMONAddColourBox", owner, AddColourDlgProc, (LPARAM)&param) > 0;
}

// The open dialog's buffer: the current name on entry, the chosen name with ".CCL" after OK.
static char *openname;

// Room in the 261-character name buffer for the typed name, leaving space for ".CCL".
#define TABLENAME_LENGTH (MAX_PATH - 4)

static void OpenInit(HWND dialog, char *name)
{
  // openname points at the caller's buffer until OK or Cancel ends the dialog.
  openname = name;
  HWND combo = GetDlgItem(dialog, IDC_COLOURTABLENAMES);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // The limit leaves room for ".CCL" and the terminator: 256 + 4 + 1 = 261.
  SendMessageA(combo, CB_LIMITTEXT, TABLENAME_LENGTH, 0);
  AddDataFileNames(combo, "CCL");
  char current[MAX_PATH + 1];
  snprintf(current, sizeof current, "%s", name);
  // The name is cut at its first ".", so "Basic.CCL" becomes "Basic" to match the list.
  // CB_SELECTSTRING selects the first entry that starts with that text.
  current[strcspn(current, ".")] = 0;
  SendMessageA(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)current);
  DestroyWindow(GetDlgItem(dialog, IDC_HELPBUTTON));
  SetFocus(combo);
  CentreWindow(dialog);
}

static void OpenOK(HWND dialog)
{
  char text[MAX_PATH + 1];
  int length = GetDlgItemTextA(dialog, IDC_COLOURTABLENAMES, text, TABLENAME_LENGTH + 1);
  // "Pastels" becomes "Pastels.CCL". With an empty box the buffer keeps the name it had, yet the
  // dialog still ends with 1.
  if (length > 0) snprintf(openname, MAX_PATH + 1, "%.*s.CCL", TABLENAME_LENGTH, text);
  openname = nullptr;
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK OpenColourDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    OpenInit(dialog, (char *)lParam);
    return FALSE; // the focus is set
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case IDC_COLOURTABLENAMES:
      // A double click in the list works as OK.
      if (HIWORD(wParam) == CBN_DBLCLK) OpenOK(dialog);
      return TRUE;
    case IDOK: OpenOK(dialog); return TRUE;
    case IDCANCEL:
      openname = nullptr;
      EndDialog(dialog, 0);
      return TRUE;
    }
    break;
  }
  return FALSE;
}

int GetOpenColourTableName(HWND owner, char *name)
{
  return (int)DialogBoxParamA(hInst, "COMMONOpenColourTableBox", owner, OpenColourDlgProc, (LPARAM)name) > 0;
}
