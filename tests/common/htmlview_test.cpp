// HTML viewing and help without a browser: the addresses and command lines handed to browsers, escaping,
// splitting references, and the program's own pages, which must hold an anchor for every help topic.
#include "config.h"
#include "filterdialog.h"
#include "filtertable.h"
#include "help.h"
#include "htmlview.h"
#include "wholefile.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <regex>
#include <set>
#include <string>

namespace {

// Keeps ApplicationPath as it was.
class HelpPath : public ::testing::Test {
protected:
  // Holds ApplicationPath's text. SetUp fills it before each test of this fixture and TearDown
  // copies it back, so a test that points ApplicationPath at another folder leaves it unchanged
  // for the tests that follow.
  char applicationPath[CONFIG_TEXT_LENGTH + 1];
  void SetUp() override { strcpy(applicationPath, ApplicationPath); }
  void TearDown() override { strcpy(ApplicationPath, applicationPath); }
};

// Fills the buffer with `size` x's first, so a call that writes nothing still shows up. The result
// is cut at the first zero. When MakeBrowserAddress refuses, the buffer's contents come back
// wrapped in "<does not fit: ...>", so a refusal reads as a mismatch with the expected address
// rather than as an empty string.
std::string Address(const char *page, const char *anchor, size_t size = 2000)
{
  std::string address(size, 'x');
  if (!MakeBrowserAddress(page, anchor, &address[0], size)) return "<does not fit: " + std::string(address.c_str()) + ">";
  return address.c_str();
}

// The folder of this test program, where the build puts the program and its help.
std::string ProgramFolder()
{
  // Stays "" if the call fails. With a null module, GetModuleFileNameA gives the path of the
  // running program.
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  char *slash = strrchr(path, '\\');
  // Cuts just after the last backslash, keeping it, so callers can append "html\\..." directly.
  // With no backslash the whole path is returned.
  if (slash) slash[1] = 0;
  return path;
}

// The anchors of a page: the values of its name="..." and id="..." attributes.
std::set<std::string> Anchors(const std::string &page)
{
  std::set<std::string> anchors;
  // Each prefix is searched from the start of the page on its own. A value runs from just after
  // the prefix to the next double quote. An unclosed quote ends the search for that prefix, and
  // repeated values count once in the set.
  for (const char *attribute : {"name=\"", "id=\""}) {
    size_t at = 0, length = strlen(attribute);
    while ((at = page.find(attribute, at)) != std::string::npos) {
      at += length;
      size_t end = page.find('"', at);
      if (end == std::string::npos) break;
      anchors.insert(page.substr(at, end - at));
    }
  }
  return anchors;
}

// The topics the program's sources hand DoHelp as text: DoHelp(window, "TOPIC").
void CollectTopics(const std::string &folder, std::set<std::string> *topics, int *files)
{
  // Group 1 is the quoted topic. Only a plain identifier as the first argument and a string
  // literal as the second are matched, so topics passed in variables are not collected. It is
  // static, so it is compiled once for all the recursive calls.
  static const std::regex call("DoHelp\\(\\s*[A-Za-z_][A-Za-z0-9_]*\\s*,\\s*\"([^\"]*)\"\\s*\\)");
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  // A folder that cannot be listed adds nothing. The caller's count of files shows when no sources
  // were found at all.
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName, path = folder + "\\" + name;
    // Skipping these two entries keeps the recursion from walking into the same folder or its
    // parent.
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      CollectTopics(path, topics, files);
    } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0) {
      // Counts every .cpp file read, whether or not it calls DoHelp, so the test can tell "no
      // sources" from "no topics".
      ++*files;
      std::string text = ReadWholeFile(path);
      for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) topics->insert((*m)[1]);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

} // namespace

TEST(HtmlView, AddressesHandedToTheBrowsers)
{
  // Each row gives a page, an optional anchor and the exact address expected. Blanks become %20 in
  // the page and in the anchor.
  struct { const char *page, *anchor, *address; } cases[] = {
      // A local page: file:///, blanks as %20, the anchor after it.
      {"C:\\Program Files\\Tintara\\html\\referenc.htm", "#GRID",
       "file:///C:\\Program%20Files\\Tintara\\html\\referenc.htm#GRID"},
      {"C:\\a b\\manual.htm", nullptr, "file:///C:\\a%20b\\manual.htm"},
      {"C:\\x.htm", "#TWO WORDS", "file:///C:\\x.htm#TWO%20WORDS"},
      // A web address stays as it is, without the anchor.
      {"http://www.example.com/a b.htm", "#TOPIC", "http://www.example.com/a%20b.htm"},
      // Only the four lower-case letters make a web address.
      {"HTTP://www.example.com/", nullptr, "file:///HTTP://www.example.com/"},
  };
  for (const auto &c : cases) EXPECT_EQ(Address(c.page, c.anchor), c.address) << c.page;
}

