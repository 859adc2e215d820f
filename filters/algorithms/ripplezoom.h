// Ripple and Zoom Blur: a circular sine wave that moves every pixel along the diagonal, and a blur towards
// the image centre. Plain functions on true-colour images; the source is never written or freed, a returned
// image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// Each of the four bytes of the colour values mixed bilinearly ((fx, fy) the place between p0 at the top
// left, p1 top right, p2 bottom left and p3 bottom right), in single precision, truncated.
uint32_t bilinearInterpolate(float fx, float fy, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3);

// Each pixel takes the source, interpolated, at the place moved down and right by a sine of its distance
// from the centre (FILTERPARAM.WaterCenterX, WaterCenterY; amplitude, wavelength and phase from
// FILTERPARAM.WaterAmplitude, WaterWavelength, WaterPhase), fading to nothing at the farthest corner by
// FILTERPARAM.WaterEnergy when FILTERPARAM.WaterDissipate is set; the place is held inside the image. An
// unchanged copy when FILTERPARAM.ImageType is not true colour on a 24-bit image; 0 on failure.
HDIB FilterWater(HDIB source, FILTERPARAM *param);

// Each pixel becomes the mean of up to FILTERPARAM.ZoomBlurCycles samples on the line from it towards the
// image centre, FILTERPARAM.ZoomBlurDisp ten-thousandths of the distance apart; the first sample outside the
// image ends the line. An unchanged copy when FILTERPARAM.ImageType is not true colour on a 24-bit image;
// 0 on failure.
HDIB FilterZoomBlur(HDIB source, FILTERPARAM *param);
