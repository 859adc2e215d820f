// The BMP plug-in's read exports: the file read whole and decoded into a new packed DIB.
#include "bmpfile.h"
#include "imagefile.h"

using namespace plugin;

// The headers, masks and a full colour table lie well inside the first few kilobytes.
HDIB WINAPI BMPGetFileInformation(LPCSTR path) { return ReadImageFile<BMPHEADER>(path, 4096, ParseBmpHeader, nullptr); }

HDIB WINAPI BMPReadGraphicFile(LPCSTR path)
{
  return ReadImageFile<BMPHEADER>(path, FILE_LIMIT, ParseBmpHeader, DecodeBmpPixels);
}
