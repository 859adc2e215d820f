// Shared state of the PNG plug-in's reader and header reader.
#pragma once
#include <stdio.h>
#include <png.h>
#include "plugin.h"

// One decoding call: the open file, libpng's state and what the file holds once it has been
// described. Everything here is released by CloseDecoder, on success and on failure alike.
struct PNGDECODER {
  FILE *file;
  png_structp png;
  png_infop info;
  DWORD width;
  DWORD height;
  DWORD depth;              // depth of the DIB: 1, 4, 8 or 24
  DWORD pixelbits;          // bits per pixel of the rows libpng delivers after its conversions
  BYTE palette[PALETTE_BYTES];  // colour table of a paletted image; not used at 24 bits
  HDIB image;               // the image being filled by the reader
  BITMAPINFOHEADER *bi;     // the image while it is locked
  png_bytepp rows;          // the reader's row table
};

// Runs one decoding call on a file: opens it, runs work under libpng's error jump and releases
// everything. Returns the image that work left in d->image, unlocked and now the caller's, or NULL
// with the error code set when anything failed (a failure reported by libpng is code 2).
HDIB RunDecoder(LPCSTR path, int (*work)(PNGDECODER *d));

// Reads up to the image data, asks for the conversions of the plug-in and describes the image that
// results (size, DIB depth, colour table). Must run under the caller's setjmp. Returns 0 (and sets
// the error code) for an image the plug-in cannot hold.
int DescribeImage(PNGDECODER *d);

// libpng's error and warning handlers of the plug-in: errors jump back to the setjmp of the call
// under way, warnings are dropped (no message is shown and nothing is logged).
void PNGCBAPI ReportCodecError(png_structp png, png_const_charp message);
void PNGCBAPI ReportCodecWarning(png_structp png, png_const_charp message);

PLUGIN_DECLARE(PNG)
