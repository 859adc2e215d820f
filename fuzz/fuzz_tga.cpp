// libFuzzer target for the TGA plug-in's header parser and pixel decoder (colour-mapped, true-colour and
// grey images, plain and run-length coded): the input is a whole file, as the plug-in reads it.
#include "readerfuzz.h"
#include "tgafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  readerfuzz::CheckReader<TGAHEADER>(data, size, 18 + 255 + 65535 * 4, ParseTgaHeader, DecodeTgaPixels);
  return 0;
}
