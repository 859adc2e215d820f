// Opening HTML pages in a browser: the fixed list of browsers by name, then the program the system
// associates with the page, and a message when nothing opened it.
#include "htmlview.h"
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include "messages.h"
#include "resource.h"
#include "services.h"

const char *const htmlbrowsers[] = {"firefox.exe", "opera.exe", "c:\\Program Files\\Opera\\opera.exe",
                                    "netscape.exe", "iexplore.exe"};
const int htmlbrowsercount = sizeof htmlbrowsers / sizeof htmlbrowsers[0];

// Appends text to out (which holds a terminated text) with every blank written as "%20". Stops before the
// first character that does not fit whole; returns whether all of text fitted.
static bool AppendHex(char *out, size_t size, const char *text)
{
  size_t used = strlen(out);
  for (; *text; text++) {
    char piece[4] = {*text, 0};
    if (*text == ' ') snprintf(piece, sizeof piece, "%%%02X", (unsigned char)*text);
    size_t length = strlen(piece);
    if (used + length >= size) {
      out[used] = 0;
      return false;
    }
    memcpy(out + used, piece, length);
    used += length;
  }
  out[used] = 0;
  return true;
}

const char *MakeHexPath(const char *text)
{
  static char buffer[HEXPATH_SIZE];
  buffer[0] = 0;
  AppendHex(buffer, sizeof buffer, text ? text : "");
  return buffer;
}

bool MakeBrowserAddress(const char *page, const char *anchor, char *address, size_t size)
{
  if (!size) return false;
  address[0] = 0;
  bool fits;
  if (strncmp(page, "http", 4) == 0) {
    fits = AppendHex(address, size, page);
  } else {
    fits = size > 8 && snprintf(address, size, "file:///") == 8 && AppendHex(address, size, page) &&
           (!anchor || AppendHex(address, size, anchor));
  }
  if (!fits) address[0] = 0;
  return fits;
}

bool MakeBrowserCommandLine(const char *program, const char *page, char *commandLine, size_t size)
{
  int n = snprintf(commandLine, size, "\"%s\" \"%s\"", program, page);
  if (n < 0 || (size_t)n >= size) {
    if (size) commandLine[0] = 0;
    return false;
  }
  return true;
}

// Starts the program the system associates with the page, on the page itself (without the anchor).
static bool OpenWithAssociatedProgram(const char *page, int maximized)
{
  char program[MAX_PATH + 1] = "";
  if ((INT_PTR)FindExecutableA(page, "", program) <= 32 || !program[0]) return false;
  char commandLine[2 * MAX_PATH + 8];
  if (!MakeBrowserCommandLine(program, page, commandLine, sizeof commandLine)) return false;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (maximized) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
  }
  PROCESS_INFORMATION process = {};
  // The program is named as the application too: the command line's first word only repeats it.
  if (!CreateProcessA(program, commandLine, nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

int ViewHTMLDocument(HWND owner, const char *page, const char *anchor, int maximized)
{
  char address[2 * HEXPATH_SIZE + 16];
  bool opened = false;
  if (page && MakeBrowserAddress(page, anchor, address, sizeof address)) {
    int show = maximized ? SW_SHOWMAXIMIZED : SW_SHOW;
    for (int i = 0; i < htmlbrowsercount && !opened; i++)
      opened = (INT_PTR)ShellExecuteA(owner, "open", htmlbrowsers[i], address, nullptr, show) > 32;
    if (!opened) opened = OpenWithAssociatedProgram(page, maximized);
  }
  if (!opened) DoMessage(owner, FetchString(IDS_MANUALERROR));
  return 1;
}

void COMMONSplitHTMLReference(char *page, size_t pageSize, char *anchor, size_t anchorSize, const char *reference)
{
  if (pageSize) snprintf(page, pageSize, "%s", reference ? reference : "");
  if (anchorSize) anchor[0] = 0;
  const char *hash = reference ? strchr(reference, '#') : nullptr;
  if (!hash) return;
  if (pageSize && (size_t)(hash - reference) < pageSize) page[hash - reference] = 0;
  if (anchorSize) snprintf(anchor, anchorSize, "%s", hash);
}
