// Undo, saving with backups through every plug-in, and the names of new documents.
#include "blockset.h"
#include "config.h"
#include "dibtest.h"
#include "foldertree.h"
#include "globals.h"
#include "imagefile.h"
#include "modalbox.h"
#include "paths.h"
#include "undo.h"
#include <string>

namespace {

class Documents : public ::testing::Test {
protected:
  void SetUp() override
  {
    hInst = GetModuleHandleA(nullptr);
    CreateNewFile(&r);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + "undo-test-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  void TearDown() override
  {
    FreeUndo(nullptr, &r);
    FreeBlocks(nullptr, &r);
    RemoveTree(folder.substr(0, folder.size() - 1));
  }
  // A 24-bit image whose pixel (0, 0) has the given colour.
  static HDIB Marked(COLORREF colour)
  {
    HDIB image = CreateDib(6, 4, nullptr, 24);
    BITMAPINFOHEADER *bi = LockDib(image);
    PutDibPixel(bi, 0, 0, colour);
    UnlockDib(image);
    return image;
  }
  static COLORREF Mark(HDIB image)
  {
    BITMAPINFOHEADER *bi = LockDib(image);
    COLORREF c = GetDibPixel(bi, 0, 0);
    UnlockDib(image);
    return c;
  }
  static COLORREF MarkOfFile(const std::string &path)
  {
    HDIB image = LoadImageA(nullptr, path.c_str(), nullptr, nullptr);
    if (!image) return 0xDEAD;
    // Paletted files give an index: look its colour up.
    BYTE palette[PALETTE_BYTES];
    int bits = 0;
    GetBitmapDimensions(image, nullptr, nullptr, &bits, palette);
    COLORREF c = Mark(image);
    GlobalFree(image);
    return bits <= 8 ? RGB(palette[3 * c], palette[3 * c + 1], palette[3 * c + 2]) : c;
  }
  BLOCKSET r;
  std::string folder;
};

} // namespace

TEST_F(Documents, UndoRestoresTheSecondCopy)
{
  r.Image = Marked(RGB(1, 0, 0));
  r.PaintColour = 11;
  r.CurrentTool = 3;
  EXPECT_EQ(CreateUndo(nullptr, &r), 1);
  EXPECT_EQ(r.UndoAvailable, 1);
  GlobalFree(r.Image);
  r.Image = Marked(RGB(2, 0, 0));
  r.PaintColour = 22;
  r.CurrentTool = 4;
  r.Modified = 1;
  EXPECT_EQ(CreateUndo(nullptr, &r), 1);
  GlobalFree(r.Image);
  r.Image = Marked(RGB(3, 0, 0));
  r.PaintColour = 33;
  r.CurrentTool = 5;
  r.Modified = 0;

  EXPECT_EQ(DoUndo(nullptr, &r), 1);
  EXPECT_EQ(Mark(r.Image), RGB(2, 0, 0));
  EXPECT_EQ(r.PaintColour, 22u);
  EXPECT_EQ(r.CurrentTool, 4);
  EXPECT_EQ(r.Modified, 1);
  EXPECT_EQ(r.UndoAvailable, 0);
  EXPECT_EQ(r.UndoImage, (HDIB)0);

  // A second undo has nothing to restore: it says so and changes nothing.
  ModalAnswer answer(IDOK);
  EXPECT_EQ(DoUndo(nullptr, &r), 1);
  ASSERT_EQ(answer.Texts().size(), 1u);
  EXPECT_EQ(answer.Texts()[0], "Internal error in Undo -- this file will be discarded.");
  EXPECT_EQ(Mark(r.Image), RGB(2, 0, 0));
}

// An edit that changes the image type in place (a filter's Bayer dither makes a true-colour image mono):
// Undo gives back the image and with it its type, which the menus, colour pickers and tools go by.
TEST_F(Documents, UndoRestoresTheImageType)
{
  r.Image = Marked(RGB(1, 0, 0));
  SetImageType(&r);
  ASSERT_EQ(r.ImageType, IMAGE_TRUECOLOUR);
  ASSERT_EQ(CreateUndo(nullptr, &r), 1);
  GlobalFree(r.Image);
  BYTE blackAndWhite[PALETTE_BYTES] = {0, 0, 0, 255, 255, 255};
  r.Image = CreateDib(6, 4, blackAndWhite, 1);
  SetImageType(&r);
  ASSERT_EQ(r.ImageType, IMAGE_MONO);
  EXPECT_EQ(DoUndo(nullptr, &r), 1);
  EXPECT_EQ(Mark(r.Image), RGB(1, 0, 0));
  EXPECT_EQ(r.ImageType, IMAGE_TRUECOLOUR);
  EXPECT_EQ(r.Gradient.ImageType, IMAGE_TRUECOLOUR);
}

TEST_F(Documents, UndoStaysOffWhenTheCopyFails)
{
  // No image to copy: the copy fails, Undo must not be offered.
  EXPECT_EQ(CreateUndo(nullptr, &r), 0);
  EXPECT_EQ(r.UndoAvailable, 0);
}

TEST_F(Documents, SavingKeepsTheFirstVersionAsBackup)
{
  const char *extensions[] = {"png", "bmp", "pcx", "tga", "gif", "jpg"};
  int saved = CreateBackups;
  CreateBackups = 1;
  for (const char *ext : extensions) {
    SCOPED_TRACE(ext);
    std::string path = folder + "a." + ext, backup = folder + "a.bak." + ext;
    // GIF keeps colours through a palette and JPEG approximately: mark with colours both keep.
    COLORREF first = RGB(255, 255, 255), second = RGB(0, 0, 0);
    r.Image = Marked(first);
    ModalAnswer noQuestion(IDNO);
    EXPECT_NE(WriteGraphicFile(nullptr, &r, path.c_str()), 0);
    EXPECT_EQ(GetFileAttributesA(backup.c_str()), INVALID_FILE_ATTRIBUTES); // a new file has no backup
    GlobalFree(r.Image);
    r.Image = Marked(second);
    EXPECT_NE(WriteGraphicFile(nullptr, &r, path.c_str()), 0);
    EXPECT_TRUE(noQuestion.Texts().empty());
    COLORREF now = MarkOfFile(path), old = MarkOfFile(backup);
    EXPECT_LT(GetRValue(now), 40);
    EXPECT_GT(GetRValue(old), 215);
    GlobalFree(r.Image);
    r.Image = 0;
  }
  CreateBackups = saved;
}

TEST_F(Documents, AFailedSaveLeavesFileAndBackupAlone)
{
  int saved = CreateBackups;
  CreateBackups = 1;
  std::string path = folder + "keep.png", backup = folder + "keep.bak.png";
  r.Image = Marked(RGB(10, 0, 0));
  ASSERT_NE(WriteGraphicFile(nullptr, &r, path.c_str()), 0);
  GlobalFree(r.Image);
  r.Image = Marked(RGB(20, 0, 0));
  ASSERT_NE(WriteGraphicFile(nullptr, &r, path.c_str()), 0);
  // A 32-bit image is refused by the PNG writer: the save fails.
  GlobalFree(r.Image);
  r.Image = CreateDib(3, 3, nullptr, 32);
  EXPECT_EQ(WriteGraphicFile(nullptr, &r, path.c_str()), 0);
  EXPECT_EQ(MarkOfFile(path), RGB(20, 0, 0));
  EXPECT_EQ(MarkOfFile(backup), RGB(10, 0, 0));
  // Nothing is left behind but the file and its backup.
  int files = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "keep*").c_str(), &found);
  do files++;
  while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_EQ(files, 2);
  // An unknown extension writes nothing.
  EXPECT_EQ(WriteGraphicFile(nullptr, &r, (folder + "x.tif").c_str()), 0);
  CreateBackups = saved;
}

