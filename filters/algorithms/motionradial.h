// Motion blur and Radial Blur: directional blurs of true-colour images, along a straight line from each
// pixel and along an arc about the image centre. Plain functions on images; the source is never written or
// freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// A one-sided Gaussian of width entries (a width of 0 or less is taken as 3), each entry the sum of three
// sub-samples exp(-i^2 / (18 sigma^2)), normalised to sum 1, in a new array the caller frees with free().
// Returns the width used, or 0 with *kernel null when it cannot be allocated.
int GetMotionBlurKernel(int width, double sigma, double **kernel);

// Each pixel becomes the kernel-weighted sum of the pixels on the line from it at FILTERPARAM.MotionBlurAngle
// degrees (90 to the right, 180 down), over a kernel of sigma FILTERPARAM.MotionBlurSigma and width
// 2 FILTERPARAM.MotionBlurRadius + 1 (0 or less: the widest whose last weight is still 1/255). Places past
// the image's edges add nothing. An unchanged copy when FILTERPARAM.ImageType is not true colour on a
// 24-bit image; 0 on failure.
HDIB FilterMotionBlur(HDIB source, FILTERPARAM *param);

// Each pixel becomes the mean of samples of the source on the arc of FILTERPARAM.RadialBlurAngle degrees
// about the image centre through it, fewer samples the nearer it lies to the centre; samples outside the
// image count as FILTERPARAM.MatteColour. Every sample is read from the source, never from pixels already
// blurred. An unchanged copy when FILTERPARAM.ImageType is not true colour on a 24-bit image; 0 on failure.
HDIB FilterRadialBlur(HDIB source, FILTERPARAM *param);
