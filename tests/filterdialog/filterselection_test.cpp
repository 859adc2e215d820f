// The selection paths of a filter run, the selection's context menu, the panes' zoom and pan limits, the
// help topics and the block copy: on real packed DIBs, without windows.
#include "blockcopy.h"
#include "commands.h"
#include "dibtest.h"
#include "filterdialog.h"
#include "filterparams.h"
#include "filtermenu.h"
#include "filterpanes.h"
#include "filterselection.h"
#include "filtertable.h"
#include "imageutil.h"
#include "offeredfilters.h"
#include "palette.h"
#include "toolparam.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A true-colour image whose pixel (x, y) is x + 16 y, and a 1-bit mask set on its left half.
HDIB Picture(int width, int height)
{
  // Pixel (x, y) holds x + 16 y, so (3, 2) holds 35. The values stay distinct for widths up to 16,
  // which lets a test tell where any pixel came from.
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, x + 16 * y);
  UnlockDib(image);
  return image;
}
HDIB LeftHalfMask(int width, int height)
{
  // The two-entry palette is black then white. Index 1 marks the selected columns 0 to width / 2 -
  // 1, for example columns 0 to 3 of an 8-wide mask.
  BYTE palette[6] = {0, 0, 0, 255, 255, 255};
  HDIB mask = CreateDib(width, height, palette, 1);
  BITMAPINFOHEADER *bi = LockDib(mask);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width / 2; x++) PutDibPixel(bi, x, y, 1);
  UnlockDib(mask);
  return mask;
}

// Joins the item texts in menu order with ", ", the same form OfferedFilterNames returns. Each
// item's id must also be at least CMD_FILTER. The 64-byte buffer cuts longer names short.
std::string MenuNames(HMENU menu)
{
  std::string names;
  for (int i = 0; i < GetMenuItemCount(menu); i++) {
    char text[64] = "";
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    names += (i ? ", " : "") + std::string(text);
    EXPECT_GE((int)GetMenuItemID(menu, i), CMD_FILTER);
  }
  return names;
}

} // namespace

TEST(FilterSelection, NothingFloatingMeansTheWholeImage)
{
  // A selector tool without a floating image is no selection: the run takes the document image.
  for (int tool : {(int)SELECTOR_RECTANGLE, (int)SELECTOR_IRREGULAR, (int)SELECTOR_WAND, 5}) {
    FILTERSELECTION s = {tool, 0, 0};
    FILTERPARAM param = {};
    // A null return means no copy was made. A null Source with IsSelection 0 leaves the run on the
    // document image.
    EXPECT_EQ(FilterTakeSelection(&s, 0xFFFFFF, &param), (HDIB)0);
    EXPECT_EQ(param.Source, (HDIB)0);
    EXPECT_EQ(param.IsSelection, 0) << tool;
    // has and mask start at 1, so the checks below prove that FilterSelectionState writes its
    // zeros.
    int has = 1, mask = 1;
    FilterSelectionState(&s, &has, &mask);
    EXPECT_EQ(has, 0);
    EXPECT_EQ(mask, 0);
  }
}

TEST(FilterSelection, RectangleFloatsItsOwnImageOthersAMaskedCopy)
{
  LockedDib image(Picture(8, 4)), mask(LeftHalfMask(8, 4));
  FILTERSELECTION rectangle = {SELECTOR_RECTANGLE, image.handle(), 0};
  FILTERPARAM param = {};
  // A rectangle without a mask gets no copy: its floating image itself becomes Source.
  EXPECT_EQ(FilterTakeSelection(&rectangle, 0x0000FF, &param), (HDIB)0);
  EXPECT_EQ(param.Source, image.handle());
  EXPECT_EQ(param.IsSelection, 1);
  EXPECT_EQ(param.SelectionHasMask, 0);

  FILTERSELECTION lasso = {SELECTOR_IRREGULAR, image.handle(), mask.handle()};
  param = {};
  // With a mask, a new DIB is returned and used as Source. LockedDib holds it for the rest of the
  // test.
  LockedDib copy(FilterTakeSelection(&lasso, 0x0000FF, &param));
  ASSERT_TRUE(copy);
  EXPECT_EQ(param.Source, copy.handle());
  EXPECT_EQ(param.IsSelection, 1);
  EXPECT_EQ(param.SelectionHasMask, 1);
  // Under the mask (columns 0 to 3) the picture's values remain. Every other pixel takes the
  // colour passed in, 0x0000FF.
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 8; x++) EXPECT_EQ(copy.pixel(x, y), x < 4 ? x + 16 * y : 0x0000FF) << x << ", " << y;
}

