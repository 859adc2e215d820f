// The flood fill tool's pixel code: the area around a seed found on a copy of the image as a coverage
// mask, optionally smoothed, then blended into the image with a colour or a fill-style image.
#pragma once
#include <windows.h>
#include "dib.h"
#include "floodfill.h"

// A value that marks filled pixels on a working copy and that no tolerance short of a channel's full range
// lets match seed again: each channel at the end of its range farthest from the seed's (for paletted and
// mono images, any other index). The engine refuses a marker that would still match, so a fill never runs
// away.
int32_t MarkerColour(const FILLDOCUMENT *document, int32_t seed);

// The coverage mask (8-bit grey, the image's size) of the area of pixels matching seed connected to (x, y),
// found by filling a copy with mark (a colour of the document, a level on grey images; nothing is found
// when mark itself matches seed), filled with the opacity on true-colour and grey images and 255 on the others, smoothed by one pixel when
// smooth is set on true-colour and grey images; 0 when an image could not be made.
HDIB BucketFillMask(const FILLDOCUMENT *document, int x, int y, int32_t seed, int32_t mark, bool smooth);

// Blends colour, or the fill-style image over box (right and bottom inclusive, the image's pixel (left,
// top) taking the fill image's pixel (0, 0)), into the image through the mask: new = source x g / 255 +
// old x (255 - g) / 255 per byte. On grey images colour is a level (its low byte). 1, or 0 when a lock
// failed.
int BlendBucketFill(HDIB image, int imageType, HDIB mask, COLORREF colour, HDIB fill, const RECT *box);

struct BLOCKSET;
// Fills from image pixel (x, y), whose value is seed, with colour or the document's fill style, through the
// tolerances, smoothing and opacity of the document. 1 when the image was changed as described, 0 when an
// image could not be made or locked (the image is then unchanged).
int InsetBucketFill(BLOCKSET *record, COLORREF colour, int32_t seed, int x, int y);
