// Square convolution with a kernel of doubles, and the Emboss and Sharpen filters that build their kernels
// from a two-dimensional Gaussian; the width of a Gaussian window for the neighbourhood filters. Plain
// functions on images; the source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// An odd window width: 2 x ceil(radius) + 1 for a radius above 0; otherwise the widest window from 5 up
// whose outermost tap of a Gaussian of that sigma, normalised over the window, still weighs at least 1/255
// (3 when even the 5-wide window's does not).
int FilterGetOptimalKernelWidth(double radius, double sigma);

// A new image of the source's size, depth and colour table convolved with a width x width kernel (rows from
// the one below the target as displayed to the one above, each from left to right): for every channel byte
// the sum of entry x byte in the kernel's order, in doubles, divided by the sum of all entries unless that
// is 0 or 1, then 0 below 0, 255 above 255, else rounded half up. A window reaching past an edge wraps
// around to the opposite side. True-colour and grey images are read as they are, any other source widened
// to true colour first (pixelsource.h). 0 when the width is not odd and positive, the image is narrower or
// lower than the kernel, memory runs out or the source is unsound. The record is not read.
HDIB FilterConvolveImage(HDIB source, int width, const double *kernel, FILTERPARAM *param);

// Emboss: a kernel of FILTERPARAM.EmbossWidth (made odd by adding 1) with sigma FILTERPARAM.EmbossSigma
// tenths, -8 x the Gaussian where the pixel lies left of or below the target and +8 x it elsewhere, 0 on
// the diagonal from upper left to lower right through the target.
HDIB FilterEmbossImage(HDIB source, FILTERPARAM *param);
// Sharpen: the Gaussian of FILTERPARAM.SharpenWidth and FILTERPARAM.SharpenSigma with its centre replaced by
// -2 x the Gaussian's sum, so that the convolution divides by a negative sum: a flat area keeps its value.
HDIB FilterSharpenImage(HDIB source, FILTERPARAM *param);
