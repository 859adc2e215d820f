// List helpers for dialogs.
#include "services.h"
#include <string.h>

// Empty items are skipped, and an item longer than MAX_PATH is cut to fit `item`. The walk still
// skips the item's full length, so "a;;b;" adds "a" and "b", and the trailing separator ends the
// loop.
void FillComboBox(HWND combo, const char *list)
{
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  if (!list) return;
  char item[MAX_PATH + 1];
  while (*list) {
    const char *end = strchr(list, ';');
    size_t length = end ? (size_t)(end - list) : strlen(list);
    if (length) {
      size_t kept = length > MAX_PATH ? MAX_PATH : length;
      memcpy(item, list, kept);
      item[kept] = 0;
      SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
    }
    list += length;
    if (*list == ';') list++;
  }
}

int FindListItem(HWND list, POINT point)
{
  RECT client;
  // The item rectangle is clipped to the client area, so an item scrolled partly out of view
  // matches only on its shown part. Items whose rectangle cannot be read are skipped.
  if (!ScreenToClient(list, &point) || !GetClientRect(list, &client)) return -1;
  int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    RECT item, visible;
    if (SendMessageA(list, LB_GETITEMRECT, i, (LPARAM)&item) == LB_ERR) continue;
    if (IntersectRect(&visible, &item, &client) && PtInRect(&visible, point)) return i;
  }
  return -1;
}
