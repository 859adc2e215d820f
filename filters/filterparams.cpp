// The filter parameters as rows, and the moves between the record, the remembered globals and the
// factory values.
#include "filterparams.h"
#include "config.h"
#include "filterres.h"

// The remembered globals that have no row in the configuration table start with their factory values.
int32_t FilterConvertToMonoDither = 1;
// The threshold row limits this value to 1 through 254, and ImposeFilterParams clamps it there
// when it is loaded into the record.
int32_t FilterConvertToMonoThreshold = 128;
// This is a check-box value of 0 or 1; 0 leaves the box clear.
int32_t FilterEdgeTraceFatten = 0;
int32_t FilterWaveIntensity = 4;
int32_t FilterWaveFrequency = 4;
int32_t FilterWaveHorizontal = 0;
// The Posterize scroll bar runs from 1 to 8 steps.
int32_t FilterPosterizeSteps = 2;
int32_t FilterObscureLevel = 8;
// Gamma is kept in hundredths: the LABEL_HUNDREDTHS label shows 100 as 1.00, within a range of 10
// to 200.
int32_t FilterGammaLevel = 100;
// This is an index into the list row's items, so 0 is its first item, Light.
int32_t FilterEdgeEnhanceLevel = 0;
int32_t FilterAverageWide = 0;
int32_t FilterEqualizeShadow = 128;
// This spelling is the one the EqualizeHighlight row points to.
int32_t FilterEqualizeHightlight = 128;
// The row's range is 100 to 300, and its label shows the plain value.
int32_t FilterMedianRadius = 200;
int32_t FilterImplodeRadius = 50;
// LABEL_OFFSET with a bias of 50 shows (50 - 50) / 100, which is 0, for this starting value.
int32_t FilterImplodeXOff = 50;
int32_t FilterImplodeYOff = 50;
int32_t FilterExplodeRadius = 50;
int32_t FilterExplodeXOff = 50;
int32_t FilterExplodeYOff = 50;
// RaiseSize runs from 1 to 49. RaiseRaise, the next variable, is a check box, and 1 means checked.
int32_t FilterRaiseSize = 10;
int32_t FilterRaiseRaise = 1;
// LABEL_DIFFERENCE with a bias of 30 shows 10 - 30, so the label starts at -20.
int32_t FilterShearDegreeX = 10;
int32_t FilterShearDegreeY = 10;
// Bevel runs from 2 to 24, and FrameMatte, the next variable, runs from 2 to 64.
int32_t FilterFrameBevel = 4;
int32_t FilterFrameMatte = 10;
int32_t FilterCurlSize = 50;
// This is a position in the eight-item direction list; 0 is Upper left horizontal.
int32_t FilterCurlDirection = 0;
int32_t FilterCurlClipboard = 0;
// This is a 0x00BBGGRR colour. ClampParam masks it to the low three bytes instead of
// range-checking it, so 0x808080 is a grey of 128 in each channel.
int32_t FilterCurlColor = 0x808080;
int32_t FilterCurlAntialias = 1;
int32_t FilterConvertTo256Dither = 1;
// The black threshold runs from 24 to 160.
int32_t FilterBlackThresholdLevel = 64;
// The white threshold runs from 64 to 250.
int32_t FilterWhiteThresholdLevel = 200;
int32_t FilterRadialBlurAngle = 5;
// This is kept in tenths: LABEL_TENTHS shows 15 as 1.5, within a range of 2 to 50.
int32_t FilterReduceNoiseRadius = 15;

