// The grid dialog: a document's grid spacing and whether the grid is active and drawn.
#include <windowsx.h>
#include "imagedialogs.h"
#include "blockset.h"
#include "config.h"
#include "dialogsres.h"
#include "globals.h"
#include "help.h"
#include "resource.h"
#include "services.h"
#include "spinfield.h"

// Set by OnInitDialog and cleared on OK or Cancel. While it is null, DoSetGridProc drops
// WM_COMMAND, so no handler reaches a record the dialog has finished with.
static BLOCKSET *gridrecord; // the record while the dialog is open

// The visible box can be changed only while the grid is active; greyed out, it keeps its check mark.
static void EnableVisible(HWND dialog)
{
  EnableWindow(GetDlgItem(dialog, IDC_GRIDVISIBLE), IsDlgButtonChecked(dialog, IDC_GRIDACTIVE) == BST_CHECKED);
}

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  // lParam is the record that DoSetGrid passed to DialogBoxParamA.
  gridrecord = (BLOCKSET *)lParam;
  SetSpinField(dialog, IDC_GRIDHORIZONTAL, (unsigned)gridrecord->GridHorizontal);
  SetSpinField(dialog, IDC_GRIDVERTICAL, (unsigned)gridrecord->GridVertical);
  CheckDlgButton(dialog, IDC_GRIDACTIVE, gridrecord->GridActive ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_GRIDVISIBLE, gridrecord->GridShow ? BST_CHECKED : BST_UNCHECKED);
  // This runs after both boxes are checked, so the visible box starts enabled only if the loaded
  // GridActive is set.
  EnableVisible(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  // FALSE because focus was already given to OK; returning TRUE would let the dialog manager move
  // focus to its first tab stop.
  return FALSE;
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  switch (id) {
  case IDC_GRIDACTIVE:
  // Either click works out the visible box's enabled state again, from the active box alone.
  case IDC_GRIDVISIBLE: EnableVisible(dialog); break;
  case IDOK:
    gridrecord->GridHorizontal = GetSpinValue(dialog, IDC_GRIDHORIZONTAL);
    gridrecord->GridVertical = GetSpinValue(dialog, IDC_GRIDVERTICAL);
    gridrecord->GridActive = IsDlgButtonChecked(dialog, IDC_GRIDACTIVE) == BST_CHECKED;
    // A disabled box still reports its check mark, so GridShow keeps the user's earlier choice
    // while the grid is inactive.
    gridrecord->GridShow = IsDlgButtonChecked(dialog, IDC_GRIDVISIBLE) == BST_CHECKED;
    // Cleared before EndDialog, so any later command is ignored by DoSetGridProc.
    gridrecord = nullptr;
    EndDialog(dialog, 1);
    break;
  case IDCANCEL:
    gridrecord = nullptr;
    EndDialog(dialog, 0);
    break;
  case IDC_HELPBUTTON: DoHelp(dialog, "GRID"); break;
  }
}

INT_PTR CALLBACK DoSetGridProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_COMMAND:
    // TRUE is returned for every WM_COMMAND, whether or not it was handled.
    if (gridrecord) HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand);
    return TRUE;
  }
  return FALSE;
}

int DoSetGrid(HWND window, BLOCKSET *record)
{
  // DialogBoxParamA gives the EndDialog value (1 OK, 0 Cancel), or -1 when the box cannot be made;
  // "> 0" turns both failure and Cancel into 0.
  int result = (int)DialogBoxParamA(hInst, "GridBox", window, DoSetGridProc, (LPARAM)record) > 0;
  // Only an accepted dialog with UpdateDefaults set copies the four grid fields into the defaults.
  if (result && UpdateDefaults) {
    DefaultGridActive = record->GridActive;
    DefaultGridShow = record->GridShow;
    DefaultGridHorizontal = record->GridHorizontal;
    DefaultGridVertical = record->GridVertical;
  }
  return result;
}
