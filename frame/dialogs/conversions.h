// The strategies of the conversion dialogs as plain functions on images: which palette and which reduction
// (error diffusion, nearest-colour remapping or an ordered dither) each radio button stands for.
#pragma once
#include "dib.h"

// Strategy ids: the radio buttons of the two dialogs.
enum {
  MONO_DIFFUSED = 101, MONO_BAYER = 102, MONO_REMAPPED = 103,
  PALETTE_QUANTIZED_DIFFUSED = 101, PALETTE_MIXED_DIFFUSED = 102, PALETTE_QUANTIZED_REMAPPED = 103,
  PALETTE_MIXED_REMAPPED = 104, PALETTE_ORTHO_DIFFUSED = 105, PALETTE_ORTHO_REMAPPED = 106,
  PALETTE_BAYER256 = 107, PALETTE_BAYER16 = 108, PALETTE_WINDOWS_REMAPPED = 109
};
enum { MONO_FIRST = 101, MONO_LAST = 103, PALETTE_FIRST = 101, PALETTE_LAST = 109 };

// A new 1-bit image of image by strategy (other values act as MONO_DIFFUSED), or 0.
HDIB ConvertToMonoBy(HDIB image, int strategy);
// A new paletted image of image by strategy (other values act as PALETTE_QUANTIZED_DIFFUSED), or 0. Quantized
// palettes are sorted by luminance when sortPalette is set (the preview leaves them as found). Images of 8
// bits or less are converted to true colour first, so every strategy takes every image type.
HDIB ConvertToPaletteBy(HDIB image, int strategy, bool sortPalette);
