// The configuration table and the INI file it reads and writes, driven by the table itself.
#include "wholefile.h"
#include "config.h"
#include "configfile.h"
#include "globals.h"
#include "privateappdata.h"
#include "recentfiles.h"
#include <gtest/gtest.h>
#include <limits.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// A row holds a number when either the flag bit or the integer bit is set, even if it also has the
// string bit.
bool IsNumberRow(const CONFIGITEM &row) { return row.Type & (CONFIG_FLAG | CONFIG_INT); }
// A row is text only when neither number bit is set; rows that are neither number nor text are the
// unstored ones counted below.
bool IsTextRow(const CONFIGITEM &row) { return !IsNumberRow(row) && (row.Type & CONFIG_STRING); }
bool IsStored(const CONFIGITEM &row) { return IsNumberRow(row) || IsTextRow(row); }
// Variable points to the global itself: a 32-bit integer for number rows, a character buffer for
// text rows.
int32_t &Number(const CONFIGITEM &row) { return *(int32_t *)row.Variable; }
char *Text(const CONFIGITEM &row) { return (char *)row.Variable; }

// This is the value as the tests compare it: the text, or the number in signed decimal, so -1
// reads "-1" although the file shows 4294967295.
std::string ValueOf(const CONFIGITEM &row)
{
  return (row.Type & CONFIG_STRING) ? std::string(Text(row)) : std::to_string(Number(row));
}

// One entry per row, in table order, so entry i belongs to configitem[i].
std::vector<std::string> CaptureValues()
{
  std::vector<std::string> values;
  for (int i = 0; i < MAXCONFIGITEM; i++) values.push_back(ValueOf(configitem[i]));
  return values;
}

// The globals as the program starts, before any test changes them.
const std::vector<std::string> initialValues = CaptureValues();

// Every row, stored or not, gets its default back, so no test sees values another test left; text
// rows copy DefaultText into the global's buffer.
void ResetToDefaults()
{
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    if (row.Type & CONFIG_STRING)
      strcpy(Text(row), row.DefaultText);
    else
      Number(row) = row.Default;
  }
}

// The key must match exactly, case included; the result is nullptr when no row has it.
const CONFIGITEM *Row(const char *key)
{
  for (int i = 0; i < MAXCONFIGITEM; i++)
    if (strcmp(configitem[i].Name, key) == 0) return &configitem[i];
  return nullptr;
}

// The row's position in the table, used to check which rows are neighbours.
int RowIndex(const char *key) { return (int)(Row(key) - configitem); }


// Splits at each CR LF; a final CR LF adds no empty line, and a lone LF stays inside its line, so
// "a\r\nb\r\n" gives a and b.
std::vector<std::string> Lines(const std::string &text)
{
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The file SaveConfig must write for the present values, from the table; the time line is left out.
std::string ExpectedFile(const std::vector<std::string> &menuItems = {})
{
  // This is the header as written, minus the time line that would follow the application name.
  std::string text = ";Korvint Bresnolix Paint configuration file\r\n;Edit this at your own risk\r\n;";
  text += appName;
  text += "\r\n;\r\n[Korvint Bresnolix Paint]\r\n";
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    // Numbers are written as unsigned 32-bit values, so -1 appears as 4294967295; rows that are
    // neither number nor text are not written.
    if (IsNumberRow(row))
      text += std::string(row.Name) + " = " + std::to_string((uint32_t)Number(row)) + "\r\n";
    else if (IsTextRow(row))
      text += std::string(row.Name) + " = " + Text(row) + "\r\n";
  }
  // The menu items section is always written, and is empty when there are no items.
  text += ";----- Menu items ------\r\n[Korvint Bresnolix PaintItems]\r\n";
  for (auto &item : menuItems) text += "MenuItem = " + item + "\r\n";
  return text;
}

// The file without its fourth line, the time of writing, after checking that line's form.
std::string WithoutTimeLine(const std::string &text)
{
  size_t start = 0;
  // start lands just after the third CR LF, at the beginning of the fourth line.
  for (int i = 0; i < 3; i++) start = text.find("\r\n", start) + 2;
  size_t end = text.find("\r\n", start);
  std::string line = text.substr(start, end - start);
  // The line must be ";Last updated " plus 24 characters, with a space at 3 and colons at 13 and
  // 16 of those 24.
  EXPECT_EQ(line.size(), 14u + 24u) << line;
  EXPECT_EQ(line.compare(0, 14, ";Last updated "), 0) << line;
  // The positions are checked only when the length is right, so a short line is never indexed past
  // its end.
  if (line.size() == 38) {
    EXPECT_EQ(line[14 + 3], ' ');
    EXPECT_EQ(line[14 + 13], ':');
    EXPECT_EQ(line[14 + 16], ':');
  }
  // Drops the fourth line with its CR LF and keeps the rest as it was.
  return text.substr(0, start) + text.substr(end + 2);
}

