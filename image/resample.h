// Rescaling a true-colour image by a percentage per axis with a choice of reconstruction kernels, by
// normalised contribution lists in two passes.
#pragma once
#include "dib.h"

// Kernel numbers: 0 hands the work to COMMONScaleDib; 1 and 5 triangle, 2 Blackman, 3 Gaussian,
// 4 quadratic B-spline.
enum {
  RESAMPLE_NONE = 0, RESAMPLE_TRIANGLE = 1, RESAMPLE_BLACKMAN = 2, RESAMPLE_GAUSSIAN = 3,
  RESAMPLE_QUADRATIC = 4, RESAMPLE_TRIANGLE2 = 5
};

// One row of the kernel table: the support radius and the kernel function.
struct RESAMPLEKERNEL {
  double Support;
  double (*Function)(double t);
};
extern const RESAMPLEKERNEL resamplekernels[6];

// The kernel of the last call (initially 1).
extern int ResampleKernel;

// New width = floor(width x xPercent x 0.01 + 0.5), likewise the height; the result keeps the source's
// depth (a 32-bit result has fourth bytes of 0). Returns a new image or 0.
HDIB COMMONScaleDibFilter(HDIB image, int xPercent, int yPercent, int kernel);

// The same without the processor's vector instructions (products looked up in tables of the weights that
// repeat): what a processor without them computes, against which the vector forms are checked.
HDIB COMMONScaleDibFilterPlain(HDIB image, int xPercent, int yPercent, int kernel);
