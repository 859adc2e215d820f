// Colour tables: reading the lines of a ".CCL" file, writing it with a backup, and the named-colour list.
#include "colourtable.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>

namespace {

// A scratch folder of this process under the temporary folder; a file name in it.
std::string Scratch(const std::string &name)
{
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string folder = std::string(temp) + "colourtable-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name;
}

void WriteText(const std::string &path, const std::string &text)
{
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

std::string ReadText(const std::string &path)
{
  std::string text;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  fclose(f);
  return text;
}

} // namespace

TEST(ColourTable, LinesAreReadByTheTableRules)
{
  struct {
    const char *line;
    bool read;
    const char *name;
    int red, green, blue;
  } cases[] = {
      {"Sky = 135,206,235\r\n", true, "Sky ", 135, 206, 235}, // the name keeps its trailing blank
      {"Red=300,0,0", true, "Red", 44, 0, 0},                 // each value keeps its low 8 bits
      {"Runs==  1,,2,,,3\n", true, "Runs", 1, 2, 3},          // runs of "=" and of commas are skipped
      {"Signed=-1,+2,3", true, "Signed", 255, 2, 3},
      {"A = B=10,20,30", true, "A = B", 10, 20, 30},          // a name may hold "="
      {"Junk=x,2,3", true, "Junk", 0, 2, 3},                  // an unreadable value reads as 0
      {"NoBlue=1,2", false},
      {"=1,2,3", false},
      {"no equals sign 1,2,3", false},
      {"", false},
  };
  for (const auto &c : cases) {
    NAMEDCOLOUR entry;
    ASSERT_EQ(ParseColourTableLine(c.line, &entry), c.read) << c.line;
    if (!c.read) continue;
    EXPECT_EQ(entry.Name, c.name) << c.line;
    EXPECT_EQ(entry.Colour, RGB(c.red, c.green, c.blue)) << c.line;
  }
}

TEST(ColourTable, WritingRoundTripsNamesHoldingEqualSigns)
{
  std::string path = Scratch("roundtrip.CCL");
  DeleteFileA(path.c_str());
  std::vector<NAMEDCOLOUR> entries = {{"Sky", RGB(135, 206, 235)}, {"x=y", RGB(1, 2, 3)}, {"Sky", RGB(0, 0, 0)}};
  ASSERT_TRUE(WriteColourTable(path.c_str(), entries));
  EXPECT_EQ(ReadText(path), "Sky=135,206,235\r\nx=y=1,2,3\r\nSky=0,0,0\r\n");
  std::vector<NAMEDCOLOUR> back;
  ASSERT_TRUE(ReadColourTable(path.c_str(), &back));
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < back.size(); i++) {
    EXPECT_EQ(back[i].Name, entries[i].Name);
    EXPECT_EQ(back[i].Colour, entries[i].Colour);
  }
  std::vector<NAMEDCOLOUR> none = {{"left", 1}};
  EXPECT_FALSE(ReadColourTable(Scratch("missing.CCL").c_str(), &none));
  EXPECT_TRUE(none.empty());
}

TEST(ColourTable, EachSaveKeepsThePreviousVersionAsBackup)
{
  std::string path = Scratch("rotate.CCL"), backup = path + ".bak";
  DeleteFileA(path.c_str());
  DeleteFileA(backup.c_str());
  ASSERT_TRUE(WriteColourTable(path.c_str(), {{"one", RGB(1, 1, 1)}}));
  EXPECT_EQ(ReadText(backup), "<missing>");
  ASSERT_TRUE(WriteColourTable(path.c_str(), {{"two", RGB(2, 2, 2)}}));
  EXPECT_EQ(ReadText(backup), "one=1,1,1\r\n");
  ASSERT_TRUE(WriteColourTable(path.c_str(), {{"three", RGB(3, 3, 3)}}));
  EXPECT_EQ(ReadText(path), "three=3,3,3\r\n");
  EXPECT_EQ(ReadText(backup), "two=2,2,2\r\n");
}

TEST(ColourTable, AFailedWriteKeepsTheTableAndItsBackup)
{
  std::string path = Scratch("failing.CCL"), backup = path + ".bak", fresh = path + ".new";
  DeleteFileA(path.c_str());
  DeleteFileA(backup.c_str());
  WriteText(path, "good=1,2,3\r\n");
  WriteText(backup, "older=4,5,6\r\n");
  // The new version cannot be written: its file name is taken by a folder.
  ASSERT_TRUE(CreateDirectoryA(fresh.c_str(), nullptr));
  EXPECT_FALSE(WriteColourTable(path.c_str(), {{"new", RGB(7, 8, 9)}}));
  EXPECT_EQ(ReadText(path), "good=1,2,3\r\n");
  EXPECT_EQ(ReadText(backup), "older=4,5,6\r\n");
  // A second failing save still keeps both.
  EXPECT_FALSE(WriteColourTable(path.c_str(), {{"newer", RGB(7, 8, 9)}}));
  EXPECT_EQ(ReadText(path), "good=1,2,3\r\n");
  EXPECT_EQ(ReadText(backup), "older=4,5,6\r\n");
  RemoveDirectoryA(fresh.c_str());
}

TEST(ColourTable, TheListKeepsTheFilesOrder)
{
  std::string path = Scratch("list.CCL");
  WriteText(path, "Zebra=1,1,1\r\nApple=2,2,2\r\nbad line\r\nMango=3,3,3\r\n");
  HWND dialog = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(dialog);
  // The list is sorted by style, as the dialog's is; entries still go in at the end.
  HWND list = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_SORT | LBS_HASSTRINGS, 0, 0, 10, 10, dialog, (HMENU)108,
                            nullptr, nullptr);
  ASSERT_TRUE(list);
  ASSERT_EQ(LoadColourTable(dialog, path.c_str(), 108), 1);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  char name[64];
  SendMessageA(list, LB_GETTEXT, 0, (LPARAM)name);
  EXPECT_STREQ(name, "Zebra");
  EXPECT_EQ((COLORREF)SendMessageA(list, LB_GETITEMDATA, 2, 0), RGB(3, 3, 3));
  SendMessageA(list, LB_DELETESTRING, 1, 0);
  ASSERT_EQ(SaveColourTable(dialog, path.c_str(), 108), 1);
  EXPECT_EQ(ReadText(path), "Zebra=1,1,1\r\nMango=3,3,3\r\n");
  EXPECT_EQ(LoadColourTable(dialog, Scratch("absent.CCL").c_str(), 108), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  DestroyWindow(dialog);
}
