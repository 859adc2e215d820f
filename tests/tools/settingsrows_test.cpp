// The tool settings window's rows: the controls each tool shows, what each control edits and the Default
// global that goes with it, the ranges typed numbers are held to, and storing with and without
// UpdateDefaults.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <set>
#include <string>
#include "blockset.h"
#include "config.h"
#include "settingsrows.h"

namespace {

// The configuration row of a global, or null.
const CONFIGITEM *ConfigRowOf(const void *global)
{
  for (const CONFIGITEM &row : configitem)
    if (row.Variable == global) return &row;
  return nullptr;
}

// Whether the configuration file takes the value back for that row at the next start.
bool ConfigAccepts(const CONFIGITEM &row, int32_t value)
{
  if (row.Choices) {
    for (int32_t i = 1; i <= row.Choices[0]; i++)
      if (row.Choices[i] == value) return true;
    return false;
  }
  return value >= row.Minimum && value <= row.Maximum;
}

// The kinds of control a way of editing may use.
bool KindEdits(SETTINGSKIND kind, SETTINGEDIT edit)
{
  switch (edit) {
  case EDIT_NUMBER: return kind == KIND_NUMBER;
  case EDIT_SLIDER: return kind == KIND_SLIDER;
  case EDIT_CHECK: return kind == KIND_CHECK;
  case EDIT_CHOICE: return kind == KIND_FIRSTRADIO || kind == KIND_RADIO || kind == KIND_DRAWN;
  case EDIT_FLIP: return kind == KIND_DRAWN;
  }
  return false;
}

bool ShownByAnyTool(int id)
{
  for (int tool = 0; tool < TOOL_COUNT; tool++)
    if (ToolShowsControl(tool, id)) return true;
  return false;
}

const SETTINGROW &RowOf(int control)
{
  int count;
  const SETTINGROW *row = FindSettingRows(control, &count);
  EXPECT_TRUE(row) << control;
  return *row;
}

} // namespace

TEST(SettingsTable, EachToolListsControlsOfTheWindowOnceAndEndsWithZero)
{
  for (int tool = 0; tool < TOOL_COUNT; tool++) {
    SCOPED_TRACE("tool " + std::to_string(tool));
    std::set<int> seen;
    int i = 0;
    for (; i < SETTINGS_ROW_LENGTH && settingstable[tool][i]; i++) {
      const int id = settingstable[tool][i];
      EXPECT_TRUE(FindSettingsControl(id)) << id;
      EXPECT_TRUE(seen.insert(id).second) << id << " twice";
      EXPECT_TRUE(ToolShowsControl(tool, id));
    }
    EXPECT_GT(i, 0);
    ASSERT_LT(i, SETTINGS_ROW_LENGTH) << "no ending 0";
    for (; i < SETTINGS_ROW_LENGTH; i++) EXPECT_EQ(settingstable[tool][i], 0);
  }
  EXPECT_FALSE(ToolShowsControl(TOOL_NONE, 10));
  EXPECT_FALSE(ToolShowsControl(TOOL_COUNT, 10));
  EXPECT_FALSE(ToolShowsControl(TOOL_LINE, 139)); // the line casts no shadow
}

TEST(SettingsTable, EverySpinFollowsItsNumberBoxAndIsShownWithIt)
{
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++) {
    const SETTINGSCONTROL &c = settingscontrols[i];
    if (c.Kind != KIND_SPIN) continue;
    SCOPED_TRACE("spin " + std::to_string(c.Id));
    ASSERT_GT(i, 0);
    EXPECT_EQ(settingscontrols[i - 1].Kind, KIND_NUMBER);
    EXPECT_EQ(settingscontrols[i - 1].Id, c.Id - SETTING_SPIN_OFFSET);
    for (int tool = 0; tool < TOOL_COUNT; tool++)
      EXPECT_EQ(ToolShowsControl(tool, c.Id), ToolShowsControl(tool, c.Id - SETTING_SPIN_OFFSET)) << "tool " << tool;
  }
}

