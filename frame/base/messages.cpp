// The program's own message boxes.
#include "messages.h"
#include "globals.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"
#include <windowsx.h>

// What the warning box works on; only one warning box is ever open.
struct WARNINGPARAM {
  // Text is never null, because DoWarning passes "" in its place. ShowAgain is the caller's flag,
  // which the check box writes.
  const char *Text;
  int32_t *ShowAgain;
  DLGPROC Procedure;
};
// Warning_OnInitDialog sets this and WM_DESTROY clears it. It points at DoWarning's local
// WARNINGPARAM, which exists only while the modal box runs.
static WARNINGPARAM *warning;

static bool IsColourMessage(UINT message)
{
  return message == WM_CTLCOLORMSGBOX || message == WM_CTLCOLORBTN || message == WM_CTLCOLORDLG ||
         message == WM_CTLCOLORSTATIC;
}

static BOOL Message_OnInitDialog(HWND dialog, HWND, LPARAM text)
{
  SetDlgItemTextA(dialog, IDC_MESSAGETEXT, (const char *)text);
  // A template may lack some of these buttons, in which case the null handle is skipped.
  if (HWND ok = GetDlgItem(dialog, IDOK)) SetFocus(ok);
  if (HWND yes = GetDlgItem(dialog, IDYES)) SetFocus(yes);
  CentreWindow(dialog);
  return TRUE;
}

static void Message_OnCommand(HWND dialog, int id, HWND, UINT notification)
{
  // The dialog's result holds the id in the low word and the notification in the high word. A
  // button click or Escape has notification 0, so DoYesNo gets the plain IDYES (6), IDNO (7) or
  // IDCANCEL (2).
  if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) EndDialog(dialog, MAKEWPARAM(id, notification));
}

INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(dialog, WM_INITDIALOG, Message_OnInitDialog);
  case WM_COMMAND:
    HANDLE_WM_COMMAND(dialog, wParam, lParam, Message_OnCommand);
    return TRUE;
  }
  // The colour messages fall through the switch, so every message box gets HandleCtlColour's
  // colours. Any other message returns FALSE for default handling.
  if (IsColourMessage(message)) return (INT_PTR)HandleCtlColour(dialog, (HDC)wParam, (HWND)lParam);
  return FALSE;
}

static BOOL Warning_OnInitDialog(HWND dialog, HWND, LPARAM param)
{
  warning = (WARNINGPARAM *)param;
  SetDlgItemTextA(dialog, IDC_MESSAGETEXT, warning->Text);
  CheckDlgButton(dialog, IDC_SHOWAGAIN, BST_CHECKED);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return TRUE;
}

static void Warning_OnCommand(HWND dialog, int id, HWND, UINT notification)
{
  // Only the OK button closes the warning: Escape and Help do nothing.
  if (notification != 0) return;
  if (id == IDOK) EndDialog(dialog, IDOK);
  // The flag is written on every click of the check box, so it changes before OK is pressed. The
  // checks skip the write when no flag is attached.
  if (id == IDC_SHOWAGAIN && warning && warning->ShowAgain)
    *warning->ShowAgain = IsDlgButtonChecked(dialog, IDC_SHOWAGAIN) == BST_CHECKED ? 1 : 0;
}

INT_PTR CALLBACK WarningDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(dialog, WM_INITDIALOG, Warning_OnInitDialog);
  case WM_COMMAND:
    HANDLE_WM_COMMAND(dialog, wParam, lParam, Warning_OnCommand);
    return TRUE;
  case WM_DESTROY:
    // Clearing the pointer here keeps it from outliving DoWarning's stack parameter.
    warning = nullptr;
    return FALSE;
  }
  if (IsColourMessage(message)) return (INT_PTR)HandleCtlColour(dialog, (HDC)wParam, (HWND)lParam);
  return FALSE;
}

static int RunMessageBox(HWND parent, const char *templateName, const char *text)
{
  // A null text shows an empty box. The result is DialogBoxParamA's, which is -1 when the box
  // cannot be created.
  return (int)DialogBoxParamA(hInst, templateName, parent, MessageDlgProc, (LPARAM)(text ? text : ""));
}

void DoMessage(HWND parent, const char *text) { RunMessageBox(parent, "MessageDlgBox", text); }

int DoYesNo(HWND parent, const char *text) { return RunMessageBox(parent, "YesnoBox", text); }

int DoYesNoCancel(HWND parent, const char *text) { return RunMessageBox(parent, "YesNoCancelBox", text); }

void DoWarning(HWND parent, const char *text, int32_t *showAgain)
{
  // A null flag or a flag of 0 shows nothing and leaves the flag as it is.
  if (!showAgain || !*showAgain) return;
  WARNINGPARAM param = {text ? text : "", showAgain, WarningDlgProc};
  DialogBoxParamA(hInst, "WarningBox", parent, WarningDlgProc, (LPARAM)&param);
  // Repaints the part of the parent the closed box covered, before the caller goes on.
  if (parent) UpdateWindow(parent);
}
