// Start-up, the message loop and shut-down of the paint program.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "blockset.h"
#include "buttons.h"
#include "commands.h"
#include "config.h"
#include "datapaths.h"
#include "driverdialog.h"
#include "filtermenu.h"
#include "framecommands.h"
#include "globals.h"
#include "help.h"
#include "logo.h"
#include "mainwindows.h"
#include "menustate.h"
#include "messages.h"
#include "ownerdraw.h"
#include "palette.h"
#include "programrandom.h"
#include "resource.h"
#include "frameres.h"
#include "services.h"
#include "sticky.h"
#include "theme.h"
#include "settingswindow.h"
#include "toolbox.h"
#include "tipoftheday.h"
#include "version.h"
#include "wrapper.h"

static const char ControlFontName[] = "Arial";
static int devicebits; // the display depth, read once at start

// Lives for the whole run: WRAPPER_INIT stores the token that WRAPPER_DEINIT hands back.
static WRAPPERPARAM drawing;

// The parameter block is zeroed before WRAPPER_INIT, and success is any nonzero return; WinMain
// reports a failure only after the frame is on screen.
static bool StartDrawingLibrary()
{
  memset(&drawing, 0, sizeof drawing);
  drawing.Command = WRAPPER_INIT;
  return TNTRWRPR_proc(&drawing) != 0;
}

// The settings needed before any window exists, read straight from the INI file.
static void ReadEarlySettings()
{
  const char *ini = COMMONAddApplicationDataPath(ConfigFileName);
  // A missing key shows the startup window (default 1), while LogoDelay keeps its built-in value
  // as the default.
  ShowStartupWindow = GetPrivateProfileIntA(ConfigSection, "ShowStartupWindow", 1, ini);
  LogoDelay = GetPrivateProfileIntA(ConfigSection, "LogoDelay", LogoDelay, ini);
}

// ApplicationPath = the program's own folder, ending in a backslash.
static void SetApplicationPath()
{
  char module[MAX_PATH + 1];
  // The buffer holds MAX_PATH + 1 characters and n is at most MAX_PATH, so the terminator fits
  // even when the name is cut short; "C:\Paint\paint.exe" becomes "C:\Paint\", and a name without
  // a backslash is kept whole.
  DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
  module[n] = 0;
  char *slash = strrchr(module, '\\');
  if (slash) slash[1] = 0;
  snprintf(ApplicationPath, sizeof ApplicationPath, "%s", module);
}

static void CreateFonts()
{
  if (!ControlFontName[0]) return;
  // Positive heights are cell heights in pixels, and the zero fields take the defaults; WinMain
  // gives the 16-pixel font to the bar and the 13-pixel one to the status bar.
  controlfont = CreateFontA(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ControlFontName);
  smallcontrolfont = CreateFontA(13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ControlFontName);
}

static void DeleteFonts()
{
  if (controlfont) DeleteObject(controlfont);
  if (smallcontrolfont) DeleteObject(smallcontrolfont);
  // Clearing the handles lets a second call delete nothing.
  controlfont = smallcontrolfont = nullptr;
}

// The always-enabled frame commands whose parts this build does not have yet are grayed once; the menu
// state grays the document commands of such parts as it goes.
static void GrayMissingCommands()
{
  static const int commands[] = {CMD_NEW};
  for (int id : commands) EnableCommand(id, true);
  // Without the reference pages in the program folder, Contents would open nothing.
  if (!HelpPageInstalled()) EnableCommand(CMD_CONTENTS, false);
}

static HWND CreateFrame(int width, int height)
{
  // The frame starts one scroll-bar width in from the screen's top left; WinMain subtracts two
  // such widths from the screen size, so a 1920-pixel screen with 17-pixel bars gives a frame from
  // 17 to 1903.
  return CreateWindowA(szAppName, FetchString(IDS_TITLE), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                       GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CXHSCROLL), width, height, nullptr, nullptr,
                       hInst, nullptr);
}

static void CreateBars(int width)
{
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;
  // The bar's height comes from the theme, so COMMONTHEMEInit has to run before CreateBars.
  hwndbar = CreateWindowA(barclass, "", style, 0, 0, width, COMMONTHEMEGetMetric(THEMEMETRIC_BARHEIGHT), hwndmain, nullptr, hInst, nullptr);
  statusbar = CreateWindowA(statusclass, "", style, 0, 0, width, 20, hwndmain, nullptr, hInst, nullptr);
  if (statusbar) CreateStatusBarControls(statusbar);
}

