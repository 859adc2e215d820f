// Programs the installer starts: the program registered for the What's New document, the update
// downloader, a web browser for the maker's pages, and the advertisement program.
#include "install.h"
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

namespace {

// Starts a command line; the process handle (the caller closes it) or null. The program inherits none of
// the installer's handles: a browser or viewer that outlives the installer must not keep its files, pipes or
// events open.
HANDLE Start(char *commandline, int show, DWORD priority)
{
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = (WORD)show;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(NULL, commandline, NULL, NULL, FALSE, priority, NULL, NULL, &startup, &process)) return NULL;
  CloseHandle(process.hThread);
  return process.hProcess;
}

void RedrawBackground()
{
  RedrawWindow(hwndInstaller, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace

int ShowWhatsNew(HWND wizard, const char *document)
{
  const char failure[] = "There has been an error displaying the What's New document.";
  char program[MAX_PATH] = "";
  if ((INT_PTR)FindExecutableA(document, NULL, program) <= 32 || !program[0]) {
    InstallerMessage(wizard, failure);
    return 0;
  }
  char commandline[3 * MAX_PATH];
  snprintf(commandline, sizeof commandline, "\"%s\" \"%s\"", program, document);
  HANDLE process = Start(commandline, SW_SHOWMAXIMIZED, NORMAL_PRIORITY_CLASS);
  if (!process) {
    InstallerMessage(wizard, failure);
    return 0;
  }
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  return 1;
}

int RunUpdater(HWND wizard, const char *program)
{
  char commandline[MAX_PATH + 4];
  snprintf(commandline, sizeof commandline, "\"%s\"", program);
  HANDLE process = Start(commandline, SW_SHOWNORMAL, NORMAL_PRIORITY_CLASS);
  if (!process) {
    InstallerMessage(wizard, "There has been an error running the requested installer.");
    return 0;
  }
  CloseHandle(process);
  return 1;
}

int OpenWebPage(HWND wizard, const char *address, int maximize)
{
  char failure[512];
  snprintf(failure, sizeof failure,
           "There has been an error accessing the requested document.\n\nPlease point your web browser to %s to "
           "view it.",
           address);
  const char explorer[] = "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";
  char commandline[2 * MAX_PATH + 512];
  if (FileExists(explorer)) {
    snprintf(commandline, sizeof commandline, "\"%s\" %s", explorer, address);
  } else {
    char program[MAX_PATH] = "";
    if ((INT_PTR)FindExecutableA(MAKER_HOME_PAGE, NULL, program) <= 32 || !program[0]) {
      InstallerMessage(wizard, failure);
      RedrawBackground();
      return 1;
    }
    snprintf(commandline, sizeof commandline, "\"%s\" %s", program, address);
  }
  HANDLE process = Start(commandline, maximize ? SW_SHOWMAXIMIZED : SW_SHOWDEFAULT, NORMAL_PRIORITY_CLASS);
  if (!process) {
    InstallerMessage(wizard, failure);
    return 1;
  }
  RedrawBackground();
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  RedrawBackground();
  return 1;
}

int OpenUpdateListPage(HWND wizard) { return OpenWebPage(wizard, MAKER_UPDATE_LIST_PAGE, 1); }

int RunAdvertisementProgram(HWND wizard, const char *picture)
{
  char commandline[2 * MAX_PATH];
  snprintf(commandline, sizeof commandline, "\"%s\" %s", ExpandMacros(wizard, "%%INSTALLPATH%%vanzol.exe"), picture);
  HCURSOR previous = SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
  HANDLE process = Start(commandline, SW_SHOWNORMAL, HIGH_PRIORITY_CLASS);
  int result = ADVERTISEMENT_FAILED;
  if (process) {
    // Idle for input means its window is up and showing the picture; a program that already ended with an
    // error code (no picture to show) showed nothing.
    DWORD idle = WaitForInputIdle(process, 10000), code = STILL_ACTIVE;
    GetExitCodeProcess(process, &code);
    result = idle == 0 && (code == STILL_ACTIVE || code == 0) ? ADVERTISEMENT_SHOWN : ADVERTISEMENT_NOTSHOWN;
    CloseHandle(process);
    RedrawWindow(wizard, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  SetCursor(previous);
  return result;
}
