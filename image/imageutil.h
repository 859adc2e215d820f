// Making a new image out of an existing one: copies, crops, canvases and masks. Every function returns a
// new block that the caller owns, or 0, and never changes or frees its input.
#pragma once
#include "dib.h"

// A byte-for-byte copy of any global memory block (images, undo copies, clipboard data).
HGLOBAL DuplicateObject(HGLOBAL handle);

// The part of image inside rectangle (y from the top, right and bottom exclusive, either corner order).
// Pixels outside the source stay index 0 (black).
HDIB CropImage(HDIB image, const RECT *rectangle);

// A width x height image of the source's depth and palette filled with colour (-1 keeps the zero fill),
// with the whole source copied onto it at (xoffset, yoffset).
HDIB MattImage(HDIB image, int width, int height, int xoffset, int yoffset, int32_t colour);

// A copy of image showing image where mask reads non-zero (and outside a smaller mask), colour elsewhere.
HDIB MaskBitmap(HDIB image, HDIB mask, int32_t colour);
