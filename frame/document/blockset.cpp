// The document record: defaults, locking by window, image type and the document colours.
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <initializer_list>
#include "blockset.h"
#include "config.h"
#include "imagefile.h"
#include "palette.h"
#include "resource.h"
#include "services.h"

// Writes at most FILENAME_LENGTH characters and a terminator, which fits both FileName and
// TextFontName; a longer source is cut short rather than overrunning the field.
static void CopyText(char *to, const char *from)
{
  snprintf(to, FILENAME_LENGTH + 1, "%s", from);
}

// The document settings that start from a Default global of the same name: one row per setting.
#define RECORD(field, global) {offsetof(BLOCKSET, field), &global}
// Each row pairs a field's byte offset with its Default global. CreateNewFile copies every row and
// FindRecordDefault searches them by offset, so each field named here must be a 32-bit integer,
// because RecordField reads it as int32_t. Shadow.On shows that a field inside an embedded record
// works too, since offsetof reaches into it.
const RECORDDEFAULT recorddefaults[] = {
    RECORD(Opacity, DefaultOpacity),
    RECORD(FragmentPasteMode, DefaultFragmentPasteMode),
    RECORD(RedTolerance, DefaultRedTolerance),
    RECORD(GreenTolerance, DefaultGreenTolerance),
    RECORD(BlueTolerance, DefaultBlueTolerance),
    RECORD(TextFontSize, DefaultTextFontSize),
    RECORD(TextFontBold, DefaultTextFontBold),
    RECORD(TextFontItal, DefaultTextFontItal),
    RECORD(TextFontJust, DefaultTextFontJust),
    RECORD(TextFontUnder, DefaultTextFontUnder),
    RECORD(TextFontCharacterSpace, DefaultTextFontCharacterSpace),
    RECORD(TextFontLineSpace, DefaultTextFontLineSpace),
    RECORD(Antialias, DefaultAntialias),
    RECORD(SolidFillMode, DefaultSolidFillMode),
    RECORD(LineThickness, DefaultLineThickness),
    RECORD(LineCap, DefaultLineCap),
    RECORD(BrushThickness, DefaultBrushThickness),
    RECORD(BrushShape, DefaultBrushShape),
    RECORD(BrushType, DefaultBrushType),
    RECORD(BrushSoftness, DefaultBrushSoftness),
    RECORD(AirBrushThickness, DefaultAirBrushThickness),
    RECORD(AirBrushShape, DefaultAirBrushShape),
    RECORD(AirBrushSoftness, DefaultAirBrushSoftness),
    RECORD(AirBrushFlow, DefaultAirBrushFlow),
    RECORD(EraserBrushThickness, DefaultEraserBrushThickness),
    RECORD(EraserBrushShape, DefaultEraserBrushShape),
    RECORD(EraserBrushType, DefaultEraserBrushType),
    RECORD(EraserBrushSoftness, DefaultEraserBrushSoftness),
    RECORD(HardBrushThickness, DefaultHardBrushThickness),
    RECORD(HardBrushShape, DefaultHardBrushShape),
    RECORD(HardBrushAngle, DefaultHardBrushAngle),
    RECORD(HardBrushFlat, DefaultHardBrushFlat),
    RECORD(ReplacerSize, DefaultReplacerSize),
    RECORD(MatchType, DefaultMatchType),
    RECORD(SpraycanThickness, DefaultSpraycanThickness),
    RECORD(SpraycanFlow, DefaultSpraycanFlow),
    RECORD(UndoThickness, DefaultUndoThickness),
    RECORD(UndoShape, DefaultUndoShape),
    RECORD(UndoType, DefaultUndoType),
    RECORD(UndoSoftness, DefaultUndoSoftness),
    RECORD(FillType, DefaultFillType),
    RECORD(GridActive, DefaultGridActive),
    RECORD(GridShow, DefaultGridShow),
    RECORD(GridHorizontal, DefaultGridHorizontal),
    RECORD(GridVertical, DefaultGridVertical),
    RECORD(Shadow.On, DefaultShadow),
};
#undef RECORD
// Taken from the array's own size, so adding or removing a row keeps the count right.
const int RECORDDEFAULT_COUNT = (int)(sizeof recorddefaults / sizeof recorddefaults[0]);

// Linear search over the rows. A field with no row, such as the offset of Modified, gives null.
const RECORDDEFAULT *FindRecordDefault(size_t field)
{
  for (const RECORDDEFAULT &d : recorddefaults)
    if (d.Field == field) return &d;
  return nullptr;
}