// PARAM gives the byte offset of a record field. ParamField adds that offset to a record's address
// and reads 32 bits there, so each named field must be a 32-bit integer.
#define PARAM(field) offsetof(FILTERPARAM, field)
// Rows are searched in order, and the first match wins. Each list row's item count is Maximum + 1,
// so a position indexes an item, for example NoiseType's 0 to 4 over five names. A null
// Remembered, as for the Resize width and depth, makes the factory value load at every opening and
// keeps the field out of DeposeFilterParams. Scroll rows name their value label in Second, and the
// radio rows name their button for 1 there.
const FILTERPARAMROW filterparams[FILTERPARAM_COUNT] = {
    {PARAM(Contrast), &FilterContrast, 128, 0, 255, PARAM_SCROLL, 201, 203, LABEL_VALUE, 0, nullptr},
    {PARAM(Brightness), &FilterBrightness, 128, 0, 255, PARAM_SCROLL, 204, 206, LABEL_VALUE, 0, nullptr},
    {PARAM(Red), &FilterRed, 128, 0, 255, PARAM_SCROLL, 207, 209, LABEL_VALUE, 0, nullptr},
    {PARAM(Green), &FilterGreen, 128, 0, 255, PARAM_SCROLL, 210, 212, LABEL_VALUE, 0, nullptr},
    {PARAM(Blue), &FilterBlue, 128, 0, 255, PARAM_SCROLL, 213, 215, LABEL_VALUE, 0, nullptr},
    {PARAM(Intensity), &FilterIntensity, 128, 0, 255, PARAM_SCROLL, 216, 218, LABEL_VALUE, 0, nullptr},
    {PARAM(GaussianRadius), &FilterGaussianRadius, 40, 10, 990, PARAM_SCROLL, 222, 224, LABEL_TENTHS, 0, nullptr},
    {PARAM(GaussianSigma), &FilterGaussianSigma, 50, 10, 100, PARAM_SCROLL, 219, 221, LABEL_TENTHS, 0, nullptr},
    {PARAM(UnsharpAmount), &FilterUnsharpAmount, 4, 0, 50, PARAM_SCROLL, 225, 227, LABEL_TENTHS, 0, nullptr},
    {PARAM(UnsharpThreshold), &FilterUnsharpThreshold, 1, 1, 15, PARAM_SCROLL, 228, 230, LABEL_TENTHS, 0, nullptr},
    {PARAM(SolarizeThreshold), &FilterSolarizeThreshold, 128, 1, 255, PARAM_SCROLL, 231, 233, LABEL_VALUE, 0, nullptr},
    {PARAM(NoiseType), &FilterNoiseType, 0, 0, 4, PARAM_LIST, 236, 0, LABEL_VALUE, 0, "Gaussian Noise;Multiplicative Noise;Impulse Noise;Laplacian Noise;Poisson Noise"},
    {PARAM(NoiseLevel), &FilterNoiseLevel, 16, 1, 32, PARAM_SCROLL, 237, 239, LABEL_VALUE, 0, nullptr},
    {PARAM(NoiseColour), &FilterNoiseColour, 0, 0, 1, PARAM_CHECK, 234, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(VignetteLevel), &FilterVignetteLevel, 10, 1, 50, PARAM_SCROLL, 240, 242, LABEL_VALUE, 0, nullptr},
    {PARAM(VignetteOffsetLevel), &FilterVignetteOffsetLevel, 0, 0, 25, PARAM_SCROLL, 243, 245, LABEL_VALUE, 0, nullptr},
    {PARAM(EmbossWidth), &FilterEmbossWidth, 5, 4, 15, PARAM_SCROLL, 246, 248, LABEL_VALUE, 0, nullptr},
    {PARAM(EmbossSigma), &FilterEmbossSigma, 25, 15, 50, PARAM_SCROLL, 249, 251, LABEL_TENTHS, 0, nullptr},
    {PARAM(SharpenWidth), &FilterSharpenWidth, 5, 3, 15, PARAM_SCROLL, 252, 254, LABEL_VALUE, 0, nullptr},
    {PARAM(SharpenSigma), &FilterSharpenSigma, 25, 15, 50, PARAM_SCROLL, 255, 257, LABEL_TENTHS, 0, nullptr},
    {PARAM(ResizeInterpolate), &FilterResizeInterpolate, 1, 0, 1, PARAM_CHECK, 261, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ResizeWidth), nullptr, 100, 5, 5000, PARAM_SPIN, 258, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ResizeDepth), nullptr, 100, 5, 5000, PARAM_SPIN, 259, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ResizeConstant), &FilterResizeConstant, 1, 0, 1, PARAM_CHECK, 260, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ResizeFilter), &FilterResizeFilter, 3, 0, 5, PARAM_LIST, 458, 0, LABEL_VALUE, 0, "None;Linear;Gaussian;Blackman;Triangle;Quadratic"},
    {PARAM(RotateAngle), &FilterRotateAngle, 0, 0, 3599, PARAM_ANGLE, 264, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(RotateDirection), &FilterRotateDirection, 0, 0, 1, PARAM_RADIO, 267, 265, LABEL_VALUE, 0, nullptr},
    {PARAM(RotateInterpolate), &FilterRotateInterpolate, 1, 0, 1, PARAM_CHECK, 270, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(RotatePreserve), &FilterRotatePreserve, 0, 0, 1, PARAM_CHECK, 271, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(RotateShear), &FilterRotateShear, 1, 0, 1, PARAM_CHECK, 460, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(FlipDirection), &FilterFlipDirection, 0, 0, 1, PARAM_RADIO, 272, 273, LABEL_VALUE, 0, nullptr},
    {PARAM(OilpaintRadius), &FilterOilpaintRadius, 250, 100, 400, PARAM_SCROLL, 274, 276, LABEL_TENTHS, 0, nullptr},
    {PARAM(ShadeAzimuth), &FilterShadeAzimuth, 135, 0, 359, PARAM_SCROLL, 277, 279, LABEL_VALUE, 0, nullptr},
    {PARAM(ShadeElevation), &FilterShadeElevation, 30, 1, 90, PARAM_SCROLL, 280, 282, LABEL_VALUE, 0, nullptr},
    {PARAM(ShadeLevel), &FilterShadeLevel, 1, 0, 1, PARAM_CHECK, 283, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(SwirlDegrees), &FilterSwirlDegrees, 45, -1440, 1440, PARAM_SPIN, 284, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(MotionBlurAngle), &FilterMotionBlurAngle, 45, 0, 359, PARAM_SPIN, 287, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(MotionBlurSigma), &FilterMotionBlurSigma, 25, 5, 50, PARAM_SCROLL, 288, 290, LABEL_VALUE, 0, nullptr},
    {PARAM(MotionBlurRadius), &FilterMotionBlurRadius, 5, 5, 300, PARAM_SCROLL, 291, 293, LABEL_VALUE, 0, nullptr},
    {PARAM(ConvertToMonoDither), &FilterConvertToMonoDither, 1, 0, 1, PARAM_CHECK, 294, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ConvertToMonoThreshold), &FilterConvertToMonoThreshold, 128, 1, 254, PARAM_SCROLL, 295, 297, LABEL_VALUE, 0, nullptr},
    {PARAM(EdgeTraceFatten), &FilterEdgeTraceFatten, 0, 0, 1, PARAM_CHECK, 298, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(WaterDropsAperture), &FilterWaterDropsAperture, 5, 3, 12, PARAM_SCROLL, 301, 300, LABEL_VALUE, 0, nullptr},
    {PARAM(WaveIntensity), &FilterWaveIntensity, 4, 2, 16, PARAM_SCROLL, 304, 303, LABEL_VALUE, 0, nullptr},
    {PARAM(WaveFrequency), &FilterWaveFrequency, 4, 2, 10, PARAM_SCROLL, 307, 306, LABEL_VALUE, 0, nullptr},
    {PARAM(WaveHorizontal), &FilterWaveHorizontal, 0, 0, 1, PARAM_CHECK, 308, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(PosterizeSteps), &FilterPosterizeSteps, 2, 1, 8, PARAM_SCROLL, 311, 310, LABEL_VALUE, 0, nullptr},
    {PARAM(ObscureLevel), &FilterObscureLevel, 8, 2, 64, PARAM_SCROLL, 314, 313, LABEL_VALUE, 0, nullptr},
    {PARAM(GammaLevel), &FilterGammaLevel, 100, 10, 200, PARAM_SCROLL, 317, 316, LABEL_HUNDREDTHS, 0, nullptr},
    {PARAM(EdgeEnhanceLevel), &FilterEdgeEnhanceLevel, 0, 0, 2, PARAM_LIST, 318, 0, LABEL_VALUE, 0, "Light;Medium;Heavy"},
    {PARAM(AverageWide), &FilterAverageWide, 0, 0, 1, PARAM_CHECK, 320, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(EqualizeShadow), &FilterEqualizeShadow, 128, 0, 255, PARAM_SCROLL, 323, 322, LABEL_VALUE, 0, nullptr},
    {PARAM(EqualizeHighlight), &FilterEqualizeHightlight, 128, 0, 255, PARAM_SCROLL, 326, 325, LABEL_VALUE, 0, nullptr},
    {PARAM(MedianRadius), &FilterMedianRadius, 200, 100, 300, PARAM_SCROLL, 329, 328, LABEL_VALUE, 0, nullptr},
    {PARAM(ImplodeRadius), &FilterImplodeRadius, 50, 1, 100, PARAM_SCROLL, 332, 331, LABEL_VALUE, 0, nullptr},
    {PARAM(ImplodeXOff), &FilterImplodeXOff, 50, 10, 90, PARAM_SCROLL, 335, 334, LABEL_OFFSET, 50, nullptr},
    {PARAM(ImplodeYOff), &FilterImplodeYOff, 50, 10, 90, PARAM_SCROLL, 338, 337, LABEL_OFFSET, 50, nullptr},
    {PARAM(ExplodeRadius), &FilterExplodeRadius, 50, 1, 100, PARAM_SCROLL, 341, 340, LABEL_VALUE, 0, nullptr},
    {PARAM(ExplodeXOff), &FilterExplodeXOff, 50, 10, 90, PARAM_SCROLL, 344, 343, LABEL_OFFSET, 50, nullptr},
    {PARAM(ExplodeYOff), &FilterExplodeYOff, 50, 10, 90, PARAM_SCROLL, 347, 346, LABEL_OFFSET, 50, nullptr},
    {PARAM(RaiseSize), &FilterRaiseSize, 10, 1, 49, PARAM_SCROLL, 350, 349, LABEL_VALUE, 0, nullptr},
    {PARAM(RaiseRaise), &FilterRaiseRaise, 1, 0, 1, PARAM_CHECK, 351, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ShearDegreeX), &FilterShearDegreeX, 10, 0, 60, PARAM_SCROLL, 354, 353, LABEL_DIFFERENCE, 30, nullptr},
    {PARAM(ShearDegreeY), &FilterShearDegreeY, 10, 0, 60, PARAM_SCROLL, 357, 356, LABEL_DIFFERENCE, 30, nullptr},
    {PARAM(FrameBevel), &FilterFrameBevel, 4, 2, 24, PARAM_SCROLL, 360, 359, LABEL_VALUE, 0, nullptr},
    {PARAM(FrameMatte), &FilterFrameMatte, 10, 2, 64, PARAM_SCROLL, 363, 362, LABEL_VALUE, 0, nullptr},
    {PARAM(CurlSize), &FilterCurlSize, 50, 5, 95, PARAM_SCROLL, 366, 365, LABEL_VALUE, 0, nullptr},
    {PARAM(CurlDirection), &FilterCurlDirection, 0, 0, 7, PARAM_LIST, 369, 0, LABEL_VALUE, 0, "Upper left horizontal;Upper right horizontal;Lower left horizontal;Lower right horizontal;Upper left vertical;Upper right vertical;Lower left vertical;Lower right vertical"},
    {PARAM(CurlClipboard), &FilterCurlClipboard, 0, 0, 1, PARAM_CHECK, 367, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(CurlColor), &FilterCurlColor, 0x808080, 0, 16777215, PARAM_COLOUR, 368, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(CurlAntialias), &FilterCurlAntialias, 1, 0, 1, PARAM_CHECK, 371, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ConvertTo256Dither), &FilterConvertTo256Dither, 1, 0, 1, PARAM_CHECK, 372, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(BlackThresholdLevel), &FilterBlackThresholdLevel, 64, 24, 160, PARAM_SCROLL, 375, 374, LABEL_VALUE, 0, nullptr},
    {PARAM(WhiteThresholdLevel), &FilterWhiteThresholdLevel, 200, 64, 250, PARAM_SCROLL, 378, 377, LABEL_VALUE, 0, nullptr},
    {PARAM(RadialBlurAngle), &FilterRadialBlurAngle, 5, 1, 45, PARAM_SCROLL, 381, 380, LABEL_VALUE, 0, nullptr},
    {PARAM(ReduceNoiseRadius), &FilterReduceNoiseRadius, 15, 2, 50, PARAM_SCROLL, 384, 383, LABEL_TENTHS, 0, nullptr},
    {PARAM(BayerType), &FilterBayerType, 2, 0, 2, PARAM_LIST, 385, 0, LABEL_VALUE, 0, "2 colors;16 colors;256 colors"},
    {PARAM(RoundRaised), &FilterRoundRaised, 1, 0, 1, PARAM_CHECK, 390, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(RoundBevelsize), &FilterRoundBevelsize, 8, 2, 50, PARAM_SCROLL, 389, 388, LABEL_VALUE, 0, nullptr},
    {PARAM(HSBHue), &FilterHSBHue, 180, 0, 360, PARAM_SCROLL, 393, 392, LABEL_DIFFERENCE, 180, nullptr},
    {PARAM(HSBBrightness), &FilterHSBBrightness, 100, 0, 200, PARAM_SCROLL, 399, 398, LABEL_DIFFERENCE, 100, nullptr},
    {PARAM(HSBSaturation), &FilterHSBSaturation, 100, 0, 200, PARAM_SCROLL, 396, 395, LABEL_DIFFERENCE, 100, nullptr},
    {PARAM(WaterCenterX), &FilterWaterCenterX, 100, 0, 200, PARAM_SCROLL, 402, 401, LABEL_DIFFERENCE, 100, nullptr},
    {PARAM(WaterCenterY), &FilterWaterCenterY, 100, 0, 200, PARAM_SCROLL, 405, 404, LABEL_DIFFERENCE, 100, nullptr},
    {PARAM(WaterAmplitude), &FilterWaterAmplitude, 2500, 70, 8000, PARAM_SCROLL, 408, 407, LABEL_HUNDREDTHS, 0, nullptr},
    {PARAM(WaterWavelength), &FilterWaterWavelength, 1200, 400, 5000, PARAM_SCROLL, 411, 410, LABEL_HUNDREDTHS, 0, nullptr},
    {PARAM(WaterPhase), &FilterWaterPhase, 180, 0, 360, PARAM_SCROLL, 414, 413, LABEL_VALUE, 0, nullptr},
    {PARAM(WaterEnergy), &FilterWaterEnergy, 15, 1, 100, PARAM_SCROLL, 417, 416, LABEL_HUNDREDTHS, 0, nullptr},
    {PARAM(WaterDissipate), &FilterWaterDissipate, 1, 0, 1, PARAM_CHECK, 418, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ZoomBlurDisp), &FilterZoomBlurDisp, 240, 100, 1000, PARAM_SCROLL, 421, 420, LABEL_HUNDREDTHS, 0, nullptr},
    {PARAM(ZoomBlurCycles), &FilterZoomBlurCycles, 8, 4, 40, PARAM_SCROLL, 424, 423, LABEL_VALUE, 0, nullptr},
    {PARAM(JigsawSize), &FilterJigsawSize, 25, 10, 100, PARAM_SCROLL, 430, 429, LABEL_VALUE, 0, nullptr},
    {PARAM(JigsawDepth), &FilterJigsawDepth, 70, 10, 100, PARAM_SCROLL, 427, 426, LABEL_VALUE, 0, nullptr},
    {PARAM(BigscreenSize), &FilterBigscreenSize, 32, 8, 96, PARAM_SCROLL, 433, 432, LABEL_VALUE, 0, nullptr},
    {PARAM(LensFlareX), &FilterLensFlareX, 25, 0, 100, PARAM_SCROLL, 440, 439, LABEL_DIFFERENCE, 50, nullptr},
    {PARAM(LensFlareY), &FilterLensFlareY, 25, 0, 100, PARAM_SCROLL, 443, 442, LABEL_DIFFERENCE, 50, nullptr},
    {PARAM(LensFlareIntensity), &FilterLensFlareMatt, 175, 50, 300, PARAM_SCROLL, 446, 445, LABEL_VALUE, 0, nullptr},
    {PARAM(GlassBlockX), &FilterGlassBlockX, 20, 8, 128, PARAM_SCROLL, 449, 448, LABEL_VALUE, 0, nullptr},
    {PARAM(TileWide), &FilterTileWide, 1024, 16, 10000, PARAM_SPIN, 451, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(TileDeep), &FilterTileDeep, 768, 16, 10000, PARAM_SPIN, 453, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(TileIntegral), &FilterTileIntegral, 1, 0, 1, PARAM_CHECK, 454, 0, LABEL_VALUE, 0, nullptr},
    {PARAM(ChannelMode), &FilterChannelMode, 0, 0, 6, PARAM_LIST, 455, 0, LABEL_VALUE, 0, "Red - Blue;Red - Green;Green - Blue;Left 1;Left 2;Right 1;Right 2"},
    {PARAM(SeamlessMaintain), &FilterSeamlessMaintain, 0, 0, 1, PARAM_CHECK, 457, 0, LABEL_VALUE, 0, nullptr},
};
#undef PARAM

