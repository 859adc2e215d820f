// The TGA plug-in: colour-mapped, true-colour and grey images, plain or run-length coded.
#pragma once
#include "readercore.h"
#ifdef _WIN32
#include "plugin.h"
PLUGIN_DECLARE(TGA)
#endif

enum {
  TGA_MAPPED = 1, TGA_TRUECOLOUR = 2, TGA_GREY = 3,
  TGA_RLE = 8  // added to the three kinds above for their run-length coded forms
};

// What the 18-byte header of a TGA file says, checked against the file.
struct TGAHEADER {
  unsigned kind;         // TGA_MAPPED, TGA_TRUECOLOUR or TGA_GREY
  bool runLength;
  uint32_t width, height;
  unsigned pixelBytes;   // bytes of one stored pixel
  unsigned pixelBits;
  bool topDown, rightToLeft;
  unsigned firstIndex;   // colour-mapped: the valid pixel values are firstIndex .. indexLimit - 1
  unsigned indexLimit;
  uint64_t offset;       // where the pixels start
  unsigned depth;        // depth of the DIB handed out
  BYTE palette[PALETTE_BYTES];
};

// Sets error 2 for a file that is not a TGA image we read.
bool ParseTgaHeader(const plugin::FILEDATA *file, TGAHEADER *header);

// Turns one stored 15-, 16-, 24- or 32-bit colour into blue, green, red.
void TgaColour(const BYTE *stored, unsigned bits, BYTE *bgr);

// Decodes the pixels of a parsed file into an image of the header's size and depth; returns false (error
// left to the caller) when they are damaged.
bool DecodeTgaPixels(const plugin::FILEDATA *file, const TGAHEADER *header, const plugin::PIXELROWS *image);
