// The sizes of the images filters make.
#include "filtersize.h"
#include "dib.h"

int FilterSizeRefusal(int64_t width, int64_t height, unsigned bits)
{
  if (width < 1 || height < 1) return FILTERSIZE_EMPTY;
  if (width > INT32_MAX || height > INT32_MAX || !DibBlockSize(width, height, AdjustDIBits(bits))) return FILTERSIZE_TOOLARGE;
  return FILTERSIZE_OK;
}