TEST(FilterSelection, ResultReplacesTheFloatingImageAndOnlyARectangleTakesANewMask)
{
  for (int tool : {(int)SELECTOR_RECTANGLE, (int)SELECTOR_WAND}) {
    HDIB image = Picture(4, 4), mask = LeftHalfMask(4, 4);
    FILTERSELECTION s = {tool, image, mask};
    FILTERPARAM param = {};
    param.Result = Picture(6, 6);
    param.NewMask = LeftHalfMask(6, 6);
    HDIB result = param.Result, newMask = param.NewMask;
    // Both tools take the 6x6 result as their image, and the record's Result is cleared. Only the
    // rectangle also takes NewMask. For the wand, NewMask stays in the record and FilterFreeMasks
    // releases it.
    int replaced = FilterReplaceSelection(&s, &param);
    EXPECT_EQ(s.SelectImage, result);
    EXPECT_EQ(param.Result, (HDIB)0) << "the record lets go of the result";
    if (tool == SELECTOR_RECTANGLE) {
      EXPECT_EQ(replaced, SELECTION_IMAGEANDMASK);
      EXPECT_EQ(s.SelectMask, newMask);
      EXPECT_EQ(param.NewMask, (HDIB)0);
    } else {
      EXPECT_EQ(replaced, SELECTION_IMAGE);
      EXPECT_EQ(s.SelectMask, mask) << "the wand keeps its mask";
      FilterFreeMasks(&param);
    }
    // After the swap the selection holds the result and the mask, so both are freed here.
    GlobalFree(s.SelectImage);
    GlobalFree(s.SelectMask);
  }
  // With nothing floating, FilterReplaceSelection reports SELECTION_UNCHANGED and the caller keeps
  // the result.
  FILTERSELECTION none = {SELECTOR_RECTANGLE, 0, 0};
  FILTERPARAM param = {};
  param.Result = Picture(2, 2);
  EXPECT_EQ(FilterReplaceSelection(&none, &param), SELECTION_UNCHANGED);
  EXPECT_NE(param.Result, (HDIB)0) << "without a selection the result stays with the record";
  GlobalFree(param.Result);
}

