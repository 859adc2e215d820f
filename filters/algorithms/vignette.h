// Vignette: the image fades towards the matte colour outside a centred ellipse, through a grey mask drawn
// by GDI as a stack of concentric filled ellipses. Plain functions on images; the source is never written
// or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// A new 8-bit image of width x height on the grey ramp: 255 (all matte) outside the outer ellipse and the
// inset border of FILTERPARAM.VignetteOffsetLevel percent of the smaller side, darkening inwards over a ring
// of FILTERPARAM.VignetteLevel percent of the reach to 0 (keep the source) inside the innermost ellipse.
// The ring is at least one pixel wide, so that no image with room for an ellipse comes out all matte. Drawn
// in a memory context compatible with FILTERPARAM.Window's (the screen's when it is 0). 0 on failure.
HDIB CreateVignetteMask(int width, int height, FILTERPARAM *param);

// A new image of the source's size, depth and palette: each true-colour or grey pixel blended with
// FILTERPARAM.MatteColour (a grey image with its red byte) by the mask's value. Another image type, or a
// type the image's depth does not have, gives an unchanged copy. 0 on failure.
HDIB FilterVignetteImage(HDIB source, FILTERPARAM *param);
// The images FilterVignetteImage makes and frees for a w x h source of bits per pixel with the record,
// written down in run (a DIB section as the packed DIB it is made from): the result, and beside it the mask
// and the section it is drawn in.
void FilterVignetteImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