TEST_F(Documents, BackupNames)
{
  struct {
    const char *path, *backup;
  } cases[] = {{"C:\\pics\\picture.jpg", "C:\\pics\\picture.bak.jpg"},
               {"a.png", "a.bak.png"},
               {"C:\\my.folder\\noext", "C:\\my.folder\\noext.bak"},
               {"C:\\x\\two.dots.bmp", "C:\\x\\two.dots.bak.bmp"}};
  for (auto c : cases) {
    char out[MAX_PATH + 16];
    ASSERT_TRUE(GetBackupFileName(c.path, out, sizeof out));
    EXPECT_STREQ(out, c.backup);
  }
  std::string longPath = "C:\\" + std::string(252, 'n') + ".png";
  char out[MAX_PATH + 16];
  EXPECT_FALSE(GetBackupFileName(longPath.c_str(), out, sizeof out));
}

TEST_F(Documents, UntitledNamesCountUp)
{
  std::string first = GetUntitledFileName();
  ASSERT_EQ(first.rfind("UntitledPicture", 0), 0u);
  int n = atoi(first.c_str() + 15);
  EXPECT_EQ(first, "UntitledPicture" + std::to_string(n) + ".bmp");
  EXPECT_EQ(std::string(GetUntitledFileName()), "UntitledPicture" + std::to_string(n + 1) + ".bmp");
  strcpy(OpenPath, "C:\\pics\\");
  EXPECT_EQ(DoNew(&r), 1);
  EXPECT_EQ(r.Modified, 1);
  EXPECT_EQ(std::string(r.FileName), "C:\\pics\\UntitledPicture" + std::to_string(n + 2) + ".bmp");
  // Where Copy to, a tile's export and a new document from an image start: the open folder, with or
  // without its closing backslash.
  char path[MAX_PATH + 1];
  GetUntitledPathName(path);
  EXPECT_EQ(std::string(path), "C:\\pics\\UntitledPicture" + std::to_string(n + 3) + ".bmp");
  strcpy(OpenPath, "C:\\pics");
  GetUntitledPathName(path);
  EXPECT_EQ(std::string(path), "C:\\pics\\UntitledPicture" + std::to_string(n + 4) + ".bmp");
}