// A filtered selection goes back into a document with a colour table by index: every filter a selection of a
// paletted or grey document offers leaves a result whose values are the document's own, each pixel the
// document's entry nearest the colour the filter made (a dither's own palette, or a wider depth), and the
// very values the filter made where it kept the document's table.
TEST(FilterSelection, AResultGoesBackInTheDocumentsColours)
{
  BYTE test[PALETTE_BYTES], grey[PALETTE_BYTES];
  MakeTestPalette(test);
  GetDefaultPalette(grey, nullptr, PALETTE_GREY);
  const struct {
    const char *Name;
    int Bits;
    const BYTE *Palette;
    int ImageType;
  } documents[] = {{"8-bit paletted", 8, test, IMAGE_PALETTED}, {"4-bit paletted", 4, test, IMAGE_PALETTED},
                   {"grey", 8, grey, IMAGE_GREY}};
  for (const auto &d : documents) {
    // The document is filled through a duplicate with indices (x * 7 + y * 13) mod 2^bits; at (1,
    // 1) on the 4-bit document that is 20 mod 16 = 4. A duplicate of the filled picture then
    // replaces the blank document.
    HDIB document = CreateDib(40, 30, d.Palette, d.Bits);
    {
      LockedDib picture(DuplicateObject(document));
      for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) picture.put(x, y, (x * 7 + y * 13) % (1 << d.Bits));
      GlobalFree(document);
      document = DuplicateObject(picture.handle());
    }
    // The block cropped out of the document plays the part of the floating selection for each
    // filter.
    const RECT block = {5, 4, 29, 21};
    LockedDib doc(document);
    for (int row = 0; row < FILTER_COUNT; row++) {
      // Rows without a function, or not allowed on an unmasked selection of this image type, are
      // skipped.
      if (!filtertype[row].Function || !FilterIsValidFilter(d.ImageType, 1, 0, row)) continue;
      // Three variants per filter: BayerType 0, 1 and 2, with RotateAngle 0, 300 and 600.
      for (int32_t variant = 0; variant < 3; variant++) {
        const std::string label = std::string(filtertype[row].Name) + " " + std::to_string(variant) + " on a " + d.Name;
        LockedDib lifted(CropImage(doc.handle(), &block));
        FILTERPARAM param = {};
        RestoreFilterDefaults(&param);
        param.ImageType = d.ImageType;
        param.IsSelection = 1;
        param.BayerType = variant; // the dither to 2, 16 and 256 colours
        param.RotateAngle = 300 * variant;
        param.Source = lifted.handle();
        HDIB made = filtertype[row].Function(lifted.handle(), &param);
        ASSERT_TRUE(made) << label;
        // The filter's own output is duplicated first, because FilterMatchDocument puts its result
        // in param.Result. The expected pixels are worked out from this copy.
        LockedDib original(DuplicateObject(made));
        param.Result = made;
        ASSERT_EQ(FilterMatchDocument(&param, doc.handle()), 1) << label;
        LockedDib matched(param.Result);
        // The matched result now belongs to matched, so it is taken out of the record before
        // FilterFreeMasks.
        param.Result = 0;
        FilterFreeMasks(&param);
        ASSERT_TRUE(matched) << label;
        BYTE table[PALETTE_BYTES], matchedTable[PALETTE_BYTES], originalTable[PALETTE_BYTES];
        const int entries = GetDibPalette(doc.get(), table);
        GetDibPalette(matched.get(), matchedTable);
        GetDibPalette(original.get(), originalTable);
        // The result must carry the document's depth and the first 3 * entries bytes of its colour
        // table.
        ASSERT_EQ(matched->biBitCount, doc->biBitCount) << label;
        ASSERT_EQ(memcmp(table, matchedTable, 3 * entries), 0) << label << ": the document's colour table";
        ASSERT_EQ(matched->biWidth, original->biWidth) << label;
        ASSERT_EQ(matched->biHeight, original->biHeight) << label;
        // When the output already had the document's depth and table, every pixel must keep its
        // value. Otherwise each pixel must become the index of the nearest table entry.
        const bool kept = original->biBitCount == doc->biBitCount && !memcmp(table, originalTable, 3 * entries);
        std::string wrong;
        // The scan stops at the first wrong pixel, so each label reports at most one.
        for (int y = 0; y < original->biHeight && wrong.empty(); y++)
          for (int x = 0; x < original->biWidth && wrong.empty(); x++) {
            int32_t want = original.pixel(x, y);
            if (!kept) {
              const int32_t v = original.pixel(x, y);
              COLORREF c = (COLORREF)v;
              // A paletted output's index is turned into its colour through the output's own
              // table. A wider pixel is read as the colour directly.
              if (original->biBitCount <= 8) c = RGB(originalTable[3 * v], originalTable[3 * v + 1], originalTable[3 * v + 2]);
              long best = -1;
              // Nearest means the smallest squared RGB distance. The strict < keeps the lowest
              // index on a tie: (10,10,10) against (0,0,0) and (20,20,20), both 300 away, gives 0.
              for (int i = 0; i < entries; i++) {
                const long dr = table[3 * i] - GetRValue(c), dg = table[3 * i + 1] - GetGValue(c), db = table[3 * i + 2] - GetBValue(c);
                const long distance = dr * dr + dg * dg + db * db;
                if (best < 0 || distance < best) best = distance, want = i;
              }
            }
            if (matched.pixel(x, y) != want)
              wrong = "pixel " + std::to_string(x) + ", " + std::to_string(y) + " is " + std::to_string(matched.pixel(x, y)) +
                      " instead of " + std::to_string(want);
          }
        EXPECT_EQ(wrong, "") << label;
      }
    }
  }
}

