// The product's program group, made by the program manager over DDE: the group is deleted and created
// anew, one item is added per entry of the item list, and the program manager is told to exit. Every
// command waits for its acknowledgement only so long: a silent program manager fails the group. The group's
// name and every item the program manager put into the group's folder are recorded in the installed-file
// list, so that the uninstaller removes those items and keeps what the user adds to the group.
#include "install.h"
#include "shared/progman.h"
#include <stdio.h>
#include <string.h>

namespace {

char groupname[MAX_PATH];
bool groupopen;

// The program manager windows the group step disabled: each is enabled again when the step ends, whether
// or not its conversation is still going (a server that ended it is no longer known as the server).
HWND disabled[4];
int disabledcount;

void DisableServer(HWND server)
{
  for (int i = 0; i < disabledcount; i++)
    if (disabled[i] == server) return;
  if (disabledcount == (int)(sizeof disabled / sizeof disabled[0])) return;
  if (!EnableWindow(server, FALSE)) disabled[disabledcount++] = server;
}

void EnableDisabledServers()
{
  for (int i = 0; i < disabledcount; i++)
    if (IsWindow(disabled[i])) EnableWindow(disabled[i], TRUE);
  disabledcount = 0;
}

// Sends a command; the outcome of a conversation that cannot go on (the program manager stayed silent or
// ended it: the rest of the group is not sent), else GROUP_CREATED.
int Execute(const char *format, const char *a, const char *b = "", const char *c = "")
{
  char command[4 * MAX_PATH + 64];
  snprintf(command, sizeof command, format, a, b, c);
  switch (ProgmanExecute(command, PROGMAN_WAIT)) {
  case PROGMAN_TIMEOUT: return GROUP_TIMEOUT;
  case PROGMAN_ENDED: return GROUP_ENDED;
  }
  return GROUP_CREATED;
}

// Records the item the program manager made, a shortcut named after the item in the group's folder, as the
// shortcuts of the desktop and the Start menu are recorded. An item that is in neither folder was not made.
void RecordItem(HWND wizard, const char *title, const char *command)
{
  for (int which = 0; which < PROGMAN_GROUPPLACES; which++) {
    char folder[MAX_PATH], link[2 * MAX_PATH];
    if (!ProgramGroupFolder(groupname, which, folder, sizeof folder)) continue;
    int n = snprintf(link, sizeof link, "%s\\%s.lnk", folder, title);
    if (n <= 0 || n >= MAX_PATH || !FileExists(link)) continue;
    AppendShortcutEntries(wizard, link, title, command);
    return;
  }
}

void ShortPath(const char *path, char *shortpath, size_t size)
{
  DWORD n = GetShortPathNameA(path, shortpath, (DWORD)size);
  if (n == 0 || n >= size) lstrcpynA(shortpath, path, (int)size);
}

// Adds one item: command path, TABs, name, and optionally TABs and an icon path; the outcome of Execute.
int AddItem(HWND wizard, char *item)
{
  char *name = SplitAtTabs(item);
  if (!name) return GROUP_CREATED;
  char *icon = SplitAtTabs(name);
  char command[MAX_PATH], title[MAX_PATH], iconpath[MAX_PATH], shortcommand[MAX_PATH], shorticon[MAX_PATH];
  ExpandMacrosInto(wizard, item, command, sizeof command);
  ExpandMacrosInto(wizard, name, title, sizeof title);
  ExpandMacrosInto(wizard, icon ? icon : "", iconpath, sizeof iconpath);
  if (!iconpath[0]) lstrcpynA(iconpath, command, sizeof iconpath);
  ShortPath(command, shortcommand, sizeof shortcommand);
  ShortPath(iconpath, shorticon, sizeof shorticon);
  char format[] = "[additem(\"%s\",\"%s\",\"%s\",0)]";
  int outcome = Execute(format, shortcommand, title, shorticon);
  if (outcome == GROUP_CREATED) RecordItem(wizard, title, command);
  return outcome;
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
  EnableDisabledServers();
  if (groupopen && ProgmanServer()) {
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
  // A name the commands or the uninstaller would take for another group, or for a path, makes no group.
  if (!IsPlainGroupName(group)) return GROUP_BADNAME;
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
  DisableServer(server);
  int outcome = Execute("[deletegroup(%s)]", group);
  if (outcome == GROUP_CREATED) outcome = Execute("[creategroup(%s)]", group);
  groupopen = true;
  lstrcpynA(groupname, group, sizeof groupname);

  char item[MAX_PATH + 1];
  for (const char *p = items; outcome == GROUP_CREATED && (p = NextListItem(p, item)) != NULL;)
    outcome = AddItem(wizard, item);
  if (outcome != GROUP_CREATED) {
    // The program manager went silent or ended the conversation: it is forgotten, and its window given back
    // to the user.
    EnableDisabledServers();
    groupopen = false;
    return outcome;
  }
  CloseGroup();
  return GROUP_CREATED;
}
