// The system information box and the machine's owner name.
#include "sysinfo.h"
#include <windowsx.h>
#include <stdio.h>
#include <string.h>
#include "globals.h"
#include "help.h"
#include "ownerdraw.h"
#include "resource.h"
#include "services.h"

// Control ids of the system information box; only SYSPICTURE is owner-drawn, which the WM_DRAWITEM
// case checks.
enum {
  SYSWIDTH = 101, SYSDEPTH = 102, SYSNETWORK = 103, SYSSLOW = 104, SYSVERSION = 105, SYSOWNER = 106,
  SYSORGANISATION = 107, SYSCOLOURS = 110, SYSPICTURE = 1092
};
// Caps the shift in DisplayColours, so deeper displays still report 2 to the 24th colours.
static const int MaxColourBits = 24;

// Reads a text value of a key under HKEY_LOCAL_MACHINE into value (MAX_PATH characters) when it is empty.
static void ReadWhenEmpty(const char *key, const char *name, char *value)
{
  // A value that is already filled is left alone, so among the caller's calls the first key that
  // holds the value wins.
  if (value[0]) return;
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return;
  char text[MAX_PATH] = "";
  // size leaves one byte spare so a terminator can follow a string stored without one.
  DWORD size = sizeof text - 1, type = 0;
  if (RegQueryValueExA(k, name, nullptr, &type, (BYTE *)text, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // Registry strings need not end in a zero, so the text is cut at the returned byte count; with
    // at most 259 bytes read the index stays inside text.
    text[size < sizeof text ? size : sizeof text - 1] = 0;
    snprintf(value, MAX_PATH, "%s", text);
  }
  RegCloseKey(k);
}

int GetMachineName(char *owner, char *organisation)
{
  static const char Windows9x[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  static const char WindowsNT[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  static const char Logon[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
  // Owner sources are tried in order: the 9x key, the NT key, then the log-on user and its
  // alternate; the organisation has only the first two.
  owner[0] = organisation[0] = 0;
  ReadWhenEmpty(Windows9x, "RegisteredOwner", owner);
  ReadWhenEmpty(Windows9x, "RegisteredOrganization", organisation);
  ReadWhenEmpty(WindowsNT, "RegisteredOwner", owner);
  ReadWhenEmpty(WindowsNT, "RegisteredOrganization", organisation);
  ReadWhenEmpty(Logon, "DefaultUserName", owner);
  ReadWhenEmpty(Logon, "AltDefaultUserName", owner);
  if (!owner[0]) {
    char windows[MAX_PATH] = "";
    DWORD serial = 0;
    // The root of the Windows directory's drive, such as "C:\", names the volume whose serial
    // becomes "User" and the serial in decimal.
    if (GetWindowsDirectoryA(windows, sizeof windows) && windows[0]) {
      char root[4];
      snprintf(root, sizeof root, "%c:\\", windows[0]);
      if (GetVolumeInformationA(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        snprintf(owner, MAX_PATH, "User %lu", (unsigned long)serial);
    }
  }
  // This last fallback always fills owner, so the function returns 1 in every case; organisation
  // may still be empty.
  if (!owner[0]) snprintf(owner, MAX_PATH, "Unknown user");
  return owner[0] != 0;
}

long long DisplayColours(int bits)
{
  // Negative depths count as 0 and give 1 colour; 8 bits give 256 and 32 bits stop at 16777216.
  if (bits < 0) bits = 0;
  return 1LL << (bits < MaxColourBits ? bits : MaxColourBits);
}

static void SetYesNo(HWND dialog, int id, int metric)
{
  SetDlgItemTextA(dialog, id, GetSystemMetrics(metric) ? "Yes" : "No");
}

static BOOL OnInitDialog(HWND dialog, HWND, LPARAM)
{
  SetDlgItemInt(dialog, SYSWIDTH, GetSystemMetrics(SM_CXSCREEN), FALSE);
  SetDlgItemInt(dialog, SYSDEPTH, GetSystemMetrics(SM_CYSCREEN), FALSE);
  SetYesNo(dialog, SYSNETWORK, SM_NETWORK);
  SetYesNo(dialog, SYSSLOW, SM_SLOWMACHINE);
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
  char text[MAX_PATH + 64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (GetVersionExA(&version)) {
#pragma GCC diagnostic pop
    snprintf(text, sizeof text, "%lu.%lu%s", (unsigned long)version.dwMajorVersion,
             (unsigned long)version.dwMinorVersion, version.szCSDVersion);
    SetDlgItemTextA(dialog, SYSVERSION, text);
  }
  char owner[MAX_PATH], organisation[MAX_PATH];
  GetMachineName(owner, organisation);
  SetDlgItemTextA(dialog, SYSOWNER, owner);
  SetDlgItemTextA(dialog, SYSORGANISATION, organisation);
  HDC screen = GetDC(nullptr);
  // Planes times bits per pixel is the colour depth passed to DisplayColours.
  int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  char colours[64];
  // DisplayColours never exceeds 2 to the 24th, so the cast to int32_t keeps the count.
  snprintf(colours, sizeof colours, "%s", formatlong((int32_t)DisplayColours(bits)));
  snprintf(text, sizeof text, FetchString(IDS_DRIVERCOLOURS), colours);
  SetDlgItemTextA(dialog, SYSCOLOURS, text);
  SetFocus(GetDlgItem(dialog, IDOK));
  CentreWindow(dialog);
  // FALSE keeps the focus that was just put on OK.
  return FALSE;
}

static void OnDrawItem(HWND, const DRAWITEMSTRUCT *item)
{
  // The bitmap resource is fetched again on each paint of the picture.
  HGLOBAL picture = LoadProgramResource(IDB_SYSINFO, (LPCSTR)RT_BITMAP);
  if (picture) DrawImageWithMask(item->hDC, item->rcItem.left, item->rcItem.top, picture);
}

static void OnCommand(HWND dialog, int id, HWND, UINT)
{
  if (id == IDOK) EndDialog(dialog, 1);
  else if (id == IDC_HELPBUTTON) DoHelp(dialog, "SYSTEM");
  // Escape does nothing
}

INT_PTR CALLBACK SysInfoProcProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG: return HANDLE_WM_INITDIALOG(dialog, wParam, lParam, OnInitDialog);
  case WM_DRAWITEM:
    // Other owner-drawn items get FALSE so the default handling applies.
    if (wParam != SYSPICTURE) return FALSE;
    HANDLE_WM_DRAWITEM(dialog, wParam, lParam, OnDrawItem);
    return TRUE;
  case WM_COMMAND: HANDLE_WM_COMMAND(dialog, wParam, lParam, OnCommand); return TRUE;
  // Every message not handled above goes to DialogColours, whose return becomes the procedure's
  // result.
  default: return DialogColours(dialog, message, wParam, lParam);
  }
}

int ShowSysInfo(HWND parent)
{
  // The box's result is ignored, so ShowSysInfo returns 1 however the box closed.
  DialogBoxParamA(hInst, "SysInfoBox", parent, SysInfoProcProc, 0);
  // Repaints the part of the parent the box uncovered.
  UpdateWindow(parent);
  return 1;
}
