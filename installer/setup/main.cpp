// Start and end of the installer: the full-screen background window with its gradient, the wizard run
// modally over it, and the message loop that ends when the wizard has ended.
#include "install.h"
#include "shared/progman.h"
#include <commctrl.h>
#include <windowsx.h>
#include <string.h>

// WinMain registers this window class, creates the background window from it over the whole
// primary screen and keeps it in hwndInstaller, hands it to DoWizard and then pumps messages until
// a WM_QUIT arrives. The window procedure only paints the gradient and turns IDM_ENDINSTALLER or
// the window's destruction into the end of that loop.
static const char InstallerClass[] = "KORVINTBRESNOLIXINSTALLER";

static BOOL OnCreate(HWND, LPCREATESTRUCT) { return TRUE; }

static void OnDestroy(HWND) { PostQuitMessage(0); }

static BOOL OnEraseBkgnd(HWND hwnd, HDC dc)
{
  // Painting the whole background here and returning TRUE keeps the default erase from drawing
  // over the gradient.
  FillGradient(hwnd, dc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), NULL);
  return TRUE;
}

static void OnCommand(HWND hwnd, int id, HWND, UINT)
{
  // Both posts are needed: WM_CLOSE lets the default procedure destroy the window, whose
  // WM_DESTROY posts a quit, and the WM_QUIT posted directly ends the loop in WinMain.
  if (id != IDM_ENDINSTALLER) return;
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  PostMessageA(hwnd, WM_QUIT, 0, 0);
}

static LRESULT CALLBACK InstallerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
    HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
    HANDLE_MSG(hwnd, WM_ERASEBKGND, OnEraseBkgnd);
    HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandline, int show)
{
  hInst = instance;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSA wc = {};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = InstallerWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_INSTALLER));
  wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  wc.lpszClassName = InstallerClass;
  // Without the class no window can be made, so the process ends here with exit code 0.
  if (!RegisterClassA(&wc)) {
    MessageBoxA(NULL,
                "There has been an internal error: this installer could not be registered. Please contact Korvint "
                "Bresnolix at " MAKER_HOME_PAGE " for assistance.",
                MESSAGE_CAPTION, MB_OK | MB_ICONINFORMATION);
    ExitProcess(0);
  }
  // The DDE window is made before the background window; if it cannot be made, the installer
  // returns at once.
  if (!CreateDdeWindow(instance, previous)) return 0;

  hwndInstaller = CreateWindowExA(0, InstallerClass, "Install Tintara by Korvint Bresnolix", WS_CAPTION | WS_SYSMENU,
                                  0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL, NULL,
                                  instance, NULL);
  if (!hwndInstaller) return 0;
  ShowWindow(hwndInstaller, show);
  UpdateWindow(hwndInstaller);

  // Any occurrence of /CD in the command line, matched with case, marks a CD-ROM install.
  if (commandline && *commandline && strstr(commandline, "/CD")) CdRomInstall = 1;

  DoWizard(hwndInstaller);

  MSG msg;
  // GetMessageA returns 0 for WM_QUIT and -1 on error; both end the loop.
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  UnregisterClassA(InstallerClass, instance);
  return 0;
}
