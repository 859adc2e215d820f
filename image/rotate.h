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

// The turn of FreeRotateImageFilter by theta radians, with its flags taken as they are (bilinear
// interpolation on 24 and 32-bit pixels channel by channel and on 8-bit values; 1 and 4-bit images always
// take the nearest pixel) and fill, a pixel value written as PutDibPixel writes it, where the turned point falls
// outside the source. With coverage, *coverage receives a new 1-bit image of the result's size with the
// black and white table: 1 where the pixel came from the source, 0 where it is the fill (0 when the result
// is 0). The caller owns both images.
HDIB RotateImageByAngle(HDIB image, double theta, int flags, int32_t fill, HDIB *coverage);
// The size of RotateImageByAngle's result for a w x h image: w x h with ROTATE_KEEPSIZE, else the box of
// the turned corners, each side truncated; false when a side is beyond what an int holds (no result).
bool RotatedSize(int w, int h, double theta, int flags, int64_t *width, int64_t *height);
