// Swirl, Implode and Explode: warps that move the pixels inside a circle around a centre, sampling the
// source between pixels bilinearly (InterpolateColor). Plain functions on images; the source is never
// written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// The colour value at (x, y) of a locked 24- or 8-bit image (rows from the top, pixel (i, j) at whole
// coordinates): each byte of the value interpolated over the 2 x 2 block around the point, rounded; places
// outside the image count as background, and a point a pixel or more outside is the background itself.
int32_t InterpolateColor(const BITMAPINFOHEADER *bi, double x, double y, int32_t background);

// Turns a true-colour image about its centre by FILTERPARAM.SwirlDegrees, most at the centre and not at all
// at the edge of the (elliptical, image-filling) circle; places it brings in from outside take
// FILTERPARAM.MatteColour. An unchanged copy when FILTERPARAM.ImageType is not true colour on a 24-bit
// image; 0 on failure.
HDIB FilterSwirl(HDIB source, FILTERPARAM *param);

// Pulls a true-colour or grey image towards the centre FILTERPARAM.ImplodeXOff, ImplodeYOff (percent of the
// width and height) by the amount FILTERPARAM.ImplodeRadius (hundredths), inside a circle whose radius is
// the centre's distance from the left edge (the top edge on an image higher than wide). An unchanged copy
// for another type, or a type the image's depth does not have; 0 on failure.
HDIB FilterImplode(HDIB source, FILTERPARAM *param);

// The implode with minus FILTERPARAM.ExplodeRadius at FILTERPARAM.ExplodeXOff, ExplodeYOff; the record's
// implode fields are as they were when it returns.
HDIB FilterExplode(HDIB source, FILTERPARAM *param);
