// Posterize and Gamma: two point filters whose channel maps (lookuptable.h) are built from a number of
// steps and an exponent, applied to an image classified by its own depth and colour table. Plain
// functions; the source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "lookuptable.h"

// Overwrites all 256 entries: each value falls to the start of its band of 256 / 2^steps values (integer
// arithmetic), so 1 step gives 0 and 128 and 8 steps the identity. Steps outside 1 to 8 count as the
// nearer end.
void MakePosterizeCurve(int steps, LOOKUPTABLE *table);

// Overwrites entries 0 to length - 1 (at most 256) with m x (i / m)^exponent + 0.5 truncated, m = length - 1:
// an exponent above 1 darkens the mid-tones, below 1 lightens them; both ends map to themselves.
void MakeGammaCurve(int length, double exponent, LOOKUPTABLE *table);

// A new image with the table applied to red, green and blue, the image type read from the image itself
// (GetImageType): a paletted or mono image's colour table (its pixel indices stay), a grey image's levels,
// a true-colour image's pixels. 0 when memory runs out or the source is not a sound image.
HDIB ImposeLookupTableFilter(HDIB source, const LOOKUPTABLE *table);

// The filters of the filter table (source, record): the posterize curve of FILTERPARAM.PosterizeSteps, and
// the gamma curve of exponent FILTERPARAM.GammaLevel / 100.
HDIB FilterPosterize(HDIB source, FILTERPARAM *param);
HDIB FilterGamma(HDIB source, FILTERPARAM *param);
