// The data folder's files of one kind offered for choosing.
#include "datafilenames.h"
#include <stdio.h>
#include <string.h>
#include "datapaths.h"

// Builds the pattern "*.<extension>" and then has COMMONAddApplicationDataSubPath turn it into a
// full path in the data folder.
void AddDataFileNames(HWND combo, const char *extension)
{
  char pattern[MAX_PATH + 1];
  snprintf(pattern, sizeof pattern, "*.%s", extension);
  snprintf(pattern, sizeof pattern, "%s", COMMONAddApplicationDataSubPath(pattern));
  // An empty path means the data folder was not found, so no list is searched and nothing is
  // added.
  if (!pattern[0]) return;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.cFileName[0] == '.') continue;
    // The name is cut at its first dot, so "warm.old.CCL" is listed as "warm".
    found.cFileName[strcspn(found.cFileName, ".")] = 0;
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}
