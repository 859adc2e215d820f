// The filters, their names and where they may run.
#include "filtertable.h"

static const int32_t noControls[] = {0};

// Filters join the table with their functions and parameter controls; a row without a function is shown
// in the menus but cannot be chosen.
#define ROW(name, flags) {name, nullptr, noControls, flags}
const FILTERTYPE filtertype[FILTER_COUNT] = {
    ROW("Add Noise", 0x03),        ROW("Average", 0x03),
    ROW("Bayer Dither", 0x07),     ROW("Big Screen", 0x01),
    ROW("Black Threshold", 0x03),  ROW("Bump", 0x03),
    ROW("Channels", 0x01),         ROW("Color and Intensity", 0x25),
    ROW("Contrast and Brightness", 0x27), ROW("Despeckle", 0x01),
    ROW("Edge Enhancement", 0x03), ROW("Edge Trace and Fatten", 0x48),
    ROW("Emboss", 0x03),           ROW("Equalize", 0x03),
    ROW("Explode", 0x03),          ROW("Flip", 0x0F),
    ROW("Frame", 0x11),            ROW("Gamma", 0x27),
    ROW("Hue Saturation Brightness", 0x01), ROW("Gaussian Blur", 0x03),
    ROW("Glass Block", 0x03),      ROW("Implode", 0x03),
    ROW("Invert Colours", 0x2F),   ROW("Jigsaw", 0x01),
    ROW("Lens Flare", 0x01),       ROW("Median", 0x01),
    ROW("Motion blur", 0x41),      ROW("Neon", 0x01),
    ROW("Normalize", 0x01),        ROW("Obscure", 0x03),
    ROW("Oil Painting", 0x41),     ROW("Paper Curl", 0x11),
    ROW("Posterize", 0x27),        ROW("Radial Blur", 0x41),
    ROW("Raise", 0x13),            ROW("Reduce Noise", 0x11),
    ROW("Resize", 0x1F),           ROW("Ripple", 0x01),
    ROW("Rotate", 0x1F),           ROW("Round", 0x11),
    ROW("Seamless", 0x5F),         ROW("Shade", 0x11),
    ROW("Sharpen", 0x03),          ROW("Shear", 0x43),
    ROW("Solarize", 0x03),         ROW("Swirl", 0x11),
    ROW("Tile", 0x57),             ROW("Unsharp Mask", 0x03),
    ROW("Vignette", 0x03),         ROW("Water Drops", 0x0F),
    ROW("Waves", 0x0F),            ROW("White Balance", 0x01),
    ROW("White Threshold", 0x03),  ROW("Zoom Blur", 0x01),
};

int FilterIsValidFilter(int imageType, int hasSelection, int selectionHasMask, int row)
{
  if (row < 0 || row >= FILTER_COUNT || imageType < 0 || imageType > 3) return 0;
  uint32_t flags = filtertype[row].Flags;
  if (!(flags & (1u << imageType))) return 0;
  if (!hasSelection) return 1;
  if (flags & FILTER_NOTSELECTION) return 0;
  if ((imageType == 2 || imageType == 3) && (flags & FILTER_NOTPALETTESELECTION)) return 0;
  if (selectionHasMask && (flags & FILTER_NOTMASKED)) return 0;
  return 1;
}
