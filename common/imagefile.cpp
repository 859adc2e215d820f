// The image-file layer: choosing a graphic-format plug-in by extension and calling it.
#include "imagefile.h"
#include "config.h"
#include "paths.h"
#include "common/plugin.h"
#include <stdio.h>
#include <string.h>

// These declarations provide the plug-in functions that the imageproc rows below are bound to.
PLUGIN_DECLARE(JPG)
PLUGIN_DECLARE(BMP)
PLUGIN_DECLARE(GIF)
PLUGIN_DECLARE(PCX)
PLUGIN_DECLARE(TGA)
PLUGIN_DECLARE(PNG)

// Bound when the program is loaded: it does not start without all six plug-ins.
const IMAGEPROC imageproc[IMAGEPROC_COUNT] = {
    {JPGGetFileInformation, JPGReadGraphicFile, JPGWriteGraphicFile, "jpg"},
    {BMPGetFileInformation, BMPReadGraphicFile, BMPWriteGraphicFile, "bmp"},
    {GIFGetFileInformation, GIFReadGraphicFile, GIFWriteGraphicFile, "gif"},
    {PCXGetFileInformation, PCXReadGraphicFile, PCXWriteGraphicFile, "pcx"},
    {TGAGetFileInformation, TGAReadGraphicFile, TGAWriteGraphicFile, "tga"},
    {PNGGetFileInformation, PNGReadGraphicFile, PNGWriteGraphicFile, "png"},
};

// The first six rows follow imageproc's order; the last row matches all six extensions at once.
const char imagefilter[] = "JPEG files\0*.jpg\0"
                           "BMP files\0*.bmp\0"
                           "GIF files\0*.gif\0"
                           "PCX files\0*.pcx\0"
                           "TGA files\0*.tga\0"
                           "PNG files\0*.png\0"
                           "All files\0*.jpg;*.bmp;*.gif;*.pcx;*.tga;*.png\0";

// The JPEG plug-in reads its quality from this suffix at the end of the path.
static const char QualitySuffix[] = "/Q:%u";

// SplitPath gives the extension with its dot. An extension that is empty or only a dot gives -1.
// Otherwise the text after the dot is compared with each row ignoring case, so "photo.JPG" gives
// 0.
int FindImageFormat(const char *path)
{
  if (!path) return -1;
  PATHPARTS parts;
  SplitPath(path, &parts);
  if (!parts.Extension[0] || !parts.Extension[1]) return -1;
  for (int i = 0; i < IMAGEPROC_COUNT; i++)
    if (lstrcmpiA(parts.Extension + 1, imageproc[i].Extension) == 0) return i;
  return -1;
}

int GetFormatExtension(char *buffer, int index)
{
  if (index < 0 || index >= IMAGEPROC_COUNT) return -1;
  // At most 3 characters and a terminator are copied.
  lstrcpynA(buffer, imageproc[index].Extension, 4);
  // On success the count is returned, not the index.
  return IMAGEPROC_COUNT;
}

int GetImageTypeCount() { return IMAGEPROC_COUNT; }

HDIB LoadImageA(HWND, const char *path, HWND status, WORD *bits)
{
  if (status) SetWindowTextA(status, "");
  // A null path, or one too long for the local buffer, gives 0 after the status window has already
  // been cleared.
  if (!path || strlen(path) > MAX_PATH) return 0;
  char buffer[MAX_PATH + 1];
  // The plug-in reads from this copy, and the status window shows the same copy.
  strcpy(buffer, path);
  int format = FindImageFormat(buffer);
  if (format < 0) return 0;
  HDIB image = imageproc[format].ReadGraphicFile(buffer);
  if (!image) return 0;
  if (bits) {
    int depth = 0;
    // Only the depth is asked for; the other outputs are passed as null.
    GetBitmapDimensions(image, nullptr, nullptr, &depth, nullptr);
    *bits = (WORD)depth;
  }
  if (status) SetWindowTextA(status, buffer);
  return image;
}

int WriteImage(const char *path, HDIB image)
{
  if (!path || strlen(path) > MAX_PATH) return 0;
  // The 8 spare characters leave room for the quality suffix.
  char buffer[MAX_PATH + 8];
  strcpy(buffer, path);
  int format = FindImageFormat(buffer);
  if (format < 0) return 0;
  size_t length = strlen(buffer);
  // The suffix is added only for the JPEG plug-in, and only when the path plus 8 stays under
  // MAX_PATH. snprintf is bounded by the room left in the buffer either way.
  if (imageproc[format].WriteGraphicFile == JPGWriteGraphicFile && length + 8 < MAX_PATH)
    snprintf(buffer + length, sizeof buffer - length, QualitySuffix, (unsigned)JPEGQualityFactor);
  // Only the low word of the plug-in's answer decides success.
  return LOWORD(imageproc[format].WriteGraphicFile(buffer, image)) != 0 ? 1 : 0;
}
