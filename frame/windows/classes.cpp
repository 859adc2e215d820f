// The window classes of the paint program, registered at start-up and unregistered at the end.
#include <iterator>
#include "mainwindows.h"
#include "greylevel.h"
#include "blockset.h"
#include "commands.h"
#include "globals.h"
#include "frameres.h"
#include "settingswindow.h"
#include "toolbox.h"
#include "tooltable.h"

const char taskclass[] = "KorvintBresnolixPaintTask";
const char barclass[] = "KorvintBresnolixPaintBar";
const char toolboxclass[] = "KorvintBresnolixPaintToolbox";
const char statusclass[] = "KorvintBresnolixPaintStatusBar";
const char settingsclass[] = "KorvintBresnolixPaintSettings";

// Only the frame and document classes take CS_DBLCLKS, so only their windows get double-click
// messages.
enum { FRAME_STYLE = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS, BAR_STYLE = CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS };

struct WINDOWCLASS {
  const char *Name;
  WNDPROC Procedure;
  UINT Style;
  // Extra window bytes (cbWndExtra); only the document class reserves any, 4.
  int Extra;
  HBRUSH *Background; // a brush of the program, or null for the system button-face brush
  const char *Menu;
};

// In the order of registration, the tool windows' classes after them.
static const WINDOWCLASS windowclasses[] = {
    {szAppName, WndProc, FRAME_STYLE, 0, &backbrush, "MainMenu"},
    {taskclass, TaskProc, FRAME_STYLE, 4, nullptr, nullptr},
    {barclass, BarProc, BAR_STYLE, 0, &barbrush, nullptr},
    {toolboxclass, ToolboxProc, BAR_STYLE, 0, &barbrush, nullptr},
    {statusclass, StatusBarProc, BAR_STYLE, 0, &barbrush, nullptr},
    {settingsclass, SettingsProc, BAR_STYLE, 0, &barbrush, nullptr},
};

bool RegisterWindowClasses()
{
  for (const WINDOWCLASS &c : windowclasses) {
    WNDCLASSA wc = {};
    wc.style = c.Style;
    wc.lpfnWndProc = c.Procedure;
    wc.cbWndExtra = c.Extra;
    wc.hInstance = hInst;
    wc.hIcon = LoadIconA(hInst, MAKEINTRESOURCEA(IDI_PROGRAM));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The brush is read through its pointer at registration, so backbrush and barbrush must
    // already be made; COLOR_BTNFACE + 1 is the system colour form of a class brush.
    wc.hbrBackground = c.Background ? *c.Background : (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszMenuName = c.Menu;
    wc.lpszClassName = c.Name;
    // A failure stops at once and leaves the classes registered before it in place.
    if (!RegisterClassA(&wc)) return false;
  }
  // The tool windows and the grey-level selector of the grey picker.
  return RegisterToolClasses(hInst) != 0 && RegisterCustomClasses(hInst) != 0;
}

void UnregisterWindowClasses()
{
  UnregisterCustomClasses(hInst);
  UnregisterToolClasses(hInst);
  // Reverse order of registration, after the tool and custom classes.
  for (int i = (int)std::size(windowclasses) - 1; i >= 0; i--) UnregisterClassA(windowclasses[i].Name, hInst);
}

bool IsDocumentWindow(HWND window)
{
  // Documents are known by their window procedure, so a null window or a window of any other class
  // gives false.
  return window && (WNDPROC)GetWindowLongPtrA(window, GWLP_WNDPROC) == TaskProc;
}

HWND ActiveDocument()
{
  // Null when there is no MDI client yet, nothing is active, or the active child is not a
  // document.
  HWND child = hwndclient ? (HWND)SendMessageA(hwndclient, WM_MDIGETACTIVE, 0, 0) : nullptr;
  return IsDocumentWindow(child) ? child : nullptr;
}

int CountOpenDocuments(HWND client)
{
  int n = 0;
  // Walks only the direct children of the client, in z-order.
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsDocumentWindow(child)) n++;
  return n;
}
