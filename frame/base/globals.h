// Program-wide handles of the paint program: the instance, the main windows, the shared brushes and fonts,
// and the identification text written into the configuration file.
#pragma once
#include <windows.h>

extern HINSTANCE hInst;      // the program instance: dialog templates, strings and bitmaps
extern HWND hwndmain;        // the frame window
extern HWND hwndclient;      // the MDI client of the frame
extern HWND hwndbar;         // the button bar
extern HWND hwndtoolbox;     // the tool box
extern HWND hwndsettings;    // the tool settings window
extern HWND statusbar;       // the status bar

extern HBRUSH backbrush;     // button-face brush: background of the program's dialogs and windows
extern HBRUSH barbrush;      // button-face brush: background of the bar-like windows
extern HBRUSH logobrush;     // white brush: background of the start-up logo
extern HFONT controlfont;    // font of small dialog controls (height 16)
extern HFONT smallcontrolfont; // font of the status bar and the settings window (height 13)

// Identification text written into the configuration file; start-up puts the version into its last
// four characters.
extern char appName[];
// Class name of the frame window; other classes append their role to it.
extern const char szAppName[];
