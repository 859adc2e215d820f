// The start-up logo.
#include <stdio.h>
#include <string.h>
#include "logo.h"
#include "commands.h"
#include "config.h"
#include "globals.h"
#include "ownerdraw.h"
#include "resource.h"
#include "frameres.h"
#include "services.h"

// Everything the logo window draws. There is one static instance: OpenLogo fills it, UM_UPDATE
// hands it to LogoProc and LogoTimerProc tears it down.
struct LOGOPARAM {
  HGLOBAL Picture; // the loaded bitmap resource
  COLORREF BackgroundColour;
  HWND Window;
  TEXTSTYLE TextStyle;
  // Where the window text is drawn, placed relative to the window's size in OpenLogo.
  RECT TextRect;
};

static LOGOPARAM logo;
// LogoTimerProc acts only on this id, so the raise timer's ticks never close the logo.
static const UINT_PTR LOGO_TIMER = 2;

// Built from the program's name in OpenLogo and kept for unregistering the class.
static char LogoClassName[64];

// Each set bit of style->Outline draws one copy of the text shifted one pixel, in OutlineColour;
// an OutlineColour of (COLORREF)-1 draws no outline. The text itself is drawn last in TextColour,
// and the background mode, font and text colour of dc are then restored.
void DrawStyledText(HDC dc, const char *text, const RECT *rect, const TEXTSTYLE *style)
{
  // Outline copies in the order down right, up right, down left, up left, down, up, right, left.
  static const struct {
    DWORD Bit;
    int Dx, Dy;
  } copies[] = {{0x08, 1, 1}, {0x02, 1, -1}, {0x20, -1, 1}, {0x80, -1, -1},
                {0x10, 0, 1}, {0x01, 0, -1}, {0x04, 1, 0},  {0x40, -1, 0}};
  int mode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ font = SelectObject(dc, style->Font);
  COLORREF colour = GetTextColor(dc);
  if (style->OutlineColour != (COLORREF)-1) {
    SetTextColor(dc, style->OutlineColour);
    for (const auto &c : copies) {
      if (!(style->Outline & c.Bit)) continue;
      // A copy is made because rect is const while DrawTextA takes a writable rectangle.
      RECT moved = *rect;
      OffsetRect(&moved, c.Dx, c.Dy);
      DrawTextA(dc, text, -1, &moved, style->Format);
    }
  }
  SetTextColor(dc, style->TextColour);
  RECT place = *rect;
  DrawTextA(dc, text, -1, &place, style->Format);
  SetTextColor(dc, colour);
  SelectObject(dc, font);
  SetBkMode(dc, mode);
}

// Null when no picture is loaded; otherwise the resource's data, read as a bitmap header.
static const BITMAPINFOHEADER *LockPicture() { return logo.Picture ? (const BITMAPINFOHEADER *)LockResource(logo.Picture) : nullptr; }

