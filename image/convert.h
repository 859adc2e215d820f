// Converting an image of any depth into another image type. Each conversion returns a new image that the
// caller owns, or 0, and maps every pixel on its own (no dithering).
#pragma once
#include "dib.h"

// 24-bit true colour: paletted pixels take their palette entry, deeper pixels keep red, green and blue.
HDIB ConvertToTrueColour(HDIB image);

// 8-bit image with the grey ramp; each pixel becomes the luminance of its colour.
HDIB ConvertToGrey(HDIB image);

// 8, 4 and 1-bit images whose colour table is the first 256, 16 or 2 entries of an RGB triplet palette;
// each pixel takes the entry the platform's palette manager finds nearest to its colour.
HDIB ConvertToEightBit(HDIB image, const BYTE *palette);
HDIB ConvertToFourBit(HDIB image, const BYTE *palette);
HDIB ConvertToMono(HDIB image, const BYTE *palette);
