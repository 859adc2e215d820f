// Which filters may run on which images and selections.
#include "filtertable.h"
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