class ConfigFile : public ::testing::Test {
protected:
  // path is where the tests expect SaveConfig to write and LoadConfig to read, inside this
  // object's config folder.
  PrivateAppData appdata{"frame-config"};
  std::string path = appdata.ConfigFolder() + "TINTRA.INI";

  // The globals are shared by the whole program, so resetting before and after each test keeps one
  // test's values out of the next.
  void SetUp() override { ResetToDefaults(); }
  void TearDown() override { ResetToDefaults(); }

  // Loads a file of the given lines (each ended by CR LF).
  void LoadLines(const std::vector<std::string> &lines)
  {
    std::string text;
    for (auto &l : lines) text += l + "\r\n";
    WriteWholeFile(path, text);
    LoadConfig();
  }
};

} // namespace

TEST(ConfigTable, RowsOfTheTable)
{
  // The count and the first and last keys pin the table's size and order, which the written file
  // follows.
  ASSERT_EQ(MAXCONFIGITEM, 190);
  EXPECT_STREQ(configitem[0].Name, "AccentCompensation");
  EXPECT_STREQ(configitem[MAXCONFIGITEM - 1].Name, "WarnShowManual");

  int unstored = 0, writeOnly = 0;
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    SCOPED_TRACE(row.Name);
    ASSERT_TRUE(row.Variable);
    EXPECT_EQ(row.Reserved[0] | row.Reserved[1], 0);
    EXPECT_FALSE(row.Type & (CONFIG_COLOUR | CONFIG_CHOICE)); // no row uses them
    EXPECT_FALSE(row.Flags & (CONFIG_BROWSE | CONFIG_BYVALUE));
    // The default in the row is the global's initial value.
    if (row.Type & CONFIG_STRING)
      EXPECT_EQ(initialValues[i], row.DefaultText);
    else
      EXPECT_EQ(initialValues[i], std::to_string(row.Default));
    // Every key but one is its global's name: keys are unique.
    for (int j = 0; j < i; j++) EXPECT_STRNE(configitem[j].Name, row.Name);
    // Rows with a Choices list are judged by that list, not by Minimum and Maximum.
    if (IsNumberRow(row) && !row.Choices) {
      EXPECT_LE(row.Minimum, row.Maximum);
      EXPECT_GE(row.Default, row.Minimum);
      EXPECT_LE(row.Default, row.Maximum);
    }
    if (!IsStored(row)) unstored++;
    if (row.Flags & CONFIG_WRITEONLY) writeOnly++;
  }
  EXPECT_EQ(unstored, 3);
  // The three write-only rows are BuildDate, PatchLevel and VersionNumber, as the list below
  // checks.
  EXPECT_EQ(writeOnly, 3);

  // Type, flags and control of some rows, with 0 meaning no control; FilterHSBHue has type 0, so
  // it is one of the unstored rows.
  struct { const char *key; BYTE type; BYTE flags; int control; } rows[] = {
      {"AutoAdjustTaskWindow", CONFIG_FLAG, 0, 113}, {"BuildDate", CONFIG_STRING, CONFIG_WRITEONLY, 0},
      {"CreateBackups", CONFIG_FLAG, 0, 119},        {"DefaultViewMode", CONFIG_INT, 0, 103},
      {"JPEGQualityFactor", 0x44, 0, 114},           {"MaximizePaint", CONFIG_FLAG, 0, 105},
      {"NudgeSize", 0x44, 0, 120},                   {"PatchLevel", CONFIG_INT, CONFIG_WRITEONLY, 0},
      {"RevertAfterEyedropper", CONFIG_FLAG, 0, 121}, {"ShowStartupWindow", CONFIG_FLAG, 0, 107},
      {"ShowTipOfTheDay", CONFIG_FLAG, 0, 108},      {"UpdateDefaults", CONFIG_FLAG, 0, 122},
      {"VersionNumber", CONFIG_INT, CONFIG_WRITEONLY, 0}, {"WarnShowManual", CONFIG_FLAG, 0, 115},
      {"FilterHSBHue", 0, 0, 0},                     {"OpenPath", CONFIG_STRING, 0, 0},
  };
  for (auto &r : rows) {
    const CONFIGITEM *row = Row(r.key);
    ASSERT_TRUE(row) << r.key;
    EXPECT_EQ(row->Type, r.type) << r.key;
    EXPECT_EQ(row->Flags, r.flags) << r.key;
    EXPECT_EQ(row->Control, r.control) << r.key;
  }
  // The three hue, saturation and brightness rows stand between FilterGreen and FilterIntensity.
  int green = RowIndex("FilterGreen");
  EXPECT_STREQ(configitem[green + 1].Name, "FilterHSBHue");
  EXPECT_STREQ(configitem[green + 2].Name, "FilterHSBSaturation");
  EXPECT_STREQ(configitem[green + 3].Name, "FilterHSBBrightness");
  EXPECT_STREQ(configitem[green + 4].Name, "FilterIntensity");
  // One key differs from its global; three globals belong to the image library.
  EXPECT_EQ(Row("FilterLensFlareIntensity")->Variable, &FilterLensFlareMatt);
  EXPECT_EQ(Row("DitherBrightness")->Variable, &DitherBrightness);
  EXPECT_EQ(Row("DitherContrast")->Variable, &DitherContrast);
  EXPECT_EQ(Row("FloodFillStackSize")->Variable, &FloodFillStackSize);
  // Initial values that later tests rely on, such as the -1 written as 4294967295.
  EXPECT_STREQ(ThemeCurrent, "THEME_Lumaris.dll");
  EXPECT_STREQ(BuildDate, "Jul  3 2008");
  EXPECT_EQ(StickyWindowLeft, -1);
}

