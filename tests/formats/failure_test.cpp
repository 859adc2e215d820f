// What every member does with files that are missing, empty, cut short or damaged, and with writes that
// cannot succeed: no image, no crash, no file left open, no file left behind.
#include <string.h>
#include "formats.h"

namespace {

const char *const members[] = {"JPG", "BMP", "GIF", "PCX", "TGA"};

// A small valid file of each member: 8-bit where the member writes it, colour for JPEG. Widths make
// every stored row exactly full, so that any cut removes picture data.
std::vector<BYTE> ValidFile(const char *prefix)
{
  LockedDib image(MakeImage(32, 8, strcmp(prefix, "JPG") ? 8 : 24, true));
  std::string path = WorkPath(std::string("valid.") + prefix);
  EXPECT_EQ(GetPlugin(prefix).write(path.c_str(), image.handle()) & 0xFFFF, 1) << prefix;
  std::vector<BYTE> bytes = ReadBytes(path);
  DeleteFileA(path.c_str());
  return bytes;
}

TEST(Failures, MissingAndEmptyFiles)
{
  for (const char *prefix : members) {
    SCOPED_TRACE(prefix);
    const Plugin &p = GetPlugin(prefix);
    std::string missing = WorkPath(std::string("missing.") + prefix);
    EXPECT_TRUE(p.info(missing.c_str()) == nullptr);
    EXPECT_TRUE(p.read(missing.c_str()) == nullptr);
    EXPECT_TRUE(p.read("") == nullptr);
    EXPECT_TRUE(p.read(nullptr) == nullptr);
    std::string empty = WorkPath(std::string("empty.") + prefix);
    WriteBytes(empty, {});
    EXPECT_TRUE(p.info(empty.c_str()) == nullptr);
    EXPECT_TRUE(ReadThrough(p, empty, true) == nullptr);
  }
}

// Every cut is refused, but for a GIF file that lacks only its trailer: its picture is complete.
TEST(Failures, EveryCutOfAFileIsRefused)
{
  for (const char *prefix : members) {
    SCOPED_TRACE(prefix);
    const Plugin &p = GetPlugin(prefix);
    std::vector<BYTE> bytes = ValidFile(prefix);
    ASSERT_FALSE(bytes.empty());
    std::string path = WorkPath(std::string("cut.") + prefix);
    bool gif = strcmp(prefix, "GIF") == 0;
    for (size_t cut = 0; cut < bytes.size(); cut++) {
      WriteBytes(path, std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
      HDIB image = ReadThrough(p, path);
      EXPECT_EQ(image != nullptr, gif && cut == bytes.size() - 1) << "cut at " << cut << " of " << bytes.size();
      if (image) GlobalFree(image);
    }
    DeleteFileA(path.c_str());
  }
}

TEST(Failures, DamagedBytesNeverCrash)
{
  // Bytes are changed one at a time (each byte of the headers, every fifth one after them); the reader
  // either refuses the file or returns a well-formed image.
  for (const char *prefix : members) {
    SCOPED_TRACE(prefix);
    const Plugin &p = GetPlugin(prefix);
    std::vector<BYTE> bytes = ValidFile(prefix);
    std::string path = WorkPath(std::string("damaged.") + prefix);
    for (size_t at = 0; at < bytes.size(); at += at < 160 ? 1 : 5) {
      std::vector<BYTE> damaged = bytes;
      damaged[at] ^= (at & 1) ? 0xFF : 0x80;
      WriteBytes(path, damaged);
      HDIB header = p.info(path.c_str());
      if (header) GlobalFree(header);
      HDIB image = ReadThrough(p, path);
      if (image) {
        ExpectPluginHandle(image);
        GlobalFree(image);
      }
    }
    DeleteFileA(path.c_str());
  }
}

// Handles no member writes: no image, 16- and 32-bit pixels, compressed, and a block shorter than its
// header says.
std::vector<std::pair<const char *, HDIB>> UnwritableImages()
{
  std::vector<std::pair<const char *, HDIB>> images;
  images.push_back({"no image", nullptr});
  images.push_back({"32-bit", CreateDib(8, 8, nullptr, 32)});
  HDIB sixteen = CreateDib(8, 8, nullptr, 24);
  if (BITMAPINFOHEADER *bi = LockDib(sixteen)) {
    bi->biBitCount = 16;
    UnlockDib(sixteen);
  }
  images.push_back({"16-bit", sixteen});
  HDIB compressed = CreateDib(8, 8, nullptr, 8);
  if (BITMAPINFOHEADER *bi = LockDib(compressed)) {
    bi->biCompression = BI_RLE8;
    UnlockDib(compressed);
  }
  images.push_back({"compressed", compressed});
  HDIB shortBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 1024 + 10);
  if (BITMAPINFOHEADER *bi = LockDib(shortBlock)) {
    FillDibHeader(bi, 100, 100, 8, nullptr, true);
    UnlockDib(shortBlock);
  }
  images.push_back({"block shorter than its pixels", shortBlock});
  return images;
}

TEST(Failures, WritesThatCannotSucceedLeaveNoFile)
{
  auto images = UnwritableImages();
  for (const char *prefix : members) {
    SCOPED_TRACE(prefix);
    const Plugin &p = GetPlugin(prefix);
    // A folder that does not exist.
    LockedDib good(MakeImage(8, 8, strcmp(prefix, "JPG") ? 8 : 24));
    std::string nowhere = WorkPath("no such folder\\image." + std::string(prefix));
    EXPECT_EQ(p.write(nowhere.c_str(), good.handle()) & 0xFFFF, 0);
    EXPECT_FALSE(FileExists(nowhere));
    // A file that cannot be opened for writing (another holds it without sharing) is neither changed nor
    // removed.
    std::string locked = WorkPath("held." + std::string(prefix));
    WriteBytes(locked, {4, 5, 6});
    HANDLE held = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(p.write(locked.c_str(), good.handle()) & 0xFFFF, 0);
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(locked), (std::vector<BYTE>{4, 5, 6}));
    DeleteFileA(locked.c_str());
    // Images the member cannot write: nothing is created, and a file already there is left as it was.
    std::string fresh = WorkPath("fresh." + std::string(prefix));
    std::string kept = WorkPath("kept." + std::string(prefix));
    for (auto &image : images) {
      SCOPED_TRACE(image.first);
      EXPECT_EQ(p.write(fresh.c_str(), image.second) & 0xFFFF, 0);
      EXPECT_FALSE(FileExists(fresh));
      WriteBytes(kept, {1, 2, 3});
      EXPECT_EQ(p.write(kept.c_str(), image.second) & 0xFFFF, 0);
      EXPECT_EQ(ReadBytes(kept), (std::vector<BYTE>{1, 2, 3}));
    }
    DeleteFileA(kept.c_str());
  }
  for (auto &image : images)
    if (image.second) GlobalFree(image.second);
}

TEST(Failures, TooLongJpegPathIsRefused)
{
  LockedDib image(MakeImage(8, 8, 24));
  std::string path = WorkPath(std::string(300, 'n') + ".jpg/Q:50");
  EXPECT_EQ(GetPlugin("JPG").write(path.c_str(), image.handle()) & 0xFFFF, 0);
}

} // namespace
