// Shared helpers of the format plug-in tests.
#include "formats.h"
#include "palette.h"
#include "foldertree.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Plugin plugins[] = {
  {"vykjpg32.dll", "JPG"}, {"vykbmp32.dll", "BMP"}, {"vykgif32.dll", "GIF"},
  {"vykpcx32.dll", "PCX"}, {"vyktga32.dll", "TGA"},
};

// Looks up the entry by prefix and, on the first request only, loads its DLL and resolves three
// exports named by prefix plus suffix, so "BMP" resolves "BMPReadGraphicFile"; later calls reuse
// the stored module and pointers. An unknown prefix records a failure and still returns the first
// entry, so callers always receive a reference.
const Plugin &GetPlugin(const char *prefix)
{
  for (Plugin &p : plugins) {
    if (strcmp(p.prefix, prefix) != 0) continue;
    if (!p.module) {
      p.module = LoadLibraryA(p.dll);
      EXPECT_TRUE(p.module != nullptr) << p.dll;
      if (p.module) {
        std::string base = p.prefix;
        p.info = (INFOPROC)(void *)GetProcAddress(p.module, (base + "GetFileInformation").c_str());
        p.read = (READPROC)(void *)GetProcAddress(p.module, (base + "ReadGraphicFile").c_str());
        p.write = (WRITEPROC)(void *)GetProcAddress(p.module, (base + "WriteGraphicFile").c_str());
        EXPECT_TRUE(p.info && p.read && p.write) << p.dll;
      }
    }
    return p;
  }
  ADD_FAILURE() << "no plug-in " << prefix;
  return plugins[0];
}

// A relative path: the scratch folder lives under the current directory, is created on demand by
// WorkPath and is removed by WorkFolder once every test has run.
static const char *workFolder = "formats_work";

namespace {
// Removes the scratch folder with everything in it when the run ends.
class WorkFolder : public ::testing::Environment {
public:
  void TearDown() override { RemoveTree(workFolder); }
};
::testing::Environment *const workEnvironment = ::testing::AddGlobalTestEnvironment(new WorkFolder);
} // namespace

std::string WorkPath(const std::string &name)
{
  // Runs on every call and ignores the result: when the folder already exists this simply fails,
  // so each returned path is known to sit in an existing folder.
  CreateDirectoryA(workFolder, nullptr);
  return std::string(workFolder) + "\\" + name;
}

bool FileExists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

uint64_t FileSize(const std::string &path)
{
  WIN32_FILE_ATTRIBUTE_DATA data;
  // A missing file or a failed query reports 0, the same as an empty file.
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  // Joins the two 32-bit halves; high 1 and low 5 give 4294967301.
  return ((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

std::vector<BYTE> ReadBytes(const std::string &path)
{
  std::vector<BYTE> bytes;
  // A file that cannot be opened yields an empty vector, just as an empty file does.
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  BYTE buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  fclose(f);
  return bytes;
}

void WriteBytes(const std::string &path, const std::vector<BYTE> &bytes)
{
  FILE *f = fopen(path.c_str(), "wb");
  // On failure the assertion returns from this function, so nothing is written and no handle is
  // left open.
  ASSERT_TRUE(f != nullptr) << path;
  // With no bytes the file is still created or truncated to zero length, which the empty-file
  // tests rely on.
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// Paletted depths get indices from a formula wrapped to the palette size; at depth 8, pixel (2, 3)
// holds (14 + 39 + 6) % 256 = 59. True colour gets either smooth gradients or a busy scrambled
// pattern. If the lock fails, the handle is returned unfilled.
HDIB MakeImage(int width, int height, int depth, bool smooth)
{
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  HDIB image = CreateDib(width, height, palette, depth);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return image;
  // Zero selects the true-colour branches below.
  int colours = depth <= 8 ? 1 << depth : 0;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      int32_t v;
      if (colours) {
        v = (x * 7 + y * 13 + x * y) % colours;
      } else if (smooth) {
        // Red rises with x, green with y and blue with x + y, each from 0 to under 255; with width
        // 32, x = 16 gives red 127.
        v = (x * 255 / width) | ((y * 255 / height) << 8) | ((((x + y) * 255) / (width + height)) << 16);
      } else {
        v = ((x * 37 + y * 11) & 0xFF) | (((x * y + 5) & 0xFF) << 8) | (((x ^ y) * 9 & 0xFF) << 16);
      }
      PutDibPixel(bi, x, y, v);
    }
  UnlockDib(image);
  return image;
}

HDIB MakeGreyImage(int width, int height)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_GREY);
  HDIB image = CreateDib(width, height, palette, 8);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return image;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, (x * 255 / width + y) & 0xFF);
  UnlockDib(image);
  return image;
}