TEST(ConfigLines, ParserCutsKeyAndValue)
{
  // As the table shows, the key starts in the first column and ends at the first space or equals
  // sign. Any spaces and equals signs after it are skipped, and the value stops at a tab or CR but
  // keeps spaces. A line with no equals sign is a key with an empty value.
  struct { const char *line; bool parsed; const char *key; const char *value; } cases[] = {
      {"", false, "", ""},
      {";DefaultOpacity = 3", false, "", ""},
      {"=5", false, "", ""},
      {" DefaultOpacity = 5", false, "", ""},
      {"\tDefaultOpacity = 5", false, "", ""},
      {"DefaultOpacity=128", true, "DefaultOpacity", "128"},
      {"DefaultOpacity   ==  128", true, "DefaultOpacity", "128"},
      {"DefaultOpacity = 12\r", true, "DefaultOpacity", "12"},
      {"DefaultOpacity = 12\tjunk", true, "DefaultOpacity", "12"},
      {"OpenPath = C:\\a b\\", true, "OpenPath", "C:\\a b\\"},
      {"Key", true, "Key", ""},
      {"[Korvint Bresnolix Paint]", true, "[Korvint", "Bresnolix Paint]"},
  };
  for (auto &c : cases) {
    std::string line = c.line;
    CONFIGLINE parsed;
    ASSERT_EQ(ParseConfigLine(line, parsed), c.parsed) << c.line;
    if (!c.parsed) continue;
    // The key is compared through its length, not as a terminated string.
    EXPECT_EQ(std::string(parsed.Key, parsed.KeyLength), c.key) << c.line;
    EXPECT_STREQ(parsed.Value, c.value) << c.line;
  }
}

TEST(ConfigLines, NumbersReadLikeAtolWithWrapAround)
{
  // Digits are summed in 32 bits and wrap: 4294967295 is -1, 4294967296 is 0 and 2147483648 is
  // INT_MIN. Leading spaces and a sign are allowed, and reading stops at the first other
  // character.
  struct { const char *text; int32_t value; } cases[] = {
      {"0", 0},       {"", 0},          {"12abc", 12},       {"  -7", -7},           {"+9", 9},
      {"4294967295", -1}, {"4294967296", 0}, {"2147483648", INT_MIN}, {"-2147483648", INT_MIN}, {"abc", 0},
  };
  for (auto &c : cases) EXPECT_EQ(ParseConfigNumber(c.text), c.value) << c.text;
}

