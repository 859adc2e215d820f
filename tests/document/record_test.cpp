// The document record: seeding from the configuration, image types and the document colours.
#include "blockset.h"
#include "config.h"
#include "dibtest.h"
#include "globals.h"
#include "imagefile.h"
#include "palette.h"
#include <stddef.h>
#include <string.h>

namespace {

// Pairs a configuration global with the byte offset of the BLOCKSET field that CreateNewFile is
// expected to copy it into; the test reads each field as a raw int32_t at that offset, so every
// listed field must be four bytes wide.
struct SeededField {
  int32_t *global;
  size_t offset; // of the field in BLOCKSET
};
// offsetof with a nested member such as Shadow.On or Gradient.Type gives the offset from the start
// of BLOCKSET, so nested and top-level fields share one table.
#define FIELD(g, f) {&g, offsetof(BLOCKSET, f)}
// Each row's index i becomes its distinct test value 1000 + i, so a field seeded from the wrong
// global shows up as a mismatch naming that row.
const SeededField seeded[] = {
    FIELD(DefaultViewMode, ViewMode), FIELD(DefaultOpacity, Opacity),
    FIELD(DefaultFragmentPasteMode, FragmentPasteMode), FIELD(DefaultRedTolerance, RedTolerance),
    FIELD(DefaultGreenTolerance, GreenTolerance), FIELD(DefaultBlueTolerance, BlueTolerance),
    FIELD(DefaultTextFontSize, TextFontSize), FIELD(DefaultTextFontBold, TextFontBold),
    FIELD(DefaultTextFontItal, TextFontItal), FIELD(DefaultTextFontJust, TextFontJust),
    FIELD(DefaultTextFontUnder, TextFontUnder), FIELD(DefaultTextFontCharacterSpace, TextFontCharacterSpace),
    FIELD(DefaultTextFontLineSpace, TextFontLineSpace), FIELD(DefaultAntialias, Antialias),
    FIELD(DefaultSolidFillMode, SolidFillMode), FIELD(DefaultLineThickness, LineThickness),
    FIELD(DefaultLineCap, LineCap), FIELD(DefaultBrushThickness, BrushThickness),
    FIELD(DefaultBrushShape, BrushShape), FIELD(DefaultBrushType, BrushType),
    FIELD(DefaultBrushSoftness, BrushSoftness), FIELD(DefaultAirBrushThickness, AirBrushThickness),
    FIELD(DefaultAirBrushShape, AirBrushShape), FIELD(DefaultAirBrushSoftness, AirBrushSoftness),
    FIELD(DefaultAirBrushFlow, AirBrushFlow), FIELD(DefaultEraserBrushThickness, EraserBrushThickness),
    FIELD(DefaultEraserBrushShape, EraserBrushShape), FIELD(DefaultEraserBrushType, EraserBrushType),
    FIELD(DefaultEraserBrushSoftness, EraserBrushSoftness), FIELD(DefaultHardBrushThickness, HardBrushThickness),
    FIELD(DefaultHardBrushShape, HardBrushShape), FIELD(DefaultHardBrushAngle, HardBrushAngle),
    FIELD(DefaultHardBrushFlat, HardBrushFlat), FIELD(DefaultReplacerSize, ReplacerSize),
    FIELD(DefaultMatchType, MatchType), FIELD(DefaultSpraycanThickness, SpraycanThickness),
    FIELD(DefaultSpraycanFlow, SpraycanFlow), FIELD(DefaultUndoThickness, UndoThickness),
    FIELD(DefaultUndoShape, UndoShape), FIELD(DefaultUndoType, UndoType),
    FIELD(DefaultUndoSoftness, UndoSoftness), FIELD(DefaultGridActive, GridActive),
    FIELD(DefaultGridShow, GridShow), FIELD(DefaultGridHorizontal, GridHorizontal),
    FIELD(DefaultGridVertical, GridVertical), FIELD(DefaultPaintColour, PaintColour),
    FIELD(DefaultFillColour, FillColour), FIELD(DefaultPaperColour, PaperColour),
    FIELD(DefaultFillType, FillType), FIELD(DefaultShadow, Shadow.On),
    FIELD(GradientType, Gradient.Type), FIELD(GradientStartColour, Gradient.StartColour),
    FIELD(GradientEndColour, Gradient.EndColour), FIELD(GradientEdgePad, Gradient.EdgePad),
    FIELD(GradientCenterX, Gradient.CenterX), FIELD(GradientCenterY, Gradient.CenterY),
    FIELD(GradientMidpoint, Gradient.Midpoint), FIELD(GradientAngle, Gradient.Angle),
    FIELD(ShadowType, Shadow.Type), FIELD(ShadowColor, Shadow.Color), FIELD(ShadowDirection, Shadow.Direction),
    FIELD(ShadowOpacity, Shadow.Opacity), FIELD(ShadowOffset, Shadow.Offset), FIELD(ShadowSoft, Shadow.Soft),
};

// TearDown frees the undo data and blocks of r after every test, also when a failed ASSERT has
// ended the test early.
class Record : public ::testing::Test {
protected:
  // hInst is pointed at the test executable's own module before any record is made.
  void SetUp() override { hInst = GetModuleHandleA(nullptr); }
  void TearDown() override
  {
    FreeUndo(nullptr, &r);
    FreeBlocks(nullptr, &r);
  }
  // Every test fills r through CreateNewFile before reading it.
  BLOCKSET r;
};

} // namespace

