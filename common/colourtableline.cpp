// The line reader of colour tables.
#include "colourtableline.h"
#include <stdlib.h>
#include <string.h>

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
  *colour = (COLORREF)((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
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

void ReadColourTableLines(FILE *file, std::vector<NAMEDCOLOUR> *entries)
{
  char line[COLOURTABLE_LINE + 1];
  NAMEDCOLOUR entry;
  while (fgets(line, sizeof line, file))
    if (ParseColourTableLine(line, &entry)) entries->push_back(entry);
}
