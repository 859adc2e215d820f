// The per-user configuration and data folders.
#include "datapaths.h"
#include "privateappdata.h"
#include <gtest/gtest.h>
#include <string>

// The configuration folder is the program's folder under the application-data folder, ending in a
// backslash.
TEST(DataPaths, FoldersUnderTheApplicationDataFolder)
{
  PrivateAppData appdata("common-paths");
  char buffer[MAX_PATH + 1];
  ASSERT_EQ(COMMONGetConfigDirectory(buffer, MAX_PATH), 1);
  EXPECT_EQ(std::string(buffer), appdata.AppData() + "\\Korvint Bresnolix\\");
  // Path appends to the configuration folder and SubPath to the data folder. An empty name gives
  // the data folder itself.
  EXPECT_EQ(std::string(COMMONAddApplicationDataPath("TINTRA.INI")), appdata.ConfigFolder() + "TINTRA.INI");
  EXPECT_EQ(std::string(COMMONAddApplicationDataSubPath("TINTRA.CCL")), appdata.DataFolder() + "TINTRA.CCL");
  EXPECT_EQ(std::string(COMMONAddApplicationDataSubPath("")), appdata.DataFolder());
  // Each function has its own buffer, which its next call overwrites.
  const char *first = COMMONAddApplicationDataSubPath("a");
  EXPECT_EQ(first, COMMONAddApplicationDataSubPath("b"));
  EXPECT_NE((const void *)first, (const void *)COMMONAddApplicationDataPath("a"));
  // first now reads the later name "b", because the second call rewrote the same buffer.
  EXPECT_EQ(std::string(first), appdata.DataFolder() + "b");
}

TEST(DataPaths, TheBufferMustHoldTheWholeFolder)
{
  PrivateAppData appdata("common-paths");
  std::string folder = appdata.ConfigFolder();
  char buffer[MAX_PATH + 1];
  strcpy(buffer, "untouched");
  // The size counts characters without the terminator. A size equal to the folder's length
  // succeeds, one less fails and leaves an empty string.
  EXPECT_EQ(COMMONGetConfigDirectory(buffer, (int)folder.size()), 1);
  EXPECT_EQ(std::string(buffer), folder);
  EXPECT_EQ(COMMONGetConfigDirectory(buffer, (int)folder.size() - 1), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(DataPaths, NoApplicationDataFolder)
{
  PrivateAppData appdata("common-paths");
  // With the folder gone, every call gives an empty string, and the directory call also clears its
  // buffer.
  appdata.Redirect((appdata.Root() + "\\missing").c_str()); // the shell cannot report a missing folder
  char buffer[MAX_PATH + 1] = "untouched";
  EXPECT_EQ(COMMONGetConfigDirectory(buffer, MAX_PATH), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_STREQ(COMMONAddApplicationDataPath("TINTRA.INI"), "");
  EXPECT_STREQ(COMMONAddApplicationDataSubPath("TINTRA.CCL"), "");
}

TEST(DataPaths, PathsLongerThanMaxPathAreRefused)
{
  PrivateAppData appdata("common-paths");
  // An application-data folder so deep that the program's folders no longer fit in MAX_PATH characters.
  std::string deep = appdata.Root();
  // Nested folders of up to 41 characters are added until the path reaches MAX_PATH - 30
  // characters. With MAX_PATH 260, it ends at 230 or 232.
  while (deep.size() < MAX_PATH - 30) {
    deep += "\\" + std::string(std::min<size_t>(40, MAX_PATH - 30 - deep.size()) + 1, 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
  }
  appdata.Redirect(deep.c_str());
  char buffer[MAX_PATH + 1];
  EXPECT_EQ(COMMONGetConfigDirectory(buffer, MAX_PATH), 1); // the folder itself still fits
  EXPECT_LE(strlen(buffer), (size_t)MAX_PATH);
  // A 40-character name under the data folder, or a 60-character name under the configuration
  // folder, no longer fits, so the call gives an empty string. A one-character name still fits.
  EXPECT_STREQ(COMMONAddApplicationDataSubPath(std::string(40, 'n').c_str()), "");
  EXPECT_STREQ(COMMONAddApplicationDataPath(std::string(60, 'n').c_str()), "");
  EXPECT_STRNE(COMMONAddApplicationDataPath("x"), "");
}

TEST(DataPaths, MissingFoldersAreMade)
{
  PrivateAppData appdata("common-paths", false);
  auto isFolder = [](const std::string &path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  };
  // This appdata starts without the program's folders, so the first call must make both.
  ASSERT_FALSE(isFolder(appdata.ConfigFolder()));
  EXPECT_EQ(COMMONMakeDataFolders(), 1);
  EXPECT_TRUE(isFolder(appdata.ConfigFolder()));
  EXPECT_TRUE(isFolder(appdata.DataFolder()));
  EXPECT_EQ(COMMONMakeDataFolders(), 1); // already there

  // A file where the data folder belongs: the folder cannot be made.
  ASSERT_TRUE(RemoveDirectoryA(appdata.DataFolder().c_str()));
  std::string blocker = appdata.DataFolder();
  // Dropping the trailing backslash gives the data folder's own name, which is then taken by a
  // file.
  blocker.pop_back();
  HANDLE file = CreateFileA(blocker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(COMMONMakeDataFolders(), 0);

  // Without an application-data folder nothing is made.
  appdata.Redirect((appdata.Root() + "\\missing").c_str());
  EXPECT_EQ(COMMONMakeDataFolders(), 0);
  // The missing application-data folder itself is not created.
  EXPECT_FALSE(isFolder(appdata.Root() + "\\missing"));
}
