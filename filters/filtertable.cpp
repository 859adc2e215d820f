// The filters, their names and where they may run.
#include "filtertable.h"
#include "addnoise.h"
#include "bayerfilter.h"
#include "bigscreen.h"
#include "blockfilters.h"
#include "convolution.h"
#include "despeckle.h"
#include "edgetrace.h"
#include "filterclipboard.h"
#include "gaussianblur.h"
#include "hsb.h"
#include "jigsaw.h"
#include "kernelfilters.h"
#include "lensflare.h"
#include "lookupfilters.h"
#include "motionradial.h"
#include "normalizechannels.h"
#include "oilmedian.h"
#include "pictureframe.h"
#include "posterizegamma.h"
#include "reducenoise.h"
#include "relief.h"
#include "resize.h"
#include "ripplezoom.h"
#include "rotateflip.h"
#include "shaderaise.h"
#include "shear.h"
#include "thresholds.h"
#include "vignette.h"
#include "warps.h"
#include "waves.h"

// The parameter controls each filter shows in the filter dialog, ended by 0: captions, value labels and
// the editing controls together.
static const int32_t FilterAddNoiseControls[] = {234, 235, 236, 237, 238, 239, 0};
// Each array lists the control ids to show and ends at the first 0. An array holding only 0, such
// as Bump's or Neon's, shows no parameter controls. Reordering or dropping ids changes what the
// dialog shows, not what the filter reads.
static const int32_t FilterAverageControls[] = {320, 0};
static const int32_t FilterBayerControls[] = {385, 386, 0};
static const int32_t FilterBigScreenControls[] = {431, 432, 433, 0};
static const int32_t FilterBlackThresholdControls[] = {373, 374, 375, 0};
// The empty list means Bump runs without asking for parameters.
static const int32_t FilterBumpControls[] = {0};
static const int32_t FilterChannelsControls[] = {455, 456, 0};
static const int32_t FilterColourIntensityControls[] = {207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 0};
static const int32_t FilterContrastBrightnessControls[] = {201, 202, 203, 204, 205, 206, 0};
static const int32_t FilterDespeckleImageControls[] = {0};
static const int32_t FilterEnhanceEdgeControls[] = {318, 319, 0};
static const int32_t FilterEdgeTraceControls[] = {298, 0};
static const int32_t FilterEmbossImageControls[] = {246, 247, 248, 249, 250, 251, 0};
static const int32_t FilterEqualizeControls[] = {321, 322, 323, 324, 325, 326, 0};
static const int32_t FilterExplodeControls[] = {339, 340, 341, 342, 343, 344, 345, 346, 347, 0};
static const int32_t FilterFlipImageControls[] = {272, 273, 0};
static const int32_t FilterFrameControls[] = {358, 359, 360, 361, 362, 363, 0};
static const int32_t FilterGammaControls[] = {315, 316, 317, 0};
static const int32_t FilterHSBControls[] = {391, 392, 393, 394, 395, 396, 397, 398, 399, 0};
// Gaussian Blur's six ids are also the first six of Unsharp Mask's list, so both dialogs show
// those controls.
static const int32_t FilterGaussianBlurControls[] = {219, 220, 221, 222, 223, 224, 0};
static const int32_t FilterGlassBlockControls[] = {447, 448, 449, 0};
static const int32_t FilterImplodeControls[] = {330, 331, 332, 333, 334, 335, 336, 337, 338, 0};
static const int32_t FilterInvertColoursControls[] = {0};
static const int32_t FilterJigsawControls[] = {425, 426, 427, 428, 429, 430, 0};
static const int32_t FilterLensFlareControls[] = {438, 439, 440, 441, 442, 443, 444, 445, 446, 0};
static const int32_t FilterMedianControls[] = {327, 328, 329, 0};
// Ids of 10000 and above appear within several lists at the position they are to be shown. They
// are kept as they stand, and the walk only stops at 0, not at a large value.
static const int32_t FilterMotionBlurControls[] = {286, 287, 10287, 288, 289, 290, 291, 292, 293, 0};
static const int32_t FilterNeonControls[] = {0};
static const int32_t FilterNormalizeControls[] = {0};
static const int32_t FilterObscureControls[] = {312, 313, 314, 0};
static const int32_t FilterOilPaintControls[] = {274, 275, 276, 0};
static const int32_t FilterPaperCurlControls[] = {364, 365, 366, 367, 368, 369, 370, 371, 0};
static const int32_t FilterPosterizeControls[] = {309, 310, 311, 0};
static const int32_t FilterRadialBlurControls[] = {379, 380, 381, 0};
static const int32_t FilterRaiseControls[] = {348, 349, 350, 351, 0};
static const int32_t FilterReduceNoiseControls[] = {382, 383, 384, 0};
// Resize has the longest parameter list after Ripple, and its ids are not in ascending order. The
// dialog is given them in the listed order.
static const int32_t FilterResizeImageControls[] = {258, 10258, 259, 10259, 260, 261, 262, 263, 434, 435, 436, 437, 458, 459, 0};
static const int32_t FilterWaterControls[] = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417, 418, 0};
static const int32_t FilterRotateImageControls[] = {264, 10264, 265, 266, 267, 268, 269, 270, 271, 460, 0};
static const int32_t FilterRoundImageControls[] = {387, 388, 389, 390, 0};
static const int32_t FilterSeamlessControls[] = {457, 0};
static const int32_t FilterShadeControls[] = {277, 278, 279, 280, 281, 282, 283, 0};
static const int32_t FilterSharpenImageControls[] = {252, 253, 254, 255, 256, 257, 0};
static const int32_t FilterShearControls[] = {352, 353, 354, 355, 356, 357, 0};
static const int32_t FilterSolarizeControls[] = {231, 232, 233, 0};
static const int32_t FilterSwirlControls[] = {284, 285, 10284, 0};
static const int32_t FilterTileControls[] = {450, 451, 10451, 452, 453, 10453, 454, 0};
// The first six ids repeat Gaussian Blur's list, followed by six more of Unsharp Mask's own.
static const int32_t FilterUnsharpMaskImageControls[] = {219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 0};
static const int32_t FilterVignetteImageControls[] = {240, 241, 242, 243, 244, 245, 0};
static const int32_t FilterWaterDropsControls[] = {299, 300, 301, 0};
static const int32_t FilterWavesControls[] = {302, 303, 304, 305, 306, 307, 308, 0};
static const int32_t FilterWhiteBalanceControls[] = {0};
static const int32_t FilterWhiteThresholdControls[] = {376, 377, 378, 0};
// The lists are not in the table's row order. Each row names its own list, so adding a list here
// changes nothing until a row points at it.
static const int32_t FilterZoomBlurControls[] = {419, 420, 421, 422, 423, 424, 0};

