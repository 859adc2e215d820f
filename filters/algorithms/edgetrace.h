// Edge Trace and Fatten on mono images, whose index 0 pixels are the drawing and index 1 the background.
// Plain functions on images; the source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// The drawing thickened by one pixel in every direction (a 3 x 3 dilation of the index 0 pixels, inside
// the image): a new 1-bit image with the source's colour table, its row padding set. 0 when the source is
// not 1-bit, unsound, or memory runs out.
HDIB MonoFattenFilter(HDIB source);
// The outline of the drawing: the background pixels that touch it across a side or a corner become index
// 0, every other pixel index 1. 0 as above.
HDIB MonoTraceFilter(HDIB source);
// Fatten with FILTERPARAM.EdgeTraceFatten, else trace.
HDIB FilterEdgeTrace(HDIB source, FILTERPARAM *param);
