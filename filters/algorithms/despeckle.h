// Despeckle: isolated bright and dark specks removed while edges stay, by complementary hulling of each
// colour channel. Plain functions on images and byte planes; the source is never written or freed, a
// returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// One hulling pass pair over a plane of (columns + 2) x (rows + 2) bytes whose one-cell border is 0: f into
// g, then g back into f, along the direction of x cells and y rows (rows in the image's stored order, so y
// = 1 is the row above as displayed). Polarity above 0 raises a cell lower than its neighbour in that
// direction by one level, polarity 0 or below lowers a cell higher than it; the border is never written.
// The plain form of the passes the filter runs row by row.
void Hull(int x, int y, int polarity, int columns, int rows, BYTE *f, BYTE *g);

// Each channel of the source, as a plane, through the sixteen passes of Hull along the four directions
// (0, 1), (1, 0), (1, 1) and (-1, 1): a new image of the source's size. A source that is not 24-bit is
// widened to true colour first (pixelsource.h). 0 when memory runs out or the source is unsound. The record
// is not read.
HDIB FilterDespeckleImage(HDIB source, FILTERPARAM *param);
