// The About box: controls built from the record over a full-size background picture.
#include "about.h"
#include <windowsx.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "buttons.h"
#include "credits.h"
#include "globals.h"
#include "help.h"
#include "htmlview.h"
#include "ownerdraw.h"
#include "palette.h"
#include "paths.h"
#include "resource.h"
#include "services.h"
#include "version.h"

// Buttons are stacked downwards from (ButtonX, ButtonY), each one AboutButtonStep below the last.
// That leaves a gap of 35 - 27 = 8 pixels between them.
static const int AboutButtonWidth = 98, AboutButtonHeight = 27, AboutButtonStep = 35;
static const int AboutVersionHeight = 80;
static const int AboutBevel = 6;
// A record whose DisplayBits is 9 or more gets owner-drawn bevelled buttons; at 8 bits or fewer it
// gets plain push buttons.
static const int OwnerDrawnBits = 9; // from this display depth on the buttons are bevelled

// Set from the dialog's lParam in OnInitDialog and cleared at WM_DESTROY, so every handler checks
// it for null before use.
static ABOUTPARAM *about; // the record of the open About box

// For example, major 3, minor 1, letter 'b' and patch 2 give "Version 3.1b (patch 2)"; a patch
// level of 0 leaves the bracket out. snprintf cuts the text to size.
void FormatAboutVersion(const ABOUTPARAM *a, char *text, size_t size)
{
  if (a->PatchLevel)
    snprintf(text, size, "Version %d.%d%c (patch %d)", (int)a->MajorVersion, (int)a->MinorVersion,
             (char)a->VersionLetter, (int)a->PatchLevel);
  else
    snprintf(text, size, "Version %d.%d%c", (int)a->MajorVersion, (int)a->MinorVersion, (char)a->VersionLetter);
}

// Null when there is no record or no loaded resource; otherwise the locked resource is read as a
// bitmap header.
static const BITMAPINFOHEADER *LockPicture(const ABOUTPARAM *a)
{
  return a && a->PictureResource ? (const BITMAPINFOHEADER *)LockResource(a->PictureResource) : nullptr;
}

// A position against the client size: a negative one counts back from the far edge.
static int Resolve(int position, int size) { return position < 0 ? size + position : position; }

// WS_EX_TRANSPARENT lets the background picture show around the controls. The id travels as the
// menu handle, and the font is set only when one is given.
static HWND AddButton(HWND dialog, const char *text, int id, DWORD style, int x, int y, int width, int height,
                      HFONT font)
{
  HWND button = CreateWindowExA(WS_EX_TRANSPARENT, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                height, dialog, (HMENU)(INT_PTR)id, hInst, nullptr);
  if (button && font) SendMessageA(button, WM_SETFONT, (WPARAM)font, 0);
  return button;
}

