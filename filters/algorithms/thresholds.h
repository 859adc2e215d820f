// Black Threshold, White Threshold and Equalize: point operations on the brightness of each pixel. Plain
// functions on images; the source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// A pixel whose brightness key (red x 30 / 100 + green x 59 / 100 + blue x 11 / 100, each term rounded
// down; a grey image's level) is below FILTERPARAM.BlackThresholdLevel becomes black.
HDIB FilterBlackThreshold(HDIB source, FILTERPARAM *param);
// A pixel whose key is above FILTERPARAM.WhiteThresholdLevel becomes white.
HDIB FilterWhiteThreshold(HDIB source, FILTERPARAM *param);
// Every channel of a pixel whose key (its brightest channel; a grey image's level) lies below
// FILTERPARAM.EqualizeShadow is lowered by half the distance, and raised by half the distance above
// FILTERPARAM.EqualizeHighlight (a highlight below the shadow counts as the shadow less 1).
HDIB FilterEqualize(HDIB source, FILTERPARAM *param);
// All three: true-colour and grey images keep their depth, any other source is widened to true colour
// first (pixelsource.h); 0 when memory runs out or the source is unsound.
