// libFuzzer target for the configuration file's line reader and parser: the input is a whole file. Every
// line read is at most the reader's limit; a parsed line's key is a non-empty run of printable characters
// without blanks or "=" at the line's start, and its value lies inside the line, zero-ended.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "configfile.h"

static const size_t LINE_LIMIT = 8192;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  FILE *file = fmemopen((void *)data, size, "rb");
  if (!file) return 0;
  std::string line;
  CONFIGLINE parsed;
  while (ReadConfigLine(file, line)) {
    if (line.size() > LINE_LIMIT) abort();
    if (!ParseConfigLine(line, parsed)) continue;
    const char *start = line.c_str(), *end = start + line.size();
    if (parsed.Key != start || parsed.KeyLength == 0 || parsed.KeyLength > line.size()) abort();
    for (size_t i = 0; i < parsed.KeyLength; i++)
      if ((unsigned char)start[i] <= ' ' || start[i] == '=') abort();
    if (parsed.Value < start + parsed.KeyLength || parsed.Value > end || strlen(parsed.Value) != (size_t)(end - parsed.Value))
      abort();
    ParseConfigNumber(parsed.Value);
  }
  fclose(file);
  return 0;
}