int CreateNewFile(BLOCKSET *r)
{
  // Zeroing first leaves every field not set below at 0 or null: Modified, Image, UndoImage,
  // Window, ToolWindow and the undo colours.
  memset(r, 0, sizeof *r);
  r->CurrentTool = 0;
  r->ViewMode = DefaultViewMode;
  CopyText(r->FileName, FetchString(IDS_UNTITLED));
  r->PaintColour = DefaultPaintColour;
  r->FillColour = DefaultFillColour;
  r->PaperColour = DefaultPaperColour;
  // -1 means no tool to return to after the eyedropper.
  r->PreviousTool = -1;
  r->ImageType = IMAGE_NONE;
  // Runs after the memset, so each table field ends up holding its Default global's current value.
  for (const RECORDDEFAULT &d : recorddefaults) *RecordField(r, d) = *d.Default;
  CopyText(r->TextFontName, DefaultTextFontName);
  // Gradient and shadow settings come from their own globals rather than the table. Shadow.On is
  // the exception and was already set by the loop above.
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
  r->Shadow.Type = ShadowType;
  r->Shadow.Color = ShadowColor;
  r->Shadow.Direction = ShadowDirection;
  r->Shadow.Opacity = ShadowOpacity;
  r->Shadow.Offset = ShadowOffset;
  r->Shadow.Soft = ShadowSoft;
  return 1;
}

// The window's user-data word holds the record's movable-memory handle, and a window without one
// gives null. Window is refreshed on every successful lock. Each successful lock needs a matching
// UnlockBlockSet, which ScopedBlockSet supplies.
BLOCKSET *LockBlockSet(HWND window)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA);
  if (!block) return nullptr;
  BLOCKSET *r = (BLOCKSET *)GlobalLock(block);
  if (r) r->Window = window;
  return r;
}

// Always returns 0, whether or not a handle was found.
int UnlockBlockSet(HWND window)
{
  HGLOBAL block = (HGLOBAL)GetWindowLongPtrA(window, GWLP_USERDATA);
  if (block) GlobalUnlock(block);
  return 0;
}

// For example, a grey image whose FillType is FILL_TEXTURE drops to FILL_SOLID, while its other
// fill types are kept. Paletted and mono images force FILL_SOLID but leave Gradient.ImageType as
// it was.
void SetImageType(BLOCKSET *r)
{
  // A record without an image takes the default branch and becomes IMAGE_NONE with a solid fill.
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

// Image is cleared after freeing, so a second call frees nothing twice. The return value is 0 on
// every path.
int FreeBlocks(HWND, BLOCKSET *r)
{
  if (!r) return 0;
  if (r->Image) GlobalFree(r->Image);
  r->Image = 0;
  DestroyMatrix(&r->Matrix);
  return 0;
}

// As FreeBlocks, but for the undo copy alone.
int FreeUndo(HWND, BLOCKSET *r)
{
  if (!r) return 0;
  if (r->UndoImage) GlobalFree(r->UndoImage);
  r->UndoImage = 0;
  return 0;
}

// A grey document stores its level in the low byte, so 0x80 becomes 0x808080. This relies on
// ImageType already being set by SetImageType.
COLORREF AdjustPixel(const BLOCKSET *r, COLORREF colour)
{
  if (r->ImageType != IMAGE_GREY) return colour;
  DWORD g = colour & 0xFF;
  return g + 256 * g + 65536 * g;
}

// Returns 0 without an image or readable dimensions, and 1 otherwise. Above 8 bits the colours are
// left untouched. At 4 bits, n is 16, so each colour is matched against the palette's first 16
// entries.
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
  // A null record gives 0, which is black.
  if (!r) return 0;
  switch (r->ImageType) {
  case IMAGE_TRUECOLOUR:
    return field;
  case IMAGE_GREY:
    // The low byte is the grey level, so 0x40 becomes 0x404040.
    return (field & 0xFF) * 0x010101;
  case IMAGE_PALETTED:
  case IMAGE_MONO: {
    BYTE palette[PALETTE_BYTES];
    if (!r->Image || !GetBitmapDimensions(r->Image, nullptr, nullptr, nullptr, palette)) return 0;
    // The low byte indexes RGB triplets, so index 2 reads bytes 6 to 8. Red goes to the low byte
    // of the result.
    const BYTE *e = palette + 3 * (field & 0xFF);
    return e[0] + 256 * e[1] + 65536 * e[2];
  }
  // IMAGE_NONE and any unknown type give black.
  default:
    return 0;
  }
}

// Passing 0 for a null record avoids dereferencing it; DisplayColour then returns 0.
COLORREF GetPaintColour(const BLOCKSET *r) { return DisplayColour(r, r ? r->PaintColour : 0); }
COLORREF GetFillColour(const BLOCKSET *r) { return DisplayColour(r, r ? r->FillColour : 0); }
COLORREF GetPaperColour(const BLOCKSET *r) { return DisplayColour(r, r ? r->PaperColour : 0); }
