// Widening to true colour for filters whose pixel code reads only 24-bit rows.
//
// The filter dialog and the menus classify the source itself (a floating image by its own depth), so a
// filter whose row allows only true-colour or grey images is never offered a 1-, 4- or 8-bit colour image.
// A filter that may still meet one (an image it did not get from the dialog, such as the clipboard's, or a
// row that also allows paletted images while its pixel code reads colours) widens it first with
// FilterConvertToRGB and works on the copy. No filter reads rows of another width than the image has
// (filterrows.h).
#pragma once
#include "dib.h"
#include "filterparam.h"

// A new 24-bit image of the source's size: each pixel of a 1-, 4- or 8-bit image takes the colour of its
// palette entry, a true-colour image is copied pixel for pixel (the image library's ConvertToTrueColour).
// The record is not read; any may be passed. 0 when memory runs out or the source is not a sound image.
HDIB FilterConvertToRGB(HDIB source, FILTERPARAM *param);
