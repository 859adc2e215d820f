// The wizard's message boxes: caption "Message", the text control sized by the text's extent in the box's
// own font.
#include "qorbwin.h"
#include <stdlib.h>

// The id of a message box's text control.
#define BOX_TEXT_ID 0xFFFF

static HHOOK boxHook;
static BOOL boxFitted;

static void MoveChild(HWND child, int dx, int dy)
{
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(NULL, GetParent(child), (POINT *)&r, 2);
  SetWindowPos(child, NULL, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static BOOL CALLBACK MoveButton(HWND child, LPARAM offset)
{
  char name[16];
  if (GetClassNameA(child, name, sizeof name) && lstrcmpiA(name, "Button") == 0)
    MoveChild(child, (short)LOWORD(offset), (short)HIWORD(offset));
  return TRUE;
}

// Wine measures a message box's text narrower than it draws it and cuts the last letter of the longest
// line: the text control gets the text's extent in its font plus one average character, and the box grows
// by as much (about its centre), its buttons following.
static void FitBoxText(HWND box)
{
  HWND text = GetDlgItem(box, BOX_TEXT_ID);
  int length = text ? GetWindowTextLengthA(text) : 0;
  char *chars = length > 0 ? (char *)malloc((size_t)length + 1) : NULL;
  if (!chars) return;
  GetWindowTextA(text, chars, length + 1);
  RECT have, need;
  GetClientRect(text, &have);
  SetRect(&need, 0, 0, have.right, 0);
  HDC dc = GetDC(text);
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(text, WM_GETFONT, 0, 0));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  DrawTextA(dc, chars, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  free(chars);

  int dx = need.right + metrics.tmAveCharWidth - have.right, dy = need.bottom - have.bottom;
  if (dx < 0) dx = 0;
  if (dy < 0) dy = 0;
  if (!dx && !dy) return;
  RECT outer;
  GetWindowRect(text, &outer);
  SetWindowPos(text, NULL, 0, 0, outer.right - outer.left + dx, outer.bottom - outer.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EnumChildWindows(box, MoveButton, MAKELPARAM(dx / 2, dy));
  GetWindowRect(box, &outer);
  SetWindowPos(box, NULL, outer.left - dx / 2, outer.top - dy / 2, outer.right - outer.left + dx,
               outer.bottom - outer.top + dy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box is laid out when it is first activated, before it is drawn.
static LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
  if (code == HCBT_ACTIVATE && !boxFitted) {
    boxFitted = TRUE;
    FitBoxText((HWND)wParam);
  }
  return CallNextHookEx(boxHook, code, wParam, lParam);
}

int WizardBox(HWND hwnd, const char *text, UINT type)
{
  boxFitted = FALSE;
  boxHook = SetWindowsHookExA(WH_CBT, BoxHook, NULL, GetCurrentThreadId());
  int answer = MessageBoxA(hwnd, text, "Message", type);
  if (boxHook) UnhookWindowsHookEx(boxHook);
  boxHook = NULL;
  return answer;
}

void WizardMessage(HWND hwnd, const char *text)
{
  WizardBox(hwnd, text, MB_OK | MB_ICONINFORMATION);
}
