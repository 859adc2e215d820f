// Damaged, truncated and oversized files give nothing, never a partial image, and leak nothing; chunks that
// claim or inflate to more than the file holds take no memory for it.
#include "pngsupport.h"
#include <png.h>
#include <psapi.h>
#include <functional>
#include <string.h>

namespace {

void PutBigEndian(std::vector<BYTE> &f, size_t at, uint32_t v)
{
  f[at] = (BYTE)(v >> 24);
  f[at + 1] = (BYTE)(v >> 16);
  f[at + 2] = (BYTE)(v >> 8);
  f[at + 3] = (BYTE)v;
}

// IHDR fields, then a fresh CRC: a header that is well formed but describes something else.
void SetHeader(std::vector<BYTE> &f, uint32_t width, uint32_t height, int depth = -1)
{
  size_t ihdr = FindChunk(f, "IHDR");
  PutBigEndian(f, ihdr + 8, width);
  PutBigEndian(f, ihdr + 12, height);
  if (depth >= 0) f[ihdr + 16] = (BYTE)depth;
  FixCrc(f, ihdr);
}

size_t ChunkEnd(const std::vector<BYTE> &f, size_t chunk)
{
  return chunk + 12 + ((size_t)f[chunk] << 24 | f[chunk + 1] << 16 | f[chunk + 2] << 8 | f[chunk + 3]);
}

struct DAMAGE {
  const char *name;
  bool paletted;                                // spoil a paletted file instead of an RGB one
  std::function<void(std::vector<BYTE> &)> spoil;
  bool headerReads;                             // the damage lies beyond what the header reader reads
};

const DAMAGE damages[] = {
    {"empty file", false, [](std::vector<BYTE> &f) { f.clear(); }, false},
    {"signature only", false, [](std::vector<BYTE> &f) { f.resize(8); }, false},
    {"bad signature", false, [](std::vector<BYTE> &f) { f[1] ^= 0x20; }, false},
    {"not a PNG at all", false, [](std::vector<BYTE> &f) { for (size_t i = 0; i < f.size(); i++) f[i] = (BYTE)(i * 131 + 7); }, false},
    {"cut inside the header", false, [](std::vector<BYTE> &f) { f.resize(20); }, false},
    {"cut before the image data", false, [](std::vector<BYTE> &f) { f.resize(FindChunk(f, "IDAT")); }, false},
    {"cut inside the image data", false, [](std::vector<BYTE> &f) { f.resize(FindChunk(f, "IDAT", 2) + 100); }, true},
    {"cut after the image data", false, [](std::vector<BYTE> &f) { f.resize(FindChunk(f, "tEXt")); }, true},
    {"cut inside the end chunk", false, [](std::vector<BYTE> &f) { f.resize(f.size() - 3); }, true},
    {"image data CRC wrong", false, [](std::vector<BYTE> &f) { f[FindChunk(f, "IDAT", 1) + 40] ^= 0x10; }, true},
    {"image data damaged under a good CRC", false,
     [](std::vector<BYTE> &f) {
       size_t idat = FindChunk(f, "IDAT", 1);
       for (int i = 0; i < 8; i++) f[idat + 20 + 37 * i] ^= 0xA5;
       FixCrc(f, idat);
     },
     true},
    {"text chunk after the image damaged", false, [](std::vector<BYTE> &f) { f[FindChunk(f, "tEXt") + 12] ^= 1; }, true},
    {"end chunk CRC wrong", false, [](std::vector<BYTE> &f) { f[f.size() - 1] ^= 0xFF; }, true},
    {"too little image data", false, [](std::vector<BYTE> &f) { SetHeader(f, 128, 192); }, true},
    {"unknown critical chunk", false,
     [](std::vector<BYTE> &f) {
       std::vector<BYTE> chunk = {0, 0, 0, 1, 'Q', 'U', 'X', 'Z', 7, 0, 0, 0, 0};
       size_t at = FindChunk(f, "IDAT");
       f.insert(f.begin() + at, chunk.begin(), chunk.end());
       FixCrc(f, at);
     },
     false},
    {"oversized header 65535 x 21846 RGB", false, [](std::vector<BYTE> &f) { SetHeader(f, 65535, 21846); }, false},
    {"oversized header 65535 x 65535 RGB", false, [](std::vector<BYTE> &f) { SetHeader(f, 65535, 65535); }, false},
    {"wider than 65535", false, [](std::vector<BYTE> &f) { SetHeader(f, 70000, 1); }, false},
    {"higher than 65535", false, [](std::vector<BYTE> &f) { SetHeader(f, 1, 65536); }, false},
    {"width over 2^31", false, [](std::vector<BYTE> &f) { SetHeader(f, 0x80000001u, 3); }, false},
    {"zero width", false, [](std::vector<BYTE> &f) { SetHeader(f, 0, 96); }, false},
    {"bit depth RGB cannot have", false, [](std::vector<BYTE> &f) { SetHeader(f, 128, 96, 4); }, false},
    {"paletted without a palette", true,
     [](std::vector<BYTE> &f) {
       size_t plte = FindChunk(f, "PLTE");
       f.erase(f.begin() + plte, f.begin() + ChunkEnd(f, plte));
     },
     false},
    {"palette length field wrong", true,
     [](std::vector<BYTE> &f) {
       size_t plte = FindChunk(f, "PLTE");
       PutBigEndian(f, plte, 1000);   // length no longer matches the chunk
     },
     false},
};

void PrintTo(const DAMAGE &d, std::ostream *os) { *os << d.name; }

class PngDamage : public ::testing::TestWithParam<DAMAGE> {};

std::vector<BYTE> GoodFile(bool paletted)
{
  PNGFIXTURE s = {PNG_COLOR_TYPE_RGB, 8, false, false, false, 128, 96, 0};
  if (paletted) s = {PNG_COLOR_TYPE_PALETTE, 8, false, false, false, 128, 96, 100};
  return MakePng(s, true);
}

} // namespace