void OpenLogo(HWND owner)
{
  // The state is cleared before the option is read, so with no logo everything is null and
  // LogoTimerProc finds nothing to free.
  memset(&logo, 0, sizeof logo);
  if (!ShowStartupWindow) return;
  logo.Picture = LoadProgramResource(IDB_LOGO, (LPCSTR)RT_BITMAP);
  const BITMAPINFOHEADER *bi = LockPicture();
  // A resource that cannot be loaded or locked means no logo and no window.
  if (!bi) {
    if (logo.Picture) FreeResource(logo.Picture);
    logo.Picture = nullptr;
    return;
  }
  logo.BackgroundColour = RGB(255, 255, 255);
  logo.TextStyle = {RGB(0, 0, 0), (COLORREF)-1, DT_CENTER | DT_WORDBREAK, 255,
                    CreateFontA(13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial")};
  // The window is the picture plus a 1-pixel margin on each side, since it is drawn at (1,1), plus
  // the borders. A 400 by 300 picture with 1-pixel borders gives w 404 and h 304, and a text
  // rectangle from (9,270) to (399,298).
  int w = bi->biWidth + 2 + 2 * GetSystemMetrics(SM_CXBORDER), h = bi->biHeight + 2 + 2 * GetSystemMetrics(SM_CYBORDER);
  SetRect(&logo.TextRect, w - 395, h - 34, w - 5, h - 6);

  snprintf(LogoClassName, sizeof LogoClassName, "%sStartupScreen", szAppName);
  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  wc.lpfnWndProc = LogoProc;
  wc.hInstance = hInst;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_WAIT);
  wc.hbrBackground = logobrush;
  wc.lpszClassName = LogoClassName;
  RegisterClassA(&wc);
  // A captionless popup owned by owner; its WM_CREATE centres it.
  logo.Window = CreateWindowA(LogoClassName, "", WS_POPUP | WS_BORDER, 0, 0, w, h, owner, nullptr, hInst, nullptr);
  if (!logo.Window) return;
  ShowWindow(logo.Window, SW_SHOW);
  UpdateWindow(logo.Window);
  // The notice becomes the window text, which OnEraseBkgnd draws in TextRect.
  SetWindowTextA(logo.Window, FetchString(IDS_LOGONOTICE));
  // Hands the state to LogoProc and repaints at once. Until then, erasing fills the window with
  // the button-face colour and draws no text.
  SendMessageA(logo.Window, UM_UPDATE, 0, (LPARAM)&logo);
  SetWindowPos(logo.Window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // When LogoDelay milliseconds have passed, LogoTimerProc closes the logo.
  SetTimer(logo.Window, LOGO_TIMER, LogoDelay, LogoTimerProc);
  SetFocus(logo.Window);
}

// Under Wine a window shown after the logo is put above it on the display although the logo is topmost, and
// placing the logo where it already stands in the window order changes nothing there. So while the logo is
// up it leaves the topmost band and enters it again every little while, once the message loop runs; that
// puts it back in front of whatever start-up has shown meanwhile.
static const UINT_PTR RAISE_TIMER = 3;
static const UINT RAISE_PERIOD = 250; // milliseconds

static void CALLBACK RaiseLogo(HWND window, UINT, UINT_PTR, DWORD)
{
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep);
}

void KeepLogoInFront()
{
  // The timer runs only while the logo window exists; LogoTimerProc kills it with the window.
  if (logo.Window && IsWindow(logo.Window)) SetTimer(logo.Window, RAISE_TIMER, RAISE_PERIOD, RaiseLogo);
}

// Frees everything OpenLogo made, whatever has been made so far: the font, the window with both
// timers and its class, then the picture. Each handle is nulled, so a later call, such as a click
// after the timer, does nothing.
void CALLBACK LogoTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
  if (id != LOGO_TIMER) return;
  if (logo.TextStyle.Font) DeleteObject(logo.TextStyle.Font);
  logo.TextStyle.Font = nullptr;
  if (logo.Window && IsWindow(logo.Window)) {
    KillTimer(logo.Window, LOGO_TIMER);
    KillTimer(logo.Window, RAISE_TIMER);
    DestroyWindow(logo.Window);
    // The class is unregistered only after its one window is destroyed.
    UnregisterClassA(LogoClassName, hInst);
  }
  logo.Window = nullptr;
  if (logo.Picture) FreeResource(logo.Picture);
  logo.Picture = nullptr;
}

// Frames the client area with a white rectangle, draws the picture at (1,1), then draws the window
// text in TextRect shrunk by one pixel. With state but no picture, it fills with a brush of
// BackgroundColour that is made and then deleted. Without state, it uses the system's button-face
// brush, which is not deleted.
static BOOL OnEraseBkgnd(HWND window, HDC dc, const LOGOPARAM *param)
{
  RECT client;
  GetClientRect(window, &client);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN)), brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  bool drawn = false;
  if (param && param->Picture) {
    DrawImage(dc, 1, 1, param->Picture, SRCCOPY);
    drawn = true;
  }
  if (!drawn) {
    HBRUSH fill = param ? CreateSolidBrush(param->BackgroundColour) : GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, fill);
    if (param) DeleteObject(fill);
  }
  char text[256];
  // An empty title makes GetWindowTextA return 0, so no text is drawn; at most 255 characters are
  // drawn.
  if (param && GetWindowTextA(window, text, sizeof text)) {
    RECT box = param->TextRect;
    InflateRect(&box, -1, -1);
    DrawStyledText(dc, text, &box, &param->TextStyle);
  }
  return TRUE;
}

LRESULT CALLBACK LogoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The state pointer is kept across messages in a static, null from WM_CREATE until UM_UPDATE.
  static const LOGOPARAM *param;
  switch (message) {
  case WM_CREATE:
    param = nullptr;
    CentreWindow(window);
    return 0;
  case UM_UPDATE:
    param = (const LOGOPARAM *)lParam;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    return 0;
  case WM_ERASEBKGND: return OnEraseBkgnd(window, (HDC)wParam, param);
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (LRESULT)HandleCtlColour(window, (HDC)wParam, (HWND)lParam);
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  // Any mouse click closes the logo at once, just as the timer would.
  case WM_MBUTTONDOWN: LogoTimerProc(window, WM_TIMER, LOGO_TIMER, 0); return 0;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}
