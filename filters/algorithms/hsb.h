// Hue, saturation and brightness: the hexcone model's conversions to and from a colour value, in single
// precision, and the Hue Saturation Brightness filter, which shifts the hue and scales the saturation and
// brightness of every pixel. Plain functions; the source is never written or freed, a returned image is
// the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"

// A colour as hue (degrees, 0 to below 360; -1 for black), saturation (0 to 1) and brightness (the largest
// channel, 0 to 1).
struct HSB {
  float Hue;
  float Saturation;
  float Brightness;
};

// The hue, saturation and brightness of a colour value 0x00BBGGRR. A grey other than black has hue 0 and
// saturation 0; ties between the largest channels go to red, then green.
void RGBtoHSB(HSB *hsb, COLORREF colour);

// The colour value of a hue, saturation and brightness; saturation and brightness of 1 or more count as 1,
// a saturation of 0 gives the grey of the brightness, and each channel is truncated after scaling to 255.
COLORREF HSBtoRGB(const HSB *hsb);

// A new image of the source's size in which every pixel's hue is shifted by FILTERPARAM.HSBHue - 180
// degrees and its saturation and brightness are scaled by FILTERPARAM.HSBSaturation / 100 and
// FILTERPARAM.HSBBrightness / 100. A source of fewer bits is worked on as its true-colour copy; the result
// has 24 bits. 0 when memory runs out or the source is not a sound image.
HDIB FilterHSB(HDIB source, FILTERPARAM *param);