// Reads the file, then proves the plug-in closed it: opening with no sharing fails while any other
// handle is open. The check is made only when the file exists, so reading a missing path passes,
// and the file is deleted afterwards when remove is set.
HDIB ReadThrough(const Plugin &p, const std::string &path, bool remove)
{
  HDIB image = p.read(path.c_str());
  // The plug-in must have closed the file: it can be opened for exclusive use at once.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (FileExists(path)) {
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path << " still open";
  }
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (remove) {
    EXPECT_TRUE(DeleteFileA(path.c_str())) << path;
  }
  return image;
}

// Returns 0x00BBGGRR: true colour is masked to 24 bits, and an index is looked up in the colour
// table that starts right after biSize bytes of header.
uint32_t ColourAt(const BITMAPINFOHEADER *bi, int x, int y)
{
  int32_t v = GetDibPixel(bi, x, y);
  if (bi->biBitCount > 8) return (uint32_t)v & 0xFFFFFF;
  const RGBQUAD *q = (const RGBQUAD *)((const BYTE *)bi + bi->biSize) + v;
  return q->rgbRed | (q->rgbGreen << 8) | (q->rgbBlue << 16);
}

// The handle contract every plug-in result must meet: discardable, unlocked, a 40-byte
// uncompressed header of depth 1, 4, 8 or 24, positive sizes, and a full colour count, e.g. 256
// for 8-bit and 0 for 24-bit.
void ExpectPluginHandle(HDIB image)
{
  ASSERT_TRUE(image != nullptr);
  UINT flags = GlobalFlags(image);
  EXPECT_TRUE(flags & GMEM_DISCARDABLE) << "not discardable";
  EXPECT_EQ(flags & GMEM_LOCKCOUNT, 0u) << "left locked";
  BITMAPINFOHEADER *h = LockDib(image);
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biPlanes, 1);
  EXPECT_EQ(h->biCompression, (DWORD)BI_RGB);
  EXPECT_TRUE(h->biBitCount == 1 || h->biBitCount == 4 || h->biBitCount == 8 || h->biBitCount == 24);
  EXPECT_GT(h->biWidth, 0);
  EXPECT_GT(h->biHeight, 0);
  unsigned entries = h->biBitCount <= 8 ? 1u << h->biBitCount : 0;
  EXPECT_EQ(h->biClrUsed, entries);
  EXPECT_EQ(h->biClrImportant, entries);
  UnlockDib(image);
}

