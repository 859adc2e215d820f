// The parameters of the filters described once, as rows: the record field each one fills, the remembered
// global it pairs with, its factory value and range, and the dialog control that edits it. The rows set up
// the controls, clamp typed values, and load and store the remembered values.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include "filterparam.h"

// How a parameter is edited in the filter dialog.
enum FILTERPARAMKIND {
  PARAM_SCROLL, // horizontal scroll bar (Control) with its value label (Second)
  PARAM_SPIN,   // numeric edit box (Control) with its up-down, whose caption holds the range
  PARAM_ANGLE,  // edit box of degrees with one decimal, stepped by its up-down without buddy
  PARAM_CHECK,  // check box: 0 or 1
  PARAM_LIST,   // drop-down list: the position
  PARAM_RADIO,  // two radio buttons: Control for 0, Second for 1
  PARAM_COLOUR  // owner-drawn colour button
};

// How a scroll bar's value label shows the stored integer.
enum FILTERLABEL {
  LABEL_VALUE,      // the value in decimal
  LABEL_TENTHS,     // value / 10 with one decimal
  LABEL_HUNDREDTHS, // value / 100 with two decimals
  LABEL_OFFSET,     // (value - Bias) / 100, "%2.2g"
  LABEL_DIFFERENCE  // value - Bias, signed
};

struct FILTERPARAMROW {
  size_t Field;          // byte offset of the 32-bit field in FILTERPARAM
  int32_t *Remembered;   // the global that keeps the value between dialogs; null: factory value at every opening
  int32_t Factory;
  int32_t Minimum, Maximum;
  FILTERPARAMKIND Kind;
  int Control;
  int Second;            // value label of a scroll bar, the "1" button of a radio pair
  FILTERLABEL Label;
  int Bias;
  const char *List;      // items of a drop-down list, separated by semicolons
};

#define FILTERPARAM_COUNT 103
extern const FILTERPARAMROW filterparams[FILTERPARAM_COUNT];

// The field of a row in a record.
inline int32_t *ParamField(FILTERPARAM *param, const FILTERPARAMROW &row)
{
  return (int32_t *)((BYTE *)param + row.Field);
}
// The row whose control (or value label or second radio button) has this id, or null.
const FILTERPARAMROW *FindParamRow(int control);
// The value clamped to the row's range (colours are masked to 0x00BBGGRR).
int32_t ClampParam(const FILTERPARAMROW &row, int32_t value);

// Remembered globals into the record, each clamped to its range; the Resize percentages start at 100.
// Header fields are not touched.
void ImposeFilterParams(FILTERPARAM *param);
// With FilterRemember on, every parameter except the Resize percentages into its remembered global.
void DeposeFilterParams(FILTERPARAM *param);
// Factory values into the record, MatteColour white, and the "Curl color" button of the open dialog
// redrawn. The globals are not touched.
void RestoreFilterDefaults(FILTERPARAM *param);

// Remembered filter parameters without a key in the configuration file: they keep their value only while
// the program runs.
extern int32_t FilterConvertToMonoDither, FilterConvertToMonoThreshold, FilterEdgeTraceFatten,
    FilterWaveIntensity, FilterWaveFrequency, FilterWaveHorizontal, FilterPosterizeSteps, FilterObscureLevel,
    FilterGammaLevel, FilterEdgeEnhanceLevel, FilterAverageWide, FilterEqualizeShadow, FilterEqualizeHightlight,
    FilterMedianRadius, FilterImplodeRadius, FilterImplodeXOff, FilterImplodeYOff, FilterExplodeRadius,
    FilterExplodeXOff, FilterExplodeYOff, FilterRaiseSize, FilterRaiseRaise, FilterShearDegreeX,
    FilterShearDegreeY, FilterFrameBevel, FilterFrameMatte, FilterCurlSize, FilterCurlDirection,
    FilterCurlClipboard, FilterCurlColor, FilterCurlAntialias, FilterConvertTo256Dither,
    FilterBlackThresholdLevel, FilterWhiteThresholdLevel, FilterRadialBlurAngle, FilterReduceNoiseRadius;
