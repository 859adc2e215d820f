// The sizes of the images filters make: whether one can be made at all. A filter whose result's size comes
// from its parameters (Resize, Tile, and the pattern Jigsaw scales) refuses a size with no pixels or one
// that no image can hold, and says which, so that the filter dialog can tell the user before it runs.
#pragma once
#include <stdint.h>

enum {
  FILTERSIZE_OK = 0,
  FILTERSIZE_EMPTY = 1,   // a side of 0 pixels (or fewer)
  FILTERSIZE_TOOLARGE = 2 // a side or the whole image beyond what an image can hold
};

// Whether a width x height image of bits per pixel can be made: FILTERSIZE_OK, FILTERSIZE_EMPTY or
// FILTERSIZE_TOOLARGE.
int FilterSizeRefusal(int64_t width, int64_t height, unsigned bits);
