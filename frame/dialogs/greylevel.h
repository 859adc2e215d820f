// The grey-level selector: a vertical strip of the 256 greys, black at the top, with a thumb the user drags
// or moves by clicking. It tells its parent each change with UM_GREYLEVELCHANGED (wParam the level, lParam
// its grey 0x00LLLLLL) and is set with UM_SETGREYLEVEL; UM_GETGREYCOLOUR returns its grey.
#pragma once
#include <windows.h>
#include "dib.h"

extern const char greyselectorclass[];      // "KorvintBresnolixPaintGreyLevelSelector"
extern const char greyselectorthumbclass[]; // "KorvintBresnolixPaintGreyLevelSelectorThumb"

// The thumb's height in pixels.
enum { GREYTHUMB_HEIGHT = 7 };

// The control's state, a movable block in its user-data word, locked per message.
struct CUSTOMPARAM {
  DWORD Reserved1[4];
  HCURSOR Cursor;       // cursor before a thumb drag, restored when it ends
  int32_t ThumbX;       // thumb position in the control's client area, recorded after each move
  int32_t ThumbY;
  BYTE Palette[PALETTE_BYTES]; // the grey ramp
  HWND Thumb;
  HPALETTE HPalette;    // made from Palette
  DWORD Reserved2;
  HGLOBAL Memory1;      // freed when set; the control never sets them
  HGLOBAL Memory2;
  DWORD Reserved3;
};

// Registers the thumb class, then the selector class; 1 when both are registered.
int RegisterCustomClasses(HINSTANCE instance);
void UnregisterCustomClasses(HINSTANCE instance);

CUSTOMPARAM *LockCustom(HWND control);
int UnlockCustom(HWND control);
// The level 0 to 255 at the thumb's position.
int GreyLevelGetCurrentPos(HWND control, CUSTOMPARAM *param);
// Moves the thumb to level; returns its new y, or -1 (doing nothing) for a level outside 0 to 255.
int GreyLevelSetCurrentPos(HWND control, CUSTOMPARAM *param, int level);
void DestroyCustomParam(CUSTOMPARAM *param);

LRESULT CALLBACK GreyLevelSelectorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK GreyLevelSelectorThumbProc(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam);
