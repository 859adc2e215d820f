// The themed elements: drawn by the bound theme library, else in the built-in look from the program's
// strips 9981 (bar buttons) and 9982 (tool-box buttons) and the system colours.
#include "theme.h"
#include "themestate.h"
#include "buttons.h"
#include "facepaint.h"
#include "resource.h"

int COMMONTHEMEDrawButton(HWND button, HDC dc, const RECT *rect, int image, UINT state)
{
  // A bound theme draws the whole button and its result is passed on; the built-in look runs only
  // when the entry is not set.
  if (ThemeEntry[THEMEENTRY_DRAWBUTTON])
    return ((THEMEDRAWBUTTONPROC)ThemeEntry[THEMEENTRY_DRAWBUTTON])(button, dc, rect, image, state);
  STRIP strip;
  // When the strip cannot be opened, nothing is drawn and the result is 0.
  if (!OpenStrip(dc, MAKEINTRESOURCEA(IDB_BARBUTTONS), &strip)) return 0;
  // The picture starts one pixel inside the rectangle, plus the offset that DrawButtonBackground
  // returns for the pressed or released face.
  int o = DrawButtonBackground(dc, rect, (state & ODS_SELECTED) != 0);
  int look = PICTURE_COLOURS;
  if (state & ODS_DISABLED) look = PICTURE_DISABLED;
  else if (button && (GetWindowLongPtrA(button, GWLP_USERDATA) & 1)) look = PICTURE_HOVER;
  PaintFacePicture(dc, &strip, rect->left + o + 1, rect->top + o + 1, image, look, rect);
  CloseStrip(&strip);
  return 1;
}

int COMMONTHEMEDrawTool(HWND window, HDC dc, const RECT *rect, int tool, int state)
{
  if (ThemeEntry[THEMEENTRY_DRAWTOOL])
    return ((THEMEDRAWTOOLPROC)ThemeEntry[THEMEENTRY_DRAWTOOL])(window, dc, rect, tool, state);
  STRIP strip;
  if (!OpenStrip(dc, MAKEINTRESOURCEA(IDB_TOOLBUTTONS), &strip)) return 0;
  RECT face = *rect;
  int o = 0;
  // The current tool (state 2) is drawn sunken on the shadow colour, with its picture one pixel
  // further down and right; state 1 shows the disabled picture.
  if (state == 2) {
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawEdge(dc, &face, EDGE_SUNKEN, BF_RECT | BF_SOFT);
    o = 1;
  } else {
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  int look = state == 1 ? PICTURE_DISABLED : PICTURE_COLOURS;
  PaintFacePicture(dc, &strip, rect->left + o + 1, rect->top + o + 1, tool, look, rect);
  CloseStrip(&strip);
  return 1;
}

int COMMONTHEMEDrawToolbarBackground(HWND window, HDC dc)
{
  if (ThemeEntry[THEMEENTRY_DRAWTOOLBARBACKGROUND])
    return ((THEMEDRAWTOOLBARBACKGROUNDPROC)ThemeEntry[THEMEENTRY_DRAWTOOLBARBACKGROUND])(window, dc);
  RECT client;
  GetClientRect(window, &client);
  // The built-in background is the whole client area in the button-face colour.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}
