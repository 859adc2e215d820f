// The start of a filter that makes a new image of its source's size from the source's pixel bytes, with
// the depth guard of filterrows.h: shared by the filters that read only true-colour (or also grey) bytes.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// When FILTERPARAM.ImageType is true colour on a 24-bit source (or, with greyToo, grey on an 8-bit one):
// locks the source into *bi, makes the result with the source's size, depth and colour table (every pixel
// 0, or a copy of the source's pixels with copyPixels) locked into *out, sets *step to the bytes per pixel
// and returns the result, to be ended with EndNewImage. Otherwise returns 0 with nothing locked and *copy
// an unchanged copy of the source (0 when memory runs out or the source is unsound), which the filter
// returns as its result.
HDIB BeginFilterImage(HDIB source, const FILTERPARAM *param, bool greyToo, bool copyPixels, BITMAPINFOHEADER **bi,
                      BITMAPINFOHEADER **out, int *step, HDIB *copy);

// The same for a true-colour filter of an n x n window: also 0, with *copy 0 (the filter refuses), when
// the source is narrower or lower than the window.
HDIB BeginWindowFilter(HDIB source, const FILTERPARAM *param, int n, BITMAPINFOHEADER **bi, BITMAPINFOHEADER **out,
                       HDIB *copy);

// The image BeginFilterImage leaves held for a w x h source of bits per pixel with the record, written down
// in run (filtersize.h): the result, or the unchanged copy made once the result is freed again. True when
// it is the result (the filter goes on to work on the pixels).
bool FilterBeginImages(int w, int h, unsigned bits, const FILTERPARAM *param, bool greyToo, FILTERIMAGES *run);
