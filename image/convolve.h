// 5 x 5 kernel convolution: smoothing of the brush and fill masks, the Average and Edge Enhancement filters.
#pragma once
#include "dib.h"

// A 5 x 5 kernel: weights row by row (row r, column c weigh the pixel at column offset c - 2 of the row
// r - 2 rows further in storage order), the divisor used when the in-image weights sum to 0, and a bias
// added after the division.
struct KERNEL {
  int16_t Weights[25];
  uint16_t Divisor;
  uint16_t Bias;
};
static_assert(sizeof(KERNEL) == 54, "KERNEL is 27 16-bit values");

// Flags of ImposeKernelFilter.
enum { KERNEL_CLAMPNEGATIVE = 2 };  // a negative weighted sum becomes 0 before the division

extern const KERNEL AntialiasKernel2;        // flood-fill coverage mask
extern const KERNEL BlurrKernel;             // soft brush mask
extern const KERNEL AverageKernel;           // Average filter
extern const KERNEL AverageWideKernel;       // Average filter, wide aperture
extern const KERNEL EdgeEnhanceLightKernel;  // Edge Enhancement, light
extern const KERNEL EdgeEnhanceMediumKernel; // Edge Enhancement, medium
extern const KERNEL EdgeEnhanceHeavyKernel;  // Edge Enhancement, heavy

// Convolves an 8-bit (one channel) or 24- or 32-bit image (blue, green and red separately; a fourth byte
// is copied) with a kernel; every pixel is normalised by the weights that fall inside the image. Returns
// a new image of the source's size, depth and palette, or 0 (1- and 4-bit images are refused).
HDIB ImposeKernelFilter(HDIB image, const KERNEL *kernel, int flags);
