// The credits box and the hidden screen.
#include "credits.h"
#include <windowsx.h>
#include <mmsystem.h>
#include <stdlib.h>
#include <string.h>
#include "globals.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"

// Control ids inside the two dialog templates; WM_DRAWITEM's wParam is compared with
// SECRETPICTURE.
enum { CREDITSTEXT = 101, SECRETPICTURE = 5002, SECRETNOTE = 102, SECRETLINE = 103, SECRETSMALL = 104 };
static const int CreditStrings = 4; // IDS_CREDITS to IDS_CREDITS + 3
// Bytes beyond the joined length, which also hold the terminator.
static const int CreditsSpare = 256;
static const COLORREF SecretText = RGB(105, 105, 88);

char *MakeCreditsText()
{
  size_t length = 0;
  // FetchString returns one shared static buffer, so each string is measured in one pass and
  // copied in a second instead of being kept.
  for (int i = 0; i < CreditStrings; i++) length += strlen(FetchString(IDS_CREDITS + i));
  char *text = (char *)malloc(length + CreditsSpare);
  if (!text) return nullptr;
  text[0] = 0;
  for (int i = 0; i < CreditStrings; i++) strcat(text, FetchString(IDS_CREDITS + i));
  return text;
}

static BOOL OnCreditsInit(HWND dialog, HWND, LPARAM)
{
  char *text = MakeCreditsText();
  if (text) {
    SetDlgItemTextA(dialog, CREDITSTEXT, text);
    free(text);
  }
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  // FALSE because focus was set by hand; TRUE would let the dialog manager put focus on its own
  // choice of control.
  return FALSE;
}

INT_PTR CALLBACK CreditsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnCreditsInit);
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
    return TRUE; // Escape does nothing
  // Other messages go to DialogColours, which answers the control colour messages with the shared
  // background brush and returns FALSE otherwise.
  default: return DialogColours(dialog, message, wParam, lParam);
  }
}

void DoCredits(HWND parent) { DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_CREDITS), parent, CreditsDlgProc, 0); }

// The hidden screen's brush, fonts and sound, from WM_INITDIALOG to OK.
static struct {
  HBRUSH White;
  HFONT Bold, Small;
  // Kept so CloseSecret can stop the sound and then free the resource that the asynchronous sound
  // plays from.
  HGLOBAL Sound;
} secret;

static BOOL OnSecretInit(HWND dialog, HWND, LPARAM)
{
  secret.White = CreateSolidBrush(RGB(255, 255, 255));
  // Heights are in logical units: 20 for the two bold lines and 16 for the small one.
  secret.Bold = CreateFontA(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "ARIAL");
  secret.Small = CreateFontA(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SendDlgItemMessageA(dialog, SECRETNOTE, WM_SETFONT, (WPARAM)secret.Bold, 0);
  SendDlgItemMessageA(dialog, SECRETLINE, WM_SETFONT, (WPARAM)secret.Bold, 0);
  SendDlgItemMessageA(dialog, SECRETSMALL, WM_SETFONT, (WPARAM)secret.Small, 0);
  secret.Sound = LoadProgramResource(IDR_SECRETSOUND, (LPCSTR)RT_RCDATA);
  const void *wave = secret.Sound ? LockResource(secret.Sound) : nullptr;
  // Another sound already playing keeps playing, and this one is not heard.
  if (wave) sndPlaySoundA((LPCSTR)wave, SND_ASYNC | SND_MEMORY | SND_NOSTOP);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  return FALSE;
}

static void OnSecretDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  // The picture is drawn at (1, 1) inside the control. A white frame then goes over the control's
  // rectangle, and the null brush leaves the picture inside it unpainted.
  HGLOBAL picture = LoadProgramResource(IDB_SECRETPICTURE, (LPCSTR)RT_BITMAP);
  if (picture) DrawImage(item->hDC, 1, 1, picture, SRCCOPY);
  HGDIOBJ pen = SelectObject(item->hDC, GetStockObject(WHITE_PEN));
  HGDIOBJ brush = SelectObject(item->hDC, GetStockObject(NULL_BRUSH));
  Rectangle(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
  // The previous brush and pen are selected back, in the reverse order of selection.
  SelectObject(item->hDC, brush);
  SelectObject(item->hDC, pen);
}

static HBRUSH SecretColours(HWND dialog, HDC dc)
{
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, SecretText);
  SetBkMode(dc, TRANSPARENT);
  POINT origin = {0, 0};
  ClientToScreen(dialog, &origin);
  // The brush is aligned to the dialog's client origin in screen coordinates, as HandleCtlColour
  // does.
  SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
  return secret.White;
}

static void CloseSecret(HWND dialog)
{
  DeleteObject(secret.White);
  DeleteObject(secret.Bold);
  DeleteObject(secret.Small);
  // Stops the sound that is still playing from the resource's memory before that memory is freed.
  sndPlaySoundA(nullptr, 0);
  if (secret.Sound) FreeResource(secret.Sound);
  // Zeroing clears every handle, so the next opening starts with no stale values.
  secret = {};
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK SecretScreenOneDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnSecretInit);
  case WM_DRAWITEM:
    // Only the picture control is painted here; any other owner-drawn item gets FALSE.
    if (wParam != SECRETPICTURE) return FALSE;
    HANDLE_WM_DRAWITEM(dialog, wParam, lParam, OnSecretDrawItem);
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) CloseSecret(dialog);
    return TRUE; // Escape does nothing
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC: return (INT_PTR)SecretColours(dialog, (HDC)wParam);
  default: return FALSE;
  }
}

int DoSecretScreenOne(HWND parent)
{
  // A failed dialog returns -1, and any end other than 1 gives 0.
  return DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_SECRETSCREEN), parent, SecretScreenOneDlgProc, 0) == 1;
}
