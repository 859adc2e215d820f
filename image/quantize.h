// The median-cut quantizer: proposes a palette of at most n colours for an image (its own colours when it
// has no more than n, else a median cut over a 4-bit-per-channel histogram), and orders palettes.
#pragma once
#include "dib.h"

// One cell of the histogram: a colour of 4 bits per channel and the pixels that fell into it.
struct COLOURCELL {
  BYTE Value[3];     // red, green and blue nibbles, 0 to 15
  DWORD Count;       // pixels of the image in this cell
  COLOURCELL *Next;  // next cell of the same box, null at the end
};

// One box of the median cut. Min and Extent bound the box's channels in 8-bit scale (red, green, blue).
#pragma pack(push, 1)
struct NEWCOLOUR {
  BYTE Min[3];
  BYTE Extent[3];
  DWORD Cells;   // cells in the box's list
  DWORD Pixels;  // pixels in those cells
  COLOURCELL *First;
};
#pragma pack(pop)
static_assert(sizeof(NEWCOLOUR) == 14 + sizeof(void *), "NEWCOLOUR is byte-packed");

// The channel along which the box being split is sorted: 0 red, 1 green, 2 blue.
extern int SortRGBAxis;

// Fills palette (an RGB triplet palette, first set to all zero) with at most *count colours (at most
// 256) for the width x height area of image and stores the number produced in *count. Images of other
// depths than 24 bits are quantized as their true-colour conversion. Returns 1, or 0 on failure.
int Quantize(int width, int height, int *count, BYTE *palette, HDIB image);

// Adds the colour of a 24-bit pixel (blue, green, red) to an exact-colour list of up to n red, green,
// blue triplets. Returns the new count: unchanged for a colour already listed, -1 once a new colour finds
// the list full (and ever after, when given -1).
int AddColourToPalette(BYTE *list, const BYTE *pixel, int count, int n);

// Splits boxes until there are n or none can be split; sortBuffer holds room for 4096 cell pointers.
int dividemap(NEWCOLOUR *boxes, int n, int *boxCount, COLOURCELL **sortBuffer);

// Sort cell pointers by their value on SortRGBAxis, largest first.
void psort(COLOURCELL **cells, int count);
void pinsert(COLOURCELL **cells, int count);

// Orders count triplets by ascending luminance; entries of equal luminance keep their order.
void SortPalette(BYTE *palette, int count);
