// The Setup property sheet: one page, "Files / Display", that shows every configuration row whose control
// exists on it, and writes the controls back into the configuration globals on OK.
#pragma once
#include <windows.h>

// Runs the sheet modally.
void DoSetup(HWND parent);
INT_PTR CALLBACK SetupPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Fills the page's controls from the globals, and stores them back, row by row of `configitem`.
void SetSetupControls(HWND page);
void GetSetupControls(HWND page);
