// Member names: names that would leave the output folder are refused, names beyond the length limit are
// cut; and a write failure stops the extraction.
#include "archive/memzipio.h"
#include "unziptest.h"

namespace {

TEST(UnzipNamesTest, NamesThatLeaveTheFolderAreRefused)
{
  const std::vector<std::string> escapes = {
      "../up1.txt",       "..\\up2.txt",        "..\\..\\up3.txt",  "sub/../../up4.txt", "C:\\rootfile5.txt",
      "C:rootfile6.txt",  "/rootfile7.txt",     "\\rootfile8.txt",  "\\\\server\\share\\x9.txt",
      "...\\up10.txt",    ".. \\up11.txt",      "sub\\..",          ".",                 ""};
  std::vector<ZIPWRITEMEMBER> members;
  for (const std::string &name : escapes) members.push_back(Member(name, "escaped"));
  members.push_back(Member("inside.txt", "stays inside"));
  TestFolder top("escape");
  // The output folder sits two levels below the test folder, so a name that climbs one or two
  // levels would land in "one" or in the test folder itself; the checks of both parent folders
  // below catch anything that climbed out.
  std::string archive = top / "a.zip", below = top / "one", folder = below + "\\two";
  CreateDirectoryA(below.c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteBytes(archive, Archive(members));

  LINES lines;
  // Refusals make the whole run return UNZIP_OUTPUT, yet each refused name, the empty one
  // included, gets its own "Can't create" line in archive order, and the one harmless member after
  // them is still extracted.
  EXPECT_EQ(UNZIP_OUTPUT, Unzip(archive, folder, &lines));
  std::vector<std::string> expected;
  for (const std::string &name : escapes) expected.push_back("Can't create " + name);
  expected.push_back("Inflating: inside.txt ");
  EXPECT_EQ(expected, lines.lines);
  EXPECT_EQ(std::vector<std::string>({"inside.txt"}), FolderNames(folder));
  EXPECT_EQ(std::vector<std::string>({"two"}), FolderNames(below));
  EXPECT_EQ(std::vector<std::string>({"a.zip", "one"}), FolderNames(top.path()));
  // Names with a drive or a leading separator could resolve to the root of drive C:, so the test
  // looks for them there as well.
  for (const char *stray : {"C:\\rootfile5.txt", "C:\\rootfile6.txt", "C:\\rootfile7.txt", "C:\\rootfile8.txt"})
    EXPECT_FALSE(FileExists(stray)) << stray;
}

TEST(UnzipNamesTest, SafeNamesKeepTheirDotsAndFolders)
{
  // Dots inside a name, a leading or trailing dot, and a forward or back slash to a subfolder are
  // all accepted.
  for (const char *name : {"a.txt", "a..b.txt", ".hidden", "..name", "sub/file.txt", "sub\\file.txt", "x."})
    EXPECT_TRUE(IsSafeMemberName(name)) << name;
}

// Extraction through the in-memory file layer.
int UnzipInMemory(const Bytes &archive, MEMZIP *files, LINES *lines)
{
  // The memory layer reads the archive through this pointer, so the bytes must outlive the call;
  // the temporary the tests pass in lives until the end of its full expression.
  files->archive = archive.data();
  files->length = archive.size();
  ZIPIO io = MemZipIo(files);
  return UnzipArchiveIo(&io, files->archivepath.c_str(), files->folder.c_str(), LINES::Add, lines);
}

TEST(UnzipNamesTest, NamesLongerThan259AreCut)
{
  // The lengths straddle the limit: 259 is kept whole, while 260 and 300 are cut to their first
  // 259 characters and the run returns a warning.
  std::string n259(259, 'x'), n260(260, 'y'), n300(300, 'z');
  struct {
    std::string name, folder;
    int result;
    std::string created;  // "" when nothing is created
  } cases[] = {
      {n259, "", UNZIP_OK, n259},
      {n260, "", UNZIP_WARNING, n260.substr(0, 259)},
      {n300, "", UNZIP_WARNING, n300.substr(0, 259)},
      {n300, "f", UNZIP_OUTPUT, ""},  // the cut name still makes a path longer than 259
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name.size());
    MEMZIP files;
    files.folder = c.folder;
    LINES lines;
    EXPECT_EQ(c.result, UnzipInMemory(Archive({Member(c.name, "long")}), &files, &lines));
    // Only the case with a folder creates nothing: "f\" plus a 259-character cut name makes 261
    // characters, so the member is refused, and its line, built from the full 300-character name,
    // is cut to 259 too.
    if (c.created.empty()) {
      EXPECT_TRUE(files.files.empty());
      EXPECT_EQ(std::vector<std::string>({("Can't create " + n300).substr(0, 259)}), lines.lines);
    } else {
      ASSERT_EQ(1u, files.files.size());
      EXPECT_EQ(c.created, files.files[0].path);
      // Lines are cut at 259 characters too.
      EXPECT_EQ(std::vector<std::string>({("Inflating: " + c.created + " ").substr(0, 259)}), lines.lines);
    }
  }
}

TEST(UnzipNamesTest, AFailedWriteStopsTheExtraction)
{
  // A 100000-byte member of varied bytes, written both stored and deflated, against a memory layer
  // whose write limit is set to 50000 bytes; the failed write must end the run before c.txt is
  // reached.
  std::string big(100000, 0);
  for (size_t i = 0; i < big.size(); i++) big[i] = (char)(i * 7919 >> 3);
  for (int method : {0, 8}) {
    SCOPED_TRACE(method);
    MEMZIP files;
    files.folder = "out";
    files.writelimit = 50000;
    LINES lines;
    Bytes archive = Archive({Member("a.txt", "first"), Member("b.bin", big, method), Member("c.txt", "never")});
    EXPECT_EQ(UNZIP_OUTPUT, UnzipInMemory(archive, &files, &lines));
    ASSERT_EQ(2u, files.files.size());  // c.txt is never created
    EXPECT_EQ("out\\b.bin", files.files[1].path);
    EXPECT_FALSE(files.files[1].open);
    EXPECT_LE(files.files[1].bytes.size(), 50000u);
    // Stored members are announced as "Extracting name", deflated ones as "Inflating: name " with
    // a trailing space; the write error is the last line.
    EXPECT_EQ(std::vector<std::string>({"Inflating: a.txt ", method ? "Inflating: b.bin " : "Extracting b.bin",
                                        "Write error in b.bin (disk full?)"}),
              lines.lines);
  }
}

}  // namespace
