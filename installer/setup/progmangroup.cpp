// The product's program group, made by the program manager over DDE: the group is deleted and created
// anew, one item is added per entry of the item list, and the program manager is told to exit. Every
// command waits for its acknowledgement only so long: a silent program manager fails the group.
#include "install.h"
#include "shared/progman.h"
#include <stdio.h>
#include <string.h>

namespace {

char groupname[MAX_PATH];
bool groupopen;

// Sends a command; false when the program manager stayed silent (the rest of the group is not sent).
bool Execute(const char *format, const char *a, const char *b = "", const char *c = "")
{
  char command[4 * MAX_PATH + 64];
  snprintf(command, sizeof command, format, a, b, c);
  return ProgmanExecute(command, PROGMAN_WAIT) != PROGMAN_TIMEOUT;
}

void ShortPath(const char *path, char *shortpath, size_t size)
{
  DWORD n = GetShortPathNameA(path, shortpath, (DWORD)size);
  if (n == 0 || n >= size) lstrcpynA(shortpath, path, (int)size);
}

// Adds one item: command path, TABs, name, and optionally TABs and an icon path.
bool AddItem(HWND wizard, char *item)
{
  char *name = SplitAtTabs(item);
  if (!name) return true;
  char *icon = SplitAtTabs(name);
  char command[MAX_PATH], title[MAX_PATH], iconpath[MAX_PATH], shortcommand[MAX_PATH], shorticon[MAX_PATH];
  ExpandMacrosInto(wizard, item, command, sizeof command);
  ExpandMacrosInto(wizard, name, title, sizeof title);
  ExpandMacrosInto(wizard, icon ? icon : "", iconpath, sizeof iconpath);
  if (!iconpath[0]) lstrcpynA(iconpath, command, sizeof iconpath);
  ShortPath(command, shortcommand, sizeof shortcommand);
  ShortPath(iconpath, shorticon, sizeof shorticon);
  char format[] = "[additem(\"%s\",\"%s\",\"%s\",0)]";
  return Execute(format, shortcommand, title, shorticon);
}

BOOL CALLBACK FindGroupWindow(HWND hwnd, LPARAM found)
{
  char title[MAX_PATH] = "";
  GetWindowTextA(hwnd, title, sizeof title);
  if (_stricmp(title, groupname)) return TRUE;
  *(HWND *)found = hwnd;
  return FALSE;
}

void CloseGroup()
{
  HWND server = ProgmanServer();
  if (groupopen && server) {
    EnableWindow(server, TRUE);
    ProgmanExecute("[exitprogman(1)]", PROGMAN_WAIT);
    ProgmanForget();
  }
  groupopen = false;
  HWND window = NULL;
  EnumWindows(FindGroupWindow, (LPARAM)&window);
  if (window) {
    MoveWindow(window, 10, 10, GetSystemMetrics(SM_CXICONSPACING) * 25 / 10, GetSystemMetrics(SM_CYSCREEN) - 50, TRUE);
    RedrawWindow(window, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  }
}

}  // namespace

int CreateProgramGroup(HWND wizard, const char *group, const char *items)
{
  HWND server = ProgmanConnect(true);
  char entry[MAX_PATH + 16];
  snprintf(entry, sizeof entry, "GROUPNAME:%s", group);
  AppendInstalledListEntry(wizard, entry);
  if (!server) return GROUP_NOSERVER;

  // An old program manager shows its window: raise it and keep the user out of it meanwhile. A shell's
  // hidden server window is left hidden.
  if (IsWindowVisible(server)) {
    BringWindowToTop(server);
    ShowWindow(server, SW_RESTORE);
  }
  EnableWindow(server, FALSE);
  bool answered = Execute("[deletegroup(%s)]", group) && Execute("[creategroup(%s)]", group);
  groupopen = true;
  lstrcpynA(groupname, group, sizeof groupname);

  char item[MAX_PATH + 1];
  for (const char *p = items; answered && (p = NextListItem(p, item)) != NULL;) answered = AddItem(wizard, item);
  if (!answered) {
    // The program manager went silent: it is forgotten, and its window given back to the user.
    EnableWindow(server, TRUE);
    groupopen = false;
    return GROUP_TIMEOUT;
  }
  CloseGroup();
  return GROUP_CREATED;
}
