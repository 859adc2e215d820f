// Filter parameters: factory values, the remembered globals and the moves between them and the record.
#include "config.h"
#include "filterparams.h"
#include <gtest/gtest.h>
#include <map>
#include <string.h>
#include <vector>

namespace {

// The globals as the program starts with them; every test puts them back.
class FilterParams : public ::testing::Test {
protected:
  // Holds one entry per row of filterparams, in table order, so that saved[i] belongs to
  // filterparams[i]. Rows without a remembered global get a 0 that TearDown skips.
  std::vector<int32_t> saved;
  int32_t remember = 0;
  void SetUp() override
  {
    // The loop keeps the index alignment TearDown depends on, so it must walk the whole table,
    // including the rows that have no Remembered pointer.
    for (const FILTERPARAMROW &row : filterparams) saved.push_back(row.Remembered ? *row.Remembered : 0);
    remember = FilterRemember;
  }
  void TearDown() override
  {
    // Only rows with a pointer are written back, so the placeholder zeros never reach anything.
    // FilterRemember is put back as well, because the Depose test turns it on.
    for (size_t i = 0; i < saved.size(); i++)
      if (filterparams[i].Remembered) *filterparams[i].Remembered = saved[i];
    FilterRemember = remember;
  }
};

// Starting values of the remembered globals, read before any test changed them.
std::map<const int32_t *, int32_t> StartingValues()
{
  // A function-local static is filled once, on the first call. Every later call returns a copy of
  // that first snapshot, however the globals have changed since.
  static std::map<const int32_t *, int32_t> values = [] {
    std::map<const int32_t *, int32_t> v;
    for (const FILTERPARAMROW &row : filterparams)
      if (row.Remembered) v[row.Remembered] = *row.Remembered;
    return v;
  }();
  return values;
}
// Calling StartingValues while this file's statics are initialized takes the snapshot before any
// test body runs. It comes out true only if at least one row has a remembered global.
const bool startingValuesTaken = !StartingValues().empty();

} // namespace

TEST_F(FilterParams, GlobalsStartAtTheFactoryValuesOfTheirRows)
{
  ASSERT_TRUE(startingValuesTaken);
  int remembered = 0;
  for (const FILTERPARAMROW &row : filterparams) {
    if (!row.Remembered) continue;
    remembered++;
    // The map is a copy, so operator[] on a pointer it lacks would add a 0 rather than fail. Each
    // row's global must have started at its own Factory, and Factory must lie within Minimum to
    // Maximum.
    EXPECT_EQ(StartingValues()[row.Remembered], row.Factory) << "control " << row.Control;
    EXPECT_GE(row.Factory, row.Minimum) << row.Control;
    EXPECT_LE(row.Factory, row.Maximum) << row.Control;
  }
  // Exactly two rows are expected to have no global. The Depose test shows ResizeWidth returning
  // to 100, which agrees with the message.
  EXPECT_EQ(remembered, FILTERPARAM_COUNT - 2) << "all but the Resize percentages are remembered";
}

TEST_F(FilterParams, RestoreSetsFactoryValuesAndWhiteMatte)
{
  FILTERPARAM param;
  // The 0x5A fill leaves a pattern in every byte, so any field RestoreFilterDefaults does not
  // write would show up as a non-factory value.
  memset(&param, 0x5A, sizeof param);
  param.Dialog = 0;
  // A global set away from its factory value shows that Restore takes the row's Factory, not the
  // global, and leaves the global as it is.
  FilterGaussianRadius = 123;
  RestoreFilterDefaults(&param);
  EXPECT_EQ(param.GaussianRadius, 40);
  EXPECT_EQ(param.GaussianSigma, 50);
  EXPECT_EQ(param.UnsharpAmount, 4);
  EXPECT_EQ(param.UnsharpThreshold, 1);
  EXPECT_EQ(param.ResizeWidth, 100);
  EXPECT_EQ(param.ResizeDepth, 100);
  EXPECT_EQ(param.ResizeFilter, 3);
  EXPECT_EQ(param.TileWide, 1024);
  EXPECT_EQ(param.CurlColor, 0x808080);
  EXPECT_EQ(param.ShearDegreeX, 10);
  // MatteColour is compared through an int32_t cast, the type of the literal. White is asserted
  // separately because the row loop below covers only the table's fields.
  EXPECT_EQ((int32_t)param.MatteColour, 0xFFFFFF);
  // ParamField gives the address of the record field a row describes, so this checks every row
  // against its Factory value, whatever its field.
  for (const FILTERPARAMROW &row : filterparams) EXPECT_EQ(*ParamField(&param, row), row.Factory) << row.Control;
  EXPECT_EQ(FilterGaussianRadius, 123) << "the globals are not touched";
}

