// The program's reference page opened at a topic.
#include "help.h"
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include "htmlview.h"
#include "paths.h"

const char HelpPage[] = "html\\referenc.htm";

const char *const helptopics[] = {"INDEX", "NEW", "ATTRIBUTES", "CONVERTTO", "COLORS", "GRID", "SETUP", "SYSTEM",
                                  "GRADIENT", "TEXTURE", "SHADOW", "TILE", "FILTERS", nullptr};

// A null topic gives the bare anchor "#".
static void MakeAnchor(const char *topic, char *anchor, size_t size)
{
  snprintf(anchor, size, "#%s", topic ? topic : "");
}

bool HelpPageInstalled()
{
  // Only an existing file counts; a missing path or a folder of that name gives false.
  DWORD attributes = GetFileAttributesA(AddApplicationPath(HelpPage));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DoHelp(HWND owner, const char *topic)
{
  char page[MAX_PATH + 1], anchor[MAX_PATH + 2];
  // snprintf cuts a path longer than MAX_PATH characters to fit the buffer.
  snprintf(page, sizeof page, "%s", AddApplicationPath(HelpPage));
  MakeAnchor(topic, anchor, sizeof anchor);
  // The final 1 asks for a maximized window.
  ViewHTMLDocument(owner, page, anchor, 1);
}

bool GetHelpAddress(const char *topic, char *address, size_t size)
{
  char anchor[MAX_PATH + 2];
  MakeAnchor(topic, anchor, sizeof anchor);
  // The address is built from the same page and anchor that ViewHTMLDocument receives from DoHelp,
  // so the two agree.
  return MakeBrowserAddress(AddApplicationPath(HelpPage), anchor, address, size);
}