// Every control that edits something has rows, of a way of editing its kind allows, and some tool shows it.
TEST(SettingRows, CoverEveryEditingControlOfTheWindow)
{
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    const SETTINGROW &row = settingrows[i];
    const SETTINGSCONTROL *c = FindSettingsControl(row.Control);
    ASSERT_TRUE(c) << row.Control;
    EXPECT_TRUE(KindEdits(c->Kind, row.Edit)) << row.Control;
    EXPECT_TRUE(ShownByAnyTool(row.Control)) << row.Control;
    if (row.Edit == EDIT_SLIDER) EXPECT_TRUE(FindSettingsControl(row.Label)) << row.Control;
    for (int id : row.Redraw)
      if (id) EXPECT_EQ(FindSettingsControl(id)->Kind, KIND_DRAWN) << row.Control << " redraws " << id;
  }
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++) {
    const SETTINGSCONTROL &c = settingscontrols[i];
    const bool edits = c.Kind == KIND_NUMBER || c.Kind == KIND_SLIDER || c.Kind == KIND_CHECK ||
                       c.Kind == KIND_FIRSTRADIO || c.Kind == KIND_RADIO ||
                       (c.Id >= SETTING_FIRSTSTYLE && c.Id < SETTING_FIRSTSTYLE + SETTING_STYLE_COUNT);
    int count;
    if (edits && c.Id != SETTING_IDENTICAL) EXPECT_TRUE(FindSettingRows(c.Id, &count)) << c.Id << " edits nothing";
  }
}

// What the window stores goes into a Default global (UpdateDefaults on) that the configuration file takes
// back at the next start.
TEST(SettingRows, StoreOnlyValuesTheirDefaultKeyTakesBack)
{
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    const SETTINGROW &row = settingrows[i];
    SCOPED_TRACE("control " + std::to_string(row.Control));
    const RECORDDEFAULT *d = FindRecordDefault(row.Field);
    ASSERT_TRUE(d) << "no Default global";
    const CONFIGITEM *config = ConfigRowOf(d->Default);
    ASSERT_TRUE(config) << "its Default global has no key";
    EXPECT_TRUE(ConfigAccepts(*config, row.Minimum)) << row.Minimum;
    EXPECT_TRUE(ConfigAccepts(*config, row.Maximum)) << row.Maximum;
    if (!config->Choices) {
      // A number box or slider spans the key's whole range.
      if (row.Edit == EDIT_NUMBER || row.Edit == EDIT_SLIDER) {
        EXPECT_EQ(row.Minimum, config->Minimum);
        EXPECT_EQ(row.Maximum, config->Maximum);
      }
    }
  }
}

// A spin steps only through values its box keeps.
TEST(SettingRows, SpinRangesLieInsideTheirBoxes)
{
  for (int i = 0; i < SETTINGSCONTROL_COUNT; i++) {
    const SETTINGSCONTROL &c = settingscontrols[i];
    if (c.Kind != KIND_SPIN) continue;
    int lo, hi, start;
    ASSERT_EQ(sscanf(c.Text, "%d,%d,%d", &lo, &hi, &start), 3) << c.Text;
    const SETTINGROW &row = RowOf(c.Id - SETTING_SPIN_OFFSET);
    EXPECT_LE(row.Minimum, lo) << c.Id;
    EXPECT_LE(hi, row.Maximum) << c.Id;
    EXPECT_TRUE(start >= lo && start <= hi) << c.Id;
  }
}

