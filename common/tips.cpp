// Tool tips: a hidden pop-up window per control, shown below the control after the mouse has rested on it
// for TipWait milliseconds and hidden by the next move away, click, key, focus change or deactivation.
#include "buttons.h"
#include "commands.h"
#include "subclass.h"
#include <windowsx.h>
#include <string.h>

const char tipclass[] = "KorvintBresnolixPaintTip";
int32_t TipWait = 250;
int32_t TipFontSize = 8;

// Properties of a control with a tip. The previous window procedure is kept in two parts: its low 16 bits,
// and the bits above them.
static const SUBCLASSSTORE TIP_PROCEDURE = {MAKEINTATOM(10000), MAKEINTATOM(10001)};
#define TIP_WAITING MAKEINTATOM(10002)  // 1 while the tip timer runs
#define TIP_WINDOW MAKEINTATOM(10003)
static const UINT_PTR TIP_TIMER = 1;
static const int TIP_TEXT_LENGTH = 128;

int InitializeTips(HINSTANCE instance)
{
  WNDCLASSA tip = {};
  tip.style = CS_SAVEBITS | CS_BYTEALIGNCLIENT;
  tip.lpfnWndProc = TipWndProc;
  tip.hInstance = instance;
  tip.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
  tip.hbrBackground = (HBRUSH)GetStockObject(NULL_BRUSH);
  tip.lpszClassName = tipclass;
  RegisterClassA(&tip);
  return 1;
}

int CreateTip(HINSTANCE instance, HWND parent, int id, const char *text)
{
  HWND control = GetDlgItem(parent, id);
  HWND tip = CreateWindowExA(0, tipclass, text ? text : "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                             control);
  if (tip) SetWindowLongPtrA(tip, GWLP_USERDATA, (LONG_PTR)parent);
  return 1;
}

static HFONT CreateTipFont()
{
  return CreateFontA(-TipFontSize, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
}

// ---- The control's side --------------------------------------------------------------------------------

static void SubclassTipControl(HWND control, HWND tip)
{
  SetPropA(control, TIP_WAITING, (HANDLE)0);
  SetPropA(control, TIP_WINDOW, tip);
  InstallSubclass(control, TIP_PROCEDURE, CtrlSubProc);
}

static void RemoveTipSubclass(HWND control)
{
  RemoveSubclass(control, TIP_PROCEDURE);
  RemovePropA(control, TIP_WAITING);
  RemovePropA(control, TIP_WINDOW);
}

static void StopTip(HWND control, HWND tip)
{
  KillTimer(control, TIP_TIMER);
  SetPropA(control, TIP_WAITING, (HANDLE)0);
  if (tip && IsWindowVisible(tip)) {
    SendMessageA(tip, UM_SHOWTIP, 0, 0);
    ReleaseCapture();
  }
}

// A move with the left button up and the cursor on the control (edges included) arms the tip, unless it
// is showing; any other input stops it.
static void Tip_OnControlInput(HWND control, HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) {
    POINT cursor = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(control, &cursor);
    RECT rect;
    GetWindowRect(control, &rect);
    if (cursor.x >= rect.left && cursor.x <= rect.right && cursor.y >= rect.top && cursor.y <= rect.bottom) {
      if (!tip || !IsWindowVisible(tip)) {
        SetTimer(control, TIP_TIMER, TipWait, nullptr);
        SetPropA(control, TIP_WAITING, (HANDLE)1);
      }
      return;
    }
  }
  StopTip(control, tip);
}

// The wait is over: show the tip below the control while the cursor is still strictly inside it, and take
// the mouse so that the move that leaves the control hides the tip.
static void Tip_OnTimer(HWND control, HWND tip)
{
  KillTimer(control, TIP_TIMER);
  SetPropA(control, TIP_WAITING, (HANDLE)0);
  POINT cursor;
  RECT rect;
  GetCursorPos(&cursor);
  GetWindowRect(control, &rect);
  if (!tip || cursor.x <= rect.left || cursor.x >= rect.right || cursor.y <= rect.top || cursor.y >= rect.bottom)
    return;
  SendMessageA(tip, UM_SHOWTIP, 1, MAKELPARAM(rect.left, rect.bottom + 1));
  SetCapture(control);
}

// The messages that arm or stop a tip.
static const UINT TipInputMessages[] = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_RBUTTONDOWN,
                                        WM_RBUTTONUP,   WM_MBUTTONDOWN, WM_MBUTTONUP,  WM_SETFOCUS,
                                        WM_KILLFOCUS,   WM_CANCELMODE};

