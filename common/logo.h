// The start-up logo: a borderless window with a picture and a one-line notice, closed after LogoDelay
// milliseconds or at a click.
#pragma once
#include <windows.h>

// How a text of the logo or the About box is drawn.
struct TEXTSTYLE {
  COLORREF TextColour;
  COLORREF OutlineColour; // (COLORREF)-1: no outline
  UINT Format;            // DrawText flags
  DWORD Outline;          // outline copies one pixel away: 0x01 up, 0x02 up right, ... 0x80 up left
  HFONT Font;
};

// Draws text in rect with the style: the outline copies first, then the text in place.
void DrawStyledText(HDC dc, const char *text, const RECT *rect, const TEXTSTYLE *style);

// Shows the logo, owned by owner, when ShowStartupWindow is set.
void OpenLogo(HWND owner);
// Keeps a logo that is still up in front of the windows start-up shows after it, for as long as it is up.
void KeepLogoInFront();
void CALLBACK LogoTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
LRESULT CALLBACK LogoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
