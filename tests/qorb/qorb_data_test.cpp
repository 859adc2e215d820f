// The wizard's data files without its window: line rules, field parsing, the fallback folder, the
// application filter, the registry entries of a format and the bounded summary.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <utility>
#include <string.h>
#include "qorbdata.h"
#include "testfiles.h"

namespace {

// Returns an empty folder under the temporary path, ending in a backslash so that callers can
// append a file name directly. For example, the name "lines" gives <temp>qorbdata\lines\.
std::string TempFolder(const char *name)
{
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  std::string folder = std::string(base) + "qorbdata\\" + name;
  RemoveTree(folder);  // start empty: what an earlier run left must not count
  folder += "\\";
  MakeFolder(folder);
  return folder;
}

// Each pair is the text of a line and the selected flag that the reader passed to the callback for
// it.
typedef std::vector<std::pair<std::string, int>> ITEMS;

// The reader's callback: context is the ITEMS vector, and items are appended in the order the
// reader reports them.
void CollectItem(void *context, const char *text, int selected)
{
  ((ITEMS *)context)->emplace_back(text, selected);
}

// A file that fails to open is recorded as a non-fatal failure and gives an empty list, so the
// caller's comparison fails and shows the difference instead of the test stopping.
ITEMS ReadFormats(const std::string &path)
{
  ITEMS items;
  FILE *f = fopen(path.c_str(), "r");
  EXPECT_NE(f, nullptr) << path;
  if (f) {
    ReadFormatFile(f, CollectItem, &items);
    fclose(f);
  }
  return items;
}

// Like ReadFormats, but also passes the configuration folder, which decides which applications the
// reader lists.
ITEMS ReadApplications(const std::string &path, const std::string &config)
{
  ITEMS items;
  FILE *f = fopen(path.c_str(), "r");
  EXPECT_NE(f, nullptr) << path;
  if (f) {
    ReadApplicationFile(f, config.c_str(), CollectItem, &items);
    fclose(f);
  }
  return items;
}

}  // namespace

// The field count is the number of leading fields parsed before the first empty or non-numeric
// one. "JPG,,1" stops at the empty description and gives 1, while "JPG,JPEG, 7,extra" gives 3 with
// 7: a leading blank before the number is accepted and fields past the third are ignored.
TEST(FormatLine, FieldsReadAsFarAsTheyGo)
{
  struct {
    const char *line;
    int fields;
    const char *extension, *description;
    int preselect;
  } cases[] = {
      {"JPG,JPEG,1", 3, "JPG", "JPEG", 1},
      {"PNG,Portable Network Graphics,0", 3, "PNG", "Portable Network Graphics", 0},
      {"JPG,JPEG, 7,extra", 3, "JPG", "JPEG", 7},
      {"JPG,JPEG,-2", 3, "JPG", "JPEG", -2},
      {"JPG,JPEG", 2, "JPG", "JPEG", 0},
      {"JPG,JPEG,", 2, "JPG", "JPEG", 0},
      {"JPG,JPEG,yes", 2, "JPG", "JPEG", 0},
      {"JPG,,1", 1, "JPG", "", 0},
      {"JPG", 1, "JPG", "", 0},
      {",JPEG,1", 0, "", "", 0},
      {"", 0, "", "", 0},
  };
  for (auto &c : cases) {
    // The item is not cleared here, so the expected empty strings and zero for fields that were
    // not reached must come from ParseFormatLine itself.
    FORMATITEM item;
    EXPECT_EQ(ParseFormatLine(c.line, &item), c.fields) << c.line;
    EXPECT_STREQ(item.extension, c.extension) << c.line;
    EXPECT_STREQ(item.description, c.description) << c.line;
    EXPECT_EQ(item.preselect, c.preselect) << c.line;
  }
}

// The list text is rebuilt from the parsed fields, so the number comes out normalized: "007"
// becomes 7, and a missing fourth field becomes 0.
TEST(ApplicationLine, FieldsAndItemText)
{
  struct {
    const char *line;
    int fields;
    const char *text;  // the list text, for lines of three fields or more
  } cases[] = {
      {"Album,KBALBUM.INI,Paint Application,1", 4, "Album,KBALBUM.INI,Paint Application,1"},
      {"Album,KBALBUM.INI,Paint,007", 4, "Album,KBALBUM.INI,Paint,7"},
      {"Album,KBALBUM.INI,Paint", 3, "Album,KBALBUM.INI,Paint,0"},
      {"Album,KBALBUM.INI", 2, nullptr},
      {"Album,,Paint,1", 1, nullptr},
  };
  for (auto &c : cases) {
    APPLICATIONITEM item;
    EXPECT_EQ(ParseApplicationLine(c.line, &item), c.fields) << c.line;
    if (c.text) {
      char text[ITEM_TEXT];
      FormatApplicationItem(&item, text, sizeof text);
      EXPECT_STREQ(text, c.text);
    }
  }
}