// With a picture, the window becomes the picture plus one dialog frame on each side; abs covers a
// negative biHeight. Without one, it takes the size of the screen. SWP_NOMOVE keeps the position,
// since CentreWindow places the box afterwards.
static void SizeDialog(HWND dialog, const ABOUTPARAM *a)
{
  const BITMAPINFOHEADER *picture = LockPicture(a);
  int width, height;
  if (picture) {
    width = picture->biWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    height = abs(picture->biHeight) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
  } else {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  }
  SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns FALSE because focus is set to OK here, and a TRUE return would let the dialog manager
// choose the focus. With no record, the template is left as it is.
static BOOL OnInitDialog(HWND dialog, HWND, LPARAM lParam)
{
  about = (ABOUTPARAM *)lParam;
  if (!about) return TRUE;
  SizeDialog(dialog, about);
  RECT client;
  GetClientRect(dialog, &client);
  // For example, ButtonX -114 in a client 700 wide gives x = 586.
  int x = Resolve(about->ButtonX, client.right), y = Resolve(about->ButtonY, client.bottom);
  bool owner = about->DisplayBits >= OwnerDrawnBits;
  DWORD push = (owner ? BS_OWNERDRAW : BS_PUSHBUTTON) | WS_TABSTOP;
  // OK is the default push button only when the buttons are not owner-drawn.
  AddButton(dialog, "OK", IDOK, owner ? BS_OWNERDRAW | WS_TABSTOP : BS_DEFPUSHBUTTON | WS_TABSTOP, x, y,
            AboutButtonWidth, AboutButtonHeight, about->ButtonFont);
  y += AboutButtonStep;
  // Each optional button appears only when the record supplies it, and y advances only past
  // buttons that are shown, so the stack has no gaps.
  if (about->CreditsAction) {
    AddButton(dialog, "Credits", ABOUT_CREDITS, push, x, y, AboutButtonWidth, AboutButtonHeight, about->ButtonFont);
    y += AboutButtonStep;
  }
  if (about->WebPage[0]) {
    AddButton(dialog, "Web page", ABOUT_WEBPAGE, push, x, y, AboutButtonWidth, AboutButtonHeight, about->ButtonFont);
    y += AboutButtonStep;
  }
  if (about->SupportPage[0]) {
    AddButton(dialog, "Support", ABOUT_SUPPORT, push, x, y, AboutButtonWidth, AboutButtonHeight, about->ButtonFont);
    y += AboutButtonStep;
  }
  // The hot spot needs a positive size and an action. It is owner-drawn and OnDrawItem draws
  // nothing for it.
  if (about->HotspotWidth > 0 && about->HotspotHeight > 0 && about->HotspotAction)
    AddButton(dialog, "", ABOUT_HOTSPOT, BS_OWNERDRAW, Resolve(about->HotspotX, client.right),
              Resolve(about->HotspotY, client.bottom), about->HotspotWidth, about->HotspotHeight, nullptr);
  char version[64];
  FormatAboutVersion(about, version, sizeof version);
  HWND line = AddButton(dialog, version, ABOUT_VERSION, BS_OWNERDRAW, Resolve(about->VersionX, client.right),
                        Resolve(about->VersionY, client.bottom), about->VersionWidth, AboutVersionHeight,
                        about->VersionStyle.Font);
  // OnDrawItem reads the style back from GWLP_USERDATA. It points into the record, which DoAbout
  // keeps alive for as long as the modal box runs.
  if (line) SetWindowLongPtrA(line, GWLP_USERDATA, (LONG_PTR)&about->VersionStyle);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

static BOOL OnEraseBkgnd(HWND dialog, HDC dc)
{
  // The picture is drawn at the client origin. When there is none, the record's colour is used, or
  // the button-face system brush when there is no record.
  if (LockPicture(about)) {
    DrawImage(dc, 0, 0, about->PictureResource, SRCCOPY);
    return TRUE;
  }
  RECT client;
  GetClientRect(dialog, &client);
  HBRUSH fill = about ? CreateSolidBrush(about->BackgroundColour) : GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &client, fill);
  // Only the created brush is deleted; the system colour brush must not be.
  if (about) DeleteObject(fill);
  return TRUE;
}

static void OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  if (!about || item->CtlType != ODT_BUTTON) return;
  switch (item->CtlID) {
  case IDOK:
  case ABOUT_CREDITS:
  case ABOUT_SUPPORT:
  case ABOUT_WEBPAGE:
    COMMONDrawBevelledButton(item->hDC, item->hwndItem, &item->rcItem, (item->itemState & ODS_SELECTED) != 0,
                             (item->itemState & ODS_DISABLED) != 0, AboutBevel, AboutBevel, about->ButtonFace,
                             about->ButtonShadow, about->ButtonHighlight, about->ButtonText, about->ButtonTextShadow);
    break;
  case ABOUT_VERSION: {
    char text[64];
    const TEXTSTYLE *style = (const TEXTSTYLE *)GetWindowLongPtrA(item->hwndItem, GWLP_USERDATA);
    // GetWindowTextA returns 0 for an empty caption, so nothing is drawn then.
    if (style && GetWindowTextA(item->hwndItem, text, sizeof text)) {
      RECT box = item->rcItem;
      // Shrinks the box by one pixel on every side.
      InflateRect(&box, -1, -1);
      DrawStyledText(item->hDC, text, &box, style);
    }
    break;
  }
  default: break; // the hot spot shows nothing: the picture shows through
  }
}

// Opens a "page#anchor" reference of the record in a browser.
static void OpenReference(HWND dialog, const char *reference)
{
  char page[MAX_PATH + 1], anchor[MAX_PATH + 1];
  COMMONSplitHTMLReference(page, sizeof page, anchor, sizeof anchor, reference);
  ViewHTMLDocument(dialog, page, anchor[0] ? anchor : nullptr, 1);
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  // Without a record, OK ends the box with 1 and Cancel ends it with 0.
  if (!about) {
    if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id == IDOK);
    return;
  }
  switch (id) {
  case IDOK: EndDialog(dialog, 1); break;
  case ABOUT_CREDITS: if (about->CreditsAction) about->CreditsAction(dialog); break;
  case ABOUT_HOTSPOT: if (about->HotspotAction) about->HotspotAction(dialog); break;
  case ABOUT_SUPPORT: OpenReference(dialog, about->SupportPage); break;
  case ABOUT_WEBPAGE: OpenReference(dialog, about->WebPage); break;
  default: break;
  }
}