TEST(FilterMenus, ContextMenuListsOnlyTheFiltersOfferedForTheSelection)
{
  LockedDib image(Picture(4, 4)), mask(LeftHalfMask(4, 4));
  // CreateFilterPopupMenu is a template over the record type. This local struct carries just the
  // two members it is given, SelectImage and SelectMask.
  struct TOOLRECORD { HDIB SelectImage, SelectMask; };
  BLOCKSET document = {};
  document.ImageType = IMAGE_TRUECOLOUR;
  document.CurrentTool = SELECTOR_RECTANGLE;
  TOOLRECORD tool = {image.handle(), 0};
  HMENU menu = CreateFilterPopupMenu(&document, &tool);
  ASSERT_TRUE(menu);
  // A floating true-colour image without a mask gets the offer for a true-colour selection with no
  // mask.
  EXPECT_EQ(MenuNames(menu), OfferedFilterNames(IMAGE_TRUECOLOUR, 1, 0));
  // No item may carry the CMD_LASTFILTER id.
  for (int i = 0; i < GetMenuItemCount(menu); i++) EXPECT_NE(GetMenuItemID(menu, i), (UINT)CMD_LASTFILTER);
  DestroyMenu(menu);

  // The floating image's own type decides: a grey fragment in a true-colour document.
  BYTE grey[768];
  // An 8-bit image with a 256-step grey ramp palette is of the grey type. With the mask it must
  // offer the grey, masked list even though the document is true colour.
  for (int i = 0; i < 256; i++) grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = (BYTE)i;
  LockedDib greyImage(CreateDib(4, 4, grey, 8));
  // A 1-bit image with no palette given counts as mono.
  LockedDib monoImage(CreateDib(4, 4, nullptr, 1));
  tool = {greyImage.handle(), mask.handle()};
  menu = CreateFilterPopupMenu(&document, &tool);
  EXPECT_EQ(MenuNames(menu), OfferedFilterNames(IMAGE_GREY, 1, 1));
  EXPECT_NE(MenuNames(menu), OfferedFilterNames(IMAGE_TRUECOLOUR, 1, 1)) << "the fragment's type, not the document's";
  DestroyMenu(menu);
  tool = {monoImage.handle(), 0};
  menu = CreateFilterPopupMenu(&document, &tool);
  EXPECT_EQ(MenuNames(menu), OfferedFilterNames(IMAGE_MONO, 1, 0));
  DestroyMenu(menu);
  // A null record or a null document gives no menu.
  EXPECT_EQ(CreateFilterPopupMenu<TOOLRECORD>(&document, nullptr), (HMENU)0);
  EXPECT_EQ(CreateFilterPopupMenu(nullptr, &tool), (HMENU)0);
}

TEST(FilterPanes, ZoomStepsAndPanLimits)
{
  // ZoomIn doubles up to a ceiling of 1600, and ZoomOut halves down to a floor of 25. At either
  // end, a further step returns the same value.
  int zoom = 100;
  std::string steps;
  for (int i = 0; i < 5; i++) steps += std::to_string(zoom = ZoomIn(zoom)) + " ";
  EXPECT_EQ(steps, "200 400 800 1600 1600 ");
  steps = "";
  for (int i = 0; i < 8; i++) steps += std::to_string(zoom = ZoomOut(zoom)) + " ";
  EXPECT_EQ(steps, "800 400 200 100 50 25 25 25 ");
  EXPECT_EQ(ZoomIn(25), 50);
  // Image smaller than the pane (100 in 160): (160 - 100) / 2 = 30 to the left, 32 to the right.
  EXPECT_EQ(ClampPanOffset(-100, 160, 100), -30);
  EXPECT_EQ(ClampPanOffset(100, 160, 100), 32);
  EXPECT_EQ(ClampPanOffset(5, 160, 100), 5);
  // Larger (400 in 160): from 80 - 200 + 2 = -118 to 200 - 80 = 120.
  EXPECT_EQ(ClampPanOffset(-500, 160, 400), -118);
  EXPECT_EQ(ClampPanOffset(500, 160, 400), 120);
}

TEST(FilterDialog, HelpTopics)
{
  char topic[300];
  // The topic is "FILTER" followed by the name in capitals with its spaces dropped. A null name
  // gives "FILTERS".
  FilterHelpTopic("Hue Saturation Brightness", topic, sizeof topic);
  EXPECT_STREQ(topic, "FILTERHUESATURATIONBRIGHTNESS");
  FilterHelpTopic("Add Noise", topic, sizeof topic);
  EXPECT_STREQ(topic, "FILTERADDNOISE");
  FilterHelpTopic(nullptr, topic, sizeof topic);
  EXPECT_STREQ(topic, "FILTERS");
}

TEST(FilterBlockCopy, CopiesOnlyThePixelsThatExist)
{
  LockedDib source(Picture(12, 12)), destination(CreateDib(10, 10, nullptr, 24));
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) destination.put(x, y, 0xABCDEF);
  // A 10x10 block taken from (5, 5) of a 12x12 source has only 7 columns and 7 rows there (5 to
  // 11). Those fill destination (0..6, 0..6) with (x + 5) + 16 (y + 5). The rest keeps 0xABCDEF,
  // and the call still returns 1.
  EXPECT_EQ(DibBlt(destination.get(), 0, 0, source.get(), 5, 5, 10, 10), 1);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++)
      EXPECT_EQ(destination.pixel(x, y), x < 7 && y < 7 ? (x + 5) + 16 * (y + 5) : 0xABCDEF) << x << ", " << y;
  // FilterFreeMasks is harmless on an empty record. It frees NewMask and zeroes it, so a second
  // call does nothing.
  FILTERPARAM param = {};
  FilterFreeMasks(&param);
  param.NewMask = CreateDib(2, 2, nullptr, 1);
  FilterFreeMasks(&param);
  EXPECT_EQ(param.NewMask, (HDIB)0);
  FilterFreeMasks(&param);
}