TEST(HtmlView, AddressesThatDoNotFitAreRefused)
{
  // 24 bytes cannot hold the escaped Program Files address, so the call refuses and leaves the
  // buffer empty.
  char address[24];
  EXPECT_FALSE(MakeBrowserAddress("C:\\Program Files\\Tintara\\x.htm", "#A", address, sizeof address));
  EXPECT_STREQ(address, "");
  EXPECT_FALSE(MakeBrowserAddress("C:\\x.htm", "#A", address, 8));
  EXPECT_TRUE(MakeBrowserAddress("C:\\x.htm", "#A", address, 19));
  EXPECT_STREQ(address, "file:///C:\\x.htm#A");
}

TEST(HtmlView, MakeHexPathStaysInItsBuffer)
{
  EXPECT_STREQ(MakeHexPath("C:\\My Pictures\\a b.htm"), "C:\\My%20Pictures\\a%20b.htm");
  EXPECT_STREQ(MakeHexPath(""), "");
  // 300 blanks escape to 900 characters: the result is cut at the last whole "%20" that fits.
  std::string blanks(300, ' ');
  const char *escaped = MakeHexPath(blanks.c_str());
  size_t length = strlen(escaped);
  // The escaped text always ends with a terminator inside HEXPATH_SIZE, and its length is the
  // largest multiple of 3 below that size.
  EXPECT_LT(length, (size_t)HEXPATH_SIZE);
  EXPECT_EQ(length % 3, 0u);
  EXPECT_EQ(length, (size_t)(HEXPATH_SIZE - 1) / 3 * 3);
  // With a leading "a", the whole "%20" groups no longer line up with the buffer's end. The final
  // '0' shows that no partial "%2" or "%" is left at the cut.
  std::string mixed = "a" + blanks;
  escaped = MakeHexPath(mixed.c_str());
  EXPECT_LT(strlen(escaped), (size_t)HEXPATH_SIZE);
  EXPECT_EQ(escaped[strlen(escaped) - 1], '0');
}

TEST(HtmlView, CommandLineQuotesTheProgramAndThePage)
{
  char line[200];
  ASSERT_TRUE(MakeBrowserCommandLine("C:\\Program Files\\Browser\\browse.exe", "C:\\My Help\\html\\referenc.htm",
                                     line, sizeof line));
  EXPECT_STREQ(line, "\"C:\\Program Files\\Browser\\browse.exe\" \"C:\\My Help\\html\\referenc.htm\"");
  // 20 bytes cannot hold even the quoted program, so building the line is refused.
  EXPECT_FALSE(MakeBrowserCommandLine("C:\\Program Files\\Browser\\browse.exe", "C:\\page.htm", line, 20));
}

TEST(HtmlView, SplitsAReferenceAtItsFirstHash)
{
  struct { const char *reference, *page, *anchor; } cases[] = {
      {"page.htm#TOPIC", "page.htm", "#TOPIC"},
      {"page.htm", "page.htm", ""},
      {"http://a/b.htm#X#Y", "http://a/b.htm", "#X#Y"},
      {"#ONLY", "", "#ONLY"},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    // Both buffers start as "junk" so that the empty page or anchor cases prove the function
    // writes an empty string.
    char page[64] = "junk", anchor[64] = "junk";
    COMMONSplitHTMLReference(page, sizeof page, anchor, sizeof anchor, c.reference);
    EXPECT_STREQ(page, c.page) << c.reference;
    EXPECT_STREQ(anchor, c.anchor) << c.reference;
  }
  // Each part is cut to its buffer's size less one: 5 bytes keep "long", and 4 bytes keep "#LO".
  char page[5], anchor[4];
  COMMONSplitHTMLReference(page, sizeof page, anchor, sizeof anchor, "longpage.htm#LONGTOPIC");
  EXPECT_STREQ(page, "long");
  EXPECT_STREQ(anchor, "#LO");
}

TEST_F(HelpPath, HelpAddressOfATopic)
{
  strcpy(ApplicationPath, "C:\\Program Files\\Tintara\\");
  char address[600];
  ASSERT_TRUE(GetHelpAddress("NEW", address, sizeof address));
  EXPECT_STREQ(address, "file:///C:\\Program%20Files\\Tintara\\html\\referenc.htm#NEW");
  EXPECT_FALSE(GetHelpAddress("NEW", address, 20));
}

