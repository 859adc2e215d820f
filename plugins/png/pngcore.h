// Reading PNG files through libpng into the rows of a packed DIB, free of the platform: the plug-in's
// header reader and image reader run on it, and it builds natively for fuzzing.
#pragma once
#include <stdio.h>
#include <png.h>
#include "readercore.h"

// One decoding run over an open file: libpng's state and what the file holds once it has been described.
struct PNGDECODER {
  FILE *file;                   // the caller's: read, never closed here
  png_structp png;
  png_infop info;
  uint32_t width;
  uint32_t height;
  unsigned depth;               // depth of the DIB: 1, 4, 8 or 24
  unsigned pixelbits;           // bits per pixel of the rows libpng delivers after its conversions
  BYTE palette[PALETTE_BYTES];  // colour table of a paletted image; not used at 24 bits
  png_bytepp rows;              // the row table of DecodeRows
  void *context;                // the caller's, for its work
};

// libpng's error and warning handlers of the plug-in, the reader's and the writer's: errors jump back to
// the setjmp of the call under way, warnings are dropped (no message is shown and nothing is logged).
void PNGCBAPI ReportCodecError(png_structp png, png_const_charp message);
void PNGCBAPI ReportCodecWarning(png_structp png, png_const_charp message);

// Runs work on an open file under libpng's error jump, with libpng's state made with the plug-in's
// limits and released afterwards. Returns work's result, or 0 with the error code set when anything
// failed (a failure reported by libpng is code 2, state that cannot be made code 4). What work made
// through context stays the caller's, to be freed by the caller when 0 comes back.
int RunDecoder(FILE *file, int (*work)(PNGDECODER *d), void *context);

// Reads up to the image data, asks for the conversions of the plug-in and describes the image that
// results (size, DIB depth, colour table). Runs only inside work. Returns 0 (and sets the error code)
// for an image the plug-in cannot hold.
int DescribeImage(PNGDECODER *d);

// Decodes the described image into rows of its size and depth (zero-filled, bottom-up as a DIB stores
// them), then reads the rest of the file, which must be sound too. Runs only inside work, after
// DescribeImage. Returns 0 with code 4 when the row table cannot be made.
int DecodeRows(PNGDECODER *d, const plugin::PIXELROWS *image);
