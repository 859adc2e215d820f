// The document record: every document window owns one BLOCKSET (its image, the single undo copy, the
// document's colours and every tool setting), kept in movable memory whose handle sits in the window's
// user-data word and locked by window handle for the length of one message or command.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <type_traits>
#include "dib.h"
#include "fillstyles.h"

#define FILENAME_LENGTH 260

struct BLOCKSET {
  char FileName[FILENAME_LENGTH + 1]; // path of the document, also the window title
  int32_t ViewMode;                   // index into viewmodetable; 5 is 100 percent
  HWND Window;                        // the document window, stored by every LockBlockSet
  int32_t Modified;                   // changed since the last save
  int32_t CurrentTool;                // 0..17
  int32_t UndoAvailable;
  int32_t HasFileName;                // opened from a file or saved under a chosen name
  int32_t UndoModified;
  int32_t UndoCurrentTool;
  HDIB Image;                         // the document image, 0 for none
  HDIB UndoImage;                     // the single undo image, 0 for none
  HWND ToolWindow;                    // the active tool window, 0 for none
  COLORREF PaintColour;               // colours in the terms of the image type: 0x00BBGGRR, an index or a
  COLORREF FillColour;                // grey level
  COLORREF PaperColour;
  COLORREF UndoPaintColour;
  COLORREF UndoFillColour;
  COLORREF UndoPaperColour;
  int32_t ImageType;                  // IMAGE_TRUECOLOUR .. IMAGE_NONE
  int32_t FillType;                   // FILL_SOLID .. FILL_MATRIX
  HCURSOR Cursor;                     // cursor of the current tool
  int32_t Opacity;                    // 0..255
  int32_t FragmentPasteMode;          // 0 opaque, 1 paper transparent, 2 colours near the paper transparent
  int32_t RedTolerance;
  int32_t GreenTolerance;
  int32_t BlueTolerance;
  int32_t PreviousTool;               // tool to return to after the eyedropper, -1 none
  int32_t TextFontSize;
  int32_t TextFontBold;
  int32_t TextFontItal;
  int32_t TextFontJust;               // 0 left, 1 centre, 2 right
  int32_t TextFontUnder;
  int32_t TextFontCharacterSpace;     // percent
  int32_t TextFontLineSpace;          // percent
  char TextFontName[FILENAME_LENGTH + 1];
  int32_t Antialias;
  int32_t SolidFillMode;              // 0 fill colour, 1 hollow, 2 paper colour
  int32_t LineThickness;
  int32_t LineCap;                    // 0 round, 0x2200 flat
  int32_t BrushThickness;
  int32_t BrushShape;
  int32_t BrushType;
  int32_t BrushSoftness;
  int32_t AirBrushThickness;
  int32_t AirBrushShape;
  int32_t AirBrushSoftness;
  int32_t AirBrushFlow;
  int32_t EraserBrushThickness;
  int32_t EraserBrushShape;
  int32_t EraserBrushType;
  int32_t EraserBrushSoftness;
  int32_t HardBrushThickness;
  int32_t HardBrushShape;
  int32_t HardBrushAngle;
  int32_t HardBrushFlat;
  int32_t ReplacerSize;
  int32_t MatchType;
  int32_t SpraycanThickness;
  int32_t SpraycanFlow;
  int32_t UndoThickness;
  int32_t UndoShape;
  int32_t UndoType;
  int32_t UndoSoftness;
  GRADIENT Gradient;
  TEXTURE Texture;
  MATRIX Matrix;
  SHADOW Shadow;
  int32_t GridActive;
  int32_t GridShow;
  int32_t GridHorizontal;             // grid spacing in image pixels
  int32_t GridVertical;
};

// A document setting bound to the Default global it starts from (and that the settings window updates when
// UpdateDefaults is on).
struct RECORDDEFAULT {
  size_t Field;     // byte offset of the 32-bit field in BLOCKSET (fields of the embedded records too)
  int32_t *Default;
};
extern const RECORDDEFAULT recorddefaults[];
extern const int RECORDDEFAULT_COUNT;
static_assert(std::is_standard_layout<BLOCKSET>::value, "record fields are addressed by their offsets");

// The field of a row in a record.
inline int32_t *RecordField(BLOCKSET *record, const RECORDDEFAULT &row) { return (int32_t *)((BYTE *)record + row.Field); }
inline const int32_t *RecordField(const BLOCKSET *record, const RECORDDEFAULT &row)
{
  return (const int32_t *)((const BYTE *)record + row.Field);
}
// The row of the field at that offset, or null when the field does not start from a Default global.
const RECORDDEFAULT *FindRecordDefault(size_t field);

// Fills a record with the defaults of the configuration; returns 1.
int CreateNewFile(BLOCKSET *record);
// The locked record of a document window (its Window field set), or null.
BLOCKSET *LockBlockSet(HWND window);
int UnlockBlockSet(HWND window);
// Classifies the image and brings the fill settings into line with its type.
void SetImageType(BLOCKSET *record);
// Reads the image file at path into the record's Image; 1 when an image was read.
int LoadGraphicFile(HWND window, BLOCKSET *record, const char *path);
int FreeBlocks(HWND window, BLOCKSET *record);
int FreeUndo(HWND window, BLOCKSET *record);
// A grey document's colour spread to the three channels; other documents' colours unchanged.
COLORREF AdjustPixel(const BLOCKSET *record, COLORREF colour);
// Maps the three colours of a paletted or mono image to the nearest palette entries.
int AdjustToolColours(BLOCKSET *record);
// The document colours as 0x00BBGGRR for display.
COLORREF GetPaintColour(const BLOCKSET *record);
COLORREF GetFillColour(const BLOCKSET *record);
COLORREF GetPaperColour(const BLOCKSET *record);

// The record of a document window locked for the life of this object: locked when it is made, unlocked when
// it goes, on every path out of the handler that made it. Test it with `if` before use:
//   ScopedBlockSet r(window);
//   if (!r) return;
//   r->Modified = 1;
class ScopedBlockSet {
public:
  explicit ScopedBlockSet(HWND window) : window_(window), record_(LockBlockSet(window)) {}
  ~ScopedBlockSet()
  {
    if (record_) UnlockBlockSet(window_);
  }
  ScopedBlockSet(const ScopedBlockSet &) = delete;
  ScopedBlockSet &operator=(const ScopedBlockSet &) = delete;

  // The locked record, or null when the window has none.
  operator BLOCKSET *() const { return record_; }
  BLOCKSET *operator->() const { return record_; }
  BLOCKSET *get() const { return record_; } // for templates over records, which take no conversion

private:
  HWND window_;
  BLOCKSET *record_;
};
