// The Gaussian blur and the unsharp mask: a separable blur whose kernel samples a Gaussian three times per
// tap, run along every row and then along every column, and the sharpening that compares an image with its
// blur. Plain functions on images; the source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// The kernel's widest reach: a radius field (tenths of a pixel) above this is refused.
enum { BLUR_RADIUS_LIMIT = 9990 };

// Builds a kernel of width doubles (a width of 0 or less becomes 3), non-negative and summing to 1, in a new
// array the caller frees with free(). Returns the width used, or 0 with *kernel null when it cannot be
// allocated. A sigma that is not above 0 gives the unit kernel (a single 1 in the middle): no blur.
int FilterGetBlurKernel(int width, double sigma, double **kernel);

// Blur one line of columns pixels of 3 bytes (each byte on its own) or of 1 byte with a kernel of width
// taps. Taps past the ends are dropped and the rest normalised by their own weight.
void FilterBlurScanlineRGB(const double *kernel, int width, const BYTE *source, BYTE *destination, int columns);
void FilterBlurScanlineGrey(const double *kernel, int width, const BYTE *source, BYTE *destination, int columns);

// A new image of the source's size, depth and palette, blurred with radius FILTERPARAM.GaussianRadius and
// sigma FILTERPARAM.GaussianSigma (tenths of a pixel) when FILTERPARAM.ImageType is true colour (on a
// 24-bit image) or grey (on an 8-bit one), else an unchanged copy; 0 when memory runs out, the source is
// unsound or the radius is past BLUR_RADIUS_LIMIT. Reads no other field.
HDIB FilterGaussianBlur(HDIB source, FILTERPARAM *param);

// The same result computed pixel by pixel, line by line through the scanline functions with each column
// gathered on its own: the plain form FilterGaussianBlur must equal bit for bit (tests and benchmark).
HDIB FilterGaussianBlurPerPixel(HDIB source, FILTERPARAM *param);

// The blur of FilterGaussianBlur, then every pixel byte differing from its blur by at least half of
// FILTERPARAM.UnsharpThreshold x 255 moves away from it by FILTERPARAM.UnsharpAmount (tenths) times the
// difference. 0 when the blur fails.
HDIB FilterUnsharpMaskImage(HDIB source, FILTERPARAM *param);
