// Rotate and Flip: right-angle turns and mirrors as exact pixel permutations, and the turn by any angle in
// tenths of a degree, either sampled directly (nearest pixel or bilinear) or, at "Maximum quality", made of
// three shears after a quarter-turn pre-rotation. Every free turn also makes the selection mask of its
// result. Positive angles turn the picture anticlockwise as displayed. Every function returns a new image
// (or mask) that the caller owns, or 0, and never changes its source.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// Quarter and half turns and mirrors with the source's depth and colour table: RotateDib90 is a quarter turn
// anticlockwise (source pixel (x, y) lands on (y, W - 1 - x)), RotateDib270 a quarter turn clockwise.
HDIB RotateDib90(HDIB image);
HDIB RotateDib180(HDIB image);
HDIB RotateDib270(HDIB image);
HDIB FlipDibHorizontal(HDIB image);
HDIB FlipDibVertical(HDIB image);

// quarterTurns clockwise turns (1 RotateDib270, 2 RotateDib180, 3 RotateDib90), any other count a copy.
HDIB IntegralRotateImage(HDIB image, int quarterTurns);

// A 1-bit image of the same size with the black and white table: 1 where the image's pixel value is
// exactly 0, else 0.
HDIB ReduceToMask(HDIB image);

// The turn by degrees (anticlockwise) made of three shears on a canvas of the matte colour, after the quarter
// turns that bring the rest of the angle within 45 degrees; the canvas is cropped to the turned picture, and
// with preserve to the source's size about its centre.
HDIB RotateImageByShear(HDIB image, double degrees, int32_t matte, int preserve);

// The turn by angle tenths of a degree for FilterRotateImage: the shear route when FILTERPARAM.RotateShear
// and FILTERPARAM.RotateInterpolate are set on a true-colour image, else the direct route (the nearest
// pixel, or bilinear for true-colour and grey images with FILTERPARAM.RotateInterpolate), the result keeping
// the source's size with FILTERPARAM.RotatePreserve. Sets FILTERPARAM.NewMask to a new 1-bit selection
// mask of the result: 1 where the pixel came from the source, 0 where it is matte.
HDIB FreeRotateImageFilter(HDIB image, int angle, int32_t matte, FILTERPARAM *param);

// The filters of the filter table. Rotate turns by FILTERPARAM.RotateAngle tenths of a degree, the other way
// (3600 - angle) with FILTERPARAM.RotateDirection 1; 0 is a copy and 90, 180 and 270 degrees are exact
// quarter and half turns (without a mask). Flip mirrors top to bottom with FILTERPARAM.FlipDirection 1,
// left to right otherwise.
HDIB FilterRotateImage(HDIB source, FILTERPARAM *param);
// The images FilterRotateImage makes and frees with the record (working canvases, crops and
// the mask of a free turn) for a w x h source of bits per pixel, written down in run.
void FilterRotateImages(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
HDIB FilterFlipImage(HDIB source, FILTERPARAM *param);
