// Turning images: exact quarter and half turns, and a turn by any whole number of degrees. Each function
// returns a new image with the source's depth and palette, or 0, and never changes its input.
#pragma once
#include "dib.h"

// A quarter turn clockwise, a half turn and a quarter turn anticlockwise on screen.
HDIB RotateImage90(HDIB image);
HDIB RotateImage180(HDIB image);
HDIB RotateImage270(HDIB image);

// Flags of FreeRotateImageFilter.
enum {
  ROTATE_KEEPSIZE = 1,  // keep the source's size, cutting the corners off
  ROTATE_BILINEAR = 2   // bilinear interpolation (true-colour and grey images; others take the nearest pixel)
};

// Turns the image by angle degrees anticlockwise about its centre; pixels that fall outside the source
// take background (a 0x00BBGGRR colour; images of 8 bits or less use its luminance + 1 as the value).
HDIB FreeRotateImageFilter(HDIB image, int angle, int flags, int32_t background);
