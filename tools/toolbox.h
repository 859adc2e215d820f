// The tool box: a small captioned window owned by the frame with one owner-drawn button per tool, in one or
// two columns, docked below the frame's menu and button bar and following the frame's moves.
#pragma once
#include <windows.h>
#include <stdint.h>

// The current tool of the program, -1 for none.
extern int32_t CurrentTool;

// Creates the tool box and its buttons (start-up, once); null (after the message) on failure.
HWND CreateToolBox(HWND frame);

// The topmost document window among the MDI client's children, or null.
HWND FindTopDocumentWindow();
// The windows layer tells the tool box which MDI children are documents (at start-up).
void SetDocumentWindowTest(bool (*isDocument)(HWND window));

LRESULT CALLBACK ToolboxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
