// The BMP plug-in: Windows and OS/2 bitmap files.
#pragma once
#include "plugin.h"
#include "filedata.h"

PLUGIN_DECLARE(BMP)

// What the header of a BMP file says, checked against the file.
struct BMPHEADER {
  uint32_t width, height;
  bool topDown;
  unsigned bits;         // bits per pixel in the file
  unsigned compression;  // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
  uint32_t masks[3];     // red, green, blue for 16- and 32-bit pixels
  unsigned colours;      // colour-table entries stored in the file
  uint64_t offset;       // where the pixels start
  unsigned depth;        // depth of the DIB handed out
  BYTE palette[PALETTE_BYTES];
};

// Reads and checks the headers and colour table; sets error 2 for a file that is not a BMP we read.
bool ParseBmpHeader(const plugin::FILEDATA *file, BMPHEADER *header);
