// Posterize and Gamma: their curves, applied through the channel maps.
#include "posterizegamma.h"
#include <math.h>

void MakePosterizeCurve(int steps, LOOKUPTABLE *table)
{
  if (steps < 1) steps = 1;
  if (steps > 8) steps = 8;
  const int band = 256 >> steps;
  for (int j = 0; j < 256; j++) table->Map[j] = (BYTE)(j / band * band);
}

void MakeGammaCurve(int length, double exponent, LOOKUPTABLE *table)
{
  if (length > 256) length = 256;
  if (length < 2) { // a curve of one point maps it to itself
    if (length == 1) table->Map[0] = 0;
    return;
  }
  const double m = length - 1;
  for (int i = 0; i < length; i++) {
    const double v = m * pow(i / m, exponent) + 0.5; // no exponent of the dialog's leaves 0 to 255.5
    table->Map[i] = (BYTE)(v >= 255 ? 255 : v > 0 ? (int)v : 0);
  }
}

HDIB ImposeLookupTableFilter(HDIB source, const LOOKUPTABLE *table)
{
  return FilterImposeChannelTables(source, table, table, table, GetImageType(source, nullptr));
}

HDIB FilterPosterize(HDIB source, FILTERPARAM *param)
{
  LOOKUPTABLE table;
  FilterInitLookupTable(&table);
  MakePosterizeCurve(param->PosterizeSteps, &table);
  return ImposeLookupTableFilter(source, &table);
}

HDIB FilterGamma(HDIB source, FILTERPARAM *param)
{
  LOOKUPTABLE table;
  FilterInitLookupTable(&table);
  MakeGammaCurve(256, param->GammaLevel * 0.01, &table);
  return ImposeLookupTableFilter(source, &table);
}
