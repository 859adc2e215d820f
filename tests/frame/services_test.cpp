// Strings, paths, centring and the list helpers.
#include "config.h"
#include "globals.h"
#include "paths.h"
#include "resource.h"
#include "services.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>

namespace {

// Registered as a global environment, so hInst holds this executable's module handle before the
// first test runs, for any code under test that reads it.
struct ProgramInstance : ::testing::Environment {
  void SetUp() override { hInst = GetModuleHandleA(nullptr); }
};
::testing::Environment *const instance = ::testing::AddGlobalTestEnvironment(new ProgramInstance);

// Keeps OpenPath and ApplicationPath as they were.
class Paths : public ::testing::Test {
protected:
  // The snapshot buffers hold CONFIG_TEXT_LENGTH characters plus the terminator, so the copies in
  // SetUp assume neither global is longer than that.
  char openPath[CONFIG_TEXT_LENGTH + 1], applicationPath[CONFIG_TEXT_LENGTH + 1];
  // SetUp copies the globals before the test body overwrites them, and TearDown copies them back,
  // so paths set here never carry over into later tests in the same process.
  void SetUp() override
  {
    strcpy(openPath, OpenPath);
    strcpy(applicationPath, ApplicationPath);
  }
  void TearDown() override
  {
    strcpy(OpenPath, openPath);
    strcpy(ApplicationPath, applicationPath);
  }
};

} // namespace

// Ids offset from IDS_IMAGETYPES, IDS_TOOLNAMES and IDS_BUTTONTIPS reach into numbered runs of
// entries. The id 9999 is not in the table, and it yields the fixed error text rather than an
// empty string.
TEST(FetchString, TextsOfTheStringTable)
{
  struct { UINT id; const char *text; } cases[] = {
      {IDS_READERROR, "Error reading file"},
      {IDS_MEMORYERROR, "Memory error"},
      {IDS_UNTITLEDNAME, "UntitledPicture%u.%s"},
      {IDS_NOTSAVED, "The file\n%s\nhas not been saved.\n\nDo you wish to save it before closing?"},
      {IDS_BACKUPERROR, "Warning: there has been an error creating a backup file for your image.\r\n\r\n"
                        "Click on Yes to proceed, or No to abort this save."},
      {IDS_MAGNIFICATION, "Magification: %d%%"},
      {IDS_CREDITS, "Credits and Legalities\r\n\r\n"},
      {IDS_IMAGETYPES + 3, "1-bit mono"},
      {IDS_TOOLNAMES + 17, "Selective undo"},
      {IDS_BUTTONTIPS + 54, "Allows Tintara's options to be configured."},
      {9999, "String table error - this application may be damaged"},
  };
  for (auto &c : cases) EXPECT_STREQ(FetchString(c.id), c.text) << c.id;
  // One shared buffer.
  const char *first = FetchString(IDS_TITLE);
  // This compares pointers, not text: both calls return the same address. The check after it then
  // finds the IDS_UNTITLED text there, so each call overwrites the last one's result, and a caller
  // must copy a string before fetching another.
  EXPECT_EQ(first, FetchString(IDS_UNTITLED));
  EXPECT_STREQ(first, "Untitled");
  // Every tool has a name.
  for (UINT tool = 0; tool < 18; tool++)
    EXPECT_STRNE(FetchString(IDS_TOOLNAMES + tool), "String table error - this application may be damaged");
}