// A document whose current tool has a window with a tool record, as the selector tools make them.
class DocumentSelection : public ::testing::Test {
protected:
  // A hidden popup window stands in for the tool window. SetNewToolParam attaches the tool record
  // to it.
  HWND tool = nullptr;
  BLOCKSET document = {};
  void SetUp() override
  {
    tool = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(tool);
    document.ToolWindow = tool;
    document.ImageType = IMAGE_TRUECOLOUR;
  }
  void TearDown() override
  {
    // The images the record still holds are freed first, while their handles are readable. Then
    // the record block is detached and freed, and the window is destroyed.
    if (TOOLPARAM *t = LockToolParam(tool)) {
      for (HDIB image : {t->SelectImage, t->SelectMask, t->SelectDrawImage})
        if (image) GlobalFree(image);
      UnlockToolParam(tool);
    }
    if (HGLOBAL block = DetachToolParam(tool)) GlobalFree(block);
    DestroyWindow(tool);
  }
  void Float(int toolNumber, HDIB image, HDIB mask)
  {
    document.CurrentTool = toolNumber;
    // The tool record must exist before ScopedToolParam opens it to set the floating images.
    ASSERT_TRUE(SetNewToolParam(tool, toolNumber));
    ScopedToolParam t(tool);
    t->SelectImage = image;
    t->SelectMask = mask;
    // The drawing image is a 1x1 DIB made only when something floats. A later test expects it to
    // be dropped when a result comes in.
    t->SelectDrawImage = image ? CreateDib(1, 1, nullptr, 24) : 0;
  }
};

TEST_F(DocumentSelection, ASelectorWithNothingFloatingIsNoSelection)
{
  // The lasso's window exists whenever the tool is current: without a floating image the filter runs on
  // the whole image.
  Float(SELECTOR_IRREGULAR, 0, 0);
  FILTERSELECTION s;
  // The lasso's record exists but holds no image, so GetDocumentSelection reports 0.
  EXPECT_EQ(GetDocumentSelection(&document, &s), 0);
  FILTERPARAM param = {};
  EXPECT_EQ(FilterTakeSelection(&s, 0xFFFFFF, &param), (HDIB)0);
  EXPECT_EQ(param.IsSelection, 0);
  param.Result = Picture(2, 2);
  // With no selection, nothing is applied, and the result stays in the record for the caller to
  // free.
  EXPECT_EQ(ApplyToDocumentSelection(&document, &param), 0);
  EXPECT_NE(param.Result, (HDIB)0);
  GlobalFree(param.Result);
}

TEST_F(DocumentSelection, TheResultReplacesTheFloatingImageOfTheToolRecord)
{
  Float(SELECTOR_RECTANGLE, Picture(4, 4), LeftHalfMask(4, 4));
  FILTERSELECTION s;
  ASSERT_EQ(GetDocumentSelection(&document, &s), 1);
  FILTERPARAM param = {};
  // For a rectangle no copy is made, so the returned handle is not kept.
  FilterTakeSelection(&s, 0xFFFFFF, &param);
  EXPECT_EQ(param.IsSelection, 1);
  EXPECT_EQ(param.SelectionHasMask, 1);
  // Only the filters allowed on a masked selection are offered by the context menu.
  {
    ScopedToolParam record(tool);
    // The menu is built from the real TOOLPARAM. The record has a mask, so the masked offer is
    // expected.
    HMENU menu = CreateFilterPopupMenu(&document, record.get());
    EXPECT_EQ(MenuNames(menu), OfferedFilterNames(IMAGE_TRUECOLOUR, 1, 1));
    DestroyMenu(menu);
  }

  param.Result = Picture(6, 6);
  param.NewMask = LeftHalfMask(6, 6);
  HDIB result = param.Result, newMask = param.NewMask;
  // The rectangle takes both the result and the new mask into the tool record. TearDown frees them
  // there.
  EXPECT_EQ(ApplyToDocumentSelection(&document, &param), 1);
  ScopedToolParam t(tool);
  EXPECT_EQ(t->SelectImage, result);
  EXPECT_EQ(t->SelectMask, newMask);
  EXPECT_EQ(t->SelectDrawImage, (HDIB)0) << "the drawing copy of the old mask is dropped";
  EXPECT_EQ(param.Result, (HDIB)0);
}
