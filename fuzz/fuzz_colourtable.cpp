// libFuzzer target for the colour-table reader: the input is a whole ".CCL" file. Every colour read has a
// non-empty name no longer than a line, and colours of 24 bits.
#include <stdio.h>
#include <stdlib.h>
#include "colourtableline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  FILE *file = fmemopen((void *)data, size, "rb");
  if (!file) return 0;
  std::vector<NAMEDCOLOUR> entries;
  ReadColourTableLines(file, &entries);
  fclose(file);
  for (const NAMEDCOLOUR &e : entries)
    if (e.Name.empty() || e.Name.size() > COLOURTABLE_LINE || e.Colour > 0xFFFFFF) abort();
  return 0;
}