TEST_P(PngDamage, GivesNothing)
{
  const DAMAGE &d = GetParam();
  std::vector<BYTE> file = GoodFile(d.paletted);
  ASSERT_NE(FindChunk(file, "IDAT", 3), std::string::npos) << "the fixture needs several image data chunks";
  d.spoil(file);
  std::string path = ScratchPath("damaged.png");
  ASSERT_TRUE(WriteBytes(path, file));

  HDIB image = Plugin().ReadGraphicFile(path.c_str());
  EXPECT_EQ(image, nullptr);
  if (image) GlobalFree(image);
  HDIB header = Plugin().GetFileInformation(path.c_str());
  EXPECT_EQ(header != nullptr, d.headerReads);
  if (header) GlobalFree(header);

  // The plug-in is left sound: the undamaged file still reads.
  ASSERT_TRUE(WriteBytes(path, GoodFile(d.paletted)));
  LockedDib good(Plugin().ReadGraphicFile(path.c_str()));
  EXPECT_TRUE(good);
}

INSTANTIATE_TEST_SUITE_P(Files, PngDamage, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<DAMAGE> &i) { return CaseName(i.param.name); });

// Private memory the process has committed: what a leaked image, row table or libpng state adds to.
static int64_t CommittedMemory()
{
  int64_t total = 0;
  MEMORY_BASIC_INFORMATION m;
  const BYTE *at = nullptr;
  while (VirtualQuery(at, &m, sizeof m) == sizeof m) {
    if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += (int64_t)m.RegionSize;
    const BYTE *next = (const BYTE *)m.BaseAddress + m.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

static int64_t OpenHandles()
{
  DWORD n = 0;
  GetProcessHandleCount(GetCurrentProcess(), &n);
  return (int64_t)n;
}

// Every call, failed or not, frees what it made: the image it does not hand out, the row table,
// libpng's state and the file. Each kind of call below would leak megabytes over its rounds.
TEST(PngLeaks, CallsKeepMemoryAndHandles)
{
  struct FIXTUREFILE {
    const char *name;
    PNGFIXTURE fixture;
    int cut;            // percent of the file kept; 0 damages the chunk after the image instead
  } files[] = {
      {"big.png", {PNG_COLOR_TYPE_RGB, 8, false, false, false, 1200, 1000, 0}, 60},   // 3.6 MB image
      {"wide.png", {PNG_COLOR_TYPE_RGB, 8, false, false, false, 20000, 2, 0}, 0},     // large libpng rows
      {"tall.png", {PNG_COLOR_TYPE_GRAY, 8, false, false, false, 1, 60000, 0}, 50},   // large row table
  };
  std::vector<std::string> paths;
  for (const FIXTUREFILE &f : files) {
    std::vector<BYTE> bytes = MakePng(f.fixture, true);
    if (f.cut) bytes.resize(bytes.size() * f.cut / 100);
    else bytes[FindChunk(bytes, "tEXt") + 12] ^= 1;
    paths.push_back(ScratchPath(f.name));
    ASSERT_TRUE(WriteBytes(paths.back(), bytes));
  }
  std::string good = ScratchPath("good.png"), written = ScratchPath("written.png");
  ASSERT_TRUE(WriteBytes(good, MakePng(files[1].fixture)));

  auto round = [&] {
    for (const std::string &p : paths) ASSERT_EQ(Plugin().ReadGraphicFile(p.c_str()), nullptr) << p;
    HDIB header = Plugin().GetFileInformation(paths[1].c_str());
    ASSERT_NE(header, nullptr);
    GlobalFree(header);
    HDIB image = Plugin().ReadGraphicFile(good.c_str());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(Plugin().WriteGraphicFile(written.c_str(), image), 1);
    GlobalFree(image);
  };
  round();   // lasting run-time allocations are made once and not counted
  int64_t memory = CommittedMemory(), handles = OpenHandles();
  for (int i = 0; i < 60; i++) round();
  EXPECT_LT(CommittedMemory() - memory, 8 << 20);
  EXPECT_LE(OpenHandles() - handles, 2);
  // The files are closed: they can be deleted at once.
  for (const std::string &p : paths) EXPECT_TRUE(DeleteFileA(p.c_str())) << p;
  EXPECT_TRUE(DeleteFileA(written.c_str()));
}

// The most memory the process has held at once, as the system counts it.
static int64_t PeakMemory()
{
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return (int64_t)counters.PeakWorkingSetSize;
}

// A few bytes that claim an ancillary chunk of 1.5 gigabytes before the image data, for each kind of chunk
// libpng reads into a block of the claimed length: the file is refused without the reader taking (and
// clearing) a block of that size for the chunk.
TEST(PngLimits, AChunkClaimingGigabytesTakesNoMemoryForIt)
{
  const struct {
    const char *type;
    std::string head;   // the first bytes of the chunk's data, as its kind lays them out
  } claims[] = {
      {"tEXt", std::string("Comment\0x", 9)},         {"zTXt", std::string("Comment\0\0x", 10)},
      {"iTXt", std::string("Comment\0\0\0\0\0x", 13)}, {"sPLT", std::string("Palette\0\x08", 9)},
      {"pCAL", std::string("Calibration\0", 12)},     {"eXIf", std::string("MM\0*", 4)},
  };
  for (const auto &claim : claims) {
    SCOPED_TRACE(claim.type);
    std::vector<BYTE> file = GoodFile(false);
    std::vector<BYTE> huge = {0x60, 0, 0, 0};
    huge.insert(huge.end(), claim.type, claim.type + 4);
    huge.insert(huge.end(), claim.head.begin(), claim.head.end());
    file.insert(file.begin() + FindChunk(file, "IDAT"), huge.begin(), huge.end());
    std::string path = ScratchPath("huge-chunk.png");
    ASSERT_TRUE(WriteBytes(path, file));
    const int64_t peak = PeakMemory();
    ASSERT_GT(peak, 0) << "the system counts no memory";
    EXPECT_EQ(Plugin().GetFileInformation(path.c_str()), nullptr);
    EXPECT_EQ(Plugin().ReadGraphicFile(path.c_str()), nullptr);
    EXPECT_LT(PeakMemory() - peak, 256 << 20);
    ASSERT_TRUE(WriteBytes(path, GoodFile(false)));
    LockedDib good(Plugin().ReadGraphicFile(path.c_str()));
    EXPECT_TRUE(good);
  }
}

// Compressed text chunks of a few kilobytes each that inflate to nearly 8 megabytes each: the reader keeps
// no text, so a file of half a megabyte does not make it hold hundreds of megabytes.
TEST(PngLimits, CompressedTextInflatingToHundredsOfMegabytesTakesNoMemoryForIt)
{
  const std::vector<BYTE> stream = Deflate(std::vector<BYTE>(7900000, 'x'), 9);
  ASSERT_FALSE(stream.empty());
  std::vector<BYTE> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  data.insert(data.end(), stream.begin(), stream.end());
  std::vector<BYTE> file = GoodFile(false);
  for (int i = 0; i < 64; i++) InsertChunk(file, FindChunk(file, "IDAT"), "zTXt", data);
  ASSERT_LT(file.size(), 1u << 20);
  std::string path = ScratchPath("inflating-text.png");
  ASSERT_TRUE(WriteBytes(path, file));

  const int64_t peak = PeakMemory();
  ASSERT_GT(peak, 0) << "the system counts no memory";
  LockedDib info(Plugin().GetFileInformation(path.c_str()));
  EXPECT_TRUE(info);
  LockedDib image(Plugin().ReadGraphicFile(path.c_str()));
  EXPECT_TRUE(image);
  EXPECT_LT(PeakMemory() - peak, 256 << 20);
}
