// The program's own message boxes: modal dialogs from the templates "MessageDlgBox", "YesnoBox",
// "YesNoCancelBox" and "WarningBox", in the program's dialog colours, centred on the screen. The text is
// shown as given, ampersands included.
#pragma once
#include <windows.h>
#include <stdint.h>

// A text and an OK button.
void DoMessage(HWND parent, const char *text);

// Yes and No: IDYES (6), IDNO (7), or IDCANCEL (2) when closed with Escape.
int DoYesNo(HWND parent, const char *text);

// Yes, No and Cancel: IDYES, IDNO, or IDCANCEL for Cancel or Escape.
int DoYesNoCancel(HWND parent, const char *text);

// A warning with a "show me this warning again" check box tied to the flag: shows nothing when the flag is
// 0; the check box writes the flag (1 checked, 0 clear) at once. Redraws the parent after the box closes.
void DoWarning(HWND parent, const char *text, int32_t *showAgain);

INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK WarningDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