// A gesture's undo copy gives the former one back when the gesture changed nothing, keeps its own when the
// image changed, and leaves a copy taken since (by another command) alone.
TEST_F(Documents, AGestureThatChangesNothingKeepsTheFormerUndo)
{
  r.Image = Marked(RGB(1, 0, 0));
  CreateUndo(nullptr, &r);
  GlobalFree(r.Image);
  r.Image = Marked(RGB(2, 0, 0));
  r.PaintColour = 22;

  // A click that lifts or draws nothing.
  HGLOBAL kept = CreateGestureUndo(nullptr, &r);
  EXPECT_EQ(Mark(r.UndoImage), RGB(2, 0, 0));
  EndGestureUndo(nullptr, &r, kept);
  EXPECT_EQ(r.UndoAvailable, 1);
  EXPECT_EQ(Mark(r.UndoImage), RGB(1, 0, 0));

  // A gesture that changed the image keeps its own copy.
  kept = CreateGestureUndo(nullptr, &r);
  BITMAPINFOHEADER *bi = LockDib(r.Image);
  PutDibPixel(bi, 0, 0, RGB(3, 0, 0));
  UnlockDib(r.Image);
  EndGestureUndo(nullptr, &r, kept);
  EXPECT_EQ(Mark(r.UndoImage), RGB(2, 0, 0));

  // Another undo copy taken during the gesture stays.
  kept = CreateGestureUndo(nullptr, &r);
  CreateUndo(nullptr, &r);
  EndGestureUndo(nullptr, &r, kept);
  EXPECT_EQ(Mark(r.UndoImage), RGB(3, 0, 0));
  EXPECT_EQ(DoUndo(nullptr, &r), 1);
  EXPECT_EQ(Mark(r.Image), RGB(3, 0, 0));
}
