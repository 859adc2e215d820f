// The recent-file items of the File menu.
#include "recentfiles.h"
#include <stdlib.h>
#include <string.h>

int FileMenuRange = 10;
int FilePathIndex = 0;

// The File menu: the first submenu of the frame's menu bar, which is the second while a maximized document
// window puts its system menu in front of it.
static HMENU FileMenu(HWND frame)
{
  HMENU menu = frame ? GetMenu(frame) : nullptr;
  if (!menu) return nullptr;
  int position = 0;
  if (HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr)) {
    BOOL maximized = FALSE;
    if (SendMessageA(client, WM_MDIGETACTIVE, 0, (LPARAM)&maximized) && maximized) position = 1;
  }
  return GetSubMenu(menu, position);
}

static bool IsDrivePath(const char *path) { return path[0] && path[1] == ':' && path[2] == '\\'; }

// Drops trailing characters with codes up to `limit`.
static void StripTrailing(char *text, unsigned limit)
{
  size_t length = strlen(text);
  while (length && (unsigned char)text[length - 1] <= limit) text[--length] = 0;
}

int GetRecentFileText(HWND frame, int n, char *text, int size)
{
  text[0] = 0;
  HMENU menu = FileMenu(frame);
  if (!menu || n < 0 || n >= FilePathIndex) return 0;
  return GetMenuStringA(menu, RECENTFILE_FIRST + n, text, size, MF_BYCOMMAND) > 0;
}

void SetPathMenu(HWND frame, const char *path)
{
  if (FileMenuRange <= 0 || !path || !IsDrivePath(path)) return;
  HMENU menu = FileMenu(frame);
  if (!menu) return;

  char newpath[MAX_PATH + 1];
  if (strlen(path) > MAX_PATH) return;
  strcpy(newpath, path);
  StripTrailing(newpath, 32);
  if (GetFileAttributesA(newpath) == INVALID_FILE_ATTRIBUTES) return;

  // The present items, oldest last.
  const int count = FilePathIndex;
  char(*old)[MAX_PATH + 1] = (char(*)[MAX_PATH + 1])calloc(count ? count : 1, MAX_PATH + 1);
  if (!old) return;
  for (int i = 0; i < count; i++) {
    GetMenuStringA(menu, RECENTFILE_FIRST + i, old[i], MAX_PATH + 1, MF_BYCOMMAND);
    StripTrailing(old[i], 32);
    if (lstrcmpiA(old[i], newpath) == 0) {
      free(old);
      return;
    }
  }

  for (int i = 0; i < count; i++) DeleteMenu(menu, RECENTFILE_FIRST + i, MF_BYCOMMAND);
  int items = 0;
  if (AppendMenuA(menu, MF_STRING, RECENTFILE_FIRST, newpath)) items++;
  for (int i = 0; i < count && items < FileMenuRange; i++) {
    if (!IsDrivePath(old[i])) continue;
    if (AppendMenuA(menu, MF_STRING, RECENTFILE_FIRST + items, old[i])) items++;
  }
  FilePathIndex = items;
  free(old);
}
