// The About box: one data-driven dialog built from an ABOUTPARAM record (version, background picture, button
// and text positions, colours, fonts, two actions and two web addresses), and the paint program's own.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "logo.h"

typedef int (*ABOUTACTION)(HWND window);

// Positions are in pixels of the dialog's client area; a negative one counts back from its right or bottom edge.
struct ABOUTPARAM {
  int32_t MajorVersion;
  int32_t MinorVersion;
  int32_t VersionLetter;   // a character
  int32_t PatchLevel;      // 0 leaves the patch out of the version line
  int32_t Picture;         // the background bitmap resource
  int32_t ButtonX, ButtonY; // the first button; each next one 35 pixels lower
  int32_t VersionX, VersionY, VersionWidth;
  int32_t HotspotX, HotspotY, HotspotWidth, HotspotHeight;
  int32_t DisplayBits;     // 9 or more: owner-drawn bevelled buttons
  COLORREF BackgroundColour;
  COLORREF ButtonFace, ButtonShadow, ButtonHighlight, ButtonText, ButtonTextShadow;
  HGLOBAL PictureResource; // the loaded Picture
  char SupportPage[MAX_PATH + 1]; // addresses, optionally with "#" and an anchor; empty: no button
  char WebPage[MAX_PATH + 1];
  TEXTSTYLE VersionStyle;
  HFONT ButtonFont;
  ABOUTACTION CreditsAction;
  ABOUTACTION HotspotAction;
};

// Control ids of the About box.
enum { ABOUT_CREDITS = 501, ABOUT_SUPPORT = 504, ABOUT_WEBPAGE = 505, ABOUT_VERSION = 506, ABOUT_HOTSPOT = 508 };

// The version line: "Version %d.%d%c (patch %d)", or without the patch when PatchLevel is 0.
void FormatAboutVersion(const ABOUTPARAM *about, char *text, size_t size);

// The dialog procedure; lParam of WM_INITDIALOG is the record, which must outlive the dialog.
INT_PTR CALLBACK COMMONDoAboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The paint program's About box: fills the record, runs dialog 9990, frees the fonts and the picture; the
// dialog's result.
INT_PTR DoAbout(HWND owner);
