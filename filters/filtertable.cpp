// The filters, their names and where they may run.
#include "filtertable.h"

static const int32_t noControls[] = {0};

// Filters join the table with their functions and parameter controls; a row without a function is shown
// in the menus but cannot be chosen.
#define ROW(name, flags) {name, nullptr, noControls, flags}
const FILTERTYPE filtertype[FILTER_COUNT] = {
    ROW("Add Noise", FILTER_COLOURANDGREY),
    ROW("Average", FILTER_COLOURANDGREY),
    ROW("Bayer Dither", FILTER_NOTMONO),
    ROW("Big Screen", FILTER_TRUECOLOUR),
    ROW("Black Threshold", FILTER_COLOURANDGREY),
    ROW("Bump", FILTER_COLOURANDGREY),
    ROW("Channels", FILTER_TRUECOLOUR),
    ROW("Color and Intensity", FILTER_TRUECOLOUR | FILTER_PALETTED | FILTER_NOTPALETTESELECTION),
    ROW("Contrast and Brightness", FILTER_NOTMONO | FILTER_NOTPALETTESELECTION),
    ROW("Despeckle", FILTER_TRUECOLOUR),
    ROW("Edge Enhancement", FILTER_COLOURANDGREY),
    ROW("Edge Trace and Fatten", FILTER_MONO | FILTER_NOTSELECTION),
    ROW("Emboss", FILTER_COLOURANDGREY),
    ROW("Equalize", FILTER_COLOURANDGREY),
    ROW("Explode", FILTER_COLOURANDGREY),
    ROW("Flip", FILTER_ANYTYPE),
    ROW("Frame", FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Gamma", FILTER_NOTMONO | FILTER_NOTPALETTESELECTION),
    ROW("Hue Saturation Brightness", FILTER_TRUECOLOUR),
    ROW("Gaussian Blur", FILTER_COLOURANDGREY),
    ROW("Glass Block", FILTER_COLOURANDGREY),
    ROW("Implode", FILTER_COLOURANDGREY),
    ROW("Invert Colours", FILTER_ANYTYPE | FILTER_NOTPALETTESELECTION),
    ROW("Jigsaw", FILTER_TRUECOLOUR),
    ROW("Lens Flare", FILTER_TRUECOLOUR),
    ROW("Median", FILTER_TRUECOLOUR),
    ROW("Motion blur", FILTER_TRUECOLOUR | FILTER_NOTSELECTION),
    ROW("Neon", FILTER_TRUECOLOUR),
    ROW("Normalize", FILTER_TRUECOLOUR),
    ROW("Obscure", FILTER_COLOURANDGREY),
    ROW("Oil Painting", FILTER_TRUECOLOUR | FILTER_NOTSELECTION),
    ROW("Paper Curl", FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Posterize", FILTER_NOTMONO | FILTER_NOTPALETTESELECTION),
    ROW("Radial Blur", FILTER_TRUECOLOUR | FILTER_NOTSELECTION),
    ROW("Raise", FILTER_COLOURANDGREY | FILTER_NOTMASKED),
    ROW("Reduce Noise", FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Resize", FILTER_ANYTYPE | FILTER_NOTMASKED),
    ROW("Ripple", FILTER_TRUECOLOUR),
    ROW("Rotate", FILTER_ANYTYPE | FILTER_NOTMASKED),
    ROW("Round", FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Seamless", FILTER_ANYTYPE | FILTER_NOTMASKED | FILTER_NOTSELECTION),
    ROW("Shade", FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Sharpen", FILTER_COLOURANDGREY),
    ROW("Shear", FILTER_COLOURANDGREY | FILTER_NOTSELECTION),
    ROW("Solarize", FILTER_COLOURANDGREY),
    ROW("Swirl", FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Tile", FILTER_NOTMONO | FILTER_NOTMASKED | FILTER_NOTSELECTION),
    ROW("Unsharp Mask", FILTER_COLOURANDGREY),
    ROW("Vignette", FILTER_COLOURANDGREY),
    ROW("Water Drops", FILTER_ANYTYPE),
    ROW("Waves", FILTER_ANYTYPE),
    ROW("White Balance", FILTER_TRUECOLOUR),
    ROW("White Threshold", FILTER_COLOURANDGREY),
    ROW("Zoom Blur", FILTER_TRUECOLOUR),
};

int FilterIsValidFilter(int imageType, int hasSelection, int selectionHasMask, int row)
{
  if (row < 0 || row >= FILTER_COUNT || imageType < IMAGE_TRUECOLOUR || imageType > IMAGE_MONO) return 0;
  uint32_t flags = filtertype[row].Flags;
  if (!(flags & (1u << imageType))) return 0;
  if (!hasSelection) return 1;
  if (flags & FILTER_NOTSELECTION) return 0;
  if ((imageType == IMAGE_PALETTED || imageType == IMAGE_MONO) && (flags & FILTER_NOTPALETTESELECTION)) return 0;
  if (selectionHasMask && (flags & FILTER_NOTMASKED)) return 0;
  return 1;
}