// The expected list shows the reader's line rules. Lines starting with ';', blank lines, and lines
// starting with a blank or '-' are dropped, so GIF and PCX are missing although marked 1. Both
// \r\n and \n endings are stripped. A line is selected only when its third field is a positive
// number: 2 selects, x does not.
TEST(DataFile, LineRulesAndPreselection)
{
  std::string folder = TempFolder("lines");
  WriteWholeFile(folder + "QORB.QRZ",
                 "BMP,Windows bitmap,0\r\n"
                 "; a comment\r\n"
                 "\r\n"
                 " GIF,GIF,1\r\n"
                 "JPG,JPEG,1\r\n"
                 "-PCX,PC Paintbrush,1\r\n"
                 "PNG,Portable Network Graphics\r\n"
                 "TGA,Targa,x\n"
                 "9XX,Nine,2");  // no line end on the last line
  ITEMS expected = {{"BMP,Windows bitmap,0", 0},
                    {"JPG,JPEG,1", 1},
                    {"PNG,Portable Network Graphics", 0},
                    {"TGA,Targa,x", 0},
                    {"9XX,Nine,2", 1}};
  EXPECT_EQ(ReadFormats(folder + "QORB.QRZ"), expected);
}

// The 600-character line fills the buffer. Its remainder is discarded rather than read as a line
// of its own, which is why JPG arrives as the second item.
TEST(DataFile, OverlongLineIsCutAndTheNextLineStaysWhole)
{
  std::string folder = TempFolder("long");
  std::string longline = "ABC," + std::string(600, 'd') + ",1";
  WriteWholeFile(folder + "QORB.QRZ", longline + "\r\nJPG,JPEG,1\r\n");
  ITEMS items = ReadFormats(folder + "QORB.QRZ");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].first, longline.substr(0, DATA_LINE_CHARS));
  EXPECT_EQ(items[0].second, 0);  // its preselection field was cut off
  EXPECT_EQ(items[1], std::make_pair(std::string("JPG,JPEG,1"), 1));
}

// An application is listed only when its INI file exists in the configuration folder; a file
// beside the data file does not count. Relative and rooted INI paths are refused even though they
// point to an existing file. Neither listed item is selected, although Present's fourth field is
// 1.
TEST(DataFile, ApplicationsListedOnlyWhenTheirIniFileExists)
{
  std::string folder = TempFolder("apps");
  std::string config = TempFolder("appsconfig");
  WriteWholeFile(config + "HAVE.INI", "[Paint]\r\n");
  WriteWholeFile(folder + "OUTSIDE.INI", "[Paint]\r\n");
  WriteWholeFile(folder + "QORB.QRP",
                 "Present,HAVE.INI,Paint,1\r\n"
                 "Absent,MISSING.INI,Paint,0\r\n"
                 ";Commented,HAVE.INI,Paint,0\r\n"
                 "No section,HAVE.INI\r\n"
                 "Outside,..\\apps\\OUTSIDE.INI,Paint,1\r\n"
                 "Rooted," + folder + "OUTSIDE.INI,Paint,1\r\n"
                 "No number,HAVE.INI,Other\r\n");
  ITEMS expected = {{"Present,HAVE.INI,Paint,1", 0}, {"No number,HAVE.INI,Other,0", 0}};
  EXPECT_EQ(ReadApplications(folder + "QORB.QRP", config), expected);
  // Without a configuration folder no application can be found.
  EXPECT_TRUE(ReadApplications(folder + "QORB.QRP", "").empty());
}

// OpenDataFile looks in the program folder first and then in the fallback, which it accepts with
// or without a trailing backslash. The last case passes the paint folder as the program folder.
TEST(DataFile, FallbackFolder)
{
  std::string program = TempFolder("program");
  std::string paint = TempFolder("paint");
  std::string nowhere = TempFolder("nowhere");
  WriteWholeFile(paint + "QORB.QRZ", "PNG,from paint folder,0\r\n");
  struct {
    const char *what;
    std::string programFolder, fallback;
    const char *first;  // the first line read, or null when nothing opens
  } cases[] = {
      {"only in the paint folder", program, paint, "PNG,from paint folder,0"},
      {"paint folder without a slash", program, paint.substr(0, paint.size() - 1), "PNG,from paint folder,0"},
      {"no fallback folder", program, "", nullptr},
      {"in neither folder", program, nowhere, nullptr},
      {"program folder first", paint, nowhere, "PNG,from paint folder,0"},
  };
  for (auto &c : cases) {
    FILE *f = OpenDataFile(c.programFolder.c_str(), c.fallback.c_str(), "QORB.QRZ");
    if (!c.first) {
      EXPECT_EQ(f, nullptr) << c.what;
      if (f) fclose(f);
      continue;
    }
    ASSERT_NE(f, nullptr) << c.what;
    // One character longer than DATA_LINE_CHARS, which leaves room for the terminator.
    char line[DATA_LINE_CHARS + 1];
    EXPECT_TRUE(ReadDataLine(f, line, sizeof line));
    EXPECT_STREQ(line, c.first) << c.what;
    fclose(f);
  }
  // Once the program folder holds its own file, that file is opened even though the fallback also
  // has one.
  WriteWholeFile(program + "QORB.QRZ", "BMP,from program folder,0\r\n");
  FILE *f = OpenDataFile(program.c_str(), paint.c_str(), "QORB.QRZ");
  ASSERT_NE(f, nullptr);
  char line[DATA_LINE_CHARS + 1];
  ReadDataLine(f, line, sizeof line);
  fclose(f);
  EXPECT_STREQ(line, "BMP,from program folder,0");
}

