// The image-file layer, through the six real plug-in DLLs.
#include "config.h"
#include "dibtest.h"
#include "imagefile.h"
#include "common/plugin.h"
#include "privateappdata.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <string>

// Makes each plug-in's GetFileInformation, ReadGraphicFile and WriteGraphicFile entry points
// available by name, so they can be compared with the imageproc table.
PLUGIN_DECLARE(JPG)
PLUGIN_DECLARE(BMP)
PLUGIN_DECLARE(GIF)
PLUGIN_DECLARE(PCX)
PLUGIN_DECLARE(TGA)
PLUGIN_DECLARE(PNG)

namespace {

class ImageFiles : public ::testing::Test {
protected:
  // Each test's files go to the folder of a PrivateAppData named "common-images". `folder` adds
  // the trailing backslash.
  PrivateAppData appdata{"common-images"};
  std::string folder = appdata.Root() + "\\";
  // Saved at construction and restored in TearDown, since the JPEG test changes this global
  // setting.
  int32_t quality = JPEGQualityFactor;
  void TearDown() override { JPEGQualityFactor = quality; }
};

// A 24-bit picture with a different colour in every pixel.
HDIB MakePicture(int width, int height)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, RGB(x * 9, y * 13, (x + y) * 5));
  UnlockDib(image);
  return image;
}

// An 8-bit picture with a palette of distinct colours.
HDIB MakePalettePicture(int width, int height)
{
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  HDIB image = CreateDib(width, height, palette, 8);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, (x * 7 + y * 3) & 0xFF);
  UnlockDib(image);
  return image;
}

// The colour of a pixel as 0x00BBGGRR, whatever the depth.
COLORREF ColourAt(const BITMAPINFOHEADER *bi, int x, int y)
{
  int32_t value = GetDibPixel(bi, x, y);
  // Above 8 bits, the pixel value is the colour itself; the mask drops the top byte. At 8 bits or
  // fewer, it indexes the colour table that starts biSize bytes after the header.
  if (bi->biBitCount > 8) return (COLORREF)value & 0xFFFFFF;
  const RGBQUAD *table = (const RGBQUAD *)((const BYTE *)bi + bi->biSize);
  return RGB(table[value].rgbRed, table[value].rgbGreen, table[value].rgbBlue);
}

// Fails at once on different sizes. Otherwise it finds the largest difference in any single
// channel over all pixels, so a tolerance of 0 demands identical colours.
void ExpectSamePicture(const LockedDib &a, HDIB read, int tolerance)
{
  LockedDib b(read);
  ASSERT_TRUE(b);
  ASSERT_EQ(a->biWidth, b->biWidth);
  ASSERT_EQ(a->biHeight, b->biHeight);
  int worst = 0;
  for (int y = 0; y < a->biHeight; y++)
    for (int x = 0; x < a->biWidth; x++) {
      COLORREF p = ColourAt(a.get(), x, y), q = ColourAt(b.get(), x, y);
      worst = std::max({worst, abs(GetRValue(p) - GetRValue(q)), abs(GetGValue(p) - GetGValue(q)),
                        abs(GetBValue(p) - GetBValue(q))});
    }
  EXPECT_LE(worst, tolerance);
}

// A path of exactly `length` characters ending in name, in a folder made for it below base.
std::string PathOfLength(const std::string &base, const std::string &name, size_t length)
{
  // Subtracts the backslash and the name from the length. For example, a 200-character base and
  // "q.jpg" at 251 give 45 padding characters, and 245 + 1 + 5 = 251. The length must exceed base
  // + 1 + name, or the size_t wraps.
  size_t padding = length - base.size() - 1 - name.size();
  std::string folder = base + std::string(padding, 'p');
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name;
}

