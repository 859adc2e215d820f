// The filter table: where each filter may run, what the menus offer, and its parameter controls.
#include "filterparams.h"
#include "filtertable.h"
#include "globals.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Where each row may run, restated from the table of filters: the image types by letter (t true colour,
// g grey, p paletted, m mono), and the selections it refuses.
enum Selection { ANY, NOT_PALETTE_SELECTION, NOT_MASKED, NEVER };
// Restates one row of the filter table: its name, the letters of the image types it accepts, and
// the selections it refuses.
struct Expected {
  const char *name, *types;
  Selection selection;
};
// The array is sized FILTER_COUNT, so expected[row] describes filtertype[row]. The first test
// checks the names against each other.
const Expected expected[FILTER_COUNT] = {
    {"Add Noise", "tg", ANY}, {"Average", "tg", ANY}, {"Bayer Dither", "tgp", ANY}, {"Big Screen", "t", ANY},
    {"Black Threshold", "tg", ANY}, {"Bump", "tg", ANY}, {"Channels", "t", ANY},
    {"Color and Intensity", "tp", NOT_PALETTE_SELECTION}, {"Contrast and Brightness", "tgp", NOT_PALETTE_SELECTION},
    {"Despeckle", "t", ANY}, {"Edge Enhancement", "tg", ANY}, {"Edge Trace and Fatten", "m", NEVER},
    {"Emboss", "tg", ANY}, {"Equalize", "tg", ANY}, {"Explode", "tg", ANY}, {"Flip", "tgpm", ANY},
    {"Frame", "t", NOT_MASKED}, {"Gamma", "tgp", NOT_PALETTE_SELECTION}, {"Hue Saturation Brightness", "t", ANY},
    {"Gaussian Blur", "tg", ANY}, {"Glass Block", "tg", ANY}, {"Implode", "tg", ANY},
    {"Invert Colours", "tgpm", NOT_PALETTE_SELECTION}, {"Jigsaw", "t", ANY}, {"Lens Flare", "t", ANY},
    {"Median", "t", ANY}, {"Motion blur", "t", NEVER}, {"Neon", "t", ANY}, {"Normalize", "t", ANY},
    {"Obscure", "tg", ANY}, {"Oil Painting", "t", NEVER}, {"Paper Curl", "t", NOT_MASKED},
    {"Posterize", "tgp", NOT_PALETTE_SELECTION}, {"Radial Blur", "t", NEVER}, {"Raise", "tg", NOT_MASKED},
    {"Reduce Noise", "t", NOT_MASKED}, {"Resize", "tgpm", NOT_MASKED}, {"Ripple", "t", ANY},
    {"Rotate", "tgpm", NOT_MASKED}, {"Round", "t", NOT_MASKED}, {"Seamless", "tgpm", NEVER},
    {"Shade", "t", NOT_MASKED}, {"Sharpen", "tg", ANY}, {"Shear", "tg", NEVER}, {"Solarize", "tg", ANY},
    {"Swirl", "t", NOT_MASKED}, {"Tile", "tgp", NEVER}, {"Unsharp Mask", "tg", ANY}, {"Vignette", "tg", ANY},
    {"Water Drops", "tgpm", ANY}, {"Waves", "tgpm", ANY}, {"White Balance", "t", ANY},
    {"White Threshold", "tg", ANY}, {"Zoom Blur", "t", ANY},
};
// The letters are looked up by the image type's own value, so their order must follow the
// constants from IMAGE_TRUECOLOUR to IMAGE_MONO.
const char typeLetters[] = "tgpm";

bool ExpectedValid(const Expected &e, int type, bool selection, bool mask)
{
  // Any type outside true colour to mono, such as -1 or IMAGE_NONE, is never valid.
  if (type < IMAGE_TRUECOLOUR || type > IMAGE_MONO || !strchr(e.types, typeLetters[type])) return false;
  if (!selection) return true;
  switch (e.selection) {
  case NEVER: return false;
  // A paletted or mono selection is refused; true colour and grey selections pass. Invert Colours
  // is "tgpm", so it leaves the mono selection list.
  case NOT_PALETTE_SELECTION: return type != IMAGE_PALETTED && type != IMAGE_MONO;
  // Only a selection with a mask is refused. Without a selection, the earlier check has already
  // returned true.
  case NOT_MASKED: return !mask;
  default: return true;
  }
}

// The names of the rows valid in a state, in table order.
std::string ValidNames(int type, bool selection, bool mask)
{
  // Joins the valid rows' names in table order with ", ", so an empty string means nothing is
  // valid.
  std::string names;
  for (int row = 0; row < FILTER_COUNT; row++)
    if (FilterIsValidFilter(type, selection, mask, row)) names += std::string(names.empty() ? "" : ", ") + filtertype[row].Name;
  return names;
}

} // namespace

TEST(FilterTable, NamesInMenuOrder)
{
  for (int row = 0; row < FILTER_COUNT; row++) EXPECT_STREQ(filtertype[row].Name, expected[row].name) << row;
}

