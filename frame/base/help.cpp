// Opening the program's reference page at a topic.
#include "services.h"
#include "paths.h"
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

static const char HelpPage[] = "html\\referenc.htm";

// Appends text with every space written as %20; false when it does not fit.
static bool AppendEscaped(char *out, size_t size, const char *text)
{
  size_t used = strlen(out);
  for (; *text; text++) {
    // Only spaces are escaped; every other character is copied as it is.
    const char *piece = *text == ' ' ? "%20" : nullptr;
    size_t length = piece ? 3 : 1;
    // Using >= keeps one byte free for the terminator.
    if (used + length >= size) return false;
    if (piece)
      memcpy(out + used, piece, 3);
    else
      out[used] = *text;
    used += length;
  }
  out[used] = 0;
  return true;
}

bool GetHelpAddress(const char *topic, char *address, size_t size)
{
  if (size < 9) return false;
  strcpy(address, "file:///");
  char anchor[MAX_PATH + 2];
  // A null topic gives an anchor of just "#", and snprintf cuts a topic longer than the buffer.
  snprintf(anchor, sizeof anchor, "#%s", topic ? topic : "");
  return AppendEscaped(address, size, AddApplicationPath(HelpPage)) && AppendEscaped(address, size, anchor);
}

bool HelpPageInstalled()
{
  DWORD attributes = GetFileAttributesA(AddApplicationPath(HelpPage));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DoHelp(HWND owner, const char *topic)
{
  // Room for a path in which every character became %20, plus the prefix and the anchor.
  char address[3 * MAX_PATH + 16];
  if (!GetHelpAddress(topic, address, sizeof address)) return;
  // The page opens maximized in whatever program the shell associates with the address; the result
  // is not checked.
  ShellExecuteA(owner, "open", address, nullptr, nullptr, SW_SHOWMAXIMIZED);
}