TEST_F(Record, NewRecordTakesEveryDefault)
{
  // Give every seeding global its own value, then restore them.
  std::vector<int32_t> saved;
  // The globals are shared with other tests, so their values are saved here and put back row by
  // row below.
  for (size_t i = 0; i < std::size(seeded); i++) {
    saved.push_back(*seeded[i].global);
    *seeded[i].global = 1000 + (int32_t)i;
  }
  strcpy(DefaultTextFontName, "Liberation Sans");
  // Every byte starts as 0x5A, so a field CreateNewFile leaves unwritten reads 0x5A5A5A5A and
  // cannot pass as, for example, row 0's expected 1000.
  memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(CreateNewFile(&r), 1);
  for (size_t i = 0; i < std::size(seeded); i++) {
    int32_t field;
    // memcpy reads the field without casting a misaligned or differently typed pointer.
    memcpy(&field, (const BYTE *)&r + seeded[i].offset, sizeof field);
    EXPECT_EQ(field, 1000 + (int32_t)i) << "row " << i;
    *seeded[i].global = saved[i];
  }
  // The record holds its own copy of the name: changing the global afterwards leaves
  // r.TextFontName as Liberation Sans.
  strcpy(DefaultTextFontName, "ARIAL");
  EXPECT_STREQ(r.TextFontName, "Liberation Sans");
  EXPECT_STREQ(r.FileName, "Untitled");
  EXPECT_EQ(r.CurrentTool, 0);
  EXPECT_EQ(r.PreviousTool, -1);
  EXPECT_EQ(r.ImageType, IMAGE_NONE);
  EXPECT_EQ(r.Image, (HDIB)0);
  EXPECT_EQ(r.UndoAvailable, 0);
  EXPECT_EQ(r.Shadow.Owner, nullptr);
  EXPECT_EQ(r.Gradient.ImageType, 0);
  // The texture's factory settings and the built-in 120 x 120 tile.
  EXPECT_EQ(r.Texture.MatrixSize, 64);
  EXPECT_EQ(r.Texture.SeedValue5, 10004u);
  EXPECT_FLOAT_EQ(r.Texture.Dimension3, 2.15f);
  // The last argument of GetBitmapDimensions is passed as nullptr because only width, height and
  // depth are checked.
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(GetBitmapDimensions(r.Matrix.Tile, &w, &h, &bits, nullptr));
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 120);
  EXPECT_EQ(bits, 24);
}