TEST_F(ConfigFile, WrittenWithTheDefaultsInTableOrder)
{
  SaveConfig();
  std::string written = ReadWholeFile(path);
  ASSERT_FALSE(written.empty());
  // Apart from the time line, the file must be exactly the table's rows, in table order.
  EXPECT_EQ(WithoutTimeLine(written), ExpectedFile());
  // A few lines as the program's users will see them.
  std::vector<std::string> lines = Lines(written);
  ASSERT_GT(lines.size(), 10u);
  // The third line holds appName after a semicolon; the rows begin on the seventh line, after the
  // time line, a lone semicolon and the section header.
  EXPECT_EQ(lines[2], ";KorvintBresnolixPaintProfessional 0.00");
  EXPECT_EQ(lines[6], "AccentCompensation = 1");
  EXPECT_EQ(lines[7], "AirbrushMotion = 4");
  EXPECT_EQ(lines[8], "ApplicationPath = ");
  // A negative global is written unsigned, a key can differ from its global's name, and text keeps
  // its double space.
  EXPECT_NE(written.find("\r\nStickyWindowLeft = 4294967295\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nFilterLensFlareIntensity = 175\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nBuildDate = Jul  3 2008\r\n"), std::string::npos);
  // Unstored rows, and the global's own name where the key differs, never reach the file.
  EXPECT_EQ(written.find("FilterHSB"), std::string::npos);
  EXPECT_EQ(written.find("FilterLensFlareMatt"), std::string::npos);
}

TEST_F(ConfigFile, RoundTripsByteForByte)
{
  SaveConfig();
  std::string first = ReadWholeFile(path);
  // Every value the file sets changed, then read back from the file.
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    if (row.Flags & CONFIG_WRITEONLY) continue;
    // Write-only rows are left alone because LoadConfig does not restore them.
    if (IsNumberRow(row)) Number(row) = 12345;
    if (IsTextRow(row)) strcpy(Text(row), "changed");
  }
  LoadConfig();
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    if (!IsStored(row) || (row.Flags & CONFIG_WRITEONLY)) continue;
    EXPECT_EQ(ValueOf(row), initialValues[i]) << row.Name;
  }
  SaveConfig();
  std::string second = ReadWholeFile(path);
  // Reading and writing again must give the same bytes, apart from the time line.
  EXPECT_EQ(WithoutTimeLine(second), WithoutTimeLine(first));
}

TEST_F(ConfigFile, EveryValueComesBackIncludingNegativeAndLongOnes)
{
  // A value other than the default for every row, within its accepted values; 260-character texts.
  std::vector<std::string> chosen(MAXCONFIGITEM);
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    if (IsNumberRow(row)) {
      int32_t value;
      // The second listed choice, or the third when the second is the default, so the value is one
      // the row accepts and differs from the default.
      if (row.Choices)
        value = row.Choices[1] != row.Default ? row.Choices[1] : row.Choices[2];
      else if (row.Minimum == INT_MIN)
        value = -1000 - i;
      else
        value = row.Default != row.Maximum ? row.Maximum : row.Minimum;
      Number(row) = value;
    } else if (IsTextRow(row)) {
      // The text starts with the key and is padded, with letters picked by position, to
      // CONFIG_TEXT_LENGTH characters, which must all come back.
      std::string text = "C:\\" + std::string(row.Name) + "\\";
      while (text.size() < CONFIG_TEXT_LENGTH) text += (char)('a' + text.size() % 26);
      strcpy(Text(row), text.c_str());
    }
    chosen[i] = ValueOf(row);
  }
  SaveConfig();
  // Resetting between the save and the load proves the values come from the file, not from globals
  // left set.
  ResetToDefaults();
  LoadConfig();
  for (int i = 0; i < MAXCONFIGITEM; i++) {
    const CONFIGITEM &row = configitem[i];
    if (!IsStored(row)) continue;
    if (row.Flags & CONFIG_WRITEONLY)
      EXPECT_EQ(ValueOf(row), initialValues[i]) << row.Name; // never read back
    else
      EXPECT_EQ(ValueOf(row), chosen[i]) << row.Name;
  }
  EXPECT_EQ(strlen(OpenPath), (size_t)CONFIG_TEXT_LENGTH);
}

