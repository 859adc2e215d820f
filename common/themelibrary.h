// The interface of a theme library: a DLL named "THEME_*.dll" in the folder "theme" of the program folder
// that gives the button bar and the tool box their look. Every export takes and returns 32-bit values;
// window, device-context and memory handles and the rectangle pointer are pointer-sized on 64-bit Windows.
// Shared by the paint program, which binds a theme at start-up, and by the theme libraries built here.
#pragma once
#include <windows.h>

// What the paint program tells a theme library about itself.
enum { THEME_APPLICATION = 14, THEME_MAJOR = 2, THEME_MINOR = 0, THEME_PATCH = 28 };

// Export names.
#define THEME_GETSUPPORT "THEMEGetSupport"
#define THEME_INIT "THEMEInit"
#define THEME_DEINIT "THEMEDeInit"
#define THEME_DRAWBUTTON "THEMEDrawButton"
#define THEME_DRAWSMALLBUTTON "THEMEDrawSmallButton"
#define THEME_DRAWTOOL "THEMEDrawTool"
#define THEME_DRAWTOOLBARBACKGROUND "THEMEDrawToolbarBackground"
#define THEME_GETMETRIC "THEMEGetMetric"
#define THEME_GETBITMAP "THEMEGetBitmap"
#define THEME_CONFIGURE "THEMEConfigure"

// Nonzero when the library serves the application; asked once before THEMEInit.
typedef int(WINAPI *THEMEGETSUPPORTPROC)(int application);
// Nonzero on success.
typedef int(WINAPI *THEMEINITPROC)(int application, int major, int minor, int patch);
// Called before the library is freed, only after a successful THEMEInit.
typedef int(WINAPI *THEMEDEINITPROC)(void);
// One bar button: image index, and the owner-draw item state (ODS_SELECTED, ODS_DISABLED); the mouse is
// over the button when bit 0 of the button window's user-data word is set. THEMEDrawSmallButton alike.
typedef int(WINAPI *THEMEDRAWBUTTONPROC)(HWND button, HDC dc, const RECT *rect, int image, UINT state);
// One tool-box button: tool number 0 to 17; state 1 no document open, 2 the current tool, 0 another tool.
typedef int(WINAPI *THEMEDRAWTOOLPROC)(HWND window, HDC dc, const RECT *rect, int tool, int state);
// The background of the button bar's client area.
typedef int(WINAPI *THEMEDRAWTOOLBARBACKGROUNDPROC)(HWND window, HDC dc);
// A metric (see COMMONTHEMEGetMetric for the indexes the program uses).
typedef int(WINAPI *THEMEGETMETRICPROC)(int index);
// A new packed DIB in movable global memory that the caller owns and frees, or 0: index 0 is the
// preview of the theme chooser, index 2 the picture of the tip-of-the-day box.
typedef HGLOBAL(WINAPI *THEMEGETBITMAPPROC)(int index);
// Shows the theme's own settings over the owner window.
typedef int(WINAPI *THEMECONFIGUREPROC)(HWND owner, int application);
