// libFuzzer target for the BMP plug-in's header parser and pixel decoder (Windows and OS/2 bitmaps of every
// header kind, depth and compression): the input is a whole file, as the plug-in reads it.
#include "readerfuzz.h"
#include "bmpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  readerfuzz::CheckReader<BMPHEADER>(data, size, 4096, ParseBmpHeader, DecodeBmpPixels);
  return 0;
}
