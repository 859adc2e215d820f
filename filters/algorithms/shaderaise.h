// The relief filters: Shade lights the image as a relief whose height is its intensity, Raise lightens and
// darkens a bevel along the four edges. Plain functions on images; the source is never written or freed, a
// returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// Shade: a distant light from FILTERPARAM.ShadeAzimuth and FILTERPARAM.ShadeElevation (degrees) on the
// relief of each pixel's 3 x 3 neighbourhood (a window of three rows and the columns either side, turned
// back inwards at the edges). With FILTERPARAM.ShadeLevel the pixel's colours are scaled by the shading,
// else the shading is written as grey. A new 24-bit image; a source of another depth is widened to true
// colour first (pixelsource.h). An image too small for the window (under three rows or two columns) takes
// the rows and columns it has: fewer rows or a single column make a flat relief there. 0 when memory runs
// out or the source is unsound.
HDIB FilterShade(HDIB source, FILTERPARAM *param);

// Raise: a bevel FILTERPARAM.RaiseSize percent of the smaller side wide, highlighted on the left and top
// and shadowed on the right and bottom (the other way round when FILTERPARAM.RaiseRaise is 0). True-colour
// and grey images keep their depth; others are widened to true colour first. 0 when memory runs out or the
// source is unsound.
HDIB FilterRaise(HDIB source, FILTERPARAM *param);
