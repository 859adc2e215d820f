// The TGA plug-in's read exports: the file read whole and decoded into a new packed DIB.
#include "tgafile.h"
#include "imagefile.h"

using namespace plugin;

// The header, an identification field of at most 255 bytes and a colour map of at most 65535 entries.
HDIB WINAPI TGAGetFileInformation(LPCSTR path)
{
  return ReadImageFile<TGAHEADER>(path, 18 + 255 + 65535 * 4, ParseTgaHeader, nullptr);
}

HDIB WINAPI TGAReadGraphicFile(LPCSTR path)
{
  return ReadImageFile<TGAHEADER>(path, FILE_LIMIT, ParseTgaHeader, DecodeTgaPixels);
}
