// One look for the program's windows and dialogs: the dialog colouring answer, painters for owner-drawn
// glyph buttons and colour swatches, drawing bitmap resources, and small helpers shared by dialogs.
#pragma once
#include <windows.h>
#include <stdint.h>

// Answer to WM_CTLCOLORMSGBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG and WM_CTLCOLORSTATIC: button-face
// background, window-text text, `backbrush` aligned to the window's client origin.
HBRUSH HandleCtlColour(HWND window, HDC dc, HWND control);
// What a dialog procedure answers a message it does not handle itself: HandleCtlColour's brush for the four
// colour messages above, FALSE for every other message.
INT_PTR DialogColours(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_SETFONT (no redraw) to every descendant of the window; returns the enumeration's result.
BOOL SetAllFontControls(HWND window, HFONT font);
BOOL CALLBACK FontEnumProc(HWND child, LPARAM font);

// Glyph strips: a bitmap resource 2t + 1 pixels high for tiles of t by t pixels; row 0 to t - 1 the
// glyphs side by side, row t unused, rows t + 1 to 2t the masks (black where the glyph is opaque).
// The tile of a control is its id minus base. Each returns 1.
int DrawBitmapStaticButton(HWND parent, UINT message, WPARAM wParam, const DRAWITEMSTRUCT *item, WORD id,
                           LPCSTR strip, WORD base);
int DrawBitmapToolButton(HWND parent, UINT message, WPARAM wParam, const DRAWITEMSTRUCT *item, WORD id,
                         LPCSTR strip, WORD base, int current);
int DrawBitmapCheckbox(HWND parent, UINT message, WPARAM wParam, const DRAWITEMSTRUCT *item, WORD id,
                       LPCSTR strip, WORD base, int checked);

// DrawColourButton flags.
enum {
  COLOURBUTTON_NOEDGE = 1,
  COLOURBUTTON_NOCAPTION = 2,
  COLOURBUTTON_NOFOCUS = 4,
  COLOURBUTTON_FILLONLY = 8
};

// A colour swatch button: the colour value as 0x00BBGGRR above 8 bits per pixel, else its low byte
// indexes the RGB triplet palette. Returns 0.
int DrawColourButton(HWND parent, UINT message, WPARAM wParam, const DRAWITEMSTRUCT *item, const BYTE *palette,
                     int32_t colour, int flags, int bits);

// The loaded resource id of the program's resources of a type (RT_BITMAP, RT_RCDATA), or null.
HGLOBAL LoadProgramResource(int id, LPCSTR type);

// Draws the packed DIB of a bitmap resource (the handle from LoadResource) at x, y in its own size.
void DrawImage(HDC dc, int x, int y, HGLOBAL resource, DWORD rop);

// The value read as unsigned, in decimal with a comma between groups of three digits, in a buffer that the
// next call overwrites.
const char *formatlong(int32_t value);

// Font-family enumeration that fills the font name combo box (lParam); with ShowFontNameSamples set, each
// item gets a movable block holding its face name as item data and an item height of FontListSampleSize
// limited to 10 to 32. Returns 1.
int CALLBACK ChooseFontEnumProc(const LOGFONTA *font, const TEXTMETRICA *metric, DWORD type, LPARAM combo);

// Frees the blocks ChooseFontEnumProc attached to the items; the items stay.
void FreeComboBoxData(HWND combo);
