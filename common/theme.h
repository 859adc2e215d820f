// The look of the button bar and the tool box: the theme library bound at start-up, or the built-in look
// (strips 9981 and 9982 of the program's resources, system colours and a fixed table of metrics), and the
// theme chooser of the Setup page. The library interface is in themelibrary.h.
#pragma once
#include <windows.h>
#include "dib.h"
#include "themelibrary.h"

// Binds the theme library of that file name in the folder "theme" of ApplicationPath (which must hold the
// program folder). Returns 1 when a theme is bound; 0 when the built-in look is used: silently when the
// library cannot be loaded, after a message when it lacks an export or refuses the application.
int COMMONTHEMEInit(int application, int major, int minor, int patch, const char *fileName);

// Releases the bound library (its THEMEDeInit is called only when its THEMEInit succeeded); returns 1.
int COMMONTHEMEDeInit();

// Draws one bar button: image index of the bar strip, owner-draw item state. Returns the theme's result,
// or 1 for the built-in look (0 when its strip cannot be loaded).
int COMMONTHEMEDrawButton(HWND button, HDC dc, const RECT *rect, int image, UINT state);

// Draws one tool-box button: tool number, state 1 no document, 2 current tool, 0 other. Results as above.
int COMMONTHEMEDrawTool(HWND window, HDC dc, const RECT *rect, int tool, int state);

// Paints the button bar's background; returns the theme's result or 1.
int COMMONTHEMEDrawToolbarBackground(HWND window, HDC dc);

// Metric indexes the program asks for.
enum {
  THEMEMETRIC_BARHEIGHT = 1,    // height of the button bar
  THEMEMETRIC_BUTTONWIDTH = 2,  // size of a bar button
  THEMEMETRIC_BUTTONHEIGHT = 3,
  THEMEMETRIC_FACECOLOUR = 4,
  THEMEMETRIC_GROUPGAP = 5,     // extra gap after a bar button that ends a group
  THEMEMETRIC_LEFTMARGIN = 6,   // left margin of the first bar button
  THEMEMETRIC_TOPMARGIN = 7,    // top margin of the bar buttons
  THEMEMETRIC_BUTTONGAP = 8,    // gap between bar buttons
  THEMEMETRIC_TOOLWIDTH = 12,   // size of a tool-box button
  THEMEMETRIC_TOOLHEIGHT = 13
};

// The theme's metric, or the built-in value (-1 for an index the built-in table does not have).
int COMMONTHEMEGetMetric(int index);

// The theme's bitmap (a new image the caller frees), or 0 under the built-in look.
HDIB COMMONTHEMEGetBitmap(int index);

// Runs the theme chooser on the name buffer (CONFIG_TEXT_LENGTH + 1 characters, the Setup page passes
// ThemeCurrent); after OK it tells the user that the new theme acts at the next start. Returns nonzero when
// the user pressed OK. The bound theme does not change while the program runs.
int COMMONThemeChooseTheme(HWND owner, char *name);

// The chooser's dialog procedure (template 10096).
INT_PTR CALLBACK ChooseThemeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The name the chooser shows for a theme file: the text after its first run of underscores up to its
// first dot ("THEME_Lumaris.dll" gives "Lumaris"); a name without an underscore shows whole.
void ThemeDisplayName(const char *fileName, char *name, size_t size);