static bool IsTipInput(UINT message, WPARAM wParam)
{
  if (message >= WM_KEYDOWN && message <= WM_SYSDEADCHAR) return true;
  if (message == WM_ACTIVATEAPP) return !wParam;
  for (UINT input : TipInputMessages)
    if (message == input) return true;
  return false;
}

LRESULT CALLBACK CtrlSubProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
  WNDPROC previous = PreviousProcedure(control, TIP_PROCEDURE);
  HWND tip = (HWND)GetPropA(control, TIP_WINDOW);
  if (message == WM_TIMER && wParam == TIP_TIMER) Tip_OnTimer(control, tip);
  else if (message == WM_DESTROY) RemoveTipSubclass(control);
  else if (IsTipInput(message, wParam)) Tip_OnControlInput(control, tip, message, wParam, lParam);
  return CallWindowProcA(previous, control, message, wParam, lParam);
}

// ---- The tip window ------------------------------------------------------------------------------------

// Refuses a tip without a control, for a tip window, or with an empty text; else sizes the window to its
// text and subclasses the control.
static BOOL Tip_OnCreate(HWND tip, LPCREATESTRUCTA create)
{
  HWND control = (HWND)create->lpCreateParams;
  char name[64];
  if (!control || !IsWindow(control) || !GetClassNameA(control, name, sizeof name)) return FALSE;
  if (lstrcmpiA(name, tipclass) == 0) return FALSE;
  const char *text = create->lpszName;
  if (!text || !*text) return FALSE;

  HDC dc = GetDC(tip);
  HFONT font = CreateTipFont();
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text, (int)strlen(text), &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(tip, dc);
  SetWindowPos(tip, nullptr, 0, 0, extent.cx + 7, extent.cy + 3, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SubclassTipControl(control, tip);
  return TRUE;
}

// A frame in the info colours with the text, and a one-pixel shadow along the bottom and the right.
static void Tip_OnPaint(HWND tip)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(tip, &paint);
  RECT client;
  GetClientRect(tip, &client);
  const int w = client.right, h = client.bottom;
  RECT box = {0, 0, w - 1, h - 1};

  HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
  HGDIOBJ oldBrush = SelectObject(dc, back);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, box.left, box.top, box.right, box.bottom);

  char text[TIP_TEXT_LENGTH + 1] = "";
  int length = GetWindowTextA(tip, text, sizeof text);
  HFONT font = CreateTipFont();
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  ExtTextOutA(dc, 2, 1, ETO_CLIPPED, &box, text, length, nullptr);

  MoveToEx(dc, 1, h - 1, nullptr);
  LineTo(dc, w - 1, h - 1);
  LineTo(dc, w - 1, 1);

  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(back);
  EndPaint(tip, &paint);
}

// Steps a coordinate back by 8 until the extent fits before the limit, then forward by 8 until it is not
// negative.
static int FitOnScreen(int position, int extent, int limit)
{
  while (position + extent > limit) position -= 8;
  while (position < 0) position += 8;
  return position;
}

static void Tip_OnShowTip(HWND tip, WPARAM show, LPARAM point)
{
  if (!show) {
    if (IsWindowVisible(tip)) ShowWindow(tip, SW_HIDE);
    return;
  }
  RECT rect;
  GetWindowRect(tip, &rect);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  int x = FitOnScreen(GET_X_LPARAM(point) + 12, w, GetSystemMetrics(SM_CXSCREEN));
  int y = FitOnScreen(GET_Y_LPARAM(point), h, GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(tip, HWND_TOPMOST, x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  MoveWindow(tip, x, y, w, h, TRUE);
}

LRESULT CALLBACK TipWndProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(tip, WM_CREATE, Tip_OnCreate);
    HANDLE_MSG(tip, WM_PAINT, Tip_OnPaint);
  case WM_NCHITTEST: // mouse messages pass through to the windows below
    return HTTRANSPARENT;
  case UM_SHOWTIP:
    Tip_OnShowTip(tip, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(tip, message, wParam, lParam);
}
