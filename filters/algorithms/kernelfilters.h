// Average and Edge Enhancement: fixed 5 x 5 kernels of the image library run over the image, each channel
// on its own, a negative weighted sum taken as 0 (convolve.h). Plain functions on images; the source is
// never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// Average: the mean of the 3 x 3 pixels around each pixel, or of the 5 x 5 with FILTERPARAM.AverageWide,
// over those inside the image.
HDIB FilterAverage(HDIB source, FILTERPARAM *param);
// Edge Enhancement: the light (FILTERPARAM.EdgeEnhanceLevel 0, and any value but 1 and 2), medium (1) or
// heavy (2) sharpening kernel.
HDIB FilterEnhanceEdgeImage(HDIB source, FILTERPARAM *param);
// Both: true-colour and grey images keep their depth, any other source is widened to true colour first
// (pixelsource.h); 0 when memory runs out or the source is unsound.
