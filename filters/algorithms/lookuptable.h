// Channel maps: a table giving each of the 256 values of a channel its new value, and its application to an
// image of any type. A point filter (one that changes every pixel by its own value alone) builds a table and
// applies it here. The source is never written or freed; a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

struct LOOKUPTABLE {
  BYTE Map[256]; // the new value of each channel value
};

// The identity map: entry i is i.
void FilterInitLookupTable(LOOKUPTABLE *table);

// A new image: the table applied to red, green and blue of the source read as the image type
// FILTERPARAM.ImageType (no other field is read):
// - true colour: each pixel's three channels;
// - grey: each pixel's level (its index into the grey ramp, which stays as it is);
// - paletted and mono: the entries of the colour table; the pixel indices stay as they are.
// A type whose depth the image does not have, or no type at all, gives an unchanged copy. 0 when memory runs
// out or the source is not a sound image.
HDIB FilterImposeLookupTable(HDIB source, const LOOKUPTABLE *table, const FILTERPARAM *param);

// The same with a table of its own for each of red, green and blue, for a source of imageType. A grey image
// has one channel: its levels take the red table.
HDIB FilterImposeChannelTables(HDIB source, const LOOKUPTABLE *red, const LOOKUPTABLE *green,
                               const LOOKUPTABLE *blue, int imageType);
