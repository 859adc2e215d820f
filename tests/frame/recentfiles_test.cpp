// The recent files of the File menu, and their lines in the configuration file.
#include "config.h"
#include "globals.h"
#include "privateappdata.h"
#include "recentfiles.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A frame window with a File menu of two items, standing in for the program's frame.
class RecentFiles : public ::testing::Test {
protected:
  // The member is built before SetUp runs, so CSIDL_APPDATA already points at this process's
  // private folder when the tests write or read the configuration file. The picture files are also
  // made under its Root, which the destructor passes to RemoveTree.
  PrivateAppData appdata{"frame-recent"};
  HWND frame = nullptr;
  std::vector<std::string> files;

  void SetUp() override
  {
    HMENU menu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 58, "&Open...");
    AppendMenuA(file, MF_STRING, 55, "E&xit");
    AppendMenuA(menu, MF_POPUP, (UINT_PTR)file, "&File");
    // The menu goes on a plain STATIC window that has no program code behind it. SaveConfig and
    // LoadMenuConfig take no window, so hwndmain is set to it as well.
    frame = CreateWindowA("STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, menu, nullptr, nullptr);
    ASSERT_TRUE(frame);
    hwndmain = frame;
    // FilePathIndex is the count of recent items, as Items checks against 2 + FilePathIndex.
    // FileMenuRange caps that count: with 10, eleven additions keep ten; with 3, five additions
    // keep three; with 0, none are kept.
    FilePathIndex = 0;
    FileMenuRange = 10;
    // Twelve empty files are created because a path that does not exist is never added. Opening
    // with "wb" also empties them again when SetUp runs a second time.
    for (int i = 0; i < 12; i++) {
      std::string path = appdata.Root() + "\\picture" + std::to_string(i) + ".png";
      FILE *f = fopen(path.c_str(), "wb");
      ASSERT_TRUE(f);
      fclose(f);
      files.push_back(path);
    }
  }

  // These values are globals, so they are cleared here or they would carry into the next test.
  // WrittenOldestFirstAndReadBackInOrder also calls TearDown and SetUp directly to get a fresh
  // menu.
  void TearDown() override
  {
    DestroyWindow(frame);
    hwndmain = nullptr;
    FilePathIndex = 0;
  }

  // The recent-file items as the menu holds them, with their ids in order.
  std::vector<std::string> Items()
  {
    // Positions 0 and 1 hold Open and Exit. Recent items follow them, so the one at position i
    // must have the id RECENTFILE_FIRST + i - 2.
    HMENU file = GetSubMenu(GetMenu(frame), 0);
    std::vector<std::string> items;
    int count = GetMenuItemCount(file);
    EXPECT_EQ(count, 2 + FilePathIndex);
    for (int i = 2; i < count; i++) {
      EXPECT_EQ(GetMenuItemID(file, i), (UINT)(RECENTFILE_FIRST + i - 2));
      char text[MAX_PATH + 1];
      GetMenuStringA(file, i, text, sizeof text, MF_BYPOSITION);
      items.push_back(text);
    }
    return items;
  }
};

} // namespace

TEST_F(RecentFiles, KeepsTheTenNewestNewestFirst)
{
  // Files 0 to 10 are added in order with a limit of 10. The menu then reads files[10] down to
  // files[1], and files[0] has been pushed out.
  for (int i = 0; i < 11; i++) SetPathMenu(frame, files[i].c_str());
  std::vector<std::string> expected;
  for (int i = 10; i >= 1; i--) expected.push_back(files[i]);
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(FilePathIndex, 10);
}

TEST_F(RecentFiles, AListedFileKeepsItsPlace)
{
  SetPathMenu(frame, files[0].c_str());
  SetPathMenu(frame, files[1].c_str());
  SetPathMenu(frame, files[2].c_str());
  std::string upper = files[0];
  CharUpperA(&upper[0]);
  // The path is matched without regard to case or trailing blanks. So files[0] is not moved to the
  // top, and no second item is made for it.
  SetPathMenu(frame, (upper + "  ").c_str()); // the same file in other case, with trailing blanks
  EXPECT_EQ(Items(), (std::vector<std::string>{files[2], files[1], files[0]}));
}

TEST_F(RecentFiles, OnlyExistingDrivePathsAreAdded)
{
  std::string network = "\\\\server\\share\\picture.png";
  std::string missing = appdata.Root() + "\\missing.png";
  // A UNC path, a missing file, an empty string, a bare name and null each leave the menu empty.
  SetPathMenu(frame, network.c_str());
  SetPathMenu(frame, missing.c_str());
  SetPathMenu(frame, "");
  SetPathMenu(frame, "picture0.png");
  SetPathMenu(frame, nullptr);
  EXPECT_TRUE(Items().empty());
  FileMenuRange = 0;
  SetPathMenu(frame, files[0].c_str());
  EXPECT_TRUE(Items().empty());
  FileMenuRange = 3;
  for (int i = 0; i < 5; i++) SetPathMenu(frame, files[i].c_str());
  EXPECT_EQ(Items(), (std::vector<std::string>{files[4], files[3], files[2]}));
}

