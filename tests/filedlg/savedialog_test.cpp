// The save dialog of the image files, run for real: the file type follows the proposed name, and the
// typed name's extension follows the chosen type.
#include "config.h"
#include "dialogdriver.h"
#include "filedlgtest.h"
#include "globals.h"
#include <gtest/gtest.h>

namespace {

// Only the filter index is saved and restored here, because these tests do not touch the preview
// flag.
class SaveDialog : public ::testing::Test {
protected:
  TempFolder folder{"filedlg-save"};
  int32_t index = ImageFileOpenIndex;
  char path[MAX_PATH + 1] = "";

  void SetUp() override { hInst = GetModuleHandleA(nullptr); }
  void TearDown() override { ImageFileOpenIndex = index; }
  // The path is built inside the test's folder, so the dialog opens there with the given name in
  // its box.
  void Propose(const std::string &name) { snprintf(path, sizeof path, "%s", folder.File(name).c_str()); }
};

TEST_F(SaveDialog, ShowsTheTypeOfTheProposedExtension)
{
  // remembered is the index set before the dialog, and position is the zero-based type shown. An
  // image extension picks its own type whatever its case, so .PNG shows position 5 with 1
  // remembered. .xyz, no extension and a final .gz show the remembered index minus one.
  struct CASE {
    const char *name;
    int32_t remembered;
    int position;
  } cases[] = {
      {"picture.tga", 2, 4}, {"picture.PNG", 1, 5}, {"picture.jpg", 6, 0},
      {"picture.xyz", 3, 2}, // not an image extension: the remembered type
      {"picture", 2, 1},     {"archive.tar.gz", 5, 4},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    ImageFileOpenIndex = c.remembered;
    Propose(c.name);
    // The proposal is copied before the dialog, so the test can check that cancelling leaves the
    // buffer as it was.
    std::string proposed = path, shownFolder, shownName;
    int shown = -1;
    {
      DialogDriver driver({
          [&](HWND d) {
            shown = FileTypePosition(d);
            shownFolder = DialogFolder(d);
            shownName = FileNameText(d);
            return Press(d, IDCANCEL);
          },
      });
      EXPECT_EQ(GetWriteImageFileName(nullptr, path), 0);
    }
    EXPECT_EQ(shown, c.position);
    EXPECT_EQ(lstrcmpiA(shownFolder.c_str(), folder.Path().c_str()), 0) << shownFolder;
    EXPECT_EQ(shownName, c.name);
    EXPECT_EQ(path, proposed) << "a cancelled dialog leaves the proposal";
    EXPECT_EQ(ImageFileOpenIndex, c.remembered);
  }
}

TEST_F(SaveDialog, TypeChangesTheTypedExtension)
{
  ImageFileOpenIndex = 1;
  Propose("picture.TGA");
  // Only the last extension of the typed name is replaced: day.one.bmp becomes day.one.png at
  // position 5. A name without an extension gets .pcx added at position 3, All files at position 6
  // leaves the name unchanged, and an empty box stays empty.
  struct STEP {
    const char *typed; // null: keep what the box holds
    int position;
    const char *after;
  } steps[] = {
      {nullptr, 0, "picture.jpg"},         // JPEG files
      {nullptr, 6, "picture.jpg"},         // All files: unchanged
      {nullptr, 2, "picture.gif"},         // GIF files
      {"shots\\day.one.bmp", 5, "shots\\day.one.png"},
      {"noextension", 3, "noextension.pcx"},
      {"", 1, ""},                         // nothing typed: nothing to rename
      {"final.pcx", 2, "final.gif"},
  };
  std::vector<std::string> seen;
  std::vector<DIALOGSTEP> script;
  for (const STEP &s : steps) {
    script.push_back([&, s](HWND d) {
      if (s.typed) TypeFileName(d, s.typed);
      ChooseFileType(d, s.position);
      seen.push_back(FileNameText(d));
      return true;
    });
  }
  script.push_back([](HWND d) { return Press(d, IDOK); });
  int result;
  {
    DialogDriver driver(script);
    result = GetWriteImageFileName(nullptr, path);
  }
  ASSERT_EQ(seen.size(), sizeof steps / sizeof steps[0]);
  for (size_t i = 0; i < seen.size(); i++) EXPECT_EQ(seen[i], steps[i].after) << "step " << i;
  EXPECT_NE(result, 0);
  EXPECT_EQ(lstrcmpiA(path, folder.File("final.gif").c_str()), 0) << path;
  // The last step chose position 2, GIF, and the stored index is that position plus one.
  EXPECT_EQ(ImageFileOpenIndex, 3) << "GIF files remembered";
}

TEST_F(SaveDialog, OkReturnsTheProposedPath)
{
  Propose("kept.bmp");
  int result;
  {
    DialogDriver driver({[](HWND d) { return Press(d, IDOK); }});
    result = GetWriteImageFileName(nullptr, path);
  }
  EXPECT_NE(result, 0);
  EXPECT_EQ(lstrcmpiA(path, folder.File("kept.bmp").c_str()), 0) << path;
}

} // namespace
