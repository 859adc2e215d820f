// The start of a same-size filter with its depth guard.
#include "filterstart.h"
#include <string.h>
#include "dibrows.h"
#include "filterrows.h"
#include "imageutil.h"

// Whether a filter works on pixels of that many bytes.
static bool WorksOn(int step, bool greyToo)
{
  // A step of 3 is always worked on; a step of 1 only with greyToo; 0 never.
  return step == 3 || (greyToo && step == 1);
}

HDIB BeginFilterImage(HDIB source, const FILTERPARAM *param, bool greyToo, bool copyPixels, BITMAPINFOHEADER **bi,
                      BITMAPINFOHEADER **out, int *step, HDIB *copy)
{
  *copy = 0;
  // The result is made and both images locked before the depth check, which reads biBitCount from
  // the locked source header.
  HDIB result = BeginSameSizeImage(source, nullptr, 0, bi, out);
  if (!result) return 0;
  *step = FilterPixelBytes(param->ImageType, *bi);
  if (WorksOn(*step, greyToo)) {
    // One block copy of row bytes times height moves every row with its padding.
    if (copyPixels) memcpy(DibPixels(*out), DibPixels(*bi), RowBytes(*bi) * (size_t)(*bi)->biHeight);
    return result;
  }
  // On a depth mismatch the new result is discarded before the copy is made, so only one of the
  // two is held at a time.
  EndNewImage(source, result, false);
  *copy = DuplicateObject(source);
  return 0;
}

bool FilterBeginImages(int w, int h, unsigned bits, const FILTERPARAM *param, bool greyToo, FILTERIMAGES *run)
{
  // One entry stands for either image, since the result and the unchanged copy share the source's
  // size and depth.
  FilterMakeImage(run, w, h, bits);
  return WorksOn(FilterPixelBytesOfDepth(param->ImageType, bits), greyToo);
}

HDIB BeginWindowFilter(HDIB source, const FILTERPARAM *param, int n, BITMAPINFOHEADER **bi, BITMAPINFOHEADER **out,
                       HDIB *copy)
{
  int step;
  HDIB result = BeginFilterImage(source, param, false, false, bi, out, &step, copy);
  // For a source smaller than the window, *copy keeps the 0 BeginFilterImage set, so the filter
  // refuses rather than returning a copy.
  if (result && ((*bi)->biWidth < n || (*bi)->biHeight < n)) result = EndNewImage(source, result, false);
  return result;
}
