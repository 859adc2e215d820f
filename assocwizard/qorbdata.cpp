/*
 * Reads the wizard's two line-based data files and turns their items into list texts, registry
 * rows and the confirmation summary. ReadDataLine yields one bounded line at a time, and
 * IsDataLine skips lines that do not start with an ASCII letter or digit. ParseFields splits a
 * line into comma-separated text fields and then one number, which ParseFormatLine and
 * ParseApplicationLine store in zeroed items. The readers pass each accepted item to a
 * DATAITEMPROC callback, and GetFormatRegistryRows and BuildSummary later parse those list texts
 * again.
 */
#include "qorbdata.h"
#include <stdlib.h>
#include <string.h>
#include <limits.h>

static int IsAsciiAlnum(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int ReadDataLine(FILE *file, char *line, size_t size)
{
  if (size < 2) return 0;
  // At most DATA_LINE_CHARS characters are kept even in a larger buffer: size 300 keeps 259, size
  // 100 keeps 99.
  size_t keep = size - 1 < DATA_LINE_CHARS ? size - 1 : DATA_LINE_CHARS;
  size_t n = 0;
  int c, any = 0;
  // Reading goes on past the kept characters up to the newline, so the tail of an overlong line is
  // dropped and does not become the next line.
  while ((c = fgetc(file)) != EOF) {
    // An empty line still returns 1. Only a read that hits end of file before any character
    // returns 0.
    any = 1;
    if (c == '\n') break;
    if (n < keep) line[n++] = (char)c;
  }
  line[n] = 0;
  while (n > 0 && line[n - 1] == '\r') line[--n] = 0;
  return any;
}

int IsDataLine(const char *line)
{
  return IsAsciiAlnum(line[0]);
}

// A text field: the run of characters up to the next comma, which must not be empty.
static const char *ReadTextField(const char *p, char *out, size_t size)
{
  // strcspn stops at a comma or at the terminator, so the last field runs to the line end. A field
  // of size characters or more is refused rather than cut, which allows 259 characters with
  // QORB_PATH.
  size_t n = strcspn(p, ",");
  if (n == 0 || n >= size) return nullptr;
  memcpy(out, p, n);
  out[n] = 0;
  return p + n;
}

// A number field: optional blanks and sign, then at least one digit.
static int ReadNumberField(const char *p, long long *out)
{
  char *end;
  long long v = strtoll(p, &end, 10);
  if (end == p) return 0;
  *out = v;
  return 1;
}

// Reads text fields then one number, each but the first after a comma; returns the count read.
static int ParseFields(const char *line, char *const *texts, int textCount, long long *number)
{
  const char *p = line;
  for (int i = 0; i < textCount; i++) {
    // Each field after the first must follow a comma, and the increment steps past that comma. For
    // example, "png" and "png," both return 1, because an empty second field fails.
    if (i > 0 && *p++ != ',') return i;
    p = ReadTextField(p, texts[i], QORB_PATH);
    if (!p) return i;
  }
  // "png,PNG" returns 2 and leaves the number 0, and "png,PNG,1" returns 3.
  if (*p++ != ',') return textCount;
  return ReadNumberField(p, number) ? textCount + 1 : textCount;
}

static int32_t ClampInt32(long long v)
{
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

int ParseFormatLine(const char *line, FORMATITEM *item)
{
  memset(item, 0, sizeof *item);
  char *texts[] = {item->extension, item->description};
  long long number = 0;
  int n = ParseFields(line, texts, 2, &number);
  item->preselect = ClampInt32(number);
  return n;
}

int ParseApplicationLine(const char *line, APPLICATIONITEM *item)
{
  memset(item, 0, sizeof *item);
  char *texts[] = {item->name, item->inifile, item->section};
  long long number = 0;
  int n = ParseFields(line, texts, 3, &number);
  // The value is clamped to the signed range and then converted, so -1 is stored as 4294967295.
  item->number = (uint32_t)ClampInt32(number);
  return n;
}

void FormatApplicationItem(const APPLICATIONITEM *item, char *text, size_t size)
{
  snprintf(text, size, "%s,%s,%s,%lu", item->name, item->inifile, item->section, (unsigned long)item->number);
}

FILE *OpenDataFile(const char *programFolder, const char *fallbackFolder, const char *name)
{
  char path[QORB_PATH];
  FILE *file = nullptr;
  if (JoinPath(path, sizeof path, programFolder, name)) file = fopen(path, "r");
  // An empty fallback is skipped, because JoinPath would give the bare name and fopen would then
  // look in the current folder.
  if (!file && fallbackFolder[0] && JoinPath(path, sizeof path, fallbackFolder, name)) file = fopen(path, "r");
  return file;
}

void ReadFormatFile(FILE *file, DATAITEMPROC proc, void *context)
{
  char line[DATA_LINE_CHARS + 1];
  while (ReadDataLine(file, line, sizeof line)) {
    if (!IsDataLine(line)) continue;
    FORMATITEM item;
    // The item is selected only when all three fields parse and the preselection is not 0. A line
    // with fewer fields is still listed, unselected, under its raw text.
    int selected = ParseFormatLine(line, &item) == 3 && item.preselect != 0;
    proc(context, line, selected);
  }
}

void ReadApplicationFile(FILE *file, const char *configFolder, DATAITEMPROC proc, void *context)
{
  char line[DATA_LINE_CHARS + 1];
  while (ReadDataLine(file, line, sizeof line)) {
    if (!IsDataLine(line)) continue;
    APPLICATIONITEM item;
    // Lines without the three text fields, or whose INI name has a folder part, a drive or a dot
    // name, are dropped, so the INI path stays in the configuration folder.
    if (ParseApplicationLine(line, &item) < 3 || !IsPlainFileName(item.inifile)) continue;
    char ini[QORB_PATH];
    if (!configFolder[0] || !JoinPath(ini, sizeof ini, configFolder, item.inifile) || !FileExists(ini)) continue;
    char text[ITEM_TEXT];
    // The list gets the parsed fields again rather than the raw line: "App,a.ini,Paint" becomes
    // "App,a.ini,Paint,0".
    FormatApplicationItem(&item, text, sizeof text);
    proc(context, text, 0);
  }
}

static int IsPlainExtension(const char *e)
{
  size_t n = strlen(e);
  if (n == 0 || n > 64) return 0;
  for (; *e; e++)
    if (!IsAsciiAlnum(*e) && !strchr("_-+", *e)) return 0;
  return 1;
}

void GetContentType(const char *extension, char *type, size_t size)
{
  snprintf(type, size, "image/%s", strcmp(extension, "jpg") == 0 ? "jpeg" : extension);
}

int GetFormatRegistryRows(const char *itemText, const char *paintPath, REGISTRYROW rows[FORMAT_REGISTRY_ROWS])
{
  FORMATITEM item;
  if (ParseFormatLine(itemText, &item) < 2 || !IsPlainExtension(item.extension)) return 0;
  if (!paintPath[0] || strchr(paintPath, '"')) return 0;
  char e[QORB_PATH];
  size_t i;
  // The extension is lowered to ASCII lower case, so "PNG" and "png" write the same keys. e cannot
  // overflow because IsPlainExtension capped the extension at 64 characters.
  for (i = 0; item.extension[i]; i++) {
    char c = item.extension[i];
    e[i] = c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
  }
  e[i] = 0;
  memset(rows, 0, sizeof(REGISTRYROW) * FORMAT_REGISTRY_ROWS);
  // For png, description PNG and path C:\P\X.EXE the rows are: .png = pngfile; .png Content Type =
  // image/png; pngfile = PNG image; pngfile\DefaultIcon = C:\P\X.EXE,0; pngfile\shell\open\command
  // = "C:\P\X.EXE" "%1".
  snprintf(rows[0].key, sizeof rows[0].key, ".%s", e);
  snprintf(rows[0].data, sizeof rows[0].data, "%sfile", e);
  snprintf(rows[1].key, sizeof rows[1].key, ".%s", e);
  rows[1].value = "Content Type";
  GetContentType(e, rows[1].data, sizeof rows[1].data);
  snprintf(rows[2].key, sizeof rows[2].key, "%sfile", e);
  snprintf(rows[2].data, sizeof rows[2].data, "%s image", item.description);
  snprintf(rows[3].key, sizeof rows[3].key, "%sfile\\DefaultIcon", e);
  snprintf(rows[3].data, sizeof rows[3].data, "%s,0", paintPath);
  snprintf(rows[4].key, sizeof rows[4].key, "%sfile\\shell\\open\\command", e);
  snprintf(rows[4].data, sizeof rows[4].data, "\"%s\" \"%%1\"", paintPath);
  return 1;
}

// A bounded text that cuts what would not fit.
struct BOUNDEDTEXT {
  char *text;
  size_t size;
  size_t length;
};

static void StartText(BOUNDEDTEXT *b, char *text, size_t size)
{
  b->text = text;
  b->size = size;
  b->length = 0;
  if (size) text[0] = 0;
}

static void AppendText(BOUNDEDTEXT *b, const char *s)
{
  if (b->size == 0) return;
  // room cannot underflow, because length never passes size - 1. With size 10 and 7 characters
  // written, room is 2, so appending "abcd" writes only "ab".
  size_t room = b->size - 1 - b->length;
  size_t n = strlen(s);
  if (n > room) n = room;
  memcpy(b->text + b->length, s, n);
  b->length += n;
  b->text[b->length] = 0;
}

static const char SummaryStart[] =
    "IMPORTANT:\n\nYou are about to associate one or more file types with Tintara, or configure one or more "
    "Korvint Bresnolix applications to use Tintara for its paint function. The changes you are about to make "
    "cannot be undone automatically. Please review the following items carefully. In the event that you wish "
    "to undo these changes by hand at a later date, see the Tintara Reference document for assistance. We "
    "strongly recommend that you have read and understood this section of the Reference document prior to "
    "completing this operation. You can access the Reference document through the Help menu or Help button "
    "of this application.\n\n";
static const char SummaryFormats[] = "You have selected the following file types to be associated with Tintara:\n\n";
static const char SummaryApplications[] =
    "You have selected the following Korvint Bresnolix applications to use Tintara for their paint function:\n\n";
static const char SummaryEnd[] =
    "If the foregoing is correct, click on Yes to proceed. Click on No to return to the main Association "
    "Wizard window without making any system changes.";
static const char SummaryIndent[] = "     ";

void BuildSummary(char *text, size_t size, const char *const *formats, int formatCount,
                  const char *const *applications, int applicationCount)
{
  BOUNDEDTEXT b;
  StartText(&b, text, size);
  AppendText(&b, SummaryStart);
  if (formatCount > 0) {
    AppendText(&b, SummaryFormats);
    for (int i = 0; i < formatCount; i++) {
      FORMATITEM item;
      // ParseFormatLine zeroes the item first, so a text that fails to parse shows with empty
      // fields. "png,PNG,1" shows as "     PNG (png)".
      ParseFormatLine(formats[i], &item);
      AppendText(&b, SummaryIndent);
      AppendText(&b, item.description);
      AppendText(&b, " (");
      AppendText(&b, item.extension);
      AppendText(&b, ")\n");
    }
    AppendText(&b, "\n");
  }
  if (applicationCount > 0) {
    AppendText(&b, SummaryApplications);
    for (int i = 0; i < applicationCount; i++) {
      APPLICATIONITEM item;
      ParseApplicationLine(applications[i], &item);
      AppendText(&b, SummaryIndent);
      AppendText(&b, item.name);
      AppendText(&b, "\n");
    }
    AppendText(&b, "\n");
  }
  AppendText(&b, SummaryEnd);
}
