// Three per-pixel colour filters for true-colour images: Normalize (a contrast stretch between the ends of
// the luminance histogram), White Balance (the brightest pixel made white, every pixel lifted by the same
// amounts) and Channels (red, green and blue exchanged or copied). Plain functions; the source is never
// written or freed, a returned image is the caller's. A source of fewer bits is worked on as its
// true-colour copy, so every result has 24 bits; 0 when memory runs out or the source is not a sound image.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "lookuptable.h"

// The stretch of a histogram (256 counts) of the luminance indices of an image of pixels pixels (Luminance
// of palette.h, 0 to 254): the low end is the first index from 0 up, the high end the first from 255 down,
// at which the running count exceeds 1 % of the pixels (any count, when the two ends meet). Values below the
// low end map to 0, above the high end to 255, between them linearly from 0 to 254. When every pixel has
// the same index there is nothing to stretch: every value maps to itself.
void MakeNormalizeMap(const uint32_t *histogram, uint64_t pixels, LOOKUPTABLE *map);

// Reads no parameter: the normalize map of the image's own histogram, on red, green and blue alike.
HDIB FilterNormalize(HDIB source, FILTERPARAM *param);

// Reads no parameter: every channel gains 255 minus that channel of the reference pixel (the first, from
// the top row down, of the highest luminance index above 0; black when there is none), clamped to 255.
HDIB FilterWhiteBalanceImage(HDIB source, FILTERPARAM *param);

// FILTERPARAM.ChannelMode, the position in "Red - Blue;Red - Green;Green - Blue;Left 1;Left 2;Right 1;
// Right 2": exchanges red and blue, red and green, green and blue; (g, r, r), (r, g, g), (b, b, g) and
// (g, g, b) as red, green, blue. Any other mode acts as the first.
HDIB FilterChannels(HDIB source, FILTERPARAM *param);
