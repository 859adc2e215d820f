// Refusals before a run: the images each filter makes, by filter function, and the one rule they meet.
#include "filterrefusal.h"
#include "bayerfilter.h"
#include "bigscreen.h"
#include "blockfilters.h"
#include "filterclipboard.h"
#include "filterres.h"
#include "filtertable.h"
#include "jigsaw.h"
#include "papercurl.h"
#include "pictureframe.h"
#include "resize.h"
#include "rotateflip.h"
#include "shear.h"
#include "vignette.h"

namespace {

struct RUNIMAGES {
  FILTERFUNCTION Function;
  void (*Images)(int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);
};

// The filters whose result or working images are larger than their source, or that make working images
// beside their result (a true-colour copy of a paletted or grey source, a mask, a DIB section).
const RUNIMAGES runimages[] = {
    {FilterResizeImage, FilterResizeImages}, {FilterTile, FilterTileImages},
    {FilterSeamless, FilterSeamlessImages},  {FilterJigsaw, FilterJigsawImages},
    {FilterRotateImage, FilterRotateImages}, {FilterShear, FilterShearImages},
    {FilterFrame, FilterFrameImages},        {FilterPaperCurl, FilterPaperCurlImages},
    {FilterBayer, FilterBayerImages},        {FilterVignetteImage, FilterVignetteImages},
    {FilterBigScreen, FilterBigScreenImages},
};

// Any other filter: its result, like its source.
void SourceSizedImages(int w, int h, unsigned bits, const FILTERPARAM *, FILTERIMAGES *run)
{
  FilterMakeImage(run, w, h, bits);
}

} // namespace

void FilterRunImages(int row, int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run)
{
  if (row < 0 || row >= FILTER_COUNT) return;
  for (const RUNIMAGES &r : runimages)
    if (r.Function == filtertype[row].Function) return r.Images(w, h, bits, param, run);
  SourceSizedImages(w, h, bits, param, run);
}

int FilterRunRefusal(int row, HDIB source, const FILTERPARAM *param, uint64_t available)
{
  int w, h, bits;
  if (!GetBitmapDimensions(source, &w, &h, &bits, nullptr)) return FILTERSIZE_EMPTY;
  FILTERIMAGES run = FilterImagesWithin(available);
  FilterRunImages(row, w, h, (unsigned)bits, param, &run);
  return FilterImagesRefusal(&run);
}

int FilterRefusalMessage(int row, HDIB source, const FILTERPARAM *param)
{
  if (row < 0 || row >= FILTER_COUNT) return 0;
  switch (FilterRunRefusal(row, source, param, FilterMemoryAvailable())) {
  case FILTERSIZE_EMPTY: return IDS_FILTERSIZEEMPTY;
  case FILTERSIZE_TOOLARGE: return IDS_FILTERSIZETOOLARGE;
  default: return 0;
  }
}
