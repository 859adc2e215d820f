// libFuzzer target for the PCX plug-in's header parser and pixel decoder (every plane layout, plain and
// run-length coded): the input is a whole file, as the plug-in reads it.
#include "readerfuzz.h"
#include "pcxfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  readerfuzz::CheckReader<PCXHEADER>(data, size, plugin::FILE_LIMIT, ParsePcxHeader, DecodePcxPixels);
  return 0;
}