TEST(FilterTable, EveryRowImageTypeAndSelectionState)
{
  // Types run from one below the range to one past IMAGE_NONE. The three states are no selection,
  // a selection, and a masked selection; a mask never comes without a selection.
  for (int row = 0; row < FILTER_COUNT; row++)
    for (int type = -1; type <= IMAGE_NONE + 1; type++)
      for (int state = 0; state < 3; state++) {
        bool selection = state > 0, mask = state > 1;
        EXPECT_EQ(FilterIsValidFilter(type, selection, mask, row) != 0, ExpectedValid(expected[row], type, selection, mask))
            << filtertype[row].Name << ", image type " << type << ", selection state " << state;
      }
  // Row numbers outside the table give 0.
  EXPECT_EQ(FilterIsValidFilter(IMAGE_TRUECOLOUR, 0, 0, -1), 0);
  EXPECT_EQ(FilterIsValidFilter(IMAGE_TRUECOLOUR, 0, 0, FILTER_COUNT), 0);
}

TEST(FilterTable, WhatAMonoImageOffers)
{
  EXPECT_EQ(ValidNames(IMAGE_MONO, false, false),
            "Edge Trace and Fatten, Flip, Invert Colours, Resize, Rotate, Seamless, Water Drops, Waves");
  EXPECT_EQ(ValidNames(IMAGE_MONO, true, false), "Flip, Resize, Rotate, Water Drops, Waves");
  EXPECT_EQ(ValidNames(IMAGE_MONO, true, true), "Flip, Water Drops, Waves");
  EXPECT_EQ(ValidNames(IMAGE_NONE, false, false), "");
  EXPECT_TRUE(FilterIsValidFilter(IMAGE_GREY, 0, 0, 8));  // Contrast and Brightness
  EXPECT_FALSE(FilterIsValidFilter(IMAGE_GREY, 0, 0, 7)); // Color and Intensity
  // Row 22 is Invert Colours. A true-colour selection accepts it, a paletted one does not.
  EXPECT_TRUE(FilterIsValidFilter(IMAGE_TRUECOLOUR, 1, 0, 22));
  EXPECT_FALSE(FilterIsValidFilter(IMAGE_PALETTED, 1, 0, 22));
}

TEST(FilterTable, OnlyFiltersOfThisBuildAreOffered)
{
  // A row is offered only when it is valid and has a function. Rows whose function is null are
  // never offered.
  for (int row = 0; row < FILTER_COUNT; row++)
    for (int type = IMAGE_TRUECOLOUR; type <= IMAGE_NONE; type++)
      EXPECT_EQ(FilterIsOffered(type, 0, 0, row) != 0,
                FilterIsValidFilter(type, 0, 0, row) && filtertype[row].Function != nullptr)
          << filtertype[row].Name;
}

// The parameter controls live in the two hidden templates of the filter dialog.
class FilterTemplates : public ::testing::Test {
protected:
  HWND first = nullptr, second = nullptr;
  // The dialog procedure returns FALSE for every message, so each dialog keeps only its default
  // handling.
  static INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
  void SetUp() override
  {
    // The templates are looked up by name in the running module, so hInst must be set before the
    // two dialogs are created.
    hInst = GetModuleHandleA(nullptr);
    InitCommonControls();
    first = CreateDialogParamA(hInst, "MasterFilterBox01", nullptr, Quiet, 0);
    second = CreateDialogParamA(hInst, "MasterFilterBox02", nullptr, Quiet, 0);
    ASSERT_TRUE(first && second);
  }
  void TearDown() override
  {
    DestroyWindow(first);
    DestroyWindow(second);
  }
  // An id is looked for in the first template, then in the second. An id present in both resolves
  // to the first.
  HWND Control(int id) const
  {
    HWND c = GetDlgItem(first, id);
    return c ? c : GetDlgItem(second, id);
  }
};

TEST_F(FilterTemplates, EveryListedControlExists)
{
  for (int row = 0; row < FILTER_COUNT; row++)
    for (const int32_t *id = filtertype[row].Controls; *id; id++) {
      EXPECT_TRUE(Control(*id)) << filtertype[row].Name << ": no control " << *id;
      EXPECT_GE(*id, 200) << filtertype[row].Name;
    }
  for (const FILTERPARAMROW &row : filterparams) {
    EXPECT_TRUE(Control(row.Control)) << row.Control;
    // A row's Second control is checked only when the row has one.
    if (row.Second) {
      EXPECT_TRUE(Control(row.Second)) << row.Second;
    }
  }
  // The hidden templates hold nothing below 200 but "Track".
  for (HWND t : {first, second})
    for (HWND c = GetWindow(t, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      int id = GetDlgCtrlID(c);
      if (id < 200) {
        // Below 200, only id 117 may appear.
        EXPECT_EQ(id, 117);
      }
    }
  char text[32];
  // The labels are read back to confirm the controls behind ids 117, 275 and 370.
  GetWindowTextA(Control(117), text, sizeof text);
  EXPECT_STREQ(text, "Track");
  GetWindowTextA(Control(275), text, sizeof text);
  EXPECT_STREQ(text, "Radius:");
  GetWindowTextA(Control(370), text, sizeof text);
  EXPECT_STREQ(text, "Direction:");
}