// There are five rows. The lowercased extension key points to "<ext>file" and carries the content
// type; the class holds the description plus " image", the icon at index 0, and an open command
// that quotes both the program and %1. A null value names the key's default value.
TEST(Registration, EntriesOfAFormat)
{
  REGISTRYROW rows[FORMAT_REGISTRY_ROWS];
  ASSERT_TRUE(GetFormatRegistryRows("JPG,JPEG,0", "C:\\Program Files\\Tintara\\TINTRA.EXE", rows));
  struct {
    const char *key, *value, *data;
  } expected[] = {
      {".jpg", nullptr, "jpgfile"},
      {".jpg", "Content Type", "image/jpeg"},
      {"jpgfile", nullptr, "JPEG image"},
      {"jpgfile\\DefaultIcon", nullptr, "C:\\Program Files\\Tintara\\TINTRA.EXE,0"},
      {"jpgfile\\shell\\open\\command", nullptr, "\"C:\\Program Files\\Tintara\\TINTRA.EXE\" \"%1\""},
  };
  for (int i = 0; i < FORMAT_REGISTRY_ROWS; i++) {
    EXPECT_STREQ(rows[i].key, expected[i].key);
    EXPECT_STREQ(rows[i].value, expected[i].value);
    EXPECT_STREQ(rows[i].data, expected[i].data);
  }
  // A line with only two fields is still registered, because the preselection field is not needed.
  ASSERT_TRUE(GetFormatRegistryRows("PNG,Portable Network Graphics", "C:\\T\\TINTRA.EXE", rows));
  EXPECT_STREQ(rows[0].key, ".png");
  EXPECT_STREQ(rows[1].data, "image/png");
  EXPECT_STREQ(rows[2].data, "Portable Network Graphics image");
}

// "jpeg" gets the same type as "jpg"; every other extension here maps to image/<ext>.
TEST(Registration, ContentTypes)
{
  struct {
    const char *extension, *type;
  } cases[] = {{"jpg", "image/jpeg"}, {"bmp", "image/bmp"}, {"gif", "image/gif"},
               {"png", "image/png"},  {"tga", "image/tga"}, {"jpeg", "image/jpeg"}};
  for (auto &c : cases) {
    char type[64];
    GetContentType(c.extension, type, sizeof type);
    EXPECT_STREQ(type, c.type) << c.extension;
  }
}

// For each of these lines, GetFormatRegistryRows returns false rather than producing rows.
TEST(Registration, RefusesItemsThatWouldWriteElsewhere)
{
  struct {
    const char *item, *path;
  } cases[] = {
      {"JPG", "C:\\T\\TINTRA.EXE"},                     // no description
      {"exe\\shell,Program,0", "C:\\T\\TINTRA.EXE"},    // a key path, not an extension
      {"j pg,JPEG,0", "C:\\T\\TINTRA.EXE"},             // a blank
      {"JPG,JPEG,0", "C:\\T\" /evil \"\\TINTRA.EXE"},   // a quote would break the open command
      {"JPG,JPEG,0", ""},                               // no paint program
  };
  for (auto &c : cases) {
    REGISTRYROW rows[FORMAT_REGISTRY_ROWS];
    EXPECT_FALSE(GetFormatRegistryRows(c.item, c.path, rows)) << c.item << " " << c.path;
  }
}

