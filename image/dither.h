// Reducing an image to a palette: error diffusion, nearest-colour remapping and ordered (Bayer) dithers
// to three fixed palettes. Each returns a new image that the caller owns, or 0.
#pragma once
#include "dib.h"

// The 8 x 8 ordered-dither index matrix (values 0 to 63); a pixel's threshold is its value x 4.
extern const BYTE bayerPattern[8][8];

// Floyd-Steinberg error diffusion to the first 2^bits entries of palette (bits 1 to 8; the result has
// depth AdjustDIBits(bits)). With bits 1 the image is dithered to black and white through the transfer
// table of DitherBrightness and DitherContrast. Sources of 4, 8, 24 and 32 bits; a 1-bit source gives 0.
// reserved is not read.
HDIB DitherDib(HDIB image, const BYTE *palette, int bits, int reserved);

// Each pixel mapped on its own to the first 2^bits entries of palette (bits 1 to 8): the nearest entry,
// or for a 1-bit result, 1 where the luminance is above 128. Sources of 1, 4, 8, 24 and 32 bits.
// reserved is not read.
HDIB RemapDib(HDIB image, const BYTE *palette, int bits, int reserved);

// Ordered dithers: to black and white (1 bit), to the 8 primary colours (4 bits, entries 8 to 15 black)
// and to the 3-3-2 colour cube (8 bits).
HDIB ConvertToBayerDither2(HDIB image);
HDIB ConvertToBayerDither16(HDIB image);
HDIB ConvertToBayerDither256(HDIB image);
