// The document record: defaults, locking by window, image type and the document colours.
#include <stdio.h>
#include <string.h>
#include <initializer_list>
#include "blockset.h"
#include "config.h"
#include "imagefile.h"
#include "palette.h"
#include "resource.h"
#include "services.h"

static void CopyText(char *to, const char *from)
{
  snprintf(to, FILENAME_LENGTH + 1, "%s", from);
}

// The document settings that start from a Default global of the same name: one row per setting.
const RECORDDEFAULT recorddefaults[] = {
    {&BLOCKSET::Opacity, &DefaultOpacity},
    {&BLOCKSET::FragmentPasteMode, &DefaultFragmentPasteMode},
    {&BLOCKSET::RedTolerance, &DefaultRedTolerance},
    {&BLOCKSET::GreenTolerance, &DefaultGreenTolerance},
    {&BLOCKSET::BlueTolerance, &DefaultBlueTolerance},
    {&BLOCKSET::TextFontSize, &DefaultTextFontSize},
    {&BLOCKSET::TextFontBold, &DefaultTextFontBold},
    {&BLOCKSET::TextFontItal, &DefaultTextFontItal},
    {&BLOCKSET::TextFontJust, &DefaultTextFontJust},
    {&BLOCKSET::TextFontUnder, &DefaultTextFontUnder},
    {&BLOCKSET::TextFontCharacterSpace, &DefaultTextFontCharacterSpace},
    {&BLOCKSET::TextFontLineSpace, &DefaultTextFontLineSpace},
    {&BLOCKSET::Antialias, &DefaultAntialias},
    {&BLOCKSET::SolidFillMode, &DefaultSolidFillMode},
    {&BLOCKSET::LineThickness, &DefaultLineThickness},
    {&BLOCKSET::LineCap, &DefaultLineCap},
    {&BLOCKSET::BrushThickness, &DefaultBrushThickness},
    {&BLOCKSET::BrushShape, &DefaultBrushShape},
    {&BLOCKSET::BrushType, &DefaultBrushType},
    {&BLOCKSET::BrushSoftness, &DefaultBrushSoftness},
    {&BLOCKSET::AirBrushThickness, &DefaultAirBrushThickness},
    {&BLOCKSET::AirBrushShape, &DefaultAirBrushShape},
    {&BLOCKSET::AirBrushSoftness, &DefaultAirBrushSoftness},
    {&BLOCKSET::AirBrushFlow, &DefaultAirBrushFlow},
    {&BLOCKSET::EraserBrushThickness, &DefaultEraserBrushThickness},
    {&BLOCKSET::EraserBrushShape, &DefaultEraserBrushShape},
    {&BLOCKSET::EraserBrushType, &DefaultEraserBrushType},
    {&BLOCKSET::EraserBrushSoftness, &DefaultEraserBrushSoftness},
    {&BLOCKSET::HardBrushThickness, &DefaultHardBrushThickness},
    {&BLOCKSET::HardBrushShape, &DefaultHardBrushShape},
    {&BLOCKSET::HardBrushAngle, &DefaultHardBrushAngle},
    {&BLOCKSET::HardBrushFlat, &DefaultHardBrushFlat},
    {&BLOCKSET::ReplacerSize, &DefaultReplacerSize},
    {&BLOCKSET::MatchType, &DefaultMatchType},
    {&BLOCKSET::SpraycanThickness, &DefaultSpraycanThickness},
    {&BLOCKSET::SpraycanFlow, &DefaultSpraycanFlow},
    {&BLOCKSET::UndoThickness, &DefaultUndoThickness},
    {&BLOCKSET::UndoShape, &DefaultUndoShape},
    {&BLOCKSET::UndoType, &DefaultUndoType},
    {&BLOCKSET::UndoSoftness, &DefaultUndoSoftness},
    {&BLOCKSET::FillType, &DefaultFillType},
    {&BLOCKSET::GridActive, &DefaultGridActive},
    {&BLOCKSET::GridShow, &DefaultGridShow},
    {&BLOCKSET::GridHorizontal, &DefaultGridHorizontal},
    {&BLOCKSET::GridVertical, &DefaultGridVertical},
};
const int RECORDDEFAULT_COUNT = (int)(sizeof recorddefaults / sizeof recorddefaults[0]);

