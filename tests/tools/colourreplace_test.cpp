// The colour replacer's pixel code: which pixels match the paper colour (exactly, or within the colour
// tolerances), what they become at the opacity on every image type, and that a stroke never compounds.
#include <vector>
#include "colourreplace.h"
#include "dibtest.h"
#include "imageutil.h"
#include "palette.h"

namespace {

const int Count = 8, Side = 16;

// A row of Count pixels of the values given, the copy of it taken at the press, and the work square.
struct Row {
  LockedDib Image, Copy, Work;
  Row(int bits, const BYTE *palette, const std::vector<int32_t> &values)
      : Image(Filled(bits, palette, values)), Copy(DuplicateObject(Image.handle())),
        Work(CreateDib(Side, Side, palette, bits))
  {
  }
  static HDIB Filled(int bits, const BYTE *palette, const std::vector<int32_t> &values)
  {
    HDIB image = CreateDib(Count, 1, palette, bits);
    BITMAPINFOHEADER *bi = LockDib(image);
    for (int x = 0; x < Count; x++) PutDibPixel(bi, x, 0, values[x % values.size()]);
    UnlockDib(image);
    return image;
  }
  // One square over the whole row.
  int Replace(const REPLACESETTINGS &s) { return ReplaceSquare({Image.get(), Copy.get(), Work.get(), {0, 0}}, s, Count / 2, 0); }
};

REPLACESETTINGS Settings(int type, int match, COLORREF paper, COLORREF paint, int opacity = 255, int tolerance = 16)
{
  REPLACESETTINGS s = {};
  s.Document.ImageType = type;
  s.Document.Opacity = opacity;
  s.Document.RedTolerance = s.Document.GreenTolerance = s.Document.BlueTolerance = tolerance;
  s.MatchType = match;
  s.Paper = paper;
  s.Paint = paint;
  return s;
}

int Mix(int old, int colour, int a) { return old * (255 - a) / 255 + colour * a / 255; }

} // namespace

// The thresholds: within the tolerances a pixel is replaced when every channel differs from the paper
// colour by less than the tolerance (15 replaced, 16 kept); Exact replaces the paper colour's value only.
TEST(ColourReplacer, MatchesThePaperColourExactlyOrWithinTheTolerances)
{
  const COLORREF paper = RGB(128, 128, 128);
  struct Case {
    int type, match;
    COLORREF paper;
    int32_t value;
    bool replaced;
  } cases[] = {
      {IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, RGB(143, 143, 143), true},
      {IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, RGB(113, 128, 128), true},
      {IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, RGB(144, 128, 128), false},
      {IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, RGB(128, 112, 128), false},
      {IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, RGB(128, 128, 144), false},
      {IMAGE_TRUECOLOUR, MATCH_EXACT, paper, RGB(128, 128, 128), true},
      {IMAGE_TRUECOLOUR, MATCH_EXACT, paper, RGB(128, 129, 128), false},
      // A grey document's paper colour held as the level spread over three bytes matches the level.
      {IMAGE_GREY, MATCH_EXACT, paper, 128, true},
      {IMAGE_GREY, MATCH_EXACT, paper, 129, false},
      {IMAGE_GREY, MATCH_TOLERANCE, paper, 143, true},
      {IMAGE_GREY, MATCH_TOLERANCE, paper, 113, true},
      {IMAGE_GREY, MATCH_TOLERANCE, paper, 144, false},
      {IMAGE_GREY, MATCH_TOLERANCE, 128, 140, true},
      // Paletted and mono images compare the index, whatever the tolerances.
      {IMAGE_PALETTED, MATCH_TOLERANCE, 5, 5, true},
      {IMAGE_PALETTED, MATCH_TOLERANCE, 5, 6, false},
      {IMAGE_PALETTED, MATCH_EXACT, 5, 5, true},
      {IMAGE_MONO, MATCH_TOLERANCE, 1, 1, true},
      {IMAGE_MONO, MATCH_EXACT, 1, 0, false},
      {IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, NOPIXEL, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ReplacerMatches(Settings(c.type, c.match, c.paper, 0), c.value), c.replaced)
        << "type " << c.type << " match " << c.match << " value " << std::hex << c.value;
}

TEST(ColourReplacer, ReplacesMatchingPixelsOfTheCopyAtTheOpacity)
{
  const COLORREF paper = RGB(128, 128, 128), paint = RGB(0, 0, 255);
  for (int opacity : {255, 128}) {
    SCOPED_TRACE(opacity);
    Row row(24, nullptr, {(int32_t)RGB(140, 130, 120), (int32_t)RGB(144, 128, 128)});
    REPLACESETTINGS s = Settings(IMAGE_TRUECOLOUR, MATCH_TOLERANCE, paper, paint, opacity);
    ASSERT_EQ(row.Replace(s), 1);
    // A second pass in the same stroke reads the copy again: nothing moves further.
    ASSERT_EQ(row.Replace(s), 1);
    const int32_t replaced = RGB(Mix(140, 0, opacity), Mix(130, 0, opacity), Mix(120, 255, opacity));
    for (int x = 0; x < Count; x++) {
      EXPECT_EQ(row.Image.pixel(x, 0), x % 2 ? (int32_t)RGB(144, 128, 128) : replaced) << x;
      // The work square holds the row's pixels where they lie under it.
      EXPECT_EQ(row.Work.pixel(Side / 2 - Count / 2 + x, Side / 2), row.Image.pixel(x, 0));
    }
  }
}

TEST(ColourReplacer, GreyImagesTakeThePaintLevel)
{
  BYTE grey[PALETTE_BYTES];
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  Row row(8, grey, {128, 200});
  ASSERT_EQ(row.Replace(Settings(IMAGE_GREY, MATCH_EXACT, RGB(128, 128, 128), RGB(30, 30, 30))), 1);
  for (int x = 0; x < Count; x++) EXPECT_EQ(row.Image.pixel(x, 0), x % 2 ? 200 : 30) << x;
}

// Below full opacity a paletted image blends the two entries' colours and takes the nearest entry, not
// the blend of the indices; at full opacity the paint colour's index is written.
TEST(ColourReplacer, PalettedImagesBlendColoursAndMapBack)
{
  BYTE palette[PALETTE_BYTES] = {};
  const BYTE entries[] = {0, 0, 0, 255, 0, 0, 128, 0, 0, 0, 0, 255, 200, 200, 200};
  for (size_t i = 0; i < sizeof entries; i++) palette[i] = entries[i];
  for (int opacity : {255, 128}) {
    Row row(8, palette, {0, 4});
    ASSERT_EQ(row.Replace(Settings(IMAGE_PALETTED, MATCH_EXACT, 0, 1, opacity)), 1);
    for (int x = 0; x < Count; x++) EXPECT_EQ(row.Image.pixel(x, 0), x % 2 ? 4 : opacity == 255 ? 1 : 2) << opacity << " at " << x;
  }
}

TEST(ColourReplacer, MissingImagesReplaceNothing)
{
  Row row(24, nullptr, {(int32_t)RGB(128, 128, 128)});
  EXPECT_EQ(ReplaceSquare({row.Image.get(), nullptr, row.Work.get(), {0, 0}}, Settings(IMAGE_TRUECOLOUR, MATCH_EXACT, RGB(128, 128, 128), 0), 4, 0), 0);
  EXPECT_EQ(row.Image.pixel(0, 0), (int32_t)RGB(128, 128, 128));
}
