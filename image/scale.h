// Resizing images by whole percentages, one axis at a time: linear interpolation to enlarge, box averages
// to reduce. Every function returns a new image that the caller owns, or 0, and never changes its input.
#pragma once
#include "dib.h"

// The axis passes take 8-bit images (one channel) and 24- and 32-bit images (each byte of a pixel its own
// channel) and keep the source's depth and palette. Enlarging takes percentages of 100 and above,
// reducing 1 to 99; the new side is side x percent / 100.
HDIB ScaleUpHorizontal(HDIB image, int percent);
HDIB ScaleUpVertical(HDIB image, int percent);
HDIB ScaleDownHorizontal(HDIB image, int percent);
HDIB ScaleDownVertical(HDIB image, int percent);

// The horizontal pass, then the vertical pass on its result; 100 on an axis copies.
HDIB COMMONScaleDib(HDIB image, int xPercent, int yPercent);

// The same without the processor's vector instructions: what a processor without them computes, against
// which the vector forms are checked.
HDIB COMMONScaleDibPlain(HDIB image, int xPercent, int yPercent);

// Both axes by one percentage: COMMONScaleDib for true-colour and grey images, the nearest pixel for
// paletted and mono images (indices stay exact).
HDIB ResizeDib(HDIB image, int percent);
