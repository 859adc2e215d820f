// Checking and converting the packed DIBs that other programs put on the clipboard, free of the platform:
// the clipboard code makes the program's images with it, and it builds natively for fuzzing.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include "channelmask.h"
#include "diblayout.h"

// What a clipboard DIB's header says, checked against the size of its block.
struct CLIPDIB {
  uint32_t width, height;          // 1 to 65535 each
  bool topDown;                    // rows stored top row first
  unsigned bits;                   // stored bits per pixel: 1, 4, 8, 16, 24 or 32
  unsigned depth;                  // depth of the image made of it: 1, 4, 8 or 24
  CHANNELMASK channels[3];         // red, green and blue of 16- and 32-bit pixels
  uint64_t pixels;                 // where the stored rows start in the block
  uint64_t stride;                 // bytes of a stored row, padding included
  uint8_t palette[PALETTE_BYTES];  // 1 to 8 bits: the colour table as RGB triplets, black past its entries
};

// Reads and checks a DIB of size bytes: any header version (40, 52, 56, 108 or 124 bytes), bit fields on
// 16- and 32-bit pixels (masks that are empty or one unbroken run of bits inside the pixel), a colour
// table of at most the depth's entries, and rows that lie inside the block. False, with nothing else to
// free, when the data does not describe such an image.
bool ParseClipboardDib(const uint8_t *data, size_t size, CLIPDIB *dib);

// Writes the picture of a parsed DIB into rows of dib->depth stored bottom-up as in a packed DIB, each
// toStride bytes apart (at least DibStride(width, depth)): 1-, 4-, 8- and 24-bit rows as they are stored,
// masked pixels with each channel scaled to 0..255.
void ConvertClipboardRows(const uint8_t *data, const CLIPDIB *dib, uint8_t *rows, size_t toStride);