LONGLONG FileSize(const std::string &path)
{
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  // Joins the two 32-bit halves. A file that cannot be queried gives -1.
  return ((LONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

TEST(ImageProc, SixRowsBoundToThePlugins)
{
  // The expected order of imageproc's rows. The format numbers used throughout follow it: jpg 0 to
  // png 5.
  struct { const char *extension; void *info, *read, *write; } rows[] = {
      {"jpg", (void *)JPGGetFileInformation, (void *)JPGReadGraphicFile, (void *)JPGWriteGraphicFile},
      {"bmp", (void *)BMPGetFileInformation, (void *)BMPReadGraphicFile, (void *)BMPWriteGraphicFile},
      {"gif", (void *)GIFGetFileInformation, (void *)GIFReadGraphicFile, (void *)GIFWriteGraphicFile},
      {"pcx", (void *)PCXGetFileInformation, (void *)PCXReadGraphicFile, (void *)PCXWriteGraphicFile},
      {"tga", (void *)TGAGetFileInformation, (void *)TGAReadGraphicFile, (void *)TGAWriteGraphicFile},
      {"png", (void *)PNGGetFileInformation, (void *)PNGReadGraphicFile, (void *)PNGWriteGraphicFile},
  };
  ASSERT_EQ(GetImageTypeCount(), 6);
  for (int i = 0; i < 6; i++) {
    EXPECT_STREQ(imageproc[i].Extension, rows[i].extension);
    EXPECT_EQ((void *)imageproc[i].GetFileInformation, rows[i].info) << i;
    EXPECT_EQ((void *)imageproc[i].ReadGraphicFile, rows[i].read) << i;
    EXPECT_EQ((void *)imageproc[i].WriteGraphicFile, rows[i].write) << i;
    char buffer[8] = "xxxxxxx";
    // A valid index is expected to return 6 and copy that row's extension. Indexes 6 and -1 return
    // -1 and leave the buffer as it was.
    EXPECT_EQ(GetFormatExtension(buffer, i), 6);
    EXPECT_STREQ(buffer, rows[i].extension);
  }
  char buffer[8] = "keep";
  EXPECT_EQ(GetFormatExtension(buffer, 6), -1);
  EXPECT_EQ(GetFormatExtension(buffer, -1), -1);
  EXPECT_STREQ(buffer, "keep");
}

TEST(ImageProc, FilterOfTheFileDialogs)
{
  static const char expected[] = "JPEG files\0*.jpg\0BMP files\0*.bmp\0GIF files\0*.gif\0PCX files\0*.pcx\0"
                                 "TGA files\0*.tga\0PNG files\0*.png\0"
                                 "All files\0*.jpg;*.bmp;*.gif;*.pcx;*.tga;*.png\0";
  // sizeof expected includes the literal's own terminator, so the comparison also covers the
  // double zero that ends the list.
  EXPECT_EQ(memcmp(imagefilter, expected, sizeof expected), 0); // including the closing extra zero
}

TEST(ImageProc, FormatByExtensionAlone)
{
  // The format depends only on the extension after the last dot of the file name, ignoring case. A
  // dot in a folder name, a trailing dot or an unknown extension gives -1.
  struct { const char *path; int format; } cases[] = {
      {"a.jpg", 0},           {"C:\\pics\\A.JPG", 0}, {"b.bmp", 1},         {"c.gif", 2},
      {"d.pcx", 3},           {"e.tga", 4},           {"f.png", 5},         {"f.Png", 5},
      {"C:\\x.png\\y.bmp", 1}, {"g.jpeg", -1},         {"h.tif", -1},        {"C:\\pics\\noextension", -1},
      {"C:\\dir.png\\file", -1}, {"trailing.", -1},    {"", -1},             {"a.png.txt", -1},
      {"C:/pics/x.tga", 4},
  };
  for (auto &c : cases) EXPECT_EQ(FindImageFormat(c.path), c.format) << c.path;
  EXPECT_EQ(FindImageFormat(nullptr), -1);
}

TEST_F(ImageFiles, PngAndBmpRoundTripExactly)
{
  for (const char *name : {"picture.png", "picture.bmp", "PICTURE2.PNG"}) {
    SCOPED_TRACE(name);
    std::string path = folder + name;
    LockedDib picture(MakePicture(37, 21));
    ASSERT_EQ(WriteImage(path.c_str(), picture.handle()), 1);
    ExpectSamePicture(picture, LoadImageA(nullptr, path.c_str(), nullptr, nullptr), 0);
  }
}

TEST_F(ImageFiles, EveryPluginWritesAndReads)
{
  // GIF and PNG get palette pictures. JPEG is lossy, so its channels may differ by up to 48; every
  // other format must match exactly.
  struct { const char *name; bool palette; int tolerance; } cases[] = {
      {"every.jpg", false, 48}, {"every.bmp", false, 0}, {"every.gif", true, 0},
      {"every.pcx", false, 0},  {"every.tga", false, 0}, {"every.png", true, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder + c.name;
    LockedDib picture(c.palette ? MakePalettePicture(24, 16) : MakePicture(24, 16));
    ASSERT_EQ(WriteImage(path.c_str(), picture.handle()), 1);
    ExpectSamePicture(picture, LoadImageA(nullptr, path.c_str(), nullptr, nullptr), c.tolerance);
  }
}

TEST_F(ImageFiles, StatusWindowAndDepth)
{
  std::string path = folder + "status.png";
  LockedDib picture(MakePalettePicture(8, 8));
  ASSERT_EQ(WriteImage(path.c_str(), picture.handle()), 1);
  HWND status = CreateWindowA("STATIC", "old text", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  WORD bits = 0;
  // LoadImageA writes the path into the status window's text and the depth read into `bits`.
  LockedDib read(LoadImageA(nullptr, path.c_str(), status, &bits));
  ASSERT_TRUE(read);
  EXPECT_EQ(bits, read->biBitCount);
  char text[MAX_PATH + 1];
  GetWindowTextA(status, text, sizeof text);
  EXPECT_EQ(path, text);
  // A failed load leaves the status window's text empty.
  EXPECT_FALSE(LoadImageA(nullptr, (folder + "missing.png").c_str(), status, &bits));
  GetWindowTextA(status, text, sizeof text);
  EXPECT_STREQ(text, "");
  DestroyWindow(status);
}

TEST_F(ImageFiles, UnknownExtensionsCallNoPlugin)
{
  LockedDib picture(MakePicture(4, 4));
  // Each write is refused and leaves no file behind.
  for (const char *name : {"x.jpeg", "x.tif", "noextension", "x."}) {
    std::string path = folder + name;
    EXPECT_EQ(WriteImage(path.c_str(), picture.handle()), 0) << name;
    EXPECT_FALSE(Exists(path)) << name;
  }
  // A PNG file under a name the layer does not know is not read.
  ASSERT_EQ(WriteImage((folder + "real.png").c_str(), picture.handle()), 1);
  // The same PNG bytes under a .tif name are not read, because the format is chosen by extension
  // and never by content.
  ASSERT_TRUE(CopyFileA((folder + "real.png").c_str(), (folder + "real.tif").c_str(), FALSE));
  EXPECT_FALSE(LoadImageA(nullptr, (folder + "real.tif").c_str(), nullptr, nullptr));
  EXPECT_FALSE(LoadImageA(nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(LoadImageA(nullptr, "", nullptr, nullptr));
  EXPECT_EQ(WriteImage(nullptr, picture.handle()), 0);
}

TEST_F(ImageFiles, PathsLongerThanMaxPathAreRefusedNotCut)
{
  LockedDib picture(MakePicture(4, 4));
  // Cut to 260 characters, this path would name another file ending in ".png".
  std::string path = folder + std::string(MAX_PATH - folder.size() - 4, 'a') + ".png.png";
  ASSERT_GT(path.size(), (size_t)MAX_PATH);
  EXPECT_EQ(WriteImage(path.c_str(), picture.handle()), 0);
  EXPECT_FALSE(LoadImageA(nullptr, path.c_str(), nullptr, nullptr));
}

TEST_F(ImageFiles, JpegQualityReachesThePluginUpTo251Characters)
{
  // The suffix "/Q:n" reaches the JPEG plug-in only for paths of at most 251 characters: there the quality
  // changes the file; one character more and the plug-in's own default applies whatever the setting.
  LockedDib picture(MakePicture(64, 64));
  // For each length, the same picture is written at qualities 10 and 100, and the two file sizes
  // are compared.
  for (size_t length : {251u, 252u}) {
    std::string path = PathOfLength(appdata.Root(), "q.jpg", length);
    ASSERT_EQ(path.size(), length);
    LONGLONG sizes[2];
    int qualities[2] = {10, 100};
    for (int i = 0; i < 2; i++) {
      JPEGQualityFactor = qualities[i];
      ASSERT_EQ(WriteImage(path.c_str(), picture.handle()), 1) << length;
      sizes[i] = FileSize(path);
      ASSERT_GT(sizes[i], 0) << length;
    }
    if (length == 251)
      EXPECT_LT(sizes[0], sizes[1]) << "quality 10 makes a smaller file";
    else
      EXPECT_EQ(sizes[0], sizes[1]) << "no suffix: the same default quality";
    // The file has the caller's name: the suffix never becomes part of it.
    EXPECT_TRUE(Exists(path));
  }
  // Other formats get their path unchanged, upper-case .JPG gets the suffix too.
  std::string upper = PathOfLength(appdata.Root(), "Q.JPG", 240);
  JPEGQualityFactor = 10;
  ASSERT_EQ(WriteImage(upper.c_str(), picture.handle()), 1);
  LONGLONG low = FileSize(upper);
  JPEGQualityFactor = 100;
  ASSERT_EQ(WriteImage(upper.c_str(), picture.handle()), 1);
  EXPECT_LT(low, FileSize(upper));
}

TEST(ImageProc, SystemLoadImageStaysUsable)
{
  // The six-argument LoadImageA of the system and this program's four-argument one live side by side.
  HANDLE cursor = LoadImageA(nullptr, (LPCSTR)IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED);
  EXPECT_TRUE(cursor);
  EXPECT_FALSE(LoadImageA(nullptr, "none.xyz", nullptr, nullptr));
}