int CreateNewFile(BLOCKSET *r)
{
  memset(r, 0, sizeof *r);
  r->CurrentTool = 0;
  r->ViewMode = DefaultViewMode;
  CopyText(r->FileName, FetchString(IDS_UNTITLED));
  r->PaintColour = DefaultPaintColour;
  r->FillColour = DefaultFillColour;
  r->PaperColour = DefaultPaperColour;
  r->PreviousTool = -1;
  r->ImageType = IMAGE_NONE;
  for (const RECORDDEFAULT &d : recorddefaults) r->*d.Field = *d.Default;
  CopyText(r->TextFontName, DefaultTextFontName);
  r->Gradient.Type = GradientType;
  r->Gradient.StartColour = GradientStartColour;
  r->Gradient.EndColour = GradientEndColour;
  r->Gradient.EdgePad = GradientEdgePad;
  r->Gradient.CenterX = GradientCenterX;
  r->Gradient.CenterY = GradientCenterY;
  r->Gradient.Midpoint = GradientMidpoint;
  r->Gradient.Angle = GradientAngle;
  CreateDefaultTexture(&r->Texture);
  CreateDefaultMatrix(&r->Matrix);
  r->Shadow.On = DefaultShadow;
  r->Shadow.Type = ShadowType;
  r->Shadow.Color = ShadowColor;
  r->Shadow.Direction = ShadowDirection;
  r->Shadow.Opacity = ShadowOpacity;
  r->Shadow.Offset = ShadowOffset;
  r->Shadow.Soft = ShadowSoft;
  return 1;
}

BLOCKSET *LockBlockSet(HWND window)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA);
  if (!block) return nullptr;
  BLOCKSET *r = (BLOCKSET *)GlobalLock(block);
  if (r) r->Window = window;
  return r;
}

int UnlockBlockSet(HWND window)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA);
  if (block) GlobalUnlock(block);
  return 0;
}

void SetImageType(BLOCKSET *r)
{
  r->ImageType = r->Image ? GetImageType(r->Image, nullptr) : IMAGE_NONE;
  switch (r->ImageType) {
  case IMAGE_TRUECOLOUR:
    r->Gradient.ImageType = IMAGE_TRUECOLOUR;
    break;
  case IMAGE_GREY:
    r->Gradient.ImageType = IMAGE_GREY;
    if (r->FillType == FILL_TEXTURE || r->FillType == FILL_MATRIX) r->FillType = FILL_SOLID;
    break;
  case IMAGE_PALETTED:
  case IMAGE_MONO:
    r->FillType = FILL_SOLID;
    break;
  default:
    r->Gradient.ImageType = IMAGE_NONE;
    r->FillType = FILL_SOLID;
    break;
  }
}

int LoadGraphicFile(HWND window, BLOCKSET *r, const char *path)
{
  r->Image = LoadImageA(window, path, nullptr, nullptr);
  return r->Image != 0;
}

int FreeBlocks(HWND, BLOCKSET *r)
{
  if (!r) return 0;
  if (r->Image) GlobalFree(r->Image);
  r->Image = 0;
  DestroyMatrix(&r->Matrix);
  return 0;
}

int FreeUndo(HWND, BLOCKSET *r)
{
  if (!r) return 0;
  if (r->UndoImage) GlobalFree(r->UndoImage);
  r->UndoImage = 0;
  return 0;
}

COLORREF AdjustPixel(const BLOCKSET *r, COLORREF colour)
{
  if (r->ImageType != IMAGE_GREY) return colour;
  DWORD g = colour & 0xFF;
  return g + 256 * g + 65536 * g;
}

int AdjustToolColours(BLOCKSET *r)
{
  int bits = 0;
  BYTE palette[PALETTE_BYTES];
  if (!r->Image || !GetBitmapDimensions(r->Image, nullptr, nullptr, &bits, palette)) return 0;
  if (bits > 8) return 1;
  int n = 1 << bits;
  for (COLORREF *c : {&r->PaintColour, &r->PaperColour, &r->FillColour})
    *c = FindPaletteColour(GetRValue(*c), GetGValue(*c), GetBValue(*c), palette, n);
  return 1;
}

// A stored document colour as 0x00BBGGRR.
static COLORREF DisplayColour(const BLOCKSET *r, COLORREF field)
{
  if (!r) return 0;
  switch (r->ImageType) {
  case IMAGE_TRUECOLOUR:
    return field;
  case IMAGE_GREY:
    return (field & 0xFF) * 0x010101;
  case IMAGE_PALETTED:
  case IMAGE_MONO: {
    BYTE palette[PALETTE_BYTES];
    if (!r->Image || !GetBitmapDimensions(r->Image, nullptr, nullptr, nullptr, palette)) return 0;
    const BYTE *e = palette + 3 * (field & 0xFF);
    return e[0] + 256 * e[1] + 65536 * e[2];
  }
  default:
    return 0;
  }
}

COLORREF GetPaintColour(const BLOCKSET *r) { return DisplayColour(r, r ? r->PaintColour : 0); }
COLORREF GetFillColour(const BLOCKSET *r) { return DisplayColour(r, r ? r->FillColour : 0); }
COLORREF GetPaperColour(const BLOCKSET *r) { return DisplayColour(r, r ? r->PaperColour : 0); }
