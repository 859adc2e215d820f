// Colour tables: reading, writing with a backup, and the list box of named colours.
#include "colourtable.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "replacefile.h"

// Reads "red , green , blue" after the name's "=" run: the same rules as the line reader of old tables
// (white space and a sign before each number, a run of commas before green and before blue).
static bool ParseValues(const char *text, COLORREF *colour)
{
  while (*text == '=' || *text == ' ' || *text == '\t') text++;
  long red = strtol(text, nullptr, 10);
  const char *comma = strchr(text, ',');
  if (!comma) return false;
  while (*comma == ',') comma++;
  long green = strtol(comma, nullptr, 10);
  comma = strchr(comma, ',');
  if (!comma) return false;
  while (*comma == ',') comma++;
  long blue = strtol(comma, nullptr, 10);
  *colour = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
  return true;
}

// Whether the values part starts with a number, so the "=" before it ends the name.
static bool StartsWithNumber(const char *text)
{
  while (*text == '=' || *text == ' ' || *text == '\t') text++;
  if (*text == '+' || *text == '-') text++;
  return *text >= '0' && *text <= '9';
}

bool ParseColourTableLine(const char *line, NAMEDCOLOUR *entry)
{
  char text[COLOURTABLE_LINE + 1];
  snprintf(text, sizeof text, "%s", line);
  text[strcspn(text, "\r\n")] = 0;
  const char *first = strchr(text, '=');
  if (!first || first == text) return false;
  // The name ends where the last run of "=" signs begins, when the values follow it; otherwise (a malformed
  // value) at the first "=", as tables have always been read.
  const char *last = strrchr(text, '=');
  while (last > first && last[-1] == '=') last--;
  const char *end = last > first && StartsWithNumber(last) ? last : first;
  COLORREF colour;
  if (!ParseValues(end, &colour)) return false;
  entry->Name.assign(text, end - text);
  entry->Colour = colour;
  return true;
}

bool ReadColourTable(const char *path, std::vector<NAMEDCOLOUR> *entries)
{
  entries->clear();
  FILE *file = fopen(path, "rt");
  if (!file) return false;
  char line[COLOURTABLE_LINE + 1];
  NAMEDCOLOUR entry;
  while (fgets(line, sizeof line, file))
    if (ParseColourTableLine(line, &entry)) entries->push_back(entry);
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