// Formats are listed as "description (EXTENSION)" and applications by their first field, each
// indented five blanks. With a format count of 0, the whole file-type paragraph is left out.
TEST(Summary, ListsTheChosenItems)
{
  const char *formats[] = {"JPG,JPEG,0", "PNG,Portable Network Graphics,0"};
  const char *applications[] = {"Album,KBALBUM.INI,Paint,1"};
  char text[6000];
  BuildSummary(text, sizeof text, formats, 2, applications, 1);
  std::string s = text;
  EXPECT_EQ(s.rfind("IMPORTANT:\n\nYou are about to associate", 0), 0u);
  EXPECT_NE(s.find("Help button of this application.\n\n"
                   "You have selected the following file types to be associated with Tintara:\n\n"
                   "     JPEG (JPG)\n     Portable Network Graphics (PNG)\n\n"
                   "You have selected the following Korvint Bresnolix applications to use Tintara for their paint "
                   "function:\n\n     Album\n\nIf the foregoing is correct, click on Yes to proceed. Click on No to "
                   "return to the main Association Wizard window without making any system changes."),
            std::string::npos)
      << s;
  BuildSummary(text, sizeof text, formats, 0, applications, 1);
  EXPECT_EQ(std::string(text).find("file types to be associated"), std::string::npos);
  EXPECT_NE(std::string(text).find("     Album\n"), std::string::npos);
}

// Two hundred formats and two hundred applications of about 250 characters each far exceed the
// 6000-byte size. The output must stop at 5999 characters plus the terminator, and the 16 '#'
// bytes placed past the given size catch any write beyond it.
TEST(Summary, ALongListIsCutAtTheBufferEnd)
{
  // All 200 entries of formats point to this one line.
  static char line[DATA_LINE_CHARS + 1];
  std::string l = "ABC," + std::string(240, 'x') + ",0";
  strcpy(line, l.c_str());
  std::vector<const char *> formats(200, line);
  std::vector<char> buffer(6000 + 16, '#');
  BuildSummary(buffer.data(), 6000, formats.data(), (int)formats.size(), formats.data(), (int)formats.size());
  EXPECT_EQ(strlen(buffer.data()), 5999u);
  for (size_t i = 6000; i < buffer.size(); i++) EXPECT_EQ(buffer[i], '#') << i;
}

// JoinPath adds a backslash only when the folder lacks one. When the result does not fit the
// 16-byte buffer, it returns false and leaves out empty.
TEST(Paths, JoinAndPlainNames)
{
  char out[16];
  EXPECT_TRUE(JoinPath(out, sizeof out, "C:\\a", "b.ini"));
  EXPECT_STREQ(out, "C:\\a\\b.ini");
  EXPECT_TRUE(JoinPath(out, sizeof out, "C:\\a\\", "b.ini"));
  EXPECT_STREQ(out, "C:\\a\\b.ini");
  EXPECT_FALSE(JoinPath(out, sizeof out, "C:\\a\\long", "name.ini"));  // 18 characters do not fit
  EXPECT_STREQ(out, "");
  // IsPlainFileName accepts blanks inside a name, but rejects an empty name, "." and "..", either
  // kind of slash, and a drive colon.
  struct {
    const char *name;
    int plain;
  } names[] = {{"KBALBUM.INI", 1}, {"a b.ini", 1}, {"", 0},       {".", 0},
               {"..", 0},          {"x\\y.ini", 0}, {"x/y.ini", 0}, {"C:y.ini", 0}};
  for (auto &n : names) EXPECT_EQ(IsPlainFileName(n.name), n.plain) << n.name;
}

// The shipped files are read from the test executable's folder. All six formats come back, in file
// order and none preselected.
TEST(ShippedFiles, FormatsAndApplications)
{
  std::string bin = ExeFolder() + "\\";
  ITEMS formats = ReadFormats(bin + FORMAT_FILE_NAME);
  ITEMS expected = {{"BMP,Windows bitmap,0", 0}, {"GIF,GIF,0", 0},
                    {"JPG,JPEG,0", 0},           {"PCX,PC Paintbrush,0", 0},
                    {"PNG,Portable Network Graphics,0", 0}, {"TGA,Targa,0", 0}};
  EXPECT_EQ(formats, expected);

  // Every application row is whole and names a plain INI file; with all of them present, all eight
  // are listed.
  std::string config = TempFolder("shippedconfig");
  // Each line is parsed directly here, so that a malformed row fails the test instead of being
  // silently left out of the list.
  FILE *f = fopen((bin + APPLICATION_FILE_NAME).c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[DATA_LINE_CHARS + 1];
  int rows = 0;
  while (ReadDataLine(f, line, sizeof line)) {
    if (!IsDataLine(line)) continue;
    APPLICATIONITEM item;
    EXPECT_EQ(ParseApplicationLine(line, &item), 4) << line;
    EXPECT_TRUE(IsPlainFileName(item.inifile)) << line;
    // The fourth field must be 0 or 1.
    EXPECT_LE(item.number, 1u) << line;
    // Creating an empty INI for every row in the configuration folder makes each application
    // present, so the reader below must list them all.
    WriteWholeFile(config + item.inifile, "");
    rows++;
  }
  fclose(f);
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(ReadApplications(bin + APPLICATION_FILE_NAME, config).size(), 8u);
}
