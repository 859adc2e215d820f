// Refusals before a run, by filter function.
#include "filterrefusal.h"
#include "blockfilters.h"
#include "filterres.h"
#include "filtersize.h"
#include "filtertable.h"
#include "jigsaw.h"
#include "resize.h"

namespace {

struct REFUSAL {
  FILTERFUNCTION Function;
  int (*Refusal)(HDIB source, const FILTERPARAM *param); // a FILTERSIZE_ value
};

const REFUSAL refusals[] = {
    {FilterResizeImage, FilterResizeRefusal},
    {FilterTile, FilterTileRefusal},
    {FilterJigsaw, FilterJigsawRefusal},
};

} // namespace

int FilterRefusalMessage(int row, HDIB source, const FILTERPARAM *param)
{
  if (row < 0 || row >= FILTER_COUNT) return 0;
  for (const REFUSAL &r : refusals) {
    if (r.Function != filtertype[row].Function) continue;
    switch (r.Refusal(source, param)) {
    case FILTERSIZE_EMPTY: return IDS_FILTERSIZEEMPTY;
    case FILTERSIZE_TOOLARGE: return IDS_FILTERSIZETOOLARGE;
    default: return 0;
    }
  }
  return 0;
}