// The cases show that true colour keeps a matrix fill and grey keeps a gradient, while texture and
// matrix on grey, and any fill on paletted or mono, become solid; Gradient.ImageType becomes 0, 1
// or 4, and stays 77 for paletted and mono.
TEST_F(Record, ImageTypeDecidesTheFillType)
{
  BYTE grey[PALETTE_BYTES], cube[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  GetDefaultPalette(cube, nullptr, PALETTE_256);
  struct {
    const BYTE *palette;
    int bits, fillBefore, type, fillAfter, gradientType;
  } cases[] = {
      {nullptr, 24, FILL_MATRIX, IMAGE_TRUECOLOUR, FILL_MATRIX, 0},
      {grey, 8, FILL_GRADIENT, IMAGE_GREY, FILL_GRADIENT, 1},
      {grey, 8, FILL_TEXTURE, IMAGE_GREY, FILL_SOLID, 1},
      {grey, 8, FILL_MATRIX, IMAGE_GREY, FILL_SOLID, 1},
      {cube, 8, FILL_GRADIENT, IMAGE_PALETTED, FILL_SOLID, 77},
      {cube, 1, FILL_GRADIENT, IMAGE_MONO, FILL_SOLID, 77},
      {nullptr, 0, FILL_GRADIENT, IMAGE_NONE, FILL_SOLID, 4},
  };
  for (auto c : cases) {
    CreateNewFile(&r);
    // A depth of 0 leaves the record without an image, which gives IMAGE_NONE.
    r.Image = c.bits ? CreateDib(4, 4, c.palette, c.bits) : 0;
    r.FillType = c.fillBefore;
    // 77 is set before each case so that a Gradient.ImageType which SetImageType leaves alone
    // stays visible as 77.
    r.Gradient.ImageType = 77;
    SetImageType(&r);
    EXPECT_EQ(r.ImageType, c.type);
    EXPECT_EQ(r.FillType, c.fillAfter) << c.type;
    EXPECT_EQ(r.Gradient.ImageType, c.gradientType) << c.type;
    // Each case's image is freed before the next CreateNewFile starts a fresh record.
    FreeBlocks(nullptr, &r);
  }
}

TEST_F(Record, ColoursInTheTermsOfTheImage)
{
  BYTE grey[PALETTE_BYTES], mono[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  GetDefaultPalette(mono, nullptr, PALETTE_MONO);
  CreateNewFile(&r);
  // With no image the paper colour is 0, and GetPaintColour takes a null record and also gives 0.
  EXPECT_EQ(GetPaperColour(&r), 0u); // no image
  EXPECT_EQ(GetPaintColour(nullptr), 0u);

  r.Image = CreateDib(2, 2, nullptr, 24);
  SetImageType(&r);
  r.PaintColour = 0x123456;
  EXPECT_EQ(GetPaintColour(&r), 0x123456u);
  EXPECT_EQ(AdjustPixel(&r, 0x123456), 0x123456u);
  COLORREF before[3] = {r.PaintColour, r.FillColour, r.PaperColour};
  EXPECT_EQ(AdjustToolColours(&r), 1); // true colour: nothing changes
  EXPECT_EQ(r.PaintColour, before[0]);
  EXPECT_EQ(r.FillColour, before[1]);
  EXPECT_EQ(r.PaperColour, before[2]);
  FreeBlocks(nullptr, &r);

  r.Image = CreateDib(2, 2, grey, 8);
  SetImageType(&r);
  // On a grey image the paper colour is an index: 0x80 is looked up in the grey palette and shown
  // as 0x808080.
  r.PaperColour = 0x80;
  EXPECT_EQ(GetPaperColour(&r), 0x808080u);
  // The colour 0x123456 is mapped to the grey level 0x56, shown as 0x565656.
  EXPECT_EQ(AdjustPixel(&r, 0x123456), 0x565656u);
  FreeBlocks(nullptr, &r);

  r.Image = CreateDib(2, 2, mono, 1);
  SetImageType(&r);
  r.PaintColour = RGB(10, 10, 10);
  r.PaperColour = RGB(250, 250, 250);
  r.FillColour = RGB(128, 200, 128);
  // On mono the tool colours become indices: near-black RGB(10, 10, 10) gives 0, while RGB(250,
  // 250, 250) and RGB(128, 200, 128) give 1.
  EXPECT_EQ(AdjustToolColours(&r), 1);
  EXPECT_EQ(r.PaintColour, 0u);
  EXPECT_EQ(r.PaperColour, 1u);
  EXPECT_EQ(r.FillColour, 1u);
  // The indices are shown through the mono table again: index 1 as white and index 0 as black.
  EXPECT_EQ(GetPaperColour(&r), 0xFFFFFFu);
  EXPECT_EQ(GetPaintColour(&r), 0u);
}

TEST_F(Record, LoadedFromAFileThroughItsPlugin)
{
  char path[MAX_PATH];
  GetTempPathA(sizeof path, path);
  strcat(path, "record-load.bmp");
  // The file is deleted first, so a leftover from an earlier run cannot make the missing-file load
  // succeed.
  DeleteFileA(path);
  CreateNewFile(&r);
  // A failed load returns 0 and leaves r.Image empty.
  EXPECT_EQ(LoadGraphicFile(nullptr, &r, path), 0); // no such file
  EXPECT_EQ(r.Image, (HDIB)0);
  HDIB image = CreateDib(7, 5, nullptr, 24);
  // A 7 x 5 24-bit image is written and freed, then loaded back to check that its size survives
  // the plugin.
  ASSERT_EQ(WriteImage(path, image), 1);
  GlobalFree(image);
  EXPECT_EQ(LoadGraphicFile(nullptr, &r, path), 1);
  int w = 0, h = 0;
  ASSERT_TRUE(GetBitmapDimensions(r.Image, &w, &h, nullptr, nullptr));
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  DeleteFileA(path);
}
