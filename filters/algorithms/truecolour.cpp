// Widening to true colour.
#include "truecolour.h"
#include "convert.h"

HDIB FilterConvertToRGB(HDIB source, FILTERPARAM *)
{
  return ConvertToTrueColour(source);
}
