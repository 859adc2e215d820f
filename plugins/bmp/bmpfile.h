// The BMP plug-in: Windows and OS/2 bitmap files. The header parser and the pixel decoder work on the
// file's bytes in memory, free of the platform (readercore.h); the exports are the Windows side.
#pragma once
#include "readercore.h"
#ifdef _WIN32
#include "plugin.h"
PLUGIN_DECLARE(BMP)
#endif

// Compression of the pixels, as the information header codes it.
enum { BMP_RGB = 0, BMP_RLE8 = 1, BMP_RLE4 = 2, BMP_BITFIELDS = 3 };

// What the header of a BMP file says, checked against the file.
struct BMPHEADER {
  uint32_t width, height;
  bool topDown;
  unsigned bits;         // bits per pixel in the file
  unsigned compression;  // BMP_RGB, BMP_RLE8, BMP_RLE4 or BMP_BITFIELDS
  uint32_t masks[3];     // red, green, blue for 16- and 32-bit pixels
  unsigned colours;      // colour-table entries stored in the file
  uint64_t offset;       // where the pixels start
  unsigned depth;        // depth of the DIB handed out
  BYTE palette[PALETTE_BYTES];
};

// Reads and checks the headers and colour table; sets error 2 for a file that is not a BMP we read.
bool ParseBmpHeader(const plugin::FILEDATA *file, BMPHEADER *header);

// Decodes the pixels of a parsed file into an image of the header's size and depth (zero-filled); sets
// error 2 and returns false when they are damaged.
bool DecodeBmpPixels(const plugin::FILEDATA *file, const BMPHEADER *header, const plugin::PIXELROWS *image);