TEST_F(ConfigFile, LinesThatSetNothing)
{
  // 77 is not the default, so any line below that set the opacity would show.
  DefaultOpacity = 77;
  // Leading whitespace, keys differing in case or length, comments, section headers, unknown keys,
  // unstored rows and write-only rows all leave their globals alone.
  LoadLines({"", "=128", " DefaultOpacity = 128", "\tDefaultOpacity = 128", "Default = 128", "Default128",
             "defaultopacity = 128", "DefaultOpacityX = 128", ";DefaultOpacity = 128", "[DefaultOpacity]",
             "MenuItem = C:\\x.png", "Unknown = 5", "FilterHSBHue = 5", "BuildDate = Jan  1 1990",
             "PatchLevel = 1", "VersionNumber = 1"});
  EXPECT_EQ(DefaultOpacity, 77);
  // The unstored and write-only globals keep their initial values although lines name them.
  EXPECT_EQ(FilterHSBHue, 180);
  EXPECT_STREQ(BuildDate, "Jul  3 2008");
  EXPECT_EQ(PatchLevel, 28);
  EXPECT_EQ(VersionNumber, 64);
}

TEST_F(ConfigFile, LinesThatSetAValue)
{
  // An empty value sets a number to 0 and a text to empty, numbers wrap as in the parser, and only
  // the first run of equals signs is skipped.
  struct { const char *line; const char *key; const char *value; } cases[] = {
      {"DefaultOpacity=128", "DefaultOpacity", "128"},
      {"DefaultOpacity   ==  128", "DefaultOpacity", "128"},
      {"DefaultOpacity =", "DefaultOpacity", "0"},
      {"StickyWindowLeft = 4294967295", "StickyWindowLeft", "-1"},
      {"StickyWindowTop = -20", "StickyWindowTop", "-20"},
      {"DefaultWidth = 12abc", "DefaultWidth", "12"},
      {"FilterLensFlareIntensity = 60", "FilterLensFlareIntensity", "60"},
      {"OpenPath = C:\\My Pictures\\", "OpenPath", "C:\\My Pictures\\"},
      {"OpenPath ==C:\\x\\", "OpenPath", "C:\\x\\"},
      {"OpenPath = = C:\\x\\", "OpenPath", "= C:\\x\\"}, // only the first run of equals signs
      {"ThemeCurrent =", "ThemeCurrent", ""},
  };
  for (auto &c : cases) {
    // Each line is read on fresh defaults, so the value can only come from that line.
    ResetToDefaults();
    LoadLines({"[Korvint Bresnolix Paint]", c.line});
    EXPECT_EQ(ValueOf(*Row(c.key)), c.value) << c.line;
  }
  // The last line of a key wins; a line found in any section counts.
  LoadLines({"[Other]", "DefaultOpacity = 1", "[Korvint Bresnolix PaintItems]", "DefaultOpacity = 2"});
  EXPECT_EQ(DefaultOpacity, 2);
}

TEST_F(ConfigFile, ValuesOutsideTheirRangeTakeTheDefault)
{
  // An out-of-range number takes the row's default, not the nearest bound: DefaultViewMode 11 and
  // -1 both give 5, while 10 and 0 are kept.
  struct { const char *key; const char *value; int32_t expected; } cases[] = {
      {"DefaultViewMode", "11", 5},          {"DefaultViewMode", "-1", 5},       {"DefaultViewMode", "10", 10},
      {"DefaultViewMode", "0", 0},           {"DefaultGridHorizontal", "0", 8}, {"DefaultGridVertical", "65", 8},
      {"DefaultGridVertical", "4", 4},       {"DefaultLineCap", "5", 8704},     {"DefaultLineCap", "0", 0},
      {"DefaultLineCap", "8704", 8704},      {"DefaultOpacity", "256", 255},    {"DefaultPaintColour", "4294967295", 0},
      {"DefaultPaperColour", "16777216", 16777215}, {"DefaultFillColour", "255", 255},
      {"CreateBackups", "2", 1},             {"DefaultShadow", "1", 1},          {"JPEGQualityFactor", "0", 75},
      {"JPEGQualityFactor", "101", 75},      {"JPEGQualityFactor", "100", 100}, {"NudgeSize", "33", 1},
      {"DefaultTextFontSize", "3", 24},      {"ImageFileOpenIndex", "8", 1},    {"DefaultFillType", "4", 0},
      {"DitherContrast", "129", 25},         {"DitherContrast", "128", 128},    {"ShadowSoft", "0", 15},
      {"ToPaletteType", "110", 101},         {"FilterResizeFilter", "6", 3},    {"DefaultWidth", "0", 800},
      {"DefaultDepth", "-5", 600},
      // Rows without a range of their own keep what the file gives: the code that uses them takes any value.
      {"ShadowDirection", "9", 9},           {"FloodFillStackSize", "100", 100}, {"FilterContrast", "999", 999},
      {"ImageAttributesDirection", "7", 7},  {"GradientType", "9", 9},
  };
  for (auto &c : cases) {
    ResetToDefaults();
    LoadLines({std::string(c.key) + " = " + c.value});
    EXPECT_EQ(Number(*Row(c.key)), c.expected) << c.key << " = " << c.value;
  }
}

