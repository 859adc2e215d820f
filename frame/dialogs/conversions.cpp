// The conversion strategies: one row per radio button, naming the palette and the reduction.
#include "conversions.h"
#include <string.h>
#include "convert.h"
#include "dither.h"
#include "palette.h"
#include "quantize.h"

// Where a strategy's palette comes from.
enum PALETTESOURCE { FROM_NONE, FROM_MONO, FROM_QUANTIZED256, FROM_QUANTIZED240, FROM_CUBE, FROM_WINDOWS16 };
// How the image is reduced to it.
enum REDUCTION { REDUCE_DIFFUSE, REDUCE_REMAP, REDUCE_BAYER2, REDUCE_BAYER16, REDUCE_BAYER256 };

// Id is the radio-button id passed in as the strategy. Bits is the depth given to the diffusion
// and remap reductions; the Bayer reductions do not take it.
struct STRATEGY {
  int Id;
  PALETTESOURCE Palette;
  REDUCTION Reduce;
  int Bits;
};

static const STRATEGY monostrategies[] = {
    {MONO_DIFFUSED, FROM_MONO, REDUCE_DIFFUSE, 1},
    {MONO_BAYER, FROM_NONE, REDUCE_BAYER2, 1},
    {MONO_REMAPPED, FROM_MONO, REDUCE_REMAP, 1},
};

static const STRATEGY palettestrategies[] = {
    {PALETTE_QUANTIZED_DIFFUSED, FROM_QUANTIZED256, REDUCE_DIFFUSE, 8},
    {PALETTE_MIXED_DIFFUSED, FROM_QUANTIZED240, REDUCE_DIFFUSE, 8},
    {PALETTE_QUANTIZED_REMAPPED, FROM_QUANTIZED256, REDUCE_REMAP, 8},
    {PALETTE_MIXED_REMAPPED, FROM_QUANTIZED240, REDUCE_REMAP, 8},
    {PALETTE_ORTHO_DIFFUSED, FROM_CUBE, REDUCE_DIFFUSE, 8},
    {PALETTE_ORTHO_REMAPPED, FROM_CUBE, REDUCE_REMAP, 8},
    {PALETTE_BAYER256, FROM_NONE, REDUCE_BAYER256, 8},
    {PALETTE_BAYER16, FROM_NONE, REDUCE_BAYER16, 4},
    {PALETTE_WINDOWS_REMAPPED, FROM_WINDOWS16, REDUCE_REMAP, 4},
};

// An id found in no row falls back to the first row. An unknown mono strategy therefore diffuses
// onto the mono palette, and an unknown palette strategy becomes the quantized diffusion.
template <size_t N> static const STRATEGY &FindStrategy(const STRATEGY (&rows)[N], int id)
{
  for (const STRATEGY &s : rows)
    if (s.Id == id) return s;
  return rows[0];
}

// The entries the 240-colour strategies give to the Windows colours.
enum { MIXED_QUANTIZED = 240, WINDOWS_COLOURS = 16 };

static bool MakePalette(HDIB image, PALETTESOURCE source, bool sortPalette, BYTE *palette)
{
  // FROM_NONE leaves the palette all zero; Run does not pass the palette to the Bayer reductions.
  memset(palette, 0, PALETTE_BYTES);
  switch (source) {
  case FROM_NONE: return true;
  case FROM_MONO: GetDefaultPalette(palette, nullptr, PALETTE_MONO); return true;
  case FROM_CUBE: GetDefaultPalette(palette, nullptr, PALETTE_256); return true;
  case FROM_WINDOWS16: GetDefaultPalette(palette, nullptr, PALETTE_16); return true;
  case FROM_QUANTIZED256:
  case FROM_QUANTIZED240: {
    int width, height;
    if (!GetBitmapDimensions(image, &width, &height, nullptr, nullptr)) return false;
    // `count` goes in as the number of entries wanted, and Quantize may change it. The 240-colour
    // sources keep the last 16 entries for the Windows colours.
    int count = source == FROM_QUANTIZED240 ? MIXED_QUANTIZED : 256;
    if (!Quantize(width, height, &count, palette, image)) return false;
    // Only the quantized entries are sorted, and this happens before the Windows colours go in, so
    // those stay at entries 240 to 255.
    if (sortPalette) SortPalette(palette, count);
    if (source == FROM_QUANTIZED240) {
      BYTE windows[PALETTE_BYTES];
      GetDefaultPalette(windows, nullptr, PALETTE_16);
      // The copy starts at byte offset 3 x 240 = 720 and is 48 bytes long, for the 16 RGB
      // triplets.
      memcpy(palette + 3 * MIXED_QUANTIZED, windows, 3 * WINDOWS_COLOURS);
    }
    return true;
  }
  }
  // Reached only by a PALETTESOURCE outside the enum.
  return false;
}

static HDIB Run(HDIB image, const STRATEGY &s, bool sortPalette)
{
  BYTE palette[PALETTE_BYTES];
  // A failed palette, a failed reduction or an unknown reduction all give a null handle.
  if (!MakePalette(image, s.Palette, sortPalette, palette)) return 0;
  switch (s.Reduce) {
  case REDUCE_DIFFUSE: return DitherDib(image, palette, s.Bits, 0);
  case REDUCE_REMAP: return RemapDib(image, palette, s.Bits, 0);
  case REDUCE_BAYER2: return ConvertToBayerDither2(image);
  case REDUCE_BAYER16: return ConvertToBayerDither16(image);
  case REDUCE_BAYER256: return ConvertToBayerDither256(image);
  }
  return 0;
}

// The mono strategies take the image as it comes, with no true-colour conversion and no palette
// sorting.
HDIB ConvertToMonoBy(HDIB image, int strategy) { return Run(image, FindStrategy(monostrategies, strategy), false); }

HDIB ConvertToPaletteBy(HDIB image, int strategy, bool sortPalette)
{
  int bits;
  if (!GetBitmapDimensions(image, nullptr, nullptr, &bits, nullptr)) return 0;
  // The diffusion takes no 1-bit source, and grey and paletted images quantize as their colours anyway.
  HDIB colour = bits <= 8 ? ConvertToTrueColour(image) : 0;
  // If converting a source of 8 bits or fewer fails, the call returns 0 before any strategy runs.
  if (bits <= 8 && !colour) return 0;
  HDIB result = Run(colour ? colour : image, FindStrategy(palettestrategies, strategy), sortPalette);
  // Only the temporary true-colour copy is freed, whatever Run returned; `image` itself is not
  // freed here.
  if (colour) GlobalFree(colour);
  return result;
}
