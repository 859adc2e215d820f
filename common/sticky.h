// Window placement kept across runs in the StickyWindowLeft, StickyWindowTop, StickyWindowRight and
// StickyWindowBottom settings (-1: not recorded).
#pragma once
#include <windows.h>

// Records the window's rectangle, limited to the screen; returns 1, or 0 when the window is maximized or
// its rectangle cannot be read (the settings are left alone).
int GetStickyWindows(HWND window);

// Moves and sizes the window to the recorded rectangle, at least 620 by 460 and kept on the screen;
// returns the result of the move, or 0 when nothing is recorded.
int SetStickyWindows(HWND window);
