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

int CreateNewFile(BLOCKSET *r)
{
  memset(r, 0, sizeof *r);
  r->CurrentTool = 0;
  r->ViewMode = DefaultViewMode;
  CopyText(r->FileName, FetchString(IDS_UNTITLED));
  r->PaintColour = DefaultPaintColour;
  r->FillColour = DefaultFillColour;
  r->PaperColour = DefaultPaperColour;
  r->FillType = DefaultFillType;
  r->Opacity = DefaultOpacity;
  r->FragmentPasteMode = DefaultFragmentPasteMode;
  r->RedTolerance = DefaultRedTolerance;
  r->GreenTolerance = DefaultGreenTolerance;
  r->BlueTolerance = DefaultBlueTolerance;
  r->PreviousTool = -1;
  r->ImageType = IMAGE_NONE;
  r->TextFontSize = DefaultTextFontSize;
  r->TextFontBold = DefaultTextFontBold;
  r->TextFontItal = DefaultTextFontItal;
  r->TextFontJust = DefaultTextFontJust;
  r->TextFontUnder = DefaultTextFontUnder;
  r->TextFontCharacterSpace = DefaultTextFontCharacterSpace;
  r->TextFontLineSpace = DefaultTextFontLineSpace;
  CopyText(r->TextFontName, DefaultTextFontName);
  r->Antialias = DefaultAntialias;
  r->SolidFillMode = DefaultSolidFillMode;
  r->LineThickness = DefaultLineThickness;
  r->LineCap = DefaultLineCap;
  r->BrushThickness = DefaultBrushThickness;
  r->BrushShape = DefaultBrushShape;
  r->BrushType = DefaultBrushType;
  r->BrushSoftness = DefaultBrushSoftness;
  r->AirBrushThickness = DefaultAirBrushThickness;
  r->AirBrushShape = DefaultAirBrushShape;
  r->AirBrushSoftness = DefaultAirBrushSoftness;
  r->AirBrushFlow = DefaultAirBrushFlow;
  r->EraserBrushThickness = DefaultEraserBrushThickness;
  r->EraserBrushShape = DefaultEraserBrushShape;
  r->EraserBrushType = DefaultEraserBrushType;
  r->EraserBrushSoftness = DefaultEraserBrushSoftness;
  r->HardBrushThickness = DefaultHardBrushThickness;
  r->HardBrushShape = DefaultHardBrushShape;
  r->HardBrushAngle = DefaultHardBrushAngle;
  r->HardBrushFlat = DefaultHardBrushFlat;
  r->ReplacerSize = DefaultReplacerSize;
  r->MatchType = DefaultMatchType;
  r->SpraycanThickness = DefaultSpraycanThickness;
  r->SpraycanFlow = DefaultSpraycanFlow;
  r->UndoThickness = DefaultUndoThickness;
  r->UndoShape = DefaultUndoShape;
  r->UndoType = DefaultUndoType;
  r->UndoSoftness = DefaultUndoSoftness;
  r->Shadow.On = DefaultShadow;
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
  r->GridActive = DefaultGridActive;
  r->GridShow = DefaultGridShow;
  r->GridHorizontal = DefaultGridHorizontal;
  r->GridVertical = DefaultGridVertical;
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
