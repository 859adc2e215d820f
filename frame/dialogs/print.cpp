// Printing: the document's image on one page per copy, fitted to the printable area with its proportions
// kept and centred, while a small status window says what is being printed.
#include <windows.h>
#include <windowsx.h>
#include <commdlg.h>
#include <winspool.h>
#include <stdlib.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include "imagedialogs.h"
#include "globals.h"
#include "messages.h"
#include "palette.h"
#include "paths.h"
#include "resource.h"
#include "dialogsres.h"
#include "services.h"

// The device mode handed to the print dialog: the layout of the platform's DEVMODE up to its version 0x400
// fields (148 bytes).
enum { PRINT_DEVMODE_SIZE = offsetof(DEVMODEA, dmPanningWidth), PRINT_DEVMODE_VERSION = 0x400 };
static_assert(PRINT_DEVMODE_SIZE == 148, "the version 0x400 device mode is 148 bytes");

void FitToPage(int width, int depth, int pageWidth, int pageDepth, RECT *placed)
{
  long long px = width > 0 ? (long long)pageWidth * 100 / width : 0;
  long long py = depth > 0 ? (long long)pageDepth * 100 / depth : 0;
  long long percent = px < py ? px : py;
  long long w = width * percent / 100, h = depth * percent / 100;
  long long x = w < pageWidth ? (pageWidth - w) / 2 : 0, y = h < pageDepth ? (pageDepth - h) / 2 : 0;
  *placed = {(LONG)x, (LONG)y, (LONG)(x + w), (LONG)(y + h)};
}

// The name of the first printer the system lists, or empty.
static void FirstPrinterName(char *name, size_t size)
{
  name[0] = 0;
  DWORD needed = 0, count = 0;
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  if (!needed) return;
  BYTE *buffer = (BYTE *)malloc(needed);
  if (buffer && EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer, needed, &needed, &count) && count)
    snprintf(name, size, "%s", ((PRINTER_INFO_4A *)buffer)->pPrinterName ? ((PRINTER_INFO_4A *)buffer)->pPrinterName : "");
  free(buffer);
}

// The device mode preset to the image's shape, or 0 when it cannot be allocated.
static HGLOBAL MakeDevMode(int width, int depth)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, PRINT_DEVMODE_SIZE);
  DEVMODEA *mode = block ? (DEVMODEA *)GlobalLock(block) : nullptr;
  if (!mode) {
    if (block) GlobalFree(block);
    return 0;
  }
  mode->dmSpecVersion = PRINT_DEVMODE_VERSION;
  mode->dmSize = PRINT_DEVMODE_SIZE;
  mode->dmFields = DM_ORIENTATION;
  mode->dmOrientation = width > depth ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  FirstPrinterName((char *)mode->dmDeviceName, sizeof mode->dmDeviceName);
  GlobalUnlock(block);
  return block;
}

INT_PTR CALLBACK PrintFromViewProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    char name[MAX_PATH + 1], text[MAX_PATH + 64];
    GetWindowTextA(dialog, name, sizeof name);
    snprintf(text, sizeof text, FetchString(IDS_PRINTING), name);
    RECT r;
    GetClientRect(dialog, &r);
    HFONT old = controlfont ? (HFONT)SelectObject(dc, controlfont) : nullptr;
    int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetBkMode(dc, mode);
    if (old) SelectObject(dc, old);
    EndPaint(dialog, &ps);
  }
  return FALSE;
}

// The status window over parent, showing the file name; null when it cannot be made.
static HWND ShowPrintfromViewStatus(HWND parent, const char *name)
{
  HWND status = CreateDialogParamA(hInst, "PrintFromViewStatus", parent, PrintFromViewProc, 0);
  if (!status) return nullptr;
  SetWindowTextA(status, name);
  SetCapture(status); // clicks elsewhere in the program do nothing while the job runs
  CentreWindow(status);
  ShowWindow(status, SW_SHOWNA);
  InvalidateRect(status, nullptr, TRUE);
  UpdateWindow(status);
  SetWindowPos(status, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return status;
}

static void ClosePrintfromViewStatus(HWND parent, HWND status)
{
  if (status) DestroyWindow(status);
  ReleaseCapture();
  BringWindowToTop(parent);
}

// One copy as one print job; false when the job or its page could not be made, the job then abandoned.
static bool PrintCopy(HDC dc, const char *name, BITMAPINFOHEADER *bi, const RECT *placed)
{
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = name;
  if (StartDocA(dc, &doc) <= 0) return false;
  if (StartPage(dc) <= 0) {
    AbortDoc(dc); // a job without its page would stay open in the spooler
    return false;
  }
  BYTE palette[PALETTE_BYTES];
  int entries = GetDibPalette(bi, palette);
  PALSTATE state = {};
  RealizeWindowPalette(dc, &state, palette, entries);
  SetMapMode(dc, MM_TEXT);
  SetStretchBltMode(dc, bi->biBitCount == 1 ? BLACKONWHITE : COLORONCOLOR);
  StretchDIBits(dc, placed->left, placed->top, placed->right - placed->left, placed->bottom - placed->top, 0, 0,
                bi->biWidth, bi->biHeight, DibPixels(bi), (const BITMAPINFO *)bi, DIB_RGB_COLORS, SRCCOPY);
  GdiFlush();
  UnrealizeWindowPalette(dc, &state);
  if (EndPage(dc) <= 0) {
    AbortDoc(dc);
    return false;
  }
  return EndDoc(dc) > 0;
}

int DoPrint(HWND window, HDIB image, const char *name)
{
  int width, depth;
  if (!GetBitmapDimensions(image, &width, &depth, nullptr, nullptr)) {
    DoMessage(window, FetchString(IDS_MEMORYERROR));
    return 0;
  }
  PRINTDLGA pd = {};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = window;
  pd.hDevMode = MakeDevMode(width, depth);
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  pd.nCopies = 1;
  if (!PrintDlgA(&pd)) {
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    return 1;
  }
  bool failed = false;
  if (pd.hDC) {
    int pageWidth = GetDeviceCaps(pd.hDC, HORZRES), pageDepth = GetDeviceCaps(pd.hDC, VERTRES);
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    char shown[MAX_PATH + 1];
    snprintf(shown, sizeof shown, "%s", SubtractPath(name));
    HWND status = ShowPrintfromViewStatus(window, shown);
    BITMAPINFOHEADER *bi = LockDib(image);
    if (!bi) {
      failed = true;
    } else {
      RECT placed;
      FitToPage(width, depth, pageWidth, pageDepth, &placed);
      for (int copy = 1; copy <= pd.nCopies && !failed; copy++) failed = !PrintCopy(pd.hDC, name, bi, &placed);
      UnlockDib(image);
    }
    DeleteDC(pd.hDC);
    ClosePrintfromViewStatus(window, status);
    SetCursor(cursor);
  } else {
    failed = true;
  }
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (failed) DoMessage(window, FetchString(IDS_RESOURCEERROR));
  return 1;
}
