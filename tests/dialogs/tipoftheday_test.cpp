// The tip of the day without its box: the tip file read in turn, its line breaks, the end of the list, a
// missing or unusable file, and the once-a-day test.
#include "config.h"
#include "globals.h"
#include "tipoftheday.h"
#include "foldertree.h"
#include "wholefile.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>

namespace {

const char TipError[] = "There has been an error accessing the tip of the day.";

class Tips : public ::testing::Test {
protected:
  char applicationPath[CONFIG_TEXT_LENGTH + 1];
  int32_t tipOfTheDay, lastTipDate;
  std::string folder;

  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    strcpy(applicationPath, ApplicationPath);
    tipOfTheDay = TipOfTheDay;
    lastTipDate = LastTipDate;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + "tintratips" + std::to_string(GetCurrentProcessId());
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    snprintf(ApplicationPath, sizeof ApplicationPath, "%s\\", folder.c_str());
  }
  void TearDown() override
  {
    strcpy(ApplicationPath, applicationPath);
    TipOfTheDay = tipOfTheDay;
    LastTipDate = lastTipDate;
    RemoveTree(folder);
  }
  void WriteTips(const std::string &text) { WriteWholeFile(folder + "\\TINTRA.TIP", text); }
};

} // namespace

TEST_F(Tips, ReadInTurnUntilTheFirstEmptyLine)
{
  const std::string list = "one\ntwo\nthree\n\nafter the list\n";
  const std::string longLine(1500, 'x');
  struct {
    std::string file;
    int32_t before;
    std::string tip;
    int32_t after;
  } cases[] = {
      {list, 0, "one", 1},               // 0 acts as 1, and the first tip shows once more
      {list, 1, "one", 2},
      {list, 3, "three", 4},
      {list, 4, "one", 2},               // the empty line ends the list
      {list, 9, "one", 2},               // so does the end of the file
      {"a\\nb c\\x \\\n", 1, "a\nb c\\x \\", 2}, // backslash-n is a line break; other backslashes stay
      {"first\r\nsecond\r\n", 2, "second", 3},   // lines ended the Windows way
      {longLine + "\n", 1, longLine.substr(0, TIP_SIZE - 1), 2}, // a long line goes on as the next tip
      {longLine + "\n", 2, longLine.substr(TIP_SIZE - 1), 3},
      {"\nsecond\n", 1, TipError, 1},    // no tip: the message, and the counter stays
      {"", 3, TipError, 3},
  };
  for (const auto &c : cases) {
    WriteTips(c.file);
    TipOfTheDay = c.before;
    char tip[TIP_SIZE] = "junk";
    EXPECT_EQ(GetTipOfTheDay(tip), 1);
    EXPECT_EQ(tip, c.tip) << "tip " << c.before << " of " << c.file.substr(0, 40);
    EXPECT_EQ(TipOfTheDay, c.after) << "tip " << c.before << " of " << c.file.substr(0, 40);
  }
}

TEST_F(Tips, MissingFileGivesTheMessage)
{
  TipOfTheDay = 5;
  char tip[TIP_SIZE];
  GetTipOfTheDay(tip);
  EXPECT_STREQ(tip, TipError);
  EXPECT_EQ(TipOfTheDay, 5);
}

TEST_F(Tips, OncePerDayAlsoWhenTheDateWentBack)
{
  SYSTEMTIME july = {};
  july.wYear = 2008;
  july.wMonth = 7;
  july.wDay = 3;
  EXPECT_EQ(PackTipDate(&july), 117639128);
  SYSTEMTIME now;
  GetLocalTime(&now);
  for (int32_t last : {0, 117639128, PackTipDate(&now) + 65536 /* tomorrow, or later */}) {
    LastTipDate = last;
    EXPECT_EQ(IsTipTime(), 1) << last;
    EXPECT_EQ(LastTipDate, PackTipDate(&now));
    EXPECT_EQ(IsTipTime(), 0);
  }
}