// Colours keep their three low bytes.
static const int32_t COLOUR_BITS = 0xFFFFFF;
// WHITE is used only for MatteColour, which has no row in the table.
static const int32_t WHITE = 0xFFFFFF;

// This is a linear scan over the table. The ids of value labels and second radio buttons match
// too, so a scroll bar and its label find the same row: 201 and 203 both find Contrast.
const FILTERPARAMROW *FindParamRow(int control)
{
  // Second is tested only when it is nonzero, since rows with no second control hold 0 there; a
  // lookup of id 0 therefore matches no Second.
  for (const FILTERPARAMROW &row : filterparams)
    if (row.Control == control || (row.Second && row.Second == control)) return &row;
  // Callers get null for any id that belongs to no parameter in the table.
  return nullptr;
}

int32_t ClampParam(const FILTERPARAMROW &row, int32_t value)
{
  // Colour rows are masked, not range-checked: 0x12345678 becomes 0x345678, and -1 becomes
  // 0xFFFFFF.
  if (row.Kind == PARAM_COLOUR) return value & COLOUR_BITS;
  // Other rows are held to Minimum through Maximum: for GammaLevel, 250 becomes 200 and 5 becomes
  // 10.
  if (value < row.Minimum) return row.Minimum;
  if (value > row.Maximum) return row.Maximum;
  return value;
}

