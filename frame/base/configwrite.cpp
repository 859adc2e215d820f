// Writing the configuration file: the header, one line per stored row, then the recent files. The new file
// is written beside the old one and replaces it only once it is complete, so a failed write leaves the old
// file in place.
#include "config.h"
#include "configfile.h"
#include "datapaths.h"
#include "globals.h"
#include "recentfiles.h"
#include <string.h>
#include <time.h>

// Writes text up to its first control character: a line end inside a value would start a line of its own,
// and the reader would cut the value there anyway.
static void PutValueText(FILE *file, const char *text)
{
  size_t length = 0;
  while ((unsigned char)text[length] >= 32) length++;
  fwrite(text, 1, length, file);
}

static void PutLine(FILE *file, const char *text)
{
  fputs(text, file);
  fputs("\r\n", file);
}

static void WriteHeader(FILE *file)
{
  PutLine(file, ";Korvint Bresnolix Paint configuration file");
  PutLine(file, ";Edit this at your own risk");
  fprintf(file, ";%s\r\n", appName);
  time_t now = time(nullptr);
  const char *stamp = ctime(&now);
  fprintf(file, ";Last updated %.24s\r\n", stamp ? stamp : "");
  PutLine(file, ";");
  fprintf(file, "[%s]\r\n", ConfigSection);
}

static void WriteRows(FILE *file)
{
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM *row = &configitem[i];
    if (row->Type & (CONFIG_FLAG | CONFIG_INT)) {
      fprintf(file, "%s = %u\r\n", row->Name, (unsigned)*(const int32_t *)row->Variable);
    } else if (row->Type & CONFIG_STRING) {
      fprintf(file, "%s = ", row->Name);
      PutValueText(file, (const char *)row->Variable);
      fputs("\r\n", file);
    }
  }
}

// The recent files, oldest first, so that reading them back in order rebuilds the list.
static void WriteMenuItems(FILE *file)
{
  PutLine(file, ";----- Menu items ------");
  fprintf(file, "[%sItems]\r\n", ConfigSection);
  char text[MAX_PATH + 1];
  for (int i = FilePathIndex - 1; i >= 0; i--) {
    if (!GetRecentFileText(hwndmain, i, text, sizeof text)) continue;
    if (text[1] != ':' || text[2] != '\\') continue;
    fprintf(file, "%s = ", ConfigMenuItemKey);
    PutValueText(file, text);
    fputs("\r\n", file);
  }
}

void SaveConfig()
{
  char path[MAX_PATH + 1];
  if (!GetConfigFilePath(path, sizeof path)) return;
  // On a new account nothing has made the folder yet.
  COMMONMakeDataFolders();
  char folder[MAX_PATH + 1];
  strcpy(folder, path);
  *strrchr(folder, '\\') = 0;
  char temporary[MAX_PATH + 1];
  if (!GetTempFileNameA(folder, "ini", 0, temporary)) return;

  FILE *file = fopen(temporary, "wb");
  if (!file) {
    DeleteFileA(temporary);
    return;
  }
  WriteHeader(file);
  WriteRows(file);
  WriteMenuItems(file);
  bool written = fflush(file) == 0 && !ferror(file);
  written = fclose(file) == 0 && written;
  if (!written || !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    DeleteFileA(temporary);
}
