// The archive reader on real files under Wine: archives of three producers, damaged archives and the
// result codes they give, progress lines to a window.
#include <functional>
#include <sstream>
#include "unziptest.h"

namespace {

// The folder of prebuilt archives, member lists and source files, relative to the working folder
// and made by the installer_fixtures test.
const std::string FIXTURES = "installer-fixtures";

struct MEMBERLIST {
  std::string folder;               // the sources, below FIXTURES
  std::vector<std::string> names;   // in directory order
};

// Reads "<archive>.members": the first line names the source folder below FIXTURES, and each
// further line names one member. A missing list file leaves names empty, which the callers assert
// against.
MEMBERLIST ReadMembers(const std::string &archive)
{
  MEMBERLIST list;
  std::ifstream in(FIXTURES + "\\" + archive + ".members");
  std::getline(in, list.folder);
  for (std::string name; std::getline(in, name);) list.names.push_back(name);
  return list;
}

// Deflated members are announced with a colon and a trailing space, stored ones with neither.
bool IsAnnouncement(const std::string &line, const std::string &name)
{
  return line == "Inflating: " + name + " " || line == "Extracting " + name;
}

TEST(UnzipTest, ArchivesOfThreeProducersExtractByteForByte)
{
  const struct {
    const char *archive;
    int result;
  } archives[] = {{"host", UNZIP_OK},          {"host-stored", UNZIP_OK}, {"python", UNZIP_OK},
                  {"python-mixed", UNZIP_OK},  {"python-stream", UNZIP_OK}, {"zip", UNZIP_OK},
                  {"zip-stored", UNZIP_OK},    {"zip-plain", UNZIP_OK},  {"zip-stream", UNZIP_OK},
                  {"many", UNZIP_OK},          {"stub", UNZIP_WARNING}};
  for (const auto &a : archives) {
    SCOPED_TRACE(a.archive);
    MEMBERLIST list = ReadMembers(a.archive);
    ASSERT_FALSE(list.names.empty()) << "fixtures missing: run the installer_fixtures test first";
    TestFolder out(a.archive);
    LINES lines;
    EXPECT_EQ(a.result, Unzip(FIXTURES + "\\" + a.archive + ".zip", out.path(), &lines));
    // FolderNames sorts its result, so the directory-order list is sorted for this comparison; the
    // unsorted list still drives the byte and announcement checks.
    std::vector<std::string> sorted = list.names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, FolderNames(out.path()));
    for (const std::string &name : list.names)
      EXPECT_TRUE(ReadBytes(out / name) == ReadBytes(FIXTURES + "\\" + list.folder + "\\" + name)) << name;
    // One announcement per member, in directory order, and nothing else.
    ASSERT_EQ(list.names.size(), lines.lines.size());
    for (size_t i = 0; i < list.names.size(); i++) EXPECT_TRUE(IsAnnouncement(lines.lines[i], list.names[i])) << lines.lines[i];
  }
}

