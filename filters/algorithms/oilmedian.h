// Oil Painting and Median: each pixel takes a representative of the pixels around it instead of their mean.
// Both size their neighbourhood with FilterGetOptimalKernelWidth (convolution.h) from a radius in
// hundredths of a pixel, sigma 0.5. Plain functions on 24-bit images; the source is never written or freed,
// a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// The intensity level 0 to 255 of a colour: (9798 red + 19235 green + 3735 blue) >> 15.
inline int OilPaintLevel(int red, int green, int blue) { return (9798 * red + 19235 * green + 3735 * blue) >> 15; }

// Orderings of colour values 0x00BBGGRR by one byte, for qsort: the difference of the two bytes.
int RedCompare(const void *a, const void *b);
int GreenCompare(const void *a, const void *b);
int BlueCompare(const void *a, const void *b);

// Each pixel takes the colour of the most frequent intensity level in the diamond of radius d around it
// (d = the window width of FILTERPARAM.OilpaintRadius), the image standing on a border of
// FILTERPARAM.MatteColour: of the diamond's pixels visited in a fixed order (for k = 0 to d - 1 the row d - k
// below, then the row d - k above, over columns -k to k; last the pixel's own row from -d to d), the one at
// which some level first reached the highest count. A new image of the source's size; an unchanged copy when
// FILTERPARAM.ImageType is not true colour on a 24-bit image; 0 on failure.
HDIB FilterOilPaint(HDIB source, FILTERPARAM *param);

// The same result computed pixel by pixel, every diamond counted afresh in visiting order: the plain form
// FilterOilPaint must equal (tests and benchmark).
HDIB FilterOilPaintPerPixel(HDIB source, FILTERPARAM *param);

// Each channel of each pixel takes the median of that channel over the n x n window centred on the pixel
// (n the window width of FILTERPARAM.MedianRadius): the value at rank n x n / 2 of the n x n values in
// ascending order. Window places beyond the image's edges take the nearest edge pixel. A new image of the
// source's size; an unchanged copy when FILTERPARAM.ImageType is not true colour on a 24-bit image; 0 when
// the image is narrower or lower than the window, or on failure.
HDIB FilterMedian(HDIB source, FILTERPARAM *param);

// The same result computed pixel by pixel: each window gathered and sorted three times with the orderings
// above. The plain form FilterMedian must equal (tests and benchmark).
HDIB FilterMedianPerPixel(HDIB source, FILTERPARAM *param);