// Returned for the control-colour messages so that statics, buttons and the dialog paint no
// background of their own. UnrealizeObject resets the brush origin.
static HBRUSH ClearBrush()
{
  HBRUSH brush = (HBRUSH)GetStockObject(NULL_BRUSH);
  UnrealizeObject(brush);
  return brush;
}

INT_PTR CALLBACK COMMONDoAboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  // A dialog procedure's return value only says whether the message was handled, so the erase
  // result goes through DWLP_MSGRESULT.
  case WM_ERASEBKGND: SetWindowLongPtrA(dialog, DWLP_MSGRESULT, OnEraseBkgnd(dialog, (HDC)wParam)); return TRUE;
  case WM_DRAWITEM: HANDLE_WM_DRAWITEM(dialog, wParam, lParam, OnDrawItem); return TRUE;
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (INT_PTR)ClearBrush();
  // Clears the pointer so that no message after the box closes reaches the record on DoAbout's
  // stack.
  case WM_DESTROY: about = nullptr; return FALSE;
  default: return FALSE;
  }
}

// The two pages the About box offers: the program's own reference and manual, which travel with it.
static void ProgramPage(char *address, const char *page, const char *anchor)
{
  // The page is resolved against the program's folder and the anchor is appended; at most MAX_PATH
  // + 1 bytes are written, including the terminator.
  snprintf(address, MAX_PATH + 1, "%s%s", AddApplicationPath(page), anchor);
}

// Fits DoCredits to the action signature the record expects; it always returns 1.
static int Credits(HWND window)
{
  DoCredits(window);
  return 1;
}

// The record lives on this stack frame for the whole modal run. Zeroing it leaves every unset
// field null or zero.
INT_PTR DoAbout(HWND owner)
{
  ABOUTPARAM a;
  memset(&a, 0, sizeof a);
  a.MajorVersion = TINTRA_VERSION_MAJOR;
  a.MinorVersion = TINTRA_VERSION_MINOR;
  a.VersionLetter = TINTRA_VERSION_LETTER;
  a.PatchLevel = TINTRA_VERSION_PATCH;
  a.DisplayBits = GetDisplayBits();
  // Displays deeper than 8 bits get the full picture; others get the 8-bit one.
  a.Picture = a.DisplayBits > 8 ? IDB_ABOUT : IDB_ABOUT8;
  // Negative values count back from the right and bottom edges of the client area.
  a.ButtonX = -114;
  a.ButtonY = -218;
  a.VersionX = 526;
  a.VersionY = 40;
  a.VersionWidth = 140;
  a.HotspotX = 364;
  a.HotspotY = 227;
  a.HotspotWidth = a.HotspotHeight = 33;
  a.BackgroundColour = RGB(255, 255, 255);
  a.ButtonFace = RGB(219, 164, 0);
  a.ButtonShadow = RGB(151, 123, 41);
  a.ButtonHighlight = RGB(255, 242, 203);
  a.ButtonText = RGB(255, 255, 255);
  a.ButtonTextShadow = RGB(151, 123, 41);
  ProgramPage(a.SupportPage, HelpPage, "#INDEX");
  ProgramPage(a.WebPage, "html\\manual.htm", "#DOCUMENTATION");
  a.VersionStyle.TextColour = RGB(0, 0, 0);
  a.VersionStyle.OutlineColour = (COLORREF)-1;
  a.VersionStyle.Format = DT_RIGHT | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX;
  a.VersionStyle.Outline = 0x08;
  a.VersionStyle.Font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial");
  a.ButtonFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial");
  a.CreditsAction = Credits;
  a.HotspotAction = DoSecretScreenOne;
  // Loaded before the box opens so that LockPicture already works at WM_INITDIALOG and in
  // SizeDialog.
  a.PictureResource = LoadProgramResource(a.Picture, (LPCSTR)RT_BITMAP);
  // The result is what EndDialog received: 1 for OK.
  INT_PTR result = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_ABOUT), owner, COMMONDoAboutProc, (LPARAM)&a);
  // The fonts and the resource are freed only after the box has closed, because its controls and
  // painting use them until then.
  if (a.PictureResource) FreeResource(a.PictureResource);
  DeleteObject(a.VersionStyle.Font);
  DeleteObject(a.ButtonFont);
  return result;
}
