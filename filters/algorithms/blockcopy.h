// Filter block copy: a rectangle of pixels from one locked packed DIB into another, and the release of the
// selection mask a filter left in its record.
#pragma once
#include <windows.h>
#include "filterparam.h"

// Copies width x height pixels from (sourceX, sourceY) of the source to (x, y) of the destination, pixel
// by pixel and unconverted (both images of the same depth and palette); coordinates count rows from the
// top. Pixels outside either image are neither read nor written. Returns 1.
int DibBlt(BITMAPINFOHEADER *destination, int x, int y, const BITMAPINFOHEADER *source, int sourceX, int sourceY,
           int width, int height);

// Frees FILTERPARAM.NewMask when set and clears it.
void FilterFreeMasks(FILTERPARAM *param);
