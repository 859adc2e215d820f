// The lookup-table colour filters: Solarize, Invert Colours, Contrast and Brightness, Color and Intensity.
// Each changes every pixel by its own value alone, through channel maps (lookuptable.h): on true-colour and
// grey images the pixels, on paletted and mono images the colour table (the pixel indices stay). Plain
// functions on images; the source is never written or freed, a returned image is the caller's.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "lookuptable.h"

// Overwrites the table with the straight line of contrast c and brightness b, clamped to 0 to 255: it starts
// at b - c for input 0 and rises by 256 / (256 - 2c) per step (a span below 1 counts as 1), the value
// accumulated in a double step by step and truncated.
void FilterMakeContrastCurve(int contrast, int brightness, LOOKUPTABLE *table);

// A new image whose red, green and blue each gain their signed offset plus the intensity offset, clamped
// to 0 to 255: on the pixels of a true-colour image, on the colour-table entries of a paletted one. 0 for
// grey and mono images (the filter has no meaning there), when memory runs out or the source is unsound.
HDIB FilterImposeColourFilter(HDIB source, int red, int green, int blue, int intensity, FILTERPARAM *param);

// The filters of the filter table (source, record): each reads FILTERPARAM.ImageType and its own fields.
// Every channel value below FILTERPARAM.SolarizeThreshold becomes 255 minus the value.
HDIB FilterSolarize(HDIB source, FILTERPARAM *param);
// Every channel value v becomes 255 - v (a grey image's level; a paletted or mono image's colour table).
HDIB FilterInvertColours(HDIB source, FILTERPARAM *param);
// The contrast curve of FILTERPARAM.Contrast - 127 and FILTERPARAM.Brightness - 127 on every channel.
HDIB FilterContrastBrightness(HDIB source, FILTERPARAM *param);
// The colour offsets FILTERPARAM.Red, Green, Blue and Intensity, each minus 128.
HDIB FilterColourIntensity(HDIB source, FILTERPARAM *param);
