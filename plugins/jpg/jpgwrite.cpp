// Writing JPEG files: every image is stored as colour, paletted and grey ones through their colour
// table. The quality comes from a "/Q:<number>" the caller may append to the path.
#include <ctype.h>
#include <string.h>
#include "jpgfile.h"
#include "jpegencoder.h"
#include "dibrows.h"
#include "rowwalk.h"
#include "imagefile.h"

using namespace plugin;

namespace {

// Copies the path without a trailing "/Q:<digits>" into file and returns the quality it asks for,
// clamped to 1..100, or the default when there is none. Returns 0 when the path does not fit.
unsigned SplitQuality(const char *path, char *file, size_t size)
{
  size_t length = strlen(path);
  unsigned quality = JPEG_DEFAULT_QUALITY;
  const char *slash = strrchr(path, '/');
  if (slash && (slash[1] == 'Q' || slash[1] == 'q') && slash[2] == ':' && isdigit((unsigned char)slash[3])) {
    const char *p = slash + 3;
    unsigned value = 0;
    while (isdigit((unsigned char)*p)) {
      if (value < 1000) value = value * 10 + (unsigned)(*p - '0');
      p++;
    }
    if (!*p) {
      length = (size_t)(slash - path);
      quality = value < 1 ? 1 : value > 100 ? 100 : value;
    }
  }
  if (length >= size) return 0;
  memcpy(file, path, length);
  file[length] = 0;
  return quality;
}

// Picture row y of the image in context, paletted pixels through their colour table.
void DibRowSource(void *context, uint32_t y, BYTE *bgr)
{
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)context;
  ReadRowColours(bi, PictureRow(bi, y), bgr);
}

} // namespace

WORD WINAPI JPGWriteGraphicFile(LPCSTR path, HDIB image)
{
  error = ERR_NONE;
  char file[MAX_PATH + 16];
  unsigned quality = path ? SplitQuality(path, file, sizeof file) : 0;
  if (!quality || !*file) {
    error = ERR_CREATE;
    return 0;
  }
  BITMAPINFOHEADER *bi = LockWritableImage(image, 65535);
  if (!bi) return 0;
  jpeg::ENCODER *encoder = jpeg::CreateEncoder((uint32_t)bi->biWidth, (uint32_t)bi->biHeight, quality);
  FILE *out = encoder ? CreateOutputFile(file) : nullptr;
  if (!out) {
    if (!encoder) error = ERR_MEMORY;
    jpeg::FreeEncoder(encoder);
    UnlockDib(image);
    return 0;
  }
  jpeg::Encode(encoder, out, DibRowSource, bi);
  jpeg::FreeEncoder(encoder);
  UnlockDib(image);
  if (!FinishWrittenFile(out, file, true)) {
    error = ERR_WRITE;
    return 0;
  }
  return 1;
}
