// libFuzzer target for the association wizard's data-file reader: the input is a whole file, read as the
// format list "QORB.QRZ" and as the application list "QORB.QRP". Every item listed is a data line within
// the line limit, and the wizard can take it where it goes: a format item that registers gives five
// entries with nothing cut off, under keys made of its extension alone; an application item reads back as
// the fields it was made of, naming an INI file inside the configuration folder; the summary of all items
// stays within its buffer.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include "qorbdata.h"

// The configuration folder of the run; an INI file "exists" in it when its name has an even length, so
// that both kinds of application line are seen.
static const char Folder[] = "C:\\Users\\fuzz\\AppData\\Roaming\\Korvint Bresnolix\\";

int FileExists(const char *path)
{
  return strncmp(path, Folder, sizeof Folder - 1) == 0 && strlen(path) % 2 == 0;
}

struct ITEM {
  std::string text;
  int selected;
};

static void Collect(void *context, const char *text, int selected)
{
  ((std::vector<ITEM> *)context)->push_back({text, selected});
}

static std::vector<ITEM> ReadItems(const uint8_t *data, size_t size, bool formats)
{
  std::vector<ITEM> items;
  FILE *file = fmemopen((void *)data, size, "r");
  if (!file) return items;
  if (formats) ReadFormatFile(file, Collect, &items);
  else ReadApplicationFile(file, Folder, Collect, &items);
  fclose(file);
  return items;
}

// A listed item is one data line: not too long, no line feed in it, beginning with a letter or a digit.
static void CheckLine(const std::string &text, size_t limit)
{
  if (text.size() > limit || !IsDataLine(text.c_str()) || text.find('\n') != std::string::npos) abort();
}

static void CheckFormat(const ITEM &item)
{
  CheckLine(item.text, DATA_LINE_CHARS);
  FORMATITEM format;
  const int fields = ParseFormatLine(item.text.c_str(), &format);
  if (item.selected != (fields == 3 && format.preselect != 0)) abort();
  static const char path[] = "C:\\Program Files\\Tintara\\TINTRA.EXE";
  REGISTRYROW rows[FORMAT_REGISTRY_ROWS];
  if (!GetFormatRegistryRows(item.text.c_str(), path, rows)) return;
  const size_t e = strlen(format.extension), d = strlen(format.description), p = strlen(path);
  if (strlen(rows[0].key) != 1 + e || strlen(rows[0].data) != e + 4 || strcmp(rows[0].key, rows[1].key)) abort();
  if (strncmp(rows[1].data, "image/", 6) || strlen(rows[2].data) != d + 6) abort();
  if (strlen(rows[3].data) != p + 2 || strlen(rows[4].data) != p + 7) abort();
  for (const REGISTRYROW &row : rows)
    if (strchr(row.key, '/') || strstr(row.key, "..") || row.key[0] == '\\') abort();
}

static void CheckApplication(const ITEM &item)
{
  CheckLine(item.text, ITEM_TEXT - 1);
  APPLICATIONITEM parsed;
  if (ParseApplicationLine(item.text.c_str(), &parsed) != 4 || !IsPlainFileName(parsed.inifile)) abort();
  char ini[QORB_PATH];
  if (!JoinPath(ini, sizeof ini, Folder, parsed.inifile) || !FileExists(ini)) abort();
  // The text fields read back as they were written; the number is kept and not used.
  const std::string fields = std::string(parsed.name) + "," + parsed.inifile + "," + parsed.section + ",";
  if (item.text.compare(0, fields.size(), fields) != 0) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  const std::vector<ITEM> formats = ReadItems(data, size, true), applications = ReadItems(data, size, false);
  std::vector<const char *> formatTexts, applicationTexts;
  for (const ITEM &item : formats) {
    CheckFormat(item);
    formatTexts.push_back(item.text.c_str());
  }
  for (const ITEM &item : applications) {
    CheckApplication(item);
    applicationTexts.push_back(item.text.c_str());
  }
  std::vector<char> summary(2048 + 1, 'x');
  BuildSummary(summary.data(), 2048, formatTexts.data(), (int)formatTexts.size(), applicationTexts.data(),
               (int)applicationTexts.size());
  if (strlen(summary.data()) > 2047 || summary[2048] != 'x') abort();
  return 0;
}
