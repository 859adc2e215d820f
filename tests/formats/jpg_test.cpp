// JPEG files: colour round trips within a tolerance, paletted and grey images stored as colour, a grey file
// read as a grey image, the quality suffix of the path, and the malformed files the reader must refuse.
#include <string.h>
#include "formats.h"

namespace {

// A 16 x 8 grey file: two 8 x 8 blocks of level 128 and 144, with one-code Huffman tables.
std::vector<BYTE> GreyJpeg()
{
  Bytes f;
  f.be16(0xFFD8);
  f.be16(0xFFDB).be16(67).u8(0).fill(64, 8);
  f.be16(0xFFC0).be16(11).u8(8).be16(8).be16(16).u8(1).u8(1).u8(0x11).u8(0);
  f.be16(0xFFC4).be16(21).u8(0x00).u8(1).u8(1).fill(14, 0).u8(0).u8(5);
  f.be16(0xFFC4).be16(20).u8(0x10).u8(1).fill(15, 0).u8(0);
  f.be16(0xFFDA).be16(8).u8(1).u8(1).u8(0).u8(0).u8(63).u8(0);
  // Block one: DC difference 0, end of block. Block two: DC difference +16, end of block. Then 1s.
  f.u8(0x28).u8(0x3F);
  f.be16(0xFFD9);
  return f.b;
}

std::string Written(HDIB image, const std::string &name, const char *suffix)
{
  std::string path = WorkPath(name);
  EXPECT_EQ(GetPlugin("JPG").write((path + suffix).c_str(), image) & 0xFFFF, 1) << name << suffix;
  return path;
}

TEST(Jpeg, ColourRoundTripWithinTolerance)
{
  struct CASE {
    const char *suffix;
    double mean;
    int largest;
  } cases[] = {{"/Q:95", 1.5, 12}, {"", 3.0, 40}, {"/Q:30", 5.0, 60}};
  LockedDib image(MakeImage(67, 45, 24, true));
  ASSERT_TRUE(image);
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.suffix);
    std::string path = Written(image.handle(), "smooth.jpg", c.suffix);
    HDIB back = ReadThrough(GetPlugin("JPG"), path);
    ExpectPluginHandle(back);
    HDIB header = GetPlugin("JPG").info(path.c_str());
    ExpectHeaderOf(back, header);
    GlobalFree(header);
    double mean;
    int largest;
    ColourDifference(image.handle(), back, &mean, &largest);
    EXPECT_LT(mean, c.mean);
    EXPECT_LE(largest, c.largest);
    LockedDib bi(back);
    ASSERT_TRUE(bi);
    EXPECT_EQ(bi->biBitCount, 24);
  }
}

TEST(Jpeg, PalettedAndGreyImagesAreStoredAsColour)
{
  // Blocks of one index each, aligned to the 8 x 8 grid, survive almost unchanged at high quality.
  for (int depth : {1, 4, 8, 0}) {
    SCOPED_TRACE(depth);
    LockedDib image(depth ? MakeImage(32, 24, depth) : MakeGreyImage(32, 24));
    ASSERT_TRUE(image);
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 32; x++) image.put(x, y, ((x / 8) * 3 + (y / 8) * 5) % (depth ? 1 << depth : 256));
    std::string path = Written(image.handle(), "paletted.jpg", "/Q:100");
    HDIB back = ReadThrough(GetPlugin("JPG"), path, true);
    double mean;
    int largest;
    ColourDifference(image.handle(), back, &mean, &largest);
    EXPECT_LT(mean, 1.0);
    EXPECT_LE(largest, 3);
    LockedDib bi(back);
    ASSERT_TRUE(bi);
    EXPECT_EQ(bi->biBitCount, 24);
  }
}

TEST(Jpeg, GreyFilesReadAsGreyImages)
{
  HDIB image = ReadFixture("JPG", GreyJpeg());
  EXPECT_EQ(GetImageType(image, nullptr), IMAGE_GREY);
  LockedDib bi(image);
  ASSERT_TRUE(bi);
  ASSERT_EQ(bi->biWidth, 16);
  ASSERT_EQ(bi->biHeight, 8);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++) EXPECT_NEAR(bi.pixel(x, y), x < 8 ? 128 : 144, 1) << x << "," << y;
}

TEST(Jpeg, QualitySuffixSetsTheQualityAndNeverNamesTheFile)
{
  LockedDib image(MakeImage(96, 64, 24));
  ASSERT_TRUE(image);
  auto sizeAt = [&](const char *suffix) {
    std::string path = Written(image.handle(), "quality.jpg", suffix);
    uint64_t size = FileSize(path);
    EXPECT_TRUE(DeleteFileA(path.c_str()));
    return size;
  };
  uint64_t q10 = sizeAt("/Q:10"), q50 = sizeAt("/Q:50"), q95 = sizeAt("/Q:95");
  EXPECT_LT(q10, q50);
  EXPECT_LT(q50, q95);
  EXPECT_EQ(sizeAt(""), sizeAt("/Q:75")) << "75 is the quality without a suffix";
  EXPECT_EQ(sizeAt("/Q:0"), sizeAt("/Q:1")) << "qualities below 1 are 1";
  EXPECT_EQ(sizeAt("/Q:250"), sizeAt("/Q:100")) << "qualities above 100 are 100";
  EXPECT_EQ(sizeAt("/Q:99999999999999999999"), sizeAt("/Q:100"));

  // The file takes the name before the suffix, and no other name appears for it.
  std::string path = Written(image.handle(), "named.jpg", "/Q:10");
  EXPECT_TRUE(FileExists(path));
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(WorkPath("*").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::vector<std::string> names;
  do {
    if (strncmp(found.cFileName, "named", 5) == 0 || strchr(found.cFileName, 'Q')) names.push_back(found.cFileName);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  EXPECT_EQ(names, std::vector<std::string>{"named.jpg"});
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  DeleteFileA(path.c_str());

  // A suffix that is not a number is part of the name, which cannot be created.
  std::string odd = WorkPath("odd.jpg");
  EXPECT_EQ(GetPlugin("JPG").write((odd + "/Q:x").c_str(), image.handle()) & 0xFFFF, 0);
  EXPECT_FALSE(FileExists(odd));
}

TEST(Jpeg, MalformedFilesAreRefused)
{
  LockedDib image(MakeImage(24, 16, 24, true));
  std::string path = Written(image.handle(), "good.jpg", "");
  std::vector<BYTE> good = ReadBytes(path);
  ASSERT_GT(good.size(), 100u);
  BADFILES cases;
  std::vector<BYTE> f = good;
  f[1] = 0xD9;
  cases.push_back({"no start-of-image marker", f});
  cases.push_back({"start and end only", {0xFF, 0xD8, 0xFF, 0xD9}});
  f.assign(good.begin(), good.end() - 2);
  cases.push_back({"no end-of-image marker", f});
  f = good;
  f[5] = 0xFF;  // the first segment's length runs past the end
  cases.push_back({"segment longer than the file", f});
  f = GreyJpeg();
  f[f.size() - 9] = 0x09;  // the scan names a component the frame does not have
  cases.push_back({"scan of a missing component", f});
  for (size_t cut : {0u, 1u, 2u, 3u, 20u, 100u, 200u}) {
    if (cut < good.size()) cases.push_back({"cut short", std::vector<BYTE>(good.begin(), good.begin() + cut)});
  }
  DeleteFileA(path.c_str());
  ExpectRefused("JPG", cases, true);
}

} // namespace
