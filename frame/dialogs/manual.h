// The Manual command: the HTML manual in a browser, after a warning that can be switched off.
#pragma once
#include <windows.h>

// Shows the warning of string 307 (while WarnShowManual is set), then opens "html\manual.htm" of the program
// folder at "#DOCUMENTATION", maximized when MaximizePaint is set. Returns 1.
int ShowManual(HWND parent);
