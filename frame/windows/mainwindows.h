// The windows of the paint program: class registration and the window procedures of the frame, the bar
// and the status bar.
#pragma once
#include <windows.h>

// Registers the program's window classes; false when one of them cannot be registered.
bool RegisterWindowClasses();
void UnregisterWindowClasses();

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MDIClientSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusButtonSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure of document windows: a window is a document window exactly when this is its
// window procedure.
LRESULT CALLBACK TaskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Creates a document window named name with a new record; 0 (after a message) on failure.
HWND CreateNewTask(HWND owner, const char *name);
// Number of document windows among the MDI client's children.
int CountOpenDocuments(HWND client);

// Creates the status bar's labels, swatches and text field.
void CreateStatusBarControls(HWND statusbar);
// Places the status bar's labels by the extent of their texts in their fonts, the swatches beside them
// and the text field in the rest of the bar; again whenever the bar's size or fonts change.
void LayOutStatusBar(HWND statusbar);

// Puts the tool box and the settings window, which the frame owns, back in front of it; remap shows them
// again first (after the frame was shown later than they were).
void KeepToolWindowsInFront(bool remap);
// Asks each document to close; 1 when all closed, 0 when one refused.
int CloseAllChildren(HWND client);
// The active document window, or 0 when the active MDI child is not a document.
HWND ActiveDocument();
// Whether a window is a document window.
bool IsDocumentWindow(HWND window);
// Selects the zoom index in the bar's zoom list.
void SelectZoomInBar(int viewMode);
// The path the Open command takes instead of asking, or empty.
extern char LoadFile[MAX_PATH + 1];
