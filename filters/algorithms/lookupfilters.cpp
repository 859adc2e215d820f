// The lookup-table colour filters: each builds its channel maps and applies them.
#include "lookupfilters.h"
#include "dibrows.h"

void FilterMakeContrastCurve(int contrast, int brightness, LOOKUPTABLE *table)
{
  // Worked example: contrast 64, brightness 0 gives span 128 and step 2, with v starting at -64,
  // so inputs 0 to 32 map to 0, input 159 to 254, and 160 on clamp to 255.
  int span = 256 - 2 * contrast;
  // A contrast of 128 or more would make the span 0 or negative; at 1 the step is 256 and the
  // curve becomes a jump from b - c straight to 255.
  if (span < 1) span = 1;
  const double step = 256.0 / span;
  double v = brightness - contrast;
  for (int i = 0; i < 256; i++) {
    // The range checks run on the double before the cast, so the cast only sees values from 0 to
    // 255.
    table->Map[i] = v > 255 ? 255 : v < 0 ? 0 : (BYTE)(int)v;
    v += step;
  }
}

HDIB FilterImposeColourFilter(HDIB source, int red, int green, int blue, int intensity, FILTERPARAM *param)
{
  if (param->ImageType == IMAGE_GREY || param->ImageType == IMAGE_MONO) return 0;
  LOOKUPTABLE r, g, b;
  for (int i = 0; i < 256; i++) {
    r.Map[i] = (BYTE)Clamp255(i + red + intensity);
    g.Map[i] = (BYTE)Clamp255(i + green + intensity);
    b.Map[i] = (BYTE)Clamp255(i + blue + intensity);
  }
  // Any type but paletted is worked on as true colour.
  const int type = param->ImageType == IMAGE_PALETTED ? IMAGE_PALETTED : IMAGE_TRUECOLOUR;
  return FilterImposeChannelTables(source, &r, &g, &b, type);
}

HDIB FilterSolarize(HDIB source, FILTERPARAM *param)
{
  LOOKUPTABLE table;
  // A threshold of 0 leaves every value as it is; one above 255 inverts them all.
  for (int i = 0; i < 256; i++) table.Map[i] = (BYTE)(i < param->SolarizeThreshold ? 255 - i : i);
  return FilterImposeLookupTable(source, &table, param);
}

HDIB FilterInvertColours(HDIB source, FILTERPARAM *param)
{
  LOOKUPTABLE table;
  for (int i = 0; i < 256; i++) table.Map[i] = (BYTE)(255 - i);
  return FilterImposeLookupTable(source, &table, param);
}

HDIB FilterContrastBrightness(HDIB source, FILTERPARAM *param)
{
  LOOKUPTABLE table;
  FilterInitLookupTable(&table);
  // Both fields at 127 give span 256, step 1 and v = i, the identity map.
  FilterMakeContrastCurve(param->Contrast - 127, param->Brightness - 127, &table);
  return FilterImposeLookupTable(source, &table, param);
}

HDIB FilterColourIntensity(HDIB source, FILTERPARAM *param)
{
  // A channel's offset and the intensity offset add up, so Red 138 with Intensity 118 leaves red
  // unchanged.
  return FilterImposeColourFilter(source, param->Red - 128, param->Green - 128, param->Blue - 128,
                                  param->Intensity - 128, param);
}
