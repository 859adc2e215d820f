// The PCX plug-in: run-length coded images of 1 to 4 bit planes or packed pixels, 8-bit images with the
// 256-colour palette at the end and 24-bit images as three 8-bit planes.
#pragma once
#include "readercore.h"
#ifdef _WIN32
#include "plugin.h"
PLUGIN_DECLARE(PCX)
#endif

const unsigned PCX_HEADER = 128;
const unsigned PCX_PALETTE = 769;  // the marker byte 12 and 256 red, green, blue triplets

// What the 128-byte header of a PCX file says, checked against the file.
struct PCXHEADER {
  uint32_t width, height;
  unsigned bits;       // bits per pixel in one plane
  unsigned planes;
  unsigned lineBytes;  // bytes of one plane of one row
  bool runLength;
  uint64_t dataEnd;    // the coded pixels lie between the header and here
  unsigned depth;      // depth of the DIB handed out
  BYTE palette[PALETTE_BYTES];
};

// Sets error 2 for a file that is not a PCX image we read. The 256-colour palette of an 8-bit image is
// looked for at the end of the whole file, so the file must be held completely.
bool ParsePcxHeader(const plugin::FILEDATA *file, PCXHEADER *header);

// Decodes the pixels of a parsed file into an image of the header's size and depth; sets error 4 when
// memory runs out and returns false when the pixels are damaged or memory runs out.
bool DecodePcxPixels(const plugin::FILEDATA *file, const PCXHEADER *header, const plugin::PIXELROWS *image);
