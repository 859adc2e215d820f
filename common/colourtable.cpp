// Colour tables: reading, writing with a backup, and the list box of named colours.
#include "colourtable.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "replacefile.h"

bool ReadColourTable(const char *path, std::vector<NAMEDCOLOUR> *entries)
{
  entries->clear();
  FILE *file = fopen(path, "rt");
  if (!file) return false;
  ReadColourTableLines(file, entries);
  fclose(file);
  return true;
}

bool WriteColourTable(const char *path, const std::vector<NAMEDCOLOUR> &entries)
{
  std::string text;
  char line[COLOURTABLE_LINE + 64];
  for (const NAMEDCOLOUR &e : entries) {
    snprintf(line, sizeof line, "%s=%d,%d,%d\r\n", e.Name.c_str(), GetRValue(e.Colour), GetGValue(e.Colour),
             GetBValue(e.Colour));
    text += line;
  }
  // Every save keeps the previous table as the backup.
  return WriteFileReplacing(path, text.data(), text.size(), true);
}

int LoadColourTable(HWND dialog, const char *path, int list)
{
  SendDlgItemMessageA(dialog, list, LB_RESETCONTENT, 0, 0);
  std::vector<NAMEDCOLOUR> entries;
  if (!ReadColourTable(path, &entries)) return 0;
  for (const NAMEDCOLOUR &e : entries) {
    // Appended at the end whatever the list's sort style, so the list keeps the file's order.
    LRESULT item = SendDlgItemMessageA(dialog, list, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)e.Name.c_str());
    if (item >= 0) SendDlgItemMessageA(dialog, list, LB_SETITEMDATA, item, (LPARAM)e.Colour);
  }
  return 1;
}

int SaveColourTable(HWND dialog, const char *path, int list)
{
  LRESULT count = SendDlgItemMessageA(dialog, list, LB_GETCOUNT, 0, 0);
  if (count == LB_ERR) return 0;
  std::vector<NAMEDCOLOUR> entries;
  for (LRESULT i = 0; i < count; i++) {
    LRESULT length = SendDlgItemMessageA(dialog, list, LB_GETTEXTLEN, i, 0);
    if (length == LB_ERR || length > COLOURTABLE_LINE) continue;
    char name[COLOURTABLE_LINE + 1];
    if (SendDlgItemMessageA(dialog, list, LB_GETTEXT, i, (LPARAM)name) == LB_ERR) continue;
    entries.push_back({name, (COLORREF)SendDlgItemMessageA(dialog, list, LB_GETITEMDATA, i, 0)});
  }
  return WriteColourTable(path, entries) ? 1 : 0;
}