void ExpectSameImage(HDIB expected, HDIB actual)
{
  ASSERT_TRUE(expected != nullptr);
  ASSERT_TRUE(actual != nullptr);
  BITMAPINFOHEADER *a = LockDib(expected), *b = LockDib(actual);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->biWidth, b->biWidth);
  EXPECT_EQ(a->biHeight, b->biHeight);
  EXPECT_EQ(a->biBitCount, b->biBitCount);
  // Tables and pixels are compared only when width, height and depth all agree, since otherwise
  // the coordinates do not line up.
  if (a->biWidth == b->biWidth && a->biHeight == b->biHeight && a->biBitCount == b->biBitCount) {
    BYTE pa[PALETTE_BYTES], pb[PALETTE_BYTES];
    int n = GetDibPalette(a, pa);
    GetDibPalette(b, pb);
    EXPECT_EQ(0, memcmp(pa, pb, 3 * n)) << "colour tables differ";
    int wrong = 0;
    for (int y = 0; y < a->biHeight; y++)
      for (int x = 0; x < a->biWidth; x++)
        if (GetDibPixel(a, x, y) != GetDibPixel(b, x, y) && wrong++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << GetDibPixel(a, x, y) << " != " << GetDibPixel(b, x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(b->biSizeImage, DibStride(b->biWidth, b->biBitCount) * (DWORD)b->biHeight);
  }
  UnlockDib(expected);
  UnlockDib(actual);
}

// An information handle must describe the same image yet carry no pixels: biSizeImage is 0 and the
// block is at most 63 bytes larger than header plus colour table.
void ExpectHeaderOf(HDIB image, HDIB header)
{
  ASSERT_TRUE(image != nullptr);
  ASSERT_TRUE(header != nullptr);
  ExpectPluginHandle(header);
  BITMAPINFOHEADER *a = LockDib(image), *b = LockDib(header);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->biWidth, b->biWidth);
  EXPECT_EQ(a->biHeight, b->biHeight);
  EXPECT_EQ(a->biBitCount, b->biBitCount);
  EXPECT_EQ(b->biSizeImage, 0u);
  unsigned entries = b->biBitCount <= 8 ? 1u << b->biBitCount : 0;
  EXPECT_GE(GlobalSize(header), 40u + 4 * entries);
  EXPECT_LT(GlobalSize(header), 40u + 4 * entries + 64) << "header-only handle holds pixels";
  if (a->biBitCount == b->biBitCount) {
    BYTE pa[PALETTE_BYTES], pb[PALETTE_BYTES];
    int n = GetDibPalette(a, pa);
    GetDibPalette(b, pb);
    EXPECT_EQ(0, memcmp(pa, pb, 3 * n)) << "colour tables differ";
  }
  UnlockDib(image);
  UnlockDib(header);
}

// The sentinels 1e9 and 1 << 30 stay in place when a lock fails or the sizes differ, so any
// tolerance check made on them fails. The mean is taken per channel over 3 × width × height
// values.
void ColourDifference(HDIB a, HDIB b, double *mean, int *largest)
{
  *mean = 1e9;
  *largest = 1 << 30;
  BITMAPINFOHEADER *p = LockDib(a), *q = LockDib(b);
  if (p && q && p->biWidth == q->biWidth && p->biHeight == q->biHeight) {
    double total = 0;
    int most = 0;
    for (int y = 0; y < p->biHeight; y++)
      for (int x = 0; x < p->biWidth; x++) {
        uint32_t c = ColourAt(p, x, y), d = ColourAt(q, x, y);
        for (int s = 0; s < 24; s += 8) {
          int diff = abs((int)((c >> s) & 0xFF) - (int)((d >> s) & 0xFF));
          total += diff;
          if (diff > most) most = diff;
        }
      }
    *mean = total / (3.0 * p->biWidth * p->biHeight);
    *largest = most;
  }
  if (p) UnlockDib(a);
  if (q) UnlockDib(b);
}

// Every case reuses one path; the information call is checked only when asked, and ReadThrough
// deletes the file each time.
void ExpectRefused(const char *prefix, const BADFILES &files, bool information)
{
  const Plugin &p = GetPlugin(prefix);
  std::string path = WorkPath(std::string("refused.") + prefix);
  for (auto &f : files) {
    SCOPED_TRACE(f.first);
    WriteBytes(path, f.second);
    if (information) {
      HDIB header = p.info(path.c_str());
      EXPECT_TRUE(header == nullptr) << "information";
      if (header) GlobalFree(header);
    }
    HDIB image = ReadThrough(p, path, true);
    EXPECT_TRUE(image == nullptr) << "read";
    if (image) GlobalFree(image);
  }
}

HDIB ReadFixture(const char *prefix, const std::vector<BYTE> &bytes)
{
  const Plugin &p = GetPlugin(prefix);
  std::string path = WorkPath(std::string("fixture.") + prefix);
  WriteBytes(path, bytes);
  // Taken before the read because ReadThrough deletes the file. The header is freed here, and the
  // image goes to the caller.
  HDIB header = p.info(path.c_str());
  HDIB image = ReadThrough(p, path, true);
  EXPECT_TRUE(image != nullptr) << "the file must read";
  if (image) {
    ExpectPluginHandle(image);
    ExpectHeaderOf(image, header);
  }
  if (header) GlobalFree(header);
  return image;
}