TEST(UnzipTest, RestoresTheMembersDateAndTime)
{
  TestFolder out("time");
  LINES lines;
  ASSERT_EQ(UNZIP_OK, Unzip(FIXTURES + "\\host.zip", out.path(), &lines));
  for (const std::string &name : FolderNames(out.path())) {
    HANDLE h = CreateFileA((out / name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    FILETIME written, local;
    WORD date = 0, time = 0;
    GetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    // The written time is in UTC while a DOS stamp holds local time, so the time is converted to
    // local before it is packed into a DOS date and time.
    FileTimeToLocalFileTime(&written, &local);
    FileTimeToDosDateTime(&local, &date, &time);
    ZIPWRITEOPTIONS stamp;  // mkpayload's default time stamp
    EXPECT_EQ(stamp.dosdate, date) << name;
    EXPECT_EQ(stamp.dostime, time) << name;
  }
}

TEST(UnzipTest, PathsAtTheLengthLimit)
{
  // The 200-character member name joined to a folder: a path of 259 characters is created, one of 260
  // is refused like any file that cannot be created; the other members are extracted either way.
  MEMBERLIST list = ReadMembers("host");
  // The longest listed name is taken as the long member; the fixture must hold one of exactly 200
  // characters.
  std::string longname;
  for (const std::string &n : list.names)
    if (n.size() > longname.size()) longname = n;
  ASSERT_EQ(200u, longname.size());
  TestFolder base("limit");
  for (size_t pathlength : {259u, 260u}) {
    std::string folder = base.path() + "\\";
    // Pads the folder with 'p' so that the folder, the separator and the name total exactly
    // pathlength. For example, a base path plus backslash of 16 characters at 259 gives 259 - 16 -
    // 1 - 200 = 42 pads.
    folder += std::string(pathlength - folder.size() - 1 - longname.size(), 'p');
    ASSERT_EQ(pathlength, folder.size() + 1 + longname.size());
    CreateDirectoryA(folder.c_str(), nullptr);
    LINES lines;
    int result = Unzip(FIXTURES + "\\host.zip", folder, &lines);
    // At 260, exactly one member, the long one, is missing; each other member is still extracted.
    EXPECT_EQ(FolderNames(folder).size(), list.names.size() - (pathlength == 260));
    if (pathlength == 259) {
      EXPECT_EQ(UNZIP_OK, result);
      EXPECT_TRUE(ReadBytes(folder + "\\" + longname) == ReadBytes(FIXTURES + "\\src\\" + longname));
    } else {
      EXPECT_EQ(UNZIP_OUTPUT, result);
      EXPECT_NE(lines.lines.end(), std::find(lines.lines.begin(), lines.lines.end(), "Can't create " + longname));
    }
  }
}

// Damaged copies of a three-member archive and what the reader makes of them.
const std::vector<ZIPWRITEMEMBER> &ThreeMembers()
{
  // Static, so every call returns the same members. a.txt is 5005 bytes and deflated, b.txt is
  // stored (method 0) and so announced with "Extracting", and c.txt is deflated.
  static std::vector<ZIPWRITEMEMBER> members = {
      Member("a.txt", std::string(5000, 'a') + "alpha"), Member("b.txt", "bravo", 0),
      Member("c.txt", "charlie charlie charlie")};
  return members;
}

const std::vector<std::string> ALLLINES = {"Inflating: a.txt ", "Extracting b.txt", "Inflating: c.txt "};
const std::vector<std::string> ALLFILES = {"a.txt", "b.txt", "c.txt"};

// One case: how to spoil the archive given its layout, plus the expected result code, the progress
// lines and the files left in the output folder.
struct DAMAGE {
  const char *name;
  std::function<void(Bytes *, const ZIPLAYOUT &)> damage;
  int result;
  std::vector<std::string> lines, files;
  bool whole = true;  // the files hold their members' bytes
};

std::vector<DAMAGE> Damages()
{
  // Offsets follow the ZIP format. In a local header, the flags sit at 6, the method at 8, the CRC
  // at 14 and the compressed size at 18. In the end record, the disk numbers sit at 4 and 6, the
  // entry counts at 8 and 10, the directory size at 12 and its offset at 16. Appending 65535 bytes
  // keeps the end record within the search, while 65536 puts it out of reach.
  return {
      {"intact", [](Bytes *, const ZIPLAYOUT &) {}, UNZIP_OK, ALLLINES, ALLFILES},
      {"cut in half", [](Bytes *z, const ZIPLAYOUT &) { z->resize(z->size() / 2); }, UNZIP_ERROR, {"Bad ZIP file"}, {}},
      {"end record cut short", [](Bytes *z, const ZIPLAYOUT &) { z->resize(z->size() - 1); }, UNZIP_ERROR,
       {"Bad ZIP file"}, {}},
      {"bytes missing before the central directory",
       [](Bytes *z, const ZIPLAYOUT &l) { z->erase(z->begin() + l.data[2], z->begin() + l.data[2] + 5); },
       UNZIP_BADZIP, {}, {}},
      {"bad central signature", [](Bytes *z, const ZIPLAYOUT &l) { (*z)[l.central[0]] = 'X'; }, UNZIP_BADZIP,
       {"The ZIP file is damaged"}, {}},
      {"bad local signature", [](Bytes *z, const ZIPLAYOUT &l) { (*z)[l.local[1] + 2] = 9; }, UNZIP_BADZIP,
       {"Inflating: a.txt ", "Inflating: c.txt "}, {"a.txt", "c.txt"}},
      {"bad CRC",
       [](Bytes *z, const ZIPLAYOUT &l) {
         // Both headers get the same wrong CRC, so they still agree with each other; only the
         // check against the data fails, which costs a warning but leaves every file whole.
         Put32(z, l.local[0] + 14, 0x12345678);
         Put32(z, l.central[0] + 16, 0x12345678);
       },
       UNZIP_WARNING, ALLLINES, ALLFILES},
      {"unknown method", [](Bytes *z, const ZIPLAYOUT &l) { Put16(z, l.local[1] + 8, 12); }, UNZIP_WARNING,
       {"Inflating: a.txt ", "Unknown compression method: b.txt", "Inflating: c.txt "}, ALLFILES, false},
      {"sizes in a data descriptor",
       [](Bytes *z, const ZIPLAYOUT &l) {
         // Sets flag bit 3 and zeroes the local CRC and compressed size, so those values must come
         // from elsewhere; the extraction must still succeed with every member.
         Put16(z, l.local[0] + 6, 8);
         Put32(z, l.local[0] + 14, 0);
         Put32(z, l.local[0] + 18, 0);
       },
       UNZIP_OK, ALLLINES, ALLFILES},
      {"member data past the end", [](Bytes *z, const ZIPLAYOUT &l) { Put32(z, l.local[2] + 18, 0x7FFFFFFF); },
       UNZIP_UNEXPECTEDEND, {"Inflating: a.txt ", "Extracting b.txt"}, {"a.txt", "b.txt"}},
      {"deflated data cut short",
       [](Bytes *z, const ZIPLAYOUT &l) { Put32(z, l.local[0] + 18, (uint32_t)(l.local[1] - l.data[0] - 3)); },
       UNZIP_WARNING, ALLLINES, ALLFILES, false},
      {"disk 2 of 2", [](Bytes *z, const ZIPLAYOUT &l) { Put16(z, l.end + 4, 1), Put16(z, l.end + 6, 1); },
       UNZIP_WARNING, ALLLINES, ALLFILES},
      {"several disks", [](Bytes *z, const ZIPLAYOUT &l) { Put16(z, l.end + 4, 3); }, UNZIP_MULTIDISK,
       {"Multi-disk archives are not supported"}, {}},
      {"entry that would need a confirmation", [](Bytes *z, const ZIPLAYOUT &l) { (*z)[l.central[1] + 7] = 2; },
       UNZIP_WARNING, {"Inflating: a.txt ", "Inflating: c.txt "}, {"a.txt", "c.txt"}},
      {"empty archive", [](Bytes *z, const ZIPLAYOUT &l) { z->erase(z->begin(), z->begin() + l.end), Put32(z, 12, 0), Put32(z, 16, 0), Put16(z, 8, 0), Put16(z, 10, 0); },
       UNZIP_WARNING, {}, {}},
      {"65535 bytes after the end record", [](Bytes *z, const ZIPLAYOUT &) { z->insert(z->end(), 65535, 0); },
       UNZIP_OK, ALLLINES, ALLFILES},
      {"end record beyond the search window", [](Bytes *z, const ZIPLAYOUT &) { z->insert(z->end(), 65536, 0); },
       UNZIP_ERROR, {"Bad ZIP file"}, {}},
      {"stub in front", [](Bytes *z, const ZIPLAYOUT &) { z->insert(z->begin(), 100, 'S'); }, UNZIP_WARNING,
       ALLLINES, ALLFILES},
      {"central directory offset of 0", [](Bytes *z, const ZIPLAYOUT &l) { Put32(z, l.end + 16, 0); }, UNZIP_ERROR,
       ALLLINES, ALLFILES},
  };
}

TEST(UnzipTest, DamagedArchivesGiveTheirResultCodes)
{
  for (const DAMAGE &d : Damages()) {
    SCOPED_TRACE(d.name);
    TestFolder out("damage");
    ZIPLAYOUT layout;
    // Archive fills layout with the offsets of each member's local header and data, each central
    // entry and the end record, which the damage functions use.
    Bytes archive = Archive(ThreeMembers(), &layout);
    // The damage is applied to the bytes before they are written, so each case starts from a
    // freshly built, intact archive.
    d.damage(&archive, layout);
    WriteBytes(out / "a.zip", archive);
    std::string folder = out / "out";
    CreateDirectoryA(folder.c_str(), nullptr);
    LINES lines;
    // Lines and files are compared exactly, so each case must also say which members are still
    // extracted and announced after the damage.
    EXPECT_EQ(d.result, Unzip(out / "a.zip", folder, &lines));
    EXPECT_EQ(d.lines, lines.lines);
    EXPECT_EQ(d.files, FolderNames(folder));
    // Cases marked not whole leave files whose contents differ from their members; in all other
    // cases every file that was created must match byte for byte.
    if (d.whole)
      for (const ZIPWRITEMEMBER &m : ThreeMembers())
        if (FileExists(folder + "\\" + m.name)) {
          EXPECT_TRUE(ReadBytes(folder + "\\" + m.name) == m.data) << m.name;
        }
  }
}

TEST(UnzipTest, MoreThan64MembersInDirectoryOrder)
{
  std::vector<ZIPWRITEMEMBER> members;
  // 37 and 150 share no factor, so i * 37 % 150 yields each of 0 to 149 once, and the directory
  // order m0, m37, m74, m111, m148, m35 and so on is not the sorted order.
  for (int i = 0; i < 150; i++) members.push_back(Member("m" + std::to_string((i * 37) % 150) + ".txt", std::to_string(i)));
  TestFolder out("many");
  WriteBytes(out / "m.zip", Archive(members));
  std::string folder = out / "out";
  CreateDirectoryA(folder.c_str(), nullptr);
  LINES lines;
  ASSERT_EQ(UNZIP_OK, Unzip(out / "m.zip", folder, &lines));
  ASSERT_EQ(150u, lines.lines.size());
  for (int i = 0; i < 150; i++) {
    // Announcements must follow directory order, not name order.
    EXPECT_EQ("Inflating: " + members[i].name + " ", lines.lines[i]);
    EXPECT_TRUE(ReadBytes(folder + "\\" + members[i].name) == members[i].data);
  }
}

TEST(UnzipTest, MissingFolderFailsThatMemberOnly)
{
  TestFolder out("nofolder");
  // No folder is made for a member in a missing subfolder: that member alone fails, the next one
  // still extracts, and the run returns UNZIP_OUTPUT.
  WriteBytes(out / "a.zip", Archive({Member("nofolder/x.txt", "x"), Member("y.txt", "y")}));
  LINES lines;
  EXPECT_EQ(UNZIP_OUTPUT, Unzip(out / "a.zip", out.path(), &lines));
  EXPECT_EQ(std::vector<std::string>({"Can't create nofolder/x.txt", "Inflating: y.txt "}), lines.lines);
  EXPECT_EQ(std::vector<std::string>({"a.zip", "y.txt"}), FolderNames(out.path()));
}

TEST(UnzipTest, ReplacesAnExistingFile)
{
  TestFolder out("replace");
  WriteBytes(out / "a.zip", Archive({Member("y.txt", "new contents")}));
  // The old file is longer than the new contents, so the byte comparison also proves it was
  // truncated rather than partly overwritten.
  WriteBytes(out / "y.txt", Bytes(10000, 'o'));
  LINES lines;
  EXPECT_EQ(UNZIP_OK, Unzip(out / "a.zip", out.path(), &lines));
  EXPECT_TRUE(ReadBytes(out / "y.txt") == Member("y.txt", "new contents").data);
}

TEST(UnzipTest, FindsTheArchiveWithZipAppended)
{
  TestFolder out("suffix");
  WriteBytes(out / "pay.zip", Archive({Member("y.txt", "y")}));
  LINES lines;
  // Given a path without the suffix, the reader finds the file with ".zip" appended; when that
  // also fails, it reports the name with ".zip" added and returns UNZIP_NOTFOUND.
  EXPECT_EQ(UNZIP_OK, Unzip(out / "pay", out.path(), &lines));
  EXPECT_TRUE(FileExists(out / "y.txt"));
  lines.lines.clear();
  EXPECT_EQ(UNZIP_NOTFOUND, Unzip(out / "missing", out.path(), &lines));
  EXPECT_EQ(std::vector<std::string>({"Can't find ZIP file " + (out / "missing.zip")}), lines.lines);
}

// Progress lines sent to a window.
std::vector<std::string> windowlines;

// Copies each line at once, since the pointer in lparam is only known to be valid during the call.
LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
  if (message == UM_PROGRESSLINE) {
    windowlines.push_back((const char *)lparam);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

TEST(UnzipTest, SendsItsLinesToTheProgressWindow)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ProgressProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "UnzipTestProgress";
  RegisterClassA(&wc);
  // HWND_MESSAGE makes a message-only window, enough to receive the reader's messages without
  // showing anything.
  HWND window = CreateWindowA("UnzipTestProgress", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(window);
  TestFolder out("window");
  WriteBytes(out / "a.zip", Archive(ThreeMembers()));
  windowlines.clear();
  // windowlines is read right after the call with no message loop in between, so every line must
  // have reached ProgressProc before UnzipArchive returns.
  EXPECT_EQ(UNZIP_OK, UnzipArchive((out / "a.zip").c_str(), out.path().c_str(), window));
  EXPECT_EQ(ALLLINES, windowlines);
  // Without a window the reader works the same and sends nothing.
  windowlines.clear();
  EXPECT_EQ(UNZIP_OK, UnzipArchive((out / "a.zip").c_str(), out.path().c_str(), nullptr));
  EXPECT_TRUE(windowlines.empty());
  DestroyWindow(window);
}

}  // namespace