TEST_F(RecentFiles, WrittenOldestFirstAndReadBackInOrder)
{
  for (int i = 0; i < 3; i++) SetPathMenu(frame, files[i].c_str());
  // SaveConfig writes into the private configuration folder. The check looks only at the tail of
  // the file, which is the last section.
  SaveConfig();
  // The file lists them oldest first in the second section.
  std::string path = appdata.ConfigFolder() + "TINTRA.INI";
  FILE *f = fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  fclose(f);
  std::string tail = ";----- Menu items ------\r\n[Korvint Bresnolix PaintItems]\r\nMenuItem = " + files[0] +
                     "\r\nMenuItem = " + files[1] + "\r\nMenuItem = " + files[2] + "\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  // A fresh menu read from the file comes back in the old order; a deleted file is dropped.
  TearDown();
  // The second SetUp builds a new frame with FilePathIndex at 0. The configuration written above
  // survives, because the appdata member is not rebuilt.
  SetUp();
  DeleteFileA(files[1].c_str());
  // Each line read goes to the top, so oldest-first lines come back newest first. files[1] was
  // deleted, so it is skipped and only files[2] and files[0] remain.
  LoadMenuConfig();
  EXPECT_EQ(Items(), (std::vector<std::string>{files[2], files[0]}));
}

TEST_F(RecentFiles, MenuItemLinesAreFoundInAnySection)
{
  std::string path = appdata.ConfigFolder() + "TINTRA.INI";
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  // Only the first and third lines load. The ";" line is skipped, the UNC path is not on a drive,
  // and the lower-case key "menuitem" is not read. As later lines go on top, files[2] comes before
  // files[0].
  fprintf(f, "[Korvint Bresnolix Paint]\r\nMenuItem = %s\r\n;MenuItem = %s\r\nMenuItem=%s\r\n"
             "MenuItem = \\\\server\\x.png\r\nmenuitem = %s\r\n",
          files[0].c_str(), files[1].c_str(), files[2].c_str(), files[3].c_str());
  fclose(f);
  LoadMenuConfig();
  EXPECT_EQ(Items(), (std::vector<std::string>{files[2], files[0]}));
  char text[MAX_PATH + 1];
  // Index 1 is the second item. Index 2 is past the two items, so the call returns 0 and leaves an
  // empty string.
  EXPECT_EQ(GetRecentFileText(frame, 1, text, sizeof text), 1);
  EXPECT_EQ(text, files[0]);
  EXPECT_EQ(GetRecentFileText(frame, 2, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
}

namespace {

// DefFrameProcA needs the client window. Until that window is created, the frame procedure passes
// null.
HWND mdiClient;

LRESULT CALLBACK MdiFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefFrameProcA(window, mdiClient, message, wParam, lParam);
}

LRESULT CALLBACK MdiChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefMDIChildProcA(window, message, wParam, lParam);
}

} // namespace

TEST_F(RecentFiles, FoundBehindTheSystemMenuOfAMaximizedDocument)
{
  WNDCLASSA frameClass = {}, childClass = {};
  frameClass.lpfnWndProc = MdiFrameProc;
  frameClass.lpszClassName = "RecentFilesTestFrame";
  childClass.lpfnWndProc = MdiChildProc;
  childClass.lpszClassName = "RecentFilesTestChild";
  RegisterClassA(&frameClass);
  RegisterClassA(&childClass);
  HMENU menu = GetMenu(frame);
  HMENU file = GetSubMenu(menu, 0);
  SetMenu(frame, nullptr);
  HWND mdiFrame = CreateWindowA("RecentFilesTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                                nullptr, menu, nullptr, nullptr);
  ASSERT_TRUE(mdiFrame);
  // There is no window menu, and child ids start at 1000.
  CLIENTCREATESTRUCT client = {nullptr, 1000};
  mdiClient = CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300,
                            mdiFrame, nullptr, nullptr, &client);
  ASSERT_TRUE(mdiClient);
  HWND document = CreateMDIWindowA("RecentFilesTestChild", "document", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   100, 100, mdiClient, nullptr, 0);
  ASSERT_TRUE(document);
  // Maximizing a document puts its system menu first in the menu bar, so File is no longer submenu
  // 0. The pump lets that change take effect before it is checked.
  SendMessageA(mdiClient, WM_MDIMAXIMIZE, (WPARAM)document, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  BOOL maximized = FALSE;
  SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized);
  ASSERT_TRUE(maximized);
  ASSERT_NE(GetSubMenu(menu, 0), file); // the document's system menu stands first

  // Given the MDI frame, the File menu is still found past the system menu. It gets Open, Exit,
  // files[1], files[0], and index 0 is the newest.
  SetPathMenu(mdiFrame, files[0].c_str());
  SetPathMenu(mdiFrame, files[1].c_str());
  char text[MAX_PATH + 1];
  ASSERT_EQ(GetRecentFileText(mdiFrame, 0, text, sizeof text), 1);
  EXPECT_EQ(text, files[1]);
  // The items stand in the File menu itself.
  ASSERT_EQ(GetMenuItemCount(file), 4);
  GetMenuStringA(file, 3, text, sizeof text, MF_BYPOSITION);
  EXPECT_EQ(text, files[0]);

  SendMessageA(mdiClient, WM_MDIDESTROY, (WPARAM)document, 0);
  // The menu is detached before DestroyWindow so that it is not destroyed with mdiFrame. It goes
  // back to frame, which TearDown destroys.
  SetMenu(mdiFrame, nullptr);
  SetMenu(frame, menu);
  DestroyWindow(mdiFrame);
  mdiClient = nullptr;
}