TEST(ReadSettingNumber, HoldsTypedTextToTheBoxRange)
{
  struct Case {
    int control;
    const char *text;
    int32_t stored;
  } cases[] = {
      {31, "300", 288}, {31, "2", 4}, {31, "", 4}, {31, "abc", 4}, {31, "-5", 4}, {31, " 24", 24}, {31, "12px", 12},
      {31, "4294967296", 288}, {31, "99999999999999999999999999", 288}, {70, "0", 4}, {70, "64", 64},
      {105, "1", 1}, {113, "4", 4}, {113, "100", 64}, {120, "4", 16}, {45, "0", 0}, {18, "256", 255},
      {49, "49", 50}, {51, "201", 200},
  };
  for (const Case &c : cases) EXPECT_EQ(ReadSettingNumber(c.text, RowOf(c.control)), c.stored) << c.control << " \"" << c.text << "\"";
}

TEST(StoreSetting, WritesTheDefaultOnlyWithUpdateDefaults)
{
  BLOCKSET r = {};
  const int32_t savedBrush = DefaultBrushThickness, savedShadow = DefaultShadow;
  const SETTINGROW &size = RowOf(70);
  EXPECT_EQ(StoreSetting(&r, size, 100, false), 64);
  EXPECT_EQ(r.BrushThickness, 64);
  EXPECT_EQ(DefaultBrushThickness, savedBrush);
  EXPECT_EQ(StoreSetting(&r, size, 24, true), 24);
  EXPECT_EQ(r.BrushThickness, 24);
  EXPECT_EQ(DefaultBrushThickness, 24);
  // The shadow switch lives in the record's shadow.
  StoreSetting(&r, RowOf(139), 1, true);
  EXPECT_EQ(r.Shadow.On, 1);
  EXPECT_EQ(DefaultShadow, 1);
  DefaultBrushThickness = savedBrush;
  DefaultShadow = savedShadow;
}

// The Value box edits the three tolerances and shows their mean; each tolerance box keeps its own.
TEST(ShownSetting, ValueBoxShowsTheMeanOfTheToleranceItSets)
{
  BLOCKSET r = {};
  r.RedTolerance = 10;
  r.GreenTolerance = 20;
  r.BlueTolerance = 61;
  EXPECT_EQ(ShownSetting(&r, 18), 30);
  EXPECT_EQ(ShownSetting(&r, 15), 10);
  EXPECT_EQ(ShownSetting(&r, 16), 20);
  EXPECT_EQ(ShownSetting(&r, 17), 61);
  int count;
  const SETTINGROW *rows = FindSettingRows(18, &count);
  ASSERT_EQ(count, 3);
  for (int i = 0; i < count; i++) StoreSetting(&r, rows[i], 40, false);
  EXPECT_EQ(r.RedTolerance, 40);
  EXPECT_EQ(r.GreenTolerance, 40);
  EXPECT_EQ(r.BlueTolerance, 40);
}

// A radio group shows the button of the field's value, or its fallback button for any other value.
TEST(ChoiceShown, TheMatchingButtonOrTheFallback)
{
  BLOCKSET r = {};
  struct Case {
    int32_t BLOCKSET::*field;
    int32_t value;
    int shown;
  } cases[] = {{&BLOCKSET::LineCap, 0, 55}, {&BLOCKSET::LineCap, 0x2200, 56}, {&BLOCKSET::LineCap, 7, 56},
               {&BLOCKSET::SolidFillMode, 1, 42}, {&BLOCKSET::SolidFillMode, 5, 43}, {&BLOCKSET::BrushType, 1, 68},
               {&BLOCKSET::BrushType, 3, 69}, {&BLOCKSET::FragmentPasteMode, 2, 27}, {&BLOCKSET::FragmentPasteMode, 9, 25}};
  for (const Case &c : cases) {
    r.*c.field = c.value;
    int shown = 0;
    for (int i = 0; i < SETTINGROW_COUNT; i++) {
      const SETTINGROW &row = settingrows[i];
      if (row.Edit != EDIT_CHOICE || row.Field != RowOf(c.shown).Field) continue;
      if (ChoiceShown(&r, row)) {
        EXPECT_EQ(shown, 0) << "two buttons shown";
        shown = row.Control;
      }
    }
    EXPECT_EQ(shown, c.shown) << c.value;
  }
}