// A row without a function belongs to a filter that is not part of this build yet: it is shown grayed in
// the Filters menu and offered nowhere else.
#define ROW(name, function, controls, flags) {name, function, controls, flags}
// Every filter's identity is its position here: CMD_FILTER + row runs it. Inserting, removing or
// moving a row shifts the command of every later filter. The order is the menu's, not strictly
// alphabetical: Hue Saturation Brightness comes before Gaussian Blur. The 54 rows fill
// FILTER_COUNT exactly. Ripple runs FilterWater with the Water controls. The flags combine a set
// of image types with selection refusals. For example, Tile's FILTER_NOTMONO | FILTER_NOTMASKED |
// FILTER_NOTSELECTION is 0x07 | 0x10 | 0x40 = 0x57.
const FILTERTYPE filtertype[FILTER_COUNT] = {
    ROW("Add Noise", FilterAddNoise, FilterAddNoiseControls, FILTER_COLOURANDGREY),
    ROW("Average", FilterAverage, FilterAverageControls, FILTER_COLOURANDGREY),
    ROW("Bayer Dither", FilterBayer, FilterBayerControls, FILTER_NOTMONO),
    ROW("Big Screen", FilterBigScreen, FilterBigScreenControls, FILTER_TRUECOLOUR),
    ROW("Black Threshold", FilterBlackThreshold, FilterBlackThresholdControls, FILTER_COLOURANDGREY),
    ROW("Bump", FilterBump, FilterBumpControls, FILTER_COLOURANDGREY),
    ROW("Channels", FilterChannels, FilterChannelsControls, FILTER_TRUECOLOUR),
    ROW("Color and Intensity", FilterColourIntensity, FilterColourIntensityControls, FILTER_TRUECOLOUR | FILTER_PALETTED | FILTER_NOTPALETTESELECTION),
    ROW("Contrast and Brightness", FilterContrastBrightness, FilterContrastBrightnessControls, FILTER_NOTMONO | FILTER_NOTPALETTESELECTION),
    ROW("Despeckle", FilterDespeckleImage, FilterDespeckleImageControls, FILTER_TRUECOLOUR),
    ROW("Edge Enhancement", FilterEnhanceEdgeImage, FilterEnhanceEdgeControls, FILTER_COLOURANDGREY),
    ROW("Edge Trace and Fatten", FilterEdgeTrace, FilterEdgeTraceControls, FILTER_MONO | FILTER_NOTSELECTION),
    ROW("Emboss", FilterEmbossImage, FilterEmbossImageControls, FILTER_COLOURANDGREY),
    ROW("Equalize", FilterEqualize, FilterEqualizeControls, FILTER_COLOURANDGREY),
    ROW("Explode", FilterExplode, FilterExplodeControls, FILTER_COLOURANDGREY),
    ROW("Flip", FilterFlipImage, FilterFlipImageControls, FILTER_ANYTYPE),
    ROW("Frame", FilterFrame, FilterFrameControls, FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Gamma", FilterGamma, FilterGammaControls, FILTER_NOTMONO | FILTER_NOTPALETTESELECTION),
    ROW("Hue Saturation Brightness", FilterHSB, FilterHSBControls, FILTER_TRUECOLOUR),
    ROW("Gaussian Blur", FilterGaussianBlur, FilterGaussianBlurControls, FILTER_COLOURANDGREY),
    ROW("Glass Block", FilterGlassBlock, FilterGlassBlockControls, FILTER_COLOURANDGREY),
    ROW("Implode", FilterImplode, FilterImplodeControls, FILTER_COLOURANDGREY),
    ROW("Invert Colours", FilterInvertColours, FilterInvertColoursControls, FILTER_ANYTYPE | FILTER_NOTPALETTESELECTION),
    ROW("Jigsaw", FilterJigsaw, FilterJigsawControls, FILTER_TRUECOLOUR),
    ROW("Lens Flare", FilterLensFlare, FilterLensFlareControls, FILTER_TRUECOLOUR),
    ROW("Median", FilterMedian, FilterMedianControls, FILTER_TRUECOLOUR),
    ROW("Motion blur", FilterMotionBlur, FilterMotionBlurControls, FILTER_TRUECOLOUR | FILTER_NOTSELECTION),
    ROW("Neon", FilterNeon, FilterNeonControls, FILTER_TRUECOLOUR),
    ROW("Normalize", FilterNormalize, FilterNormalizeControls, FILTER_TRUECOLOUR),
    ROW("Obscure", FilterObscure, FilterObscureControls, FILTER_COLOURANDGREY),
    ROW("Oil Painting", FilterOilPaint, FilterOilPaintControls, FILTER_TRUECOLOUR | FILTER_NOTSELECTION),
    ROW("Paper Curl", FilterPaperCurl, FilterPaperCurlControls, FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Posterize", FilterPosterize, FilterPosterizeControls, FILTER_NOTMONO | FILTER_NOTPALETTESELECTION),
    ROW("Radial Blur", FilterRadialBlur, FilterRadialBlurControls, FILTER_TRUECOLOUR | FILTER_NOTSELECTION),
    ROW("Raise", FilterRaise, FilterRaiseControls, FILTER_COLOURANDGREY | FILTER_NOTMASKED),
    ROW("Reduce Noise", FilterReduceNoise, FilterReduceNoiseControls, FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Resize", FilterResizeImage, FilterResizeImageControls, FILTER_ANYTYPE | FILTER_NOTMASKED),
    ROW("Ripple", FilterWater, FilterWaterControls, FILTER_TRUECOLOUR),
    ROW("Rotate", FilterRotateImage, FilterRotateImageControls, FILTER_ANYTYPE | FILTER_NOTMASKED),
    ROW("Round", FilterRoundImage, FilterRoundImageControls, FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Seamless", FilterSeamless, FilterSeamlessControls, FILTER_ANYTYPE | FILTER_NOTMASKED | FILTER_NOTSELECTION),
    ROW("Shade", FilterShade, FilterShadeControls, FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Sharpen", FilterSharpenImage, FilterSharpenImageControls, FILTER_COLOURANDGREY),
    ROW("Shear", FilterShear, FilterShearControls, FILTER_COLOURANDGREY | FILTER_NOTSELECTION),
    ROW("Solarize", FilterSolarize, FilterSolarizeControls, FILTER_COLOURANDGREY),
    ROW("Swirl", FilterSwirl, FilterSwirlControls, FILTER_TRUECOLOUR | FILTER_NOTMASKED),
    ROW("Tile", FilterTile, FilterTileControls, FILTER_NOTMONO | FILTER_NOTMASKED | FILTER_NOTSELECTION),
    ROW("Unsharp Mask", FilterUnsharpMaskImage, FilterUnsharpMaskImageControls, FILTER_COLOURANDGREY),
    ROW("Vignette", FilterVignetteImage, FilterVignetteImageControls, FILTER_COLOURANDGREY),
    ROW("Water Drops", FilterWaterDrops, FilterWaterDropsControls, FILTER_ANYTYPE),
    ROW("Waves", FilterWaves, FilterWavesControls, FILTER_ANYTYPE),
    ROW("White Balance", FilterWhiteBalanceImage, FilterWhiteBalanceControls, FILTER_TRUECOLOUR),
    ROW("White Threshold", FilterWhiteThreshold, FilterWhiteThresholdControls, FILTER_COLOURANDGREY),
    ROW("Zoom Blur", FilterZoomBlur, FilterZoomBlurControls, FILTER_TRUECOLOUR),
};

// The checks run from the cheapest refusal to the finest. Without a selection, only the image type
// matters. With one, every refusal flag is applied in turn.
int FilterIsValidFilter(int imageType, int hasSelection, int selectionHasMask, int row)
{
  // The range test comes before any indexing of filtertype. It also keeps the shift below within
  // the image-type bits from IMAGE_TRUECOLOUR to IMAGE_MONO.
  if (row < 0 || row >= FILTER_COUNT || imageType < IMAGE_TRUECOLOUR || imageType > IMAGE_MONO) return 0;
  uint32_t flags = filtertype[row].Flags;
  // The image type's number selects the bit tested, so a type numbered n is accepted only when bit
  // n of the row's flags is set. For example, Color and Intensity's flags 0x25 hold no grey bit,
  // so it is refused on a grey image whatever the selection.
  if (!(flags & (1u << imageType))) return 0;
  if (!hasSelection) return 1;
  // A filter with FILTER_NOTSELECTION refuses any selection, masked or not. Tile (0x57) returns 0
  // here even on a true-colour image.
  if (flags & FILTER_NOTSELECTION) return 0;
  // Mono images fall under the palette refusal too. Color and Intensity on a paletted image is
  // therefore allowed on the whole image but refused for a selection, while a true-colour
  // selection passes this test.
  if ((imageType == IMAGE_PALETTED || imageType == IMAGE_MONO) && (flags & FILTER_NOTPALETTESELECTION)) return 0;
  // Only a selection carrying a mask is refused here. Resize still runs on a plain rectangle
  // selection of any image type.
  if (selectionHasMask && (flags & FILTER_NOTMASKED)) return 0;
  return 1;
}

int FilterIsOffered(int imageType, int hasSelection, int selectionHasMask, int row)
{
  // The && evaluates the validity check first, so filtertype[row] is only read after the row has
  // passed the range test.
  return FilterIsValidFilter(imageType, hasSelection, selectionHasMask, row) && filtertype[row].Function;
}
