// Start-up, message loop and shut-down of the association wizard.
#include "qorbwin.h"
#include "qorbdata.h"
#include <windowsx.h>
#include <string.h>

HINSTANCE hInst;
HFONT WizardFont;
HBRUSH FaceBrush;
// StartWizard fills this, and the association reads it. It stays empty when no paint folder is
// found.
char PaintProgramPath[QORB_PATH];
char HelpFolder[QORB_PATH];

// A start-up check failed: say so and close the window once the message loop runs.
static void FailStart(HWND hwnd, const char *text)
{
  WizardMessage(hwnd, text);
  // Posting instead of closing lets start-up finish, so the message loop handles IDC_QUIT once it
  // runs.
  PostMessageA(hwnd, WM_COMMAND, IDC_QUIT, 0);
}

static void DisableEmptyList(HWND hwnd, int list, int text)
{
  if (ListBox_GetCount(GetDlgItem(hwnd, list)) > 0) return;
  EnableWindow(GetDlgItem(hwnd, list), FALSE);
  EnableWindow(GetDlgItem(hwnd, text), FALSE);
}

static BOOL CALLBACK SetChildFont(HWND child, LPARAM font)
{
  SendMessageA(child, WM_SETFONT, (WPARAM)font, FALSE);
  return TRUE;
}

// Loads both lists and finds the paint program; the first failure is reported and ends the run.
static void StartWizard(HWND hwnd, int show)
{
  const char *failure = NULL;
  // The application list is loaded only when the format list loaded, so only one load failure is
  // reported.
  if (!LoadFormatList(hwnd, IDC_FORMATLIST, FORMAT_FILE_NAME))
    failure = "There has been an error loading the association file.";
  else if (!LoadApplicationList(hwnd, IDC_APPLICATIONLIST, APPLICATION_FILE_NAME))
    failure = "There has been an error loading the paint file.";
  // Start-up goes on after a failure, so the window is laid out and shown before the posted
  // IDC_QUIT closes it.
  if (failure) FailStart(hwnd, failure);
  DisableEmptyList(hwnd, IDC_FORMATLIST, IDC_FORMATTEXT);
  DisableEmptyList(hwnd, IDC_APPLICATIONLIST, IDC_APPLICATIONTEXT);

  char folder[QORB_PATH];
  PaintProgramPath[0] = 0;
  if (GetPaintFolder(folder, sizeof folder)) {
    GetPaintProgramPath(PaintProgramPath, sizeof PaintProgramPath, folder);
    strcpy(HelpFolder, folder);
  }
  // The missing-program message is skipped when a list already failed, which avoids a second
  // message and a second IDC_QUIT.
  if (!failure && !FileExists(PaintProgramPath))
    FailStart(hwnd, "The Tintara executable file TINTRA.EXE cannot be found.");

  EnumChildWindows(hwnd, SetChildFont, (LPARAM)WizardFont);
  LayoutWizard(hwnd);
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  SetFocus(hwnd);
  UpdateAssociateButton(hwnd);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show)
{
  hInst = instance;
  WizardFont = CreateFontA(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  FaceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  InitFolders();
  // HelpFolder is the program folder until StartWizard finds a paint folder.
  strcpy(HelpFolder, ProgramFolder);

  if (!previous) {
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = WizardProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "AssociationWizard16");
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszMenuName = "MainMenu";
    wc.lpszClassName = WIZARD_CLASS;
    RegisterClassA(&wc);
  }

  // The window is centred on the screen. A screen smaller than the window gives a negative
  // position.
  int x = (GetSystemMetrics(SM_CXSCREEN) - WIZARD_WIDTH) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - WIZARD_HEIGHT) / 2;
  HWND hwnd = CreateWindowA(WIZARD_CLASS, WIZARD_TITLE, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            x, y, WIZARD_WIDTH, WIZARD_HEIGHT, NULL, NULL, instance, NULL);
  if (hwnd) {
    StartWizard(hwnd, show);
    MSG msg;
    // GetMessageA returns -1 on error, so the > 0 test ends the loop both on WM_QUIT and on an
    // error.
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  DeleteObject(FaceBrush);
  DeleteObject(WizardFont);
  UnregisterClassA(WIZARD_CLASS, instance);
  return 0;
}
