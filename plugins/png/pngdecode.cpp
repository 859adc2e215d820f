// Reading calls of the PNG plug-in: the file opened by path, the image handed back or freed.
#include <stdio.h>
#include "pngcodec.h"

HDIB DecodeFile(LPCSTR path, int (*work)(PNGDECODER *d))
{
  plugin::error = plugin::ERR_NONE;
  FILE *file = path && *path ? fopen(path, "rb") : nullptr;
  if (!file) {
    plugin::error = plugin::ERR_OPEN;
    return nullptr;
  }
  setvbuf(file, nullptr, _IOFBF, 65536);
  PNGIMAGE made = {};
  int ok = RunDecoder(file, work, &made);
  fclose(file);
  if (made.bi) UnlockDib(made.image);
  if (!ok && made.image) GlobalFree(made.image);
  return ok ? made.image : nullptr;
}
