// Which filters may run on which images and selections.
#include "filtertable.h"
#include "blockset.h"
#include "commands.h"
#include "config.h"
#include "filtermenu.h"
#include <string.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

static std::set<std::string> Offered(int type, int selection, int mask)
{
  std::set<std::string> names;
  for (int row = 0; row < FILTER_COUNT; row++)
    if (FilterIsValidFilter(type, selection, mask, row)) names.insert(filtertype[row].Name);
  return names;
}

TEST(FilterTable, ValidityByImageTypeAndSelection)
{
  using S = std::set<std::string>;
  EXPECT_EQ(Offered(3, 0, 0), (S{"Edge Trace and Fatten", "Flip", "Invert Colours", "Resize", "Rotate", "Seamless",
                                 "Water Drops", "Waves"}));
  EXPECT_EQ(Offered(3, 1, 0), (S{"Flip", "Resize", "Rotate", "Water Drops", "Waves"}));
  EXPECT_EQ(Offered(3, 1, 1), (S{"Flip", "Water Drops", "Waves"}));
  EXPECT_TRUE(Offered(4, 0, 0).empty());
  EXPECT_TRUE(Offered(-1, 0, 0).empty());
  int invert = 22, colour = 7, contrast = 8;
  EXPECT_STREQ(filtertype[invert].Name, "Invert Colours");
  EXPECT_EQ(FilterIsValidFilter(0, 1, 0, invert), 1);
  EXPECT_EQ(FilterIsValidFilter(1, 1, 0, invert), 1);
  EXPECT_EQ(FilterIsValidFilter(2, 1, 0, invert), 0);
  EXPECT_EQ(FilterIsValidFilter(1, 0, 0, contrast), 1);
  EXPECT_EQ(FilterIsValidFilter(1, 0, 0, colour), 0);
  EXPECT_EQ(FilterIsValidFilter(0, 0, 0, FILTER_COUNT), 0);
  EXPECT_STREQ(filtertype[FILTER_COUNT - 1].Name, "Zoom Blur");
}

// The Filters menu on a frame-like window whose third menu is the Image menu.
class FilterMenu : public testing::Test {
protected:
  void SetUp() override
  {
    menu = CreateMenu();
    for (const char *title : {"&File", "&Edit", "&Image"}) AppendMenuA(menu, MF_POPUP, (UINT_PTR)CreatePopupMenu(), title);
    frame = CreateWindowA("STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, menu, nullptr, nullptr);
    ASSERT_TRUE(frame);
    ASSERT_EQ(AddFilterMenu(frame), 1);
    record.Image = CreateDib(8, 8, nullptr, 24);
    ASSERT_TRUE(record.Image);
    record.ImageType = IMAGE_TRUECOLOUR;
  }
  void TearDown() override
  {
    DefaultFilterType[0] = 0;
    if (record.Image) GlobalFree(record.Image);
    DestroyWindow(frame);
  }
  bool Grayed(UINT id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

  HMENU menu = nullptr;
  HWND frame = nullptr;
  BLOCKSET record = {};
};

TEST_F(FilterMenu, RepeatingTheLastFilterNeedsAFilterThatCanRun)
{
  // No item may look as if it did something when its filter cannot run: each filter item is offered exactly
  // when its row has a function and takes the image's type, and the first item (repeat the filter used last, found by its remembered
  // name, or else the first filter on offer) exactly when some filter can run on the image.
  for (const char *last : {"", "Gaussian Blur", "gaussian", "No Such Filter"}) {
    SCOPED_TRACE(last);
    strcpy(DefaultFilterType, last);
    UpdateFilterMenu(frame, &record);
    EXPECT_FALSE(Grayed(CMD_LASTFILTER));
    for (int row = 0; row < FILTER_COUNT; row++)
      EXPECT_EQ(Grayed(CMD_FILTER + row),
                filtertype[row].Function == nullptr || !FilterIsValidFilter(IMAGE_TRUECOLOUR, 0, 0, row))
          << filtertype[row].Name;
  }
  // On a mono image the first item is offered exactly when some filter of this build can run there.
  GlobalFree(record.Image);
  record.Image = CreateDib(8, 8, nullptr, 1);
  ASSERT_TRUE(record.Image);
  record.ImageType = IMAGE_MONO;
  bool anyForMono = false;
  for (int row = 0; row < FILTER_COUNT; row++)
    anyForMono = anyForMono || (filtertype[row].Function && FilterIsValidFilter(IMAGE_MONO, 0, 0, row));
  UpdateFilterMenu(frame, &record);
  EXPECT_EQ(Grayed(CMD_LASTFILTER), !anyForMono);
  for (int row = 0; row < FILTER_COUNT; row++)
    EXPECT_EQ(Grayed(CMD_FILTER + row), !FilterIsOffered(IMAGE_MONO, 0, 0, row)) << filtertype[row].Name;
  UpdateFilterMenu(frame, nullptr);
  EXPECT_TRUE(Grayed(CMD_LASTFILTER));
}
