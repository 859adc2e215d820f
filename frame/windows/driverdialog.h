// The display warning: the program refuses displays of 8 bits per pixel or less, or smaller than 800 x 600.
#pragma once
#include <windows.h>

// Whether the screen is one the program runs on.
bool DisplayIsSuitable(int bits, int width, int height);
// Runs the dialog "ChangeDriverBox"; its result.
INT_PTR ShowDriverDialog(HWND parent);
INT_PTR CALLBACK ChangeDriverDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
