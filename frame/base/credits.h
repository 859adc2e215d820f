// The credits box and the hidden screen, which the About box opens.
#pragma once
#include <windows.h>

// Runs the credits box (template 5003): strings 3000 to 3003 joined.
void DoCredits(HWND parent);
// Runs the hidden screen (template 5002): a picture, three lines of text and a short sound. Returns 1 when
// it ended through OK, else 0.
int DoSecretScreenOne(HWND parent);

// The credits text: strings 3000 to 3003 joined, in a new block the caller frees with free(); null without
// memory.
char *MakeCreditsText();

INT_PTR CALLBACK CreditsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SecretScreenOneDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
