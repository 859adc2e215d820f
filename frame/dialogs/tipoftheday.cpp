// The tip of the day: the date test, the tip file reader and the tip box.
#include "tipoftheday.h"
#include <windowsx.h>
#include <stdio.h>
#include <string.h>
#include "config.h"
#include "globals.h"
#include "ownerdraw.h"
#include "palette.h"
#include "paths.h"
#include "resource.h"
#include "services.h"
#include "theme.h"

static const char TipFileName[] = "TINTRA.TIP";
enum { TIPPICTURE = 6101, TIPTEXT = 102, TIPTOMORROW = 101 };
static const int ThemeTipPicture = 2; // the theme bitmap across the top of the box
static const int TipMargin = 8;

int32_t PackTipDate(const SYSTEMTIME *date)
{
  return (int32_t)((uint32_t)date->wYear | (uint32_t)date->wDay << 16 | (uint32_t)date->wMonth << 24);
}

int IsTipTime()
{
  SYSTEMTIME now;
  GetLocalTime(&now);
  int32_t today = PackTipDate(&now);
  if (today == LastTipDate) return 0;
  LastTipDate = today;
  return 1;
}

// Reads line number (from 1) of the file from its start into line, without its line feed; false when the
// file ends before it. A line longer than the buffer continues as the next line.
static bool ReadTipLine(FILE *file, int32_t number, char *line, size_t size)
{
  rewind(file);
  for (int32_t n = 1; n <= number; n++)
    if (!fgets(line, (int)size, file)) return false;
  line[strcspn(line, "\n")] = 0;
  return true;
}

// Copies a tip line into tip, turning each backslash followed by "n" into a line feed.
static void CopyTip(char *tip, const char *line)
{
  for (; *line; line++) {
    if (line[0] == '\\' && line[1] == 'n') {
      *tip++ = '\n';
      line++;
    } else {
      *tip++ = *line;
    }
  }
  *tip = 0;
}

int GetTipOfTheDay(char *tip)
{
  tip[0] = 0;
  FILE *file = fopen(AddApplicationPath(TipFileName), "rt");
  if (file) {
    char line[TIP_SIZE];
    int32_t number = TipOfTheDay > 0 ? TipOfTheDay : 1;
    if (ReadTipLine(file, number, line, sizeof line) && line[0]) {
      CopyTip(tip, line);
      TipOfTheDay = TipOfTheDay > 0 ? TipOfTheDay + 1 : 1; // 0 stands for 1, which then shows once more
    } else if (ReadTipLine(file, 1, line, sizeof line) && line[0]) {
      // The list ended (end of file or an empty line): start again with the first tip.
      CopyTip(tip, line);
      TipOfTheDay = 2;
    }
    fclose(file);
  }
  if (!tip[0]) snprintf(tip, TIP_SIZE, "%s", FetchString(IDS_TIPERROR));
  return 1;
}

static void ShowNextTip(HWND dialog)
{
  char tip[TIP_SIZE];
  GetTipOfTheDay(tip);
  SetDlgItemTextA(dialog, TIPTEXT, tip);
  InvalidateRect(GetDlgItem(dialog, TIPTEXT), nullptr, TRUE);
}

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM)
{
  ShowNextTip(dialog);
  MessageBeep(MB_ICONASTERISK);
  CheckDlgButton(dialog, TIPTOMORROW, ShowTipOfTheDay ? BST_CHECKED : BST_UNCHECKED);
  CentreWindow(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  return FALSE;
}

static void DrawPicture(const DRAWITEMSTRUCT *item)
{
  HDIB picture = COMMONTHEMEGetBitmap(ThemeTipPicture);
  if (!picture) return;
  DrawBitmap(item->hDC, item->rcItem.left, item->rcItem.top, picture, SRCCOPY);
  GlobalFree(picture);
}

static void DrawTip(const DRAWITEMSTRUCT *item)
{
  RECT r = item->rcItem;
  FillRect(item->hDC, &r, GetSysColorBrush(COLOR_3DHILIGHT));
  DrawEdge(item->hDC, &r, EDGE_BUMP, BF_RECT);
  char text[TIP_SIZE] = "";
  GetWindowTextA(item->hwndItem, text, sizeof text);
  HFONT font = CreateFontA(18, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial");
  HGDIOBJ old = SelectObject(item->hDC, font);
  InflateRect(&r, -TipMargin, -TipMargin);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(COLOR_INFOTEXT));
  DrawTextA(item->hDC, text, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(item->hDC, old);
  DeleteObject(font);
}

static void OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  if (item->CtlID == TIPPICTURE) DrawPicture(item);
  else if (item->CtlID == TIPTEXT) DrawTip(item);
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  if (id != IDOK) return; // the box has no Cancel: Escape does nothing
  if (GetKeyState(VK_SHIFT) < 0) {
    ShowNextTip(dialog);
    return;
  }
  ShowTipOfTheDay = IsDlgButtonChecked(dialog, TIPTOMORROW) == BST_CHECKED ? 1 : 0;
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK TipOfTheDayProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM:
    if (wParam != TIPPICTURE && wParam != TIPTEXT) return FALSE;
    HANDLE_WM_DRAWITEM(dialog, wParam, lParam, OnDrawItem);
    return TRUE;
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  default: return DialogColours(dialog, message, wParam, lParam);
  }
}

INT_PTR ShowTipDialog(HWND parent)
{
  INT_PTR result = DialogBoxParamA(hInst, "TipOfTheDayBox", parent, TipOfTheDayProc, 0);
  UpdateWindow(parent);
  return result;
}
