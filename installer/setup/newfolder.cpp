// The new folder name dialog of the folder browser: a name below the selected folder, checked before the
// path is composed (the folder itself is made by the install step).
#include "install.h"
#include <stdio.h>
#include <string.h>

// The caller's buffer: the parent folder at start, parent and new name on OK.
static char *namepath;

static void OnInit(HWND dialog)
{
  SetDlgItemTextA(dialog, IDC_PARENTFOLDER, namepath);
  HWND edit = GetDlgItem(dialog, IDC_FOLDERNAME);
  SendMessageA(edit, EM_LIMITTEXT, MAX_PATH, 0);
  SetWindowTextA(edit, APPLICATION_NAME);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  CentreOnScreen(dialog);
}

static void OnOk(HWND dialog)
{
  char name[MAX_PATH] = "";
  GetDlgItemTextA(dialog, IDC_FOLDERNAME, name, MAX_PATH);
  const char *refusal = NULL;
  if (!name[0])
    refusal = "Please enter a name for the new folder.";
  else if (strlen(namepath) + strlen(name) >= MAX_PATH)
    refusal = "The new folder name you have entered is too long.";
  else if (!IsValidFolderName(name))
    refusal = "The new folder name you have entered includes one or more illegal characters.";
  if (refusal) {
    InstallerMessage(dialog, refusal);
    return;
  }
  AddBackslash(namepath, MAX_PATH);
  size_t n = strlen(namepath);
  snprintf(namepath + n, MAX_PATH - n, "%s", name);
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK NewFolderNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    namepath = (char *)lParam;
    OnInit(dialog);
    return FALSE;
  case WM_DRAWITEM:
    if (!IsWindowVisible(dialog)) return FALSE;
    return DrawWizardButton(dialog, (const DRAWITEMSTRUCT *)lParam);
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) OnOk(dialog);
    if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

int DoNewFolderName(HWND owner, char *path)
{
  return (int)DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_NEWFOLDERNAME), owner, NewFolderNameProc, (LPARAM)path) > 0;
}
