// The table of filters: one row per filter, in menu order. The row number is the filter's identity: menu
// command CMD_FILTER + row runs it.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"

struct FILTERPARAM;
typedef HDIB (*FILTERFUNCTION)(HDIB source, FILTERPARAM *param);

// FILTERTYPE.Flags: the image types a filter runs on and the selections it refuses.
enum {
  FILTER_TRUECOLOUR = 0x01, FILTER_GREY = 0x02, FILTER_PALETTED = 0x04, FILTER_MONO = 0x08,
  FILTER_NOTMASKED = 0x10,          // not on a selection with a transparency mask
  FILTER_NOTPALETTESELECTION = 0x20, // not on a selection of a paletted or mono image
  FILTER_NOTSELECTION = 0x40,        // never on a selection
  // The sets of image types the rows name.
  FILTER_COLOURANDGREY = FILTER_TRUECOLOUR | FILTER_GREY,
  FILTER_NOTMONO = FILTER_TRUECOLOUR | FILTER_GREY | FILTER_PALETTED,
  FILTER_ANYTYPE = FILTER_TRUECOLOUR | FILTER_GREY | FILTER_PALETTED | FILTER_MONO
};

struct FILTERTYPE {
  const char *Name;
  FILTERFUNCTION Function; // 0 while the filter is not part of this build
  const int32_t *Controls; // dialog controls of its parameters, ended by 0
  uint32_t Flags;
};

#define FILTER_COUNT 54
extern const FILTERTYPE filtertype[FILTER_COUNT];

// 1 when the row's filter may run on an image of that type in that selection state.
int FilterIsValidFilter(int imageType, int hasSelection, int selectionHasMask, int row);
// 1 when the row's filter may run there and is part of this build: the rows the menus and the filter
// dialog offer.
int FilterIsOffered(int imageType, int hasSelection, int selectionHasMask, int row);
