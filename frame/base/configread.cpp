// Reading the configuration file into the globals, and its recent-file lines into the File menu.
#include "config.h"
#include "configfile.h"
#include "globals.h"
#include "recentfiles.h"
#include <string.h>

// The first row, in table order, that the file may set under this key.
static const CONFIGITEM *FindReadableRow(const char *key, size_t length)
{
  // Write-only rows are passed over, so a key a write-only row shares can still reach a later
  // readable row of that name.
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM *row = &configitem[i];
    if (row->Flags & CONFIG_WRITEONLY) continue;
    // The key is not zero-ended inside the line, so the lengths must match before memcmp;
    // otherwise a key that is a prefix of a name would match it.
    if (strlen(row->Name) == length && memcmp(row->Name, key, length) == 0) return row;
  }
  return nullptr;
}

static bool IsAcceptedValue(const CONFIGITEM *row, int32_t value)
{
  if (row->Choices) {
    // Choices[0] holds the count, with the values at 1 to Choices[0]. For example, LineCapValues
    // {2, 0, 0x2200} accepts only 0 and 0x2200.
    for (int32_t i = 1; i <= row->Choices[0]; i++)
      if (row->Choices[i] == value) return true;
    return false;
  }
  return value >= row->Minimum && value <= row->Maximum;
}

static void StoreValue(const CONFIGITEM *row, const char *value)
{
  if (row->Type & (CONFIG_FLAG | CONFIG_INT)) {
    // Flag rows take this numeric path too: a flag read as 5 falls outside VALUES(0, 1) and gets
    // Default.
    int32_t number = ParseConfigNumber(value);
    *(int32_t *)row->Variable = IsAcceptedValue(row, number) ? number : row->Default;
  } else if (row->Type & CONFIG_STRING) {
    char *text = (char *)row->Variable;
    // Zeroing the whole buffer and copying at most CONFIG_TEXT_LENGTH characters leaves the last
    // byte zero, so a value that strncpy cuts is still terminated.
    memset(text, 0, CONFIG_TEXT_LENGTH + 1);
    strncpy(text, value, CONFIG_TEXT_LENGTH);
  }
}

static FILE *OpenConfigFile()
{
  char path[MAX_PATH + 1];
  if (!GetConfigFilePath(path, sizeof path)) return nullptr;
  return fopen(path, "rb");
}

void LoadConfig()
{
  FILE *file = OpenConfigFile();
  if (!file) return;
  std::string line;
  CONFIGLINE parsed;
  // Later lines for a key overwrite earlier ones.
  while (ReadConfigLine(file, line)) {
    if (!ParseConfigLine(line, parsed)) continue;
    const CONFIGITEM *row = FindReadableRow(parsed.Key, parsed.KeyLength);
    if (row) StoreValue(row, parsed.Value);
  }
  fclose(file);
}

void LoadMenuConfig()
{
  FILE *file = OpenConfigFile();
  if (!file) return;
  size_t keyLength = strlen(ConfigMenuItemKey);
  std::string line;
  CONFIGLINE parsed;
  while (ReadConfigLine(file, line)) {
    if (!ParseConfigLine(line, parsed)) continue;
    // Each MenuItem line goes to SetPathMenu in file order; the writer puts the oldest first.
    if (parsed.KeyLength == keyLength && memcmp(parsed.Key, ConfigMenuItemKey, keyLength) == 0)
      SetPathMenu(hwndmain, parsed.Value);
  }
  fclose(file);
}