// Drive is the text up to the colon, and folder keeps its leading and trailing separators. Name
// and extension split at the last dot of the final component, so "a.b.png" gives "a.b" and ".png".
// A dot in a folder ("dir.d") makes no extension, forward slashes count as separators, ".profile"
// is all extension, and an empty path gives four empty parts.
TEST(SplitPath, PartsOfAPath)
{
  struct { const char *path, *drive, *folder, *name, *extension; } cases[] = {
      {"C:\\pics\\cat.bmp", "C:", "\\pics\\", "cat", ".bmp"},
      {"cat.bmp", "", "", "cat", ".bmp"},
      {"C:cat", "C:", "", "cat", ""},
      {"\\\\server\\share\\a.b.png", "", "\\\\server\\share\\", "a.b", ".png"},
      {"C:\\dir.d\\file", "C:", "\\dir.d\\", "file", ""},
      {"C:/x/y.JPG", "C:", "/x/", "y", ".JPG"},
      {"C:\\x\\.profile", "C:", "\\x\\", "", ".profile"},
      {"", "", "", "", ""},
  };
  for (auto &c : cases) {
    // parts is declared fresh and uninitialised on each pass, so the cases expecting empty fields
    // show that SplitPath terminates every field itself.
    PATHPARTS parts;
    SplitPath(c.path, &parts);
    EXPECT_STREQ(parts.Drive, c.drive) << c.path;
    EXPECT_STREQ(parts.Folder, c.folder) << c.path;
    EXPECT_STREQ(parts.Name, c.name) << c.path;
    EXPECT_STREQ(parts.Extension, c.extension) << c.path;
  }
  // A path longer than MAX_PATH is cut, never written past its parts.
  std::string longPath = "C:\\" + std::string(400, 'f') + "\\" + std::string(400, 'n') + ".png";
  PATHPARTS parts;
  SplitPath(longPath.c_str(), &parts);
  // The folder here is 402 characters (backslash, 400 'f', backslash) and the name is 400. Each is
  // cut to exactly MAX_PATH characters, while the four-character extension stays whole.
  EXPECT_EQ(strlen(parts.Folder), (size_t)MAX_PATH);
  EXPECT_EQ(strlen(parts.Name), (size_t)MAX_PATH);
  EXPECT_STREQ(parts.Extension, ".png");
}

TEST_F(Paths, OpenPathAndCurrentPath)
{
  // A full file path keeps only its drive and folder, with the trailing backslash, and the call
  // returns 1.
  EXPECT_EQ(SetOpenPath("C:\\pics\\cat.bmp"), 1);
  EXPECT_STREQ(OpenPath, "C:\\pics\\");
  EXPECT_STREQ(AddCurrentPath("UntitledPicture4.bmp"), "C:\\pics\\UntitledPicture4.bmp");
  // A path that is already full loses its own drive and folder: only "dog.png" is joined to the
  // stored folder.
  EXPECT_STREQ(AddCurrentPath("D:\\other\\dog.png"), "C:\\pics\\dog.png");
  char buffer[MAX_PATH + 1];
  EXPECT_EQ(GetOpenPath(buffer), 1);
  EXPECT_STREQ(buffer, "C:\\pics\\");
  // A path ending in a backslash has an empty name, so it is stored whole.
  SetOpenPath("D:\\deep\\er\\");
  EXPECT_STREQ(OpenPath, "D:\\deep\\er\\");
}

TEST_F(Paths, ApplicationPathAndFileNames)
{
  strcpy(ApplicationPath, "C:\\Program Files\\Tintara");
  EXPECT_STREQ(AddApplicationPath("TINTRA.TIP"), "C:\\Program Files\\Tintara\\TINTRA.TIP");
  strcpy(ApplicationPath, "C:\\Program Files\\Tintara\\");
  EXPECT_STREQ(AddApplicationPath("html\\referenc.htm"), "C:\\Program Files\\Tintara\\html\\referenc.htm");
  EXPECT_STREQ(SubtractPath("cat.bmp"), "cat.bmp");
  // SubtractPath keeps the text after the last backslash, dots and all, and returns a bare name
  // unchanged.
  EXPECT_STREQ(SubtractPath("C:\\pics\\2008\\cat.final.bmp"), "cat.final.bmp");
}