static void ShutDown()
{
  COMMONTHEMEDeInit();
  UnregisterWindowClasses();
  DeleteFonts();
  drawing.Command = WRAPPER_DEINIT;
  TNTRWRPR_proc(&drawing);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
  srand((unsigned)time(nullptr));
  ProgramSeed((uint32_t)time(nullptr));
  hInst = instance;
  bool drawingStarted = StartDrawingLibrary();
  backbrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  barbrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  logobrush = CreateSolidBrush(RGB(255, 255, 255));
  ReadEarlySettings();
  devicebits = GetDisplayBits();
  // The last four characters of appName are overwritten by four characters of the version text, so
  // appName has to be at least four characters long.
  memcpy(appName + strlen(appName) - 4, TINTRA_VERSION_TEXT, 4);
  // The logo shows only when the program starts without a file to open.
  if (!commandLine[0]) OpenLogo(nullptr);
  InitializeTips(hInst);
  HACCEL accelerators = LoadAcceleratorsA(hInst, "MainAccelerator");
  RegisterCommandAvailability();
  if (!RegisterWindowClasses()) {
    DoMessage(nullptr, FetchString(IDS_CLASSERROR));
    ExitProcess(0);
  }
  SetApplicationPath();
  char theme[sizeof ThemeCurrent];
  GetPrivateProfileStringA(ConfigSection, "ThemeCurrent", ThemeCurrent, theme, sizeof theme,
                           COMMONAddApplicationDataPath(ConfigFileName));
  // The theme's buffer has the same size as ThemeCurrent, and the current name is the default, so
  // a missing key keeps the built-in theme.
  snprintf(ThemeCurrent, sizeof ThemeCurrent, "%s", theme);
  COMMONTHEMEInit(THEME_APPLICATION, THEME_MAJOR, THEME_MINOR, THEME_PATCH, ThemeCurrent);
  CreateFonts();
  // Two scroll-bar widths are taken from each screen dimension: 1920 × 1080 with 17-pixel bars
  // gives 1886 × 1046.
  int width = GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXVSCROLL);
  int height = GetSystemMetrics(SM_CYSCREEN) - 2 * GetSystemMetrics(SM_CXHSCROLL);
  hwndmain = CreateFrame(width, height);
  if (!hwndmain) {
    DoMessage(nullptr, FetchString(IDS_CLASSERROR));
    ExitProcess(0);
  }
  LoadMenuConfig();
  // This runs again after LoadMenuConfig, so ApplicationPath is the program's folder before
  // OpenPath falls back to it.
  SetApplicationPath();
  if (!OpenPath[0]) snprintf(OpenPath, sizeof OpenPath, "%s", ApplicationPath);
  CreateBars(width);
  SetDocumentWindowTest(IsDocumentWindow);
  hwndtoolbox = CreateToolBox(hwndmain);
  hwndsettings = CreateSettingsWindow(hwndmain);
  AddFilterMenu(hwndmain);
  GrayMissingCommands();
  // With no document yet, every document command starts out grayed.
  UpdateMenuState(nullptr);
  if (controlfont && hwndbar) SetAllFontControls(hwndbar, controlfont);
  if (smallcontrolfont && statusbar) SetAllFontControls(statusbar, smallcontrolfont);
  // The fonts were just set, and the layout measures each label in its own font, so the bar is
  // placed again.
  if (statusbar) LayOutStatusBar(statusbar);
  LoadFile[0] = 0;
  if (commandLine[0]) {
    // The whole command line becomes the path; the posted Open runs once the loop starts and reads
    // LoadFile instead of asking.
    snprintf(LoadFile, sizeof LoadFile, "%s", commandLine);
    PostMessageA(hwndmain, WM_COMMAND, CMD_OPEN, 0);
  }
  ShowWindow(hwndmain, show);
  UpdateWindow(hwndmain);
  // The frame was shown after the tool windows, so they are shown again and put back in front of
  // it.
  KeepToolWindowsInFront(true);
  SetStickyWindows(hwndmain);
  if (StartMaximized) SendMessageA(hwndmain, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  SetWindowTextA(hwndmain, FetchString(IDS_TITLE));
  KeepLogoInFront();
  if (!DisplayIsSuitable(devicebits, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
    ShowDriverDialog(hwndmain);
    ExitProcess(0);
  }
  // Without the drawing library the program runs, but shapes, text and gradients cannot be drawn.
  if (!drawingStarted) DoMessage(hwndmain, FetchString(IDS_DRAWINGERROR));
  // The frame acts as though the clipboard had just changed, for whatever it already holds.
  SendMessageA(hwndmain, WM_DRAWCLIPBOARD, 0, 0);
  srand((unsigned)time(nullptr));
  // The day's tip opens once the message loop runs.
  if (ShowTipOfTheDay && IsTipTime()) PostMessageA(hwndmain, WM_COMMAND, CMD_TIP, 0);

  MSG msg = {};
  // The loop ends on WM_QUIT or once the frame is gone; accelerators are tried first, and only
  // messages that are not accelerators are translated and dispatched.
  while (GetMessageA(&msg, nullptr, 0, 0) && IsWindow(hwndmain)) {
    if (!TranslateAcceleratorA(hwndmain, accelerators, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  ShutDown();
  ExitProcess((UINT)msg.wParam);
}
