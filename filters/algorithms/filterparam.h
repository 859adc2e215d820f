// The parameter record of one filter run: a header describing the source, the result and the two preview
// panes, then one 32-bit field per parameter of every filter, in the fixed order the remembered settings and
// the dialog's control rows rely on. Zero-filled by its owner before use; never allocated on the heap.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include "dib.h"

struct FILTERPARAM {
  HWND Window;          // owner of the run: the document window, or the main window for a shadow
  HWND Dialog;          // the open filter dialog
  int32_t FilterIndex;  // row of the filter table shown first; -1 the one used last
  HDIB Source;          // image the filter runs on
  int32_t SourceZoom;   // before pane: zoom in percent
  int32_t SourceScrollX, SourceScrollY;
  int32_t SourceMode;   // 0 zoom, 1 pan
  int32_t ImageType;    // image type of the document: filters branch on it
  int32_t SourceWidth, SourceDepth;
  HDIB Result;          // image shown in the after pane and applied on OK
  int32_t ResultZoom;
  int32_t ResultScrollX, ResultScrollY;
  int32_t ResultMode;
  int32_t ResultWidth, ResultDepth;
  int32_t DragX, DragY; // where the current pan drag started, in pane-client coordinates
  int32_t Dragging;
  int32_t DragRedraw;
  int32_t Stale;        // a parameter changed since the last preview
  COLORREF MatteColour; // colour of areas a filter uncovers or adds
  int32_t IsSelection;
  int32_t SelectionHasMask;
  HDIB NewMask;         // selection mask a filter made for its result, or 0

  // Parameters, in the order of the remembered settings.
  int32_t Contrast, Brightness, Red, Green, Blue, Intensity;
  int32_t GaussianRadius, GaussianSigma, UnsharpAmount, UnsharpThreshold, SolarizeThreshold, NoiseType;
  int32_t NoiseLevel, NoiseColour, VignetteLevel, VignetteOffsetLevel, EmbossWidth, EmbossSigma;
  int32_t SharpenWidth, SharpenSigma, ResizeInterpolate, ResizeWidth, ResizeDepth, ResizeConstant;
  int32_t ResizeFilter, RotateAngle, RotateDirection, RotateInterpolate, RotatePreserve, RotateShear;
  int32_t FlipDirection, OilpaintRadius, ShadeAzimuth, ShadeElevation, ShadeLevel, SwirlDegrees;
  int32_t MotionBlurAngle, MotionBlurSigma, MotionBlurRadius, ConvertToMonoDither, ConvertToMonoThreshold, EdgeTraceFatten;
  int32_t WaterDropsAperture, WaveIntensity, WaveFrequency, WaveHorizontal, PosterizeSteps, ObscureLevel;
  int32_t GammaLevel, EdgeEnhanceLevel, AverageWide, EqualizeShadow, EqualizeHighlight, MedianRadius;
  int32_t ImplodeRadius, ImplodeXOff, ImplodeYOff, ExplodeRadius, ExplodeXOff, ExplodeYOff;
  int32_t RaiseSize, RaiseRaise, ShearDegreeX, ShearDegreeY, FrameBevel, FrameMatte;
  int32_t CurlSize, CurlDirection, CurlClipboard, CurlColor, CurlAntialias, ConvertTo256Dither;
  int32_t BlackThresholdLevel, WhiteThresholdLevel, RadialBlurAngle, ReduceNoiseRadius, BayerType, RoundRaised;
  int32_t RoundBevelsize, HSBHue, HSBBrightness, HSBSaturation, WaterCenterX, WaterCenterY;
  int32_t WaterAmplitude, WaterWavelength, WaterPhase, WaterEnergy, WaterDissipate, ZoomBlurDisp;
  int32_t ZoomBlurCycles, JigsawSize, JigsawDepth, BigscreenSize, LensFlareX, LensFlareY;
  int32_t LensFlareIntensity, GlassBlockX, TileWide, TileDeep, TileIntegral, ChannelMode;
  int32_t SeamlessMaintain;
};

// The parameters start after the 27 header fields; there are 103 of them, 130 fields in all (handles take
// a pointer's width in 64-bit builds, one field in 32-bit ones).
static_assert(offsetof(FILTERPARAM, SeamlessMaintain) - offsetof(FILTERPARAM, Contrast) == 102 * sizeof(int32_t),
              "FILTERPARAM: 103 parameter fields");
static_assert(sizeof(void *) != 4 || sizeof(FILTERPARAM) == 130 * sizeof(int32_t), "FILTERPARAM: 130 fields");