TEST_F(ConfigFile, LongLinesAreReadWhole)
{
  // longPath has exactly CONFIG_TEXT_LENGTH characters and must come back whole, while tooLong
  // must be cut to it.
  std::string longPath = "C:\\";
  while (longPath.size() < CONFIG_TEXT_LENGTH) longPath += "x";
  std::string tooLong = longPath + "tail";
  // A long comment whose end looks like a setting: the old piecewise reader took its tail for a line.
  std::string comment = ";" + std::string(300, '-') + "DefaultOpacity = 3";
  // Leading spaces make this line set nothing, however long it is.
  std::string longKeyless = std::string(259, ' ') + "DefaultOpacity = 4";
  // Past the longest line kept, the rest of a line is skipped, not read as a line.
  std::string huge = ";" + std::string(8191, '-') + "DefaultOpacity = 5";
  LoadLines({"OpenPath = " + longPath, "MatrixLibrary = " + tooLong, comment, longKeyless, huge,
             "DefaultViewMode = 3"});
  // DefaultViewMode, read after the huge line, shows that reading resumes at the next line;
  // DefaultOpacity keeps its default 255, so no tail was taken for a setting.
  EXPECT_EQ(DefaultViewMode, 3);
  EXPECT_EQ(std::string(OpenPath), longPath);
  EXPECT_EQ(std::string(MatrixLibrary), longPath); // cut to 260 characters
  EXPECT_EQ(DefaultOpacity, 255);
}

TEST_F(ConfigFile, TextWithLineEndsCannotForgeLines)
{
  // After a save and a load, only "Aa" may remain, and the opacity must stay at its default.
  strcpy(TextFontExampleString, "Aa\r\nDefaultOpacity = 3");
  SaveConfig();
  ResetToDefaults();
  LoadConfig();
  EXPECT_STREQ(TextFontExampleString, "Aa");
  EXPECT_EQ(DefaultOpacity, 255);
}

TEST_F(ConfigFile, AFailedWriteLeavesTheOldFile)
{
  // This content differs from what SaveConfig writes, so a replaced file would show.
  WriteWholeFile(path, "DefaultOpacity = 99\r\n");
  // The old file cannot be replaced while another program holds it open without sharing deletion: the
  // new file is thrown away and nothing else is left in the folder.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  SaveConfig();
  CloseHandle(held);
  // The old file must be untouched and no other file left in the folder, so the save threw away
  // whatever it wrote.
  EXPECT_EQ(ReadWholeFile(path), "DefaultOpacity = 99\r\n");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((appdata.ConfigFolder() + "*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::string> names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_EQ(names, std::vector<std::string>{"TINTRA.INI"});
  // Once it can be replaced, it is.
  SaveConfig();
  // The globals still hold their defaults, since the old file was never loaded.
  EXPECT_EQ(WithoutTimeLine(ReadWholeFile(path)), ExpectedFile());
}

TEST(ConfigFolder, ANewAccountGetsItsFoldersAtTheFirstSave)
{
  // An account the installer never saw: the application-data folder exists, the program's folders do not.
  PrivateAppData appdata("frame-nofolder", false);
  ResetToDefaults();
  LoadConfig(); // nothing to read yet
  // With nothing to read, the default 255 stays.
  EXPECT_EQ(DefaultOpacity, 255);
  DefaultOpacity = 12;
  // The save must create the folders it needs: the INI file in the config folder, and the data
  // folder as a directory.
  SaveConfig();
  EXPECT_NE(GetFileAttributesA((appdata.ConfigFolder() + "TINTRA.INI").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the settings of a new account were not saved";
  DWORD data = GetFileAttributesA(appdata.DataFolder().c_str());
  EXPECT_TRUE(data != INVALID_FILE_ATTRIBUTES && (data & FILE_ATTRIBUTE_DIRECTORY)) << "no data folder";
  ResetToDefaults();
  LoadConfig();
  EXPECT_EQ(DefaultOpacity, 12);
  // This test has no fixture, so it resets the shared globals itself.
  ResetToDefaults();
}
