// The tool settings window: a small captioned popup of the frame holding the controls of every tool, of
// which it shows those of the current tool, and editing the active document's settings in place (and the
// Default globals new documents start from, when UpdateDefaults is on). It docks at the top right of the
// MDI client and follows the frame's moves.
#pragma once
#include <windows.h>

// Creates the window and its controls (start-up, once); null (after the message) on failure.
HWND CreateSettingsWindow(HWND frame);

LRESULT CALLBACK SettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows exactly the controls of the tool's row of settingstable; -1 hides every control.
void SetSettingsToolLevel(HWND window, int tool);
BOOL CALLBACK SetSettingsToolLevelProc(HWND child, LPARAM tool);
