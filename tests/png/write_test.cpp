// Writing: paletted and RGB files that read back bit-exactly, and failures that leave no file.
#include "pngsupport.h"
#include "palette.h"
#include <png.h>
#include <string.h>
#include <thread>

namespace {

// A DIB of the image library with a pattern in every pixel and a table of distinct colours.
HDIB MakeImage(int width, int height, int bits, const BYTE *palette = nullptr)
{
  BYTE table[PALETTE_BYTES];
  MakeTestPalette(table);
  HDIB image = CreateDib(width, height, bits <= 8 ? (palette ? palette : table) : nullptr, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return image;
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // The pattern for most depths is x*7 + y*13 + x*y masked to the depth; for example x=3, y=2
      // gives 53, which is 5 at 4 bits and 1 at 1 bit.
      uint32_t v = (uint32_t)(x * 7 + y * 13 + x * y);
      // At 24 bits the low byte is red, the middle byte green and the high byte blue, as the file
      // check below expects; x=3, y=2 gives red 15, green 18, blue 9.
      if (bits == 24) v = (x * 5 & 0xFF) | (y * 9 & 0xFF) << 8 | ((x * y + 3) & 0xFF) << 16;
      else v &= (1u << bits) - 1;
      PutDibPixel(bi, x, y, (int32_t)v);
    }
  }
  // The image goes back unlocked, and each caller takes its own lock through LockedDib.
  UnlockDib(image);
  return image;
}

struct ROUNDTRIP {
  int width, height, bits;
};

// Widths such as 37 and 1 end rows part-way through a byte at 1 and 4 bits and need padded DIB
// rows, while 1x1 is the smallest image of each depth.
const ROUNDTRIP roundtrips[] = {{1, 1, 1}, {37, 19, 1}, {64, 3, 1}, {1, 1, 4}, {37, 19, 4}, {8, 9, 4},
                                {1, 1, 8}, {37, 19, 8}, {300, 2, 8}, {1, 1, 24}, {37, 19, 24}, {128, 5, 24}};

class PngRoundTrip : public ::testing::TestWithParam<ROUNDTRIP> {};

} // namespace