TEST_F(FilterParams, ImposeTakesTheGlobalsClampedToTheirRanges)
{
  FILTERPARAM param;
  // The record is zeroed and only header fields are set, so any parameter value afterwards must
  // have come from ImposeFilterParams.
  memset(&param, 0, sizeof param);
  param.Window = (HWND)1;
  param.SourceZoom = 100;
  FilterGaussianRadius = 250;
  // 999 lies above the scroll bar's top of 255 and comes back as 255.
  FilterContrast = 999;     // scroll bar 0 to 255
  // 9 lies past the last of six entries (index 5) and comes back as 5.
  FilterResizeFilter = 9;   // list of six
  FilterTileWide = 0;       // 16 to 10000
  FilterTileDeep = 20000;
  // -5000 lies below the range and comes back as -1440.
  FilterSwirlDegrees = -5000;
  // The top byte is set, but only the low 24 bits come back (0x123456).
  FilterCurlColor = (int32_t)0xFF123456;
  ImposeFilterParams(&param);
  // 250 lies within its range, so it passes through unchanged.
  EXPECT_EQ(param.GaussianRadius, 250);
  EXPECT_EQ(param.Contrast, 255);
  EXPECT_EQ(param.ResizeFilter, 5);
  EXPECT_EQ(param.TileWide, 16);
  EXPECT_EQ(param.TileDeep, 10000);
  EXPECT_EQ(param.SwirlDegrees, -1440);
  EXPECT_EQ(param.CurlColor, 0x123456);
  // The percentages read 100 although the record and no global held it, so Impose writes their
  // factory value at every call.
  EXPECT_EQ(param.ResizeWidth, 100);
  EXPECT_EQ(param.ResizeDepth, 100);
  EXPECT_EQ(param.Window, (HWND)1) << "header untouched";
  EXPECT_EQ(param.SourceZoom, 100);
  // The matte is not in the parameter table, so Impose leaves the zero that memset put there.
  EXPECT_EQ(param.MatteColour, 0);
}

TEST_F(FilterParams, DeposeStoresOnlyWhenRemembering)
{
  FILTERPARAM param;
  memset(&param, 0, sizeof param);
  // Starting from the factory values puts every field in range before two of them are changed.
  RestoreFilterDefaults(&param);
  param.GaussianRadius = 77;
  param.ResizeWidth = 400;
  FilterGaussianRadius = 40;
  FilterRemember = 0;
  // With FilterRemember at 0, the call must leave the globals alone.
  DeposeFilterParams(&param);
  EXPECT_EQ(FilterGaussianRadius, 40);
  FilterRemember = 1;
  // With FilterRemember at 1, the record's values go to the globals: 77 replaces 40.
  DeposeFilterParams(&param);
  EXPECT_EQ(FilterGaussianRadius, 77);
  // The Resize percentages start at 100 at every opening.
  ImposeFilterParams(&param);
  EXPECT_EQ(param.ResizeWidth, 100);
  EXPECT_EQ(param.GaussianRadius, 77);
}

TEST_F(FilterParams, RowsFindTheirControls)
{
  // Rows are found by control id. The value label 224 resolves to the same row as its scroll bar
  // 222. 117 is the templates' "Track" control and has no row.
  ASSERT_TRUE(FindParamRow(222));
  EXPECT_EQ(FindParamRow(222)->Field, offsetof(FILTERPARAM, GaussianRadius));
  EXPECT_EQ(FindParamRow(224), FindParamRow(222)) << "the value label finds its scroll bar's row";
  EXPECT_EQ(FindParamRow(219)->Field, offsetof(FILTERPARAM, GaussianSigma));
  EXPECT_EQ(FindParamRow(265)->Field, offsetof(FILTERPARAM, RotateDirection));
  EXPECT_EQ(FindParamRow(451)->Field, offsetof(FILTERPARAM, TileWide));
  EXPECT_FALSE(FindParamRow(117));
}
