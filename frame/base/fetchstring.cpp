// Strings of the string table.
#include "services.h"
#include "globals.h"

const char *FetchString(UINT id)
{
  static char text[256];
  // Every call reuses one static buffer, overwriting the text that an earlier call returned.
  if (LoadStringA(hInst, id, text, sizeof text) <= 0)
    lstrcpynA(text, "String table error - this application may be damaged", sizeof text);
  return text;
}