TEST_P(PngRoundTrip, SameDepthPixelsAndTable)
{
  const ROUNDTRIP &c = GetParam();
  LockedDib original(MakeImage(c.width, c.height, c.bits));
  ASSERT_TRUE(original);
  // The whole block (header, colour table and rows) is kept so the test can show that writing
  // leaves the caller's image unchanged.
  SIZE_T size = GlobalSize(original.handle());
  std::vector<BYTE> before((BYTE *)original.get(), (BYTE *)original.get() + size);
  UnlockDib(original.handle());   // the program hands its images over unlocked

  std::string path = ScratchPath("roundtrip.png");
  ASSERT_EQ(Plugin().WriteGraphicFile(path.c_str(), original.handle()), 1);
  // The lock is taken again so original.get() and pixel() point at live memory for the checks that
  // follow.
  LockDib(original.handle());
  EXPECT_EQ(memcmp(before.data(), original.get(), size), 0) << "the written image was changed";

  // The file itself: paletted at the DIB's depth with its whole table, or 8-bit RGB.
  PNGFACTS f = InspectPng(path);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.width, (unsigned)c.width);
  EXPECT_EQ(f.height, (unsigned)c.height);
  EXPECT_EQ(f.interlace, PNG_INTERLACE_NONE);
  // Only these chunks may appear, in this order, so any extra ancillary chunk fails the test.
  std::vector<std::string> expectChunks = {"IHDR"};
  if (c.bits <= 8) {
    EXPECT_EQ(f.type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(f.depth, c.bits);
    expectChunks.push_back("PLTE");
    // Three bytes per entry for the whole table of the depth: 4 bits gives 16 entries and 48
    // bytes.
    ASSERT_EQ(f.palette.size(), 3u * (1u << c.bits));
    // The colour table sits right after the BITMAPINFOHEADER, so one header step from get()
    // reaches it.
    const RGBQUAD *table = (const RGBQUAD *)(original.get() + 1);
    for (unsigned i = 0; i < (1u << c.bits); i++) {
      ASSERT_EQ(f.palette[3 * i], table[i].rgbRed);
      ASSERT_EQ(f.palette[3 * i + 1], table[i].rgbGreen);
      ASSERT_EQ(f.palette[3 * i + 2], table[i].rgbBlue);
    }
  } else {
    EXPECT_EQ(f.type, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(f.depth, 8);
    for (int y = 0; y < c.height; y++) {
      for (int x = 0; x < c.width; x++) {
        uint32_t v = (uint32_t)original.pixel(x, y);
        const BYTE *p = &f.rows[y][3 * x];
        ASSERT_EQ(p[0] | p[1] << 8 | p[2] << 16, (int)v) << "red, green, blue at " << x << "," << y;
      }
    }
  }
  std::vector<std::string> got;
  // Consecutive duplicates are collapsed, so a writer that splits its data over several IDAT
  // chunks still matches a single "IDAT".
  for (const std::string &ch : f.chunks)
    if (got.empty() || got.back() != ch) got.push_back(ch);
  expectChunks.push_back("IDAT");
  expectChunks.push_back("IEND");
  EXPECT_EQ(got, expectChunks);

  LockedDib back(Plugin().ReadGraphicFile(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->biBitCount, c.bits);
  EXPECT_EQ(back->biWidth, c.width);
  EXPECT_EQ(back->biHeight, c.height);
  EXPECT_EQ(back->biClrUsed, original->biClrUsed);
  // Each RGBQUAD takes 4 bytes, so only the entries in use are compared.
  EXPECT_EQ(memcmp(back.get() + 1, original.get() + 1, 4 * original->biClrUsed), 0) << "colour tables differ";
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++) ASSERT_EQ(back.pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, PngRoundTrip, ::testing::ValuesIn(roundtrips),
                         [](const ::testing::TestParamInfo<ROUNDTRIP> &i) {
                           // The name reads, for example, "4bit_37x19", which uses only the
                           // characters that test names accept.
                           return std::to_string(i.param.bits) + "bit_" + std::to_string(i.param.width) + "x" +
                                  std::to_string(i.param.height);
                         });

// The program's grey images are paletted 8-bit images with the grey ramp: they stay paletted.
TEST(PngWrite, GreyRampImageIsWrittenPaletted)
{
  BYTE ramp[PALETTE_BYTES];
  GetDefaultPalette(ramp, nullptr, PALETTE_GREY);
  HDIB image = MakeImage(40, 30, 8, ramp);
  // The owner holds the image for the whole test, and its lock is dropped for the write and taken
  // again at the end.
  LockedDib owner(image);
  UnlockDib(image);
  std::string path = ScratchPath("grey.png");
  ASSERT_EQ(Plugin().WriteGraphicFile(path.c_str(), image), 1);
  PNGFACTS f = InspectPng(path);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(f.depth, 8);
  // The whole PLTE must equal the ramp, so the grey image is not written as a grey-type PNG.
  EXPECT_EQ(f.palette, std::vector<BYTE>(ramp, ramp + PALETTE_BYTES));
  LockDib(image);
}

// A DIB whose biClrUsed is 0 has the whole table of its depth in front of its rows.
TEST(PngWrite, ZeroColoursUsedMeansTheWholeTable)
{
  LockedDib image(MakeImage(21, 7, 4));
  // With biClrUsed at 0, a 4-bit image implies all 16 entries, which is 64 bytes of table and why
  // 64 bytes are compared below.
  image->biClrUsed = 0;
  image->biClrImportant = 0;
  UnlockDib(image.handle());
  std::string path = ScratchPath("clrused.png");
  ASSERT_EQ(Plugin().WriteGraphicFile(path.c_str(), image.handle()), 1);
  LockDib(image.handle());
  LockedDib back(Plugin().ReadGraphicFile(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(memcmp(back.get() + 1, image.get() + 1, 64), 0);
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 21; x++) ASSERT_EQ(back.pixel(x, y), image.pixel(x, y));
}

namespace {

// sizeof includes the terminating zero, so the kept file also holds that byte.
const char KEEP[] = "an earlier file that must survive";

// Targets the plug-in cannot create or write: nothing may be left there, and a file that was there
// already stays as it was.
struct BADTARGET {
  const char *name;
  std::string (*prepare)();     // returns the path to write
  bool existing;                // a file that must keep its contents
};

std::string MissingFolder() { return ScratchPath("no such folder\\picture.png"); }
std::string Folder()
{
  std::string path = ScratchPath("a folder.png");
  // A directory with a .png name stands where the file would go, so creating the file must fail.
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}
// A file another program holds open without sharing it.
HANDLE holder = INVALID_HANDLE_VALUE;
std::string HeldFile()
{
  std::string path = ScratchPath("held.png");
  WriteBytes(path, std::vector<BYTE>(KEEP, KEEP + sizeof KEEP));
  // Share mode 0 blocks every other open of the file until the handle is closed after the write.
  holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  return path;
}
std::string EmptyPath() { return std::string(); }

const BADTARGET badtargets[] = {{"folder that does not exist", MissingFolder, false},
                                {"path of a folder", Folder, false},
                                {"file held open by another program", HeldFile, true},
                                {"empty path", EmptyPath, false}};

} // namespace

TEST(PngWriteFailure, TargetsThatCannotBeWritten)
{
  LockedDib image(MakeImage(50, 40, 24));
  UnlockDib(image.handle());
  for (const BADTARGET &t : badtargets) {
    SCOPED_TRACE(t.name);
    std::string path = t.prepare();
    // For paths that do not exist this is INVALID_FILE_ATTRIBUTES, and the same value afterwards
    // means nothing was created.
    DWORD attributes = GetFileAttributesA(path.c_str());
    // Only the low 16 bits of the result must be zero.
    EXPECT_EQ(Plugin().WriteGraphicFile(path.c_str(), image.handle()) & 0xFFFF, 0);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), attributes) << "the target changed";
    // The holder is closed before the contents are read back, and it is reset so the next target
    // starts clean.
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    holder = INVALID_HANDLE_VALUE;
    if (t.existing) {
      EXPECT_EQ(ReadBytes(path), std::vector<BYTE>(KEEP, KEEP + sizeof KEEP));
    }
  }
  // A null path is checked apart from the table because a prepare function returns a std::string.
  EXPECT_EQ(Plugin().WriteGraphicFile(nullptr, image.handle()), 0);
  LockDib(image.handle());
}

namespace {

// Images the writer must refuse; it does so before it touches the target.
struct BADIMAGE {
  const char *name;
  HDIB (*make)();
};

// A valid 16x8 image is built and then one header field is damaged, so each entry tests exactly
// one fault.
HDIB Spoilt(int bits, void (*spoil)(BITMAPINFOHEADER *))
{
  HDIB image = MakeImage(16, 8, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  spoil(bi);
  UnlockDib(image);
  return image;
}

const BADIMAGE badimages[] = {
    {"no image", [] { return (HDIB) nullptr; }},
    {"32 bits per pixel", [] { return MakeImage(16, 8, 32); }},
    {"16 bits per pixel", [] { return Spoilt(24, [](BITMAPINFOHEADER *bi) { bi->biBitCount = 16; }); }},
    {"run-length compressed", [] { return Spoilt(8, [](BITMAPINFOHEADER *bi) { bi->biCompression = BI_RLE8; }); }},
    {"top-down rows", [] { return Spoilt(8, [](BITMAPINFOHEADER *bi) { bi->biHeight = -bi->biHeight; }); }},
    {"height beyond the block", [] { return Spoilt(24, [](BITMAPINFOHEADER *bi) { bi->biHeight = 100000; }); }},
    {"more colours than the depth has", [] { return Spoilt(4, [](BITMAPINFOHEADER *bi) { bi->biClrUsed = 17; }); }},
    {"block shorter than its rows", [] {
       HDIB image = MakeImage(16, 8, 24);
       // The block loses 10 bytes, so the last 24-bit row runs past its end while the header still
       // claims full size.
       return GlobalReAlloc(image, GlobalSize(image) - 10, GMEM_MOVEABLE);
     }},
};

} // namespace

TEST(PngWriteFailure, ImagesThatCannotBeWritten)
{
  for (const BADIMAGE &b : badimages) {
    SCOPED_TRACE(b.name);
    HDIB image = b.make();
    std::string fresh = ScratchPath("refused.png");
    // A file left over from an earlier entry is removed, so FileExists only reflects this write.
    DeleteFileA(fresh.c_str());
    EXPECT_EQ(Plugin().WriteGraphicFile(fresh.c_str(), image), 0);
    EXPECT_FALSE(FileExists(fresh));

    std::string kept = ScratchPath("kept.png");
    // The same refused image is then aimed at an existing file, whose bytes must stay as they
    // were.
    ASSERT_TRUE(WriteBytes(kept, std::vector<BYTE>(KEEP, KEEP + sizeof KEEP)));
    EXPECT_EQ(Plugin().WriteGraphicFile(kept.c_str(), image), 0);
    EXPECT_EQ(ReadBytes(kept), std::vector<BYTE>(KEEP, KEEP + sizeof KEEP)) << "an existing file was touched";
    // The "no image" entry has a null handle and nothing to free.
    if (image) GlobalFree(image);
  }
}

// A target that stops taking data part-way: a pipe whose reader goes away after the first bytes.
TEST(PngWriteFailure, WriteErrorPartWayIsReported)
{
  // The process id keeps concurrent test runs from sharing one pipe name.
  std::string name = "\\\\.\\pipe\\tintara_png_" + std::to_string(GetCurrentProcessId());
  HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                 nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  DWORD received = 0;
  std::thread reader([&] {
    // ERROR_PIPE_CONNECTED means the writer opened the pipe before ConnectNamedPipe ran, which
    // still counts as connected.
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      BYTE buffer[100];
      // A single read of at most 100 bytes, then the handle closes, so the writer's later writes
      // fail.
      ReadFile(pipe, buffer, sizeof buffer, &received, nullptr);
    }
    CloseHandle(pipe);
  });
  // Noise does not compress: the file is far larger than any buffer on the way.
  LockedDib image(CreateDib(400, 300, nullptr, 24));
  ASSERT_TRUE(image);
  uint32_t seed = 12345;
  BYTE *pixels = DibPixels(image.get());
  // Each byte takes bits 16 to 23 of a linear congruential step, which fills every row with data
  // that compresses poorly.
  for (DWORD i = 0; i < image->biSizeImage; i++) {
    seed = seed * 1103515245u + 12345u;
    pixels[i] = (BYTE)(seed >> 16);
  }
  UnlockDib(image.handle());
  WORD result = Plugin().WriteGraphicFile(name.c_str(), image.handle());
  // Should the plug-in never have opened the pipe, let the reader go.
  HANDLE client = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // If the plug-in had connected, the only pipe instance is taken or closed, so this open fails
  // and is simply ignored.
  if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  reader.join();
  LockDib(image.handle());
  // Bytes must have arrived, which shows the failure came part-way through the write rather than
  // at open.
  EXPECT_GT(received, 0u) << "the plug-in never wrote to the pipe";
  EXPECT_EQ(result, 0);
}