TEST(CleanFileName, RemovesEveryDoubleQuote)
{
  struct { const char *in, *out; } cases[] = {
      {"\"C:\\My Pictures\\cat.png\"", "C:\\My Pictures\\cat.png"},
      {"C:\\a\"b\"\"c", "C:\\abc"},
      {"plain", "plain"},
      {"", ""},
  };
  for (auto &c : cases) {
    // The input goes into a writable buffer because CleanFileName edits in place; the literals
    // themselves cannot be written.
    char path[MAX_PATH + 1];
    strcpy(path, c.in);
    // Every double quote is removed wherever it stands, not only an enclosing pair: "a\"b\"\"c"
    // loses three quotes.
    CleanFileName(path);
    EXPECT_STREQ(path, c.out) << c.in;
  }
}

TEST(CentreWindow, CentredOnTheScreen)
{
  HWND window = CreateWindowA("STATIC", "", WS_POPUP, 5, 7, 300, 201, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  CentreWindow(window);
  RECT rect;
  GetWindowRect(window, &rect);
  // Integer division truncates. On a 1080-pixel-high screen, for example, the top would be (1080 -
  // 201) / 2 = 439. The two size checks show the window is only moved, never resized.
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 201) / 2);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 201);
  DestroyWindow(window);
}

TEST(FillComboBox, AddsTheNonEmptyItems)
{
  HWND combo = CreateWindowA("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 0, 100, 200, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_TRUE(combo);
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "old");
  // The combo box starts with "old", and the count of 2 shows FillComboBox clears the box before
  // adding. The empty pieces from ";;" and from the trailing ';' are skipped.
  FillComboBox(combo, "a;;b;");
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
  char text[MAX_PATH + 1];
  SendMessageA(combo, CB_GETLBTEXT, 0, (LPARAM)text);
  EXPECT_STREQ(text, "a");
  SendMessageA(combo, CB_GETLBTEXT, 1, (LPARAM)text);
  EXPECT_STREQ(text, "b");
  std::string longItem(300, 'x');
  // The leading empty piece is skipped, and the 300-character item is stored cut to MAX_PATH
  // characters. That is why a text buffer of MAX_PATH + 1 is enough.
  FillComboBox(combo, (";" + longItem + ";z").c_str());
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 0, 0), MAX_PATH);
  DestroyWindow(combo);
}

TEST(FindListItem, ItemUnderAScreenPoint)
{
  // LBS_NOINTEGRALHEIGHT keeps the client area at its exact height, so eight items run past its
  // bottom. FindListItem takes screen coordinates, so every client point is passed through
  // ClientToScreen.
  HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 40, 50, 120, 60, nullptr,
                            nullptr, nullptr, nullptr);
  ASSERT_TRUE(list);
  POINT inside = {10, 5};
  ClientToScreen(list, &inside);
  EXPECT_EQ(FindListItem(list, inside), -1); // empty list
  for (const char *item : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
    SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)item);
  RECT second;
  SendMessageA(list, LB_GETITEMRECT, 1, (LPARAM)&second);
  // The small offsets put the point inside the item's rectangle rather than on its top-left edge.
  POINT point = {second.left + 3, second.top + 1};
  ClientToScreen(list, &point);
  EXPECT_EQ(FindListItem(list, point), 1);
  // An item below the visible part of the list is not found.
  RECT last;
  SendMessageA(list, LB_GETITEMRECT, 7, (LPARAM)&last);
  RECT client;
  GetClientRect(list, &client);
  // This guards the test's premise: if the items were short enough to fit, the next check would
  // prove nothing.
  ASSERT_GT(last.top, client.bottom);
  point = {last.left + 3, last.top + 1};
  ClientToScreen(list, &point);
  EXPECT_EQ(FindListItem(list, point), -1);
  POINT outside = {-100, -100};
  // These are screen coordinates, deliberately not converted, which lie outside the list window.
  EXPECT_EQ(FindListItem(list, outside), -1);
  DestroyWindow(list);
}
