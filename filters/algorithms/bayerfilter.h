// The Bayer Dither filter: the image reduced to 2, 16 or 256 colours by the image library's ordered 8 x 8
// Bayer dithers, always on its true colours. A plain function; the source is never written or freed, the
// returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// A new image by FILTERPARAM.BayerType, the position in "2 colors;16 colors;256 colors": 0 a 1-bit black and
// white image, 1 a 4-bit image of the 8 primary colours, any other value an 8-bit image of the 3-3-2 colour
// cube. A source of fewer bits than 24 is widened first, so that its colours are dithered, not its palette
// indices. 0 when memory runs out or the source is not a sound image.
HDIB FilterBayer(HDIB source, FILTERPARAM *param);
// The images FilterBayer makes and frees for a w x h source of bits per pixel and FILTERPARAM.ImageType,
// written down in run: the widened copy of a source of fewer bits than 24 beside the dithered result.
void FilterBayerImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