void ImposeFilterParams(FILTERPARAM *param)
{
  // Remembered values pass through ClampParam, so an out-of-range global lands in range. Rows
  // without a remembered global take their factory value, which is not clamped.
  for (const FILTERPARAMROW &row : filterparams)
    *ParamField(param, row) = row.Remembered ? ClampParam(row, *row.Remembered) : row.Factory;
}

void DeposeFilterParams(FILTERPARAM *param)
{
  // With FilterRemember off the globals keep what they had, so the next opening shows the older
  // values rather than this dialog's.
  if (!FilterRemember) return;
  // Values go back unclamped, exactly as the record holds them; ImposeFilterParams clamps them
  // again on the next load.
  for (const FILTERPARAMROW &row : filterparams)
    if (row.Remembered) *row.Remembered = *ParamField(param, row);
}

void RestoreFilterDefaults(FILTERPARAM *param)
{
  // Every row takes its factory value, the Resize percentages included.
  for (const FILTERPARAMROW &row : filterparams) *ParamField(param, row) = row.Factory;
  // MatteColour has no row in the table, so it is reset here separately.
  param->MatteColour = WHITE;
  // The Curl color button is redrawn only when a dialog is open; with Dialog null, only the record
  // changes.
  if (param->Dialog) InvalidateRect(GetDlgItem((HWND)param->Dialog, IDC_CURLCOLOUR), nullptr, FALSE);
}