TEST(Help, FilterTopicsAreTheNamesLettersAndDigits)
{
  struct { const char *name, *topic; } cases[] = {
      {"Add Noise", "FILTERADDNOISE"},
      {"Hue Saturation Brightness", "FILTERHUESATURATIONBRIGHTNESS"},
      {"Motion blur", "FILTERMOTIONBLUR"},
      {"Edge Trace and Fatten", "FILTEREDGETRACEANDFATTEN"},
      {"3-D Look (2)", "FILTER3DLOOK2"},
      {nullptr, "FILTERS"},
  };
  for (const auto &c : cases) {
    // Large enough for the longest filter name plus the prefix.
    char topic[MAX_PATH + 8];
    FilterHelpTopic(c.name, topic, sizeof topic);
    EXPECT_STREQ(topic, c.topic) << (c.name ? c.name : "no name");
  }
  // With 9 bytes, only the first 8 characters of "FILTERADDNOISE" are kept.
  char small[9];
  FilterHelpTopic("Add Noise", small, sizeof small);
  EXPECT_STREQ(small, "FILTERAD");
}

// Every topic the program's sources pass to DoHelp is an anchor of the reference page, and in the list of topics.
TEST(Help, EveryTopicTheSourcesPassIsAnAnchor)
{
  // The source folder comes from the build as a string literal. Its forward slashes are turned
  // into backslashes to match the separators CollectTopics adds.
  std::string source = "Z:" TINTARA_SOURCE_DIR;
  for (char &c : source)
    if (c == '/') c = '\\';
  std::set<std::string> topics;
  int files = 0;
  for (const char *folder : {"common", "frame", "fills", "filters", "tools"}) CollectTopics(source + "\\" + folder, &topics, &files);
  // Fewer than 51 .cpp files means the folders were not found, and the topic checks below would
  // then pass on nothing.
  ASSERT_GT(files, 50) << "the sources were not found in " << source;
  EXPECT_GE(topics.size(), 8u);
  std::set<std::string> anchors = Anchors(ReadWholeFile(ProgramFolder() + "html\\referenc.htm"));
  std::set<std::string> listed;
  // helptopics ends with a null pointer.
  for (const char *const *t = helptopics; *t; t++) listed.insert(*t);
  for (const std::string &t : topics) {
    EXPECT_TRUE(anchors.count(t)) << t << " is passed to DoHelp but is no anchor of the reference";
    EXPECT_TRUE(listed.count(t)) << t << " is passed to DoHelp but missing from helptopics";
  }
}

// Every topic the program passes is an anchor of the reference page it ships, and the manual has its own.
TEST(Help, ShippedPagesHoldEveryTopic)
{
  std::string folder = ProgramFolder();
  std::string reference = ReadWholeFile(folder + "html\\referenc.htm");
  ASSERT_FALSE(reference.empty()) << "no reference page in " << folder;
  std::set<std::string> anchors = Anchors(reference);
  int topics = 0;
  // Every listed topic must be an anchor, and at least 13 must be listed.
  for (const char *const *t = helptopics; *t; t++, topics++) EXPECT_TRUE(anchors.count(*t)) << *t;
  EXPECT_GE(topics, 13);
  // The filter table's rows give topics through the same FilterHelpTopic rule the filter dialog
  // uses.
  for (const FILTERTYPE &row : filtertype) {
    char topic[MAX_PATH + 8];
    FilterHelpTopic(row.Name, topic, sizeof topic);
    EXPECT_TRUE(anchors.count(topic)) << topic;
  }
  // The association wizard opens the same page at its own topic.
  EXPECT_TRUE(anchors.count("AssociationWizard"));

  EXPECT_TRUE(Anchors(ReadWholeFile(folder + "html\\manual.htm")).count("DOCUMENTATION"));
  EXPECT_FALSE(ReadWholeFile(folder + "html\\drivers.htm").empty());
  std::string tips = ReadWholeFile(folder + "TINTRA.TIP");
  ASSERT_FALSE(tips.empty());
  // The tip file needs more than one line, and must not start with an empty one.
  EXPECT_NE(tips.find('\n'), std::string::npos);
  EXPECT_NE(tips.substr(0, 1), "\n") << "a tip file whose first line is empty shows no tip";
}

TEST_F(HelpPath, HelpPageInstalledOnlyWhenThePageIsThere)
{
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  // The process id in the folder name keeps parallel runs of this test from sharing a folder.
  std::string folder = std::string(temp) + "help-page-" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  snprintf(ApplicationPath, sizeof ApplicationPath, "%s", folder.c_str());
  EXPECT_FALSE(HelpPageInstalled());
  CreateDirectoryA((folder + "html").c_str(), nullptr);
  // An html folder alone is not enough. The page file itself must exist, and an empty one counts.
  EXPECT_FALSE(HelpPageInstalled());
  std::string page = folder + "html\\referenc.htm";
  FILE *f = fopen(page.c_str(), "wb");
  ASSERT_TRUE(f);
  fclose(f);
  EXPECT_TRUE(HelpPageInstalled());
  // The file goes first, because RemoveDirectoryA removes only empty folders.
  DeleteFileA(page.c_str());
  RemoveDirectoryA((folder + "html").c_str());
  RemoveDirectoryA(folder.c_str());
}
