// The PCX plug-in's read exports: the file read whole and decoded into a new packed DIB.
#include "pcxfile.h"
#include "imagefile.h"

using namespace plugin;

// The palette of an 8-bit image is at the end: the whole file is read even for the header.
HDIB WINAPI PCXGetFileInformation(LPCSTR path)
{
  return ReadImageFile<PCXHEADER>(path, FILE_LIMIT, ParsePcxHeader, nullptr);
}

HDIB WINAPI PCXReadGraphicFile(LPCSTR path)
{
  return ReadImageFile<PCXHEADER>(path, FILE_LIMIT, ParsePcxHeader, DecodePcxPixels);
}
