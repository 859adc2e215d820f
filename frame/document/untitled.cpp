// Names of new documents.
#include <stdio.h>
#include <string.h>
#include "undo.h"
#include "blockset.h"
#include "filedialogs.h"
#include "paths.h"
#include "resource.h"
#include "services.h"

// Read and then raised by each GetUntitledFileName call, so names taken in one run never share a
// number: the first call uses 1 and leaves 2.
static unsigned UntitledFileNumber = 1;

const char *GetUntitledFileName()
{
  static char name[MAX_PATH + 1];
  snprintf(name, sizeof name, FetchString(IDS_UNTITLEDNAME), UntitledFileNumber++, DefaultFileExtension);
  return name;
}

void GetUntitledPathName(char *path)
{
  char folder[MAX_PATH + 1];
  GetOpenPath(folder);
  const size_t n = strlen(folder);
  // A folder that already ends in a backslash gets none added, and an empty folder leaves the name
  // standing alone.
  snprintf(path, MAX_PATH + 1, "%s%s%s", folder, n && folder[n - 1] != '\\' ? "\\" : "", GetUntitledFileName());
}

int DoNew(BLOCKSET *r)
{
  r->Modified = 1;
  snprintf(r->FileName, sizeof r->FileName, "%s", AddCurrentPath(GetUntitledFileName()));
  return 1;
}
