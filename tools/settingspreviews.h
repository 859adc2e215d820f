// What the tool settings window shows of its settings: the font list's face names in their own faces, the
// text sample, the text style toggles, a corner of the shapes, the brush masks and the replacer's square,
// each drawn from the active document's current settings at every WM_DRAWITEM.
#pragma once
#include <windows.h>

struct BLOCKSET;

// Answers WM_DRAWITEM of the settings window: 1 for the style toggles, else 0. Draws nothing without a
// document (the font list's items excepted).
LRESULT DrawSettingsItem(HWND window, WPARAM wParam, const DRAWITEMSTRUCT *item);

// The text box font of the record's settings (size, bold, italic, underline, face), anti-aliased, as the
// text sample and the text tool make it; the caller deletes it. Null when it cannot be made.
HFONT CreateSampleFont(const BLOCKSET *r);
