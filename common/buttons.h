// Owner-drawn push buttons of the shared interface library (gradient bands, bevelled faces, pictures from
// strip bitmaps), hover tracking, and tool tips.
#pragma once
#include <windows.h>
#include <stdint.h>

// Fills the rectangle with a linear gradient from start to end, one pen a line: direction 1 left to right,
// 2 top to bottom, anything else draws nothing. The last line stops one step short of the end colour.
void COMMONFillWidthGradient(HDC dc, const RECT *rect, COLORREF start, COLORREF end, int direction);

// A bevelled face with rounded corners in the given colours, with the button window's text centred on it
// (engraved when disabled). The four corner pixels stay as they were.
void COMMONDrawBevelledButton(HDC dc, HWND button, const RECT *rect, int pressed, int disabled, int bevelWidth,
                              int bevelHeight, COLORREF face, COLORREF shadow, COLORREF highlight, COLORREF text,
                              COLORREF textShadow);

// The standard bevelled face in the system colours; returns the offset of the contents, 2 when pressed.
int DrawButtonBackground(HDC dc, const RECT *rect, int pressed);

// Answers WM_DRAWITEM for an owner-drawn push button whose picture is cell (id - firstId) of the strip
// bitmap resource of the program: the standard face, then the picture, its shadow-coloured silhouette when
// disabled, or its hover look. Returns 1.
int DrawBitmapPushButton(HWND dialog, const DRAWITEMSTRUCT *item, int id, LPCSTR strip, int firstId);

// Hover tracking: while the mouse is over a tracked control, bit 0 of its user-data word is set and the
// control is redrawn on entering and leaving. Does nothing when LiveButtons is 0.
void CreateMouseTrack(HWND parent, int id);
LRESULT CALLBACK MouseTrackSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Tool tips: a small window in the tool-tip colours shown below a control once the mouse has rested on it
// for TipWait milliseconds.
extern const char tipclass[];  // "KorvintBresnolixPaintTip"
extern int32_t TipWait;        // 250 milliseconds
extern int32_t TipFontSize;    // 8 pixels

// Registers the tip window class; returns 1.
int InitializeTips(HINSTANCE instance);

// Creates the hidden tip window with the text for the control id of the parent and subclasses the
// control. No tip is made for an empty text or a missing control. Returns 1.
int CreateTip(HINSTANCE instance, HWND parent, int id, const char *text);

// The tip window's procedure; UM_SHOWTIP with wParam 1 shows it near the screen point in lParam, 0 hides it.
LRESULT CALLBACK TipWndProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure of a control that has a tip.
LRESULT CALLBACK CtrlSubProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
