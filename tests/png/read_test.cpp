// Reading PNG files of every colour type, bit depth, interlace and transparency case, and files with
// ancillary chunks larger than the reader keeps.
#include "pngsupport.h"
#include <png.h>
#include <string.h>

namespace {

// One table row: a fixture to encode, and the bit count the plug-in's DIB must have.
struct READCASE {
  const char *name;
  PNGFIXTURE fixture;
  unsigned depth;   // depth of the DIB the plug-in must return
};

// Short aliases keep the table rows readable.
const int P = PNG_COLOR_TYPE_PALETTE, G = PNG_COLOR_TYPE_GRAY, GA = PNG_COLOR_TYPE_GRAY_ALPHA,
          C = PNG_COLOR_TYPE_RGB, CA = PNG_COLOR_TYPE_RGB_ALPHA;

// Fields run type, depth, interlaced, trns, bkgd, width, height, colours and, when given, gama; an
// omitted gama is false. 2-bit palettes expect 4-bit DIBs, other palettes keep their depth, and
// every grey or colour file expects 24 bits. Widths 13, 67 and 1 give rows that end inside a byte,
// and palettes of 3 or 200 entries leave part of the table unused.
const READCASE readcases[] = {
    {"paletted 1 bit", {P, 1, false, false, false, 13, 11, 2}, 1},
    {"paletted 1 bit interlaced", {P, 1, true, false, false, 13, 11, 2}, 1},
    {"paletted 2 bits", {P, 2, false, false, false, 13, 11, 3}, 4},
    {"paletted 2 bits interlaced", {P, 2, true, false, false, 13, 11, 4}, 4},
    {"paletted 2 bits one pixel", {P, 2, false, false, false, 1, 1, 4}, 4},
    {"paletted 2 bits wide", {P, 2, false, false, false, 67, 5, 4}, 4},
    {"paletted 4 bits", {P, 4, false, false, false, 13, 11, 16}, 4},
    {"paletted 4 bits interlaced, tRNS and bKGD", {P, 4, true, true, true, 13, 11, 9}, 4},
    {"paletted 8 bits", {P, 8, false, false, false, 40, 9, 200}, 8},
    {"paletted 8 bits, tRNS", {P, 8, false, true, false, 40, 9, 256}, 8},
    {"paletted 8 bits interlaced", {P, 8, true, false, true, 40, 9, 256}, 8},
    {"grey 1 bit", {G, 1, false, false, false, 13, 11, 0}, 24},
    {"grey 2 bits", {G, 2, false, false, false, 13, 11, 0}, 24},
    {"grey 2 bits, tRNS", {G, 2, false, true, false, 13, 11, 0}, 24},
    {"grey 4 bits interlaced", {G, 4, true, false, false, 13, 11, 0}, 24},
    {"grey 4 bits, tRNS and bKGD", {G, 4, false, true, true, 13, 11, 0}, 24},
    {"grey 8 bits", {G, 8, false, false, false, 13, 11, 0}, 24},
    {"grey 8 bits, tRNS", {G, 8, false, true, false, 13, 11, 0}, 24},
    {"grey 16 bits", {G, 16, false, false, false, 13, 11, 0}, 24},
    {"grey 16 bits interlaced, tRNS and bKGD", {G, 16, true, true, true, 13, 11, 0}, 24},
    {"grey with alpha 8 bits", {GA, 8, false, false, false, 13, 11, 0}, 24},
    {"grey with alpha 8 bits, bKGD", {GA, 8, false, false, true, 13, 11, 0}, 24},
    {"grey with alpha 16 bits interlaced", {GA, 16, true, false, false, 13, 11, 0}, 24},
    {"grey with alpha 16 bits, bKGD", {GA, 16, false, false, true, 13, 11, 0}, 24},
    {"RGB 8 bits", {C, 8, false, false, false, 13, 11, 0}, 24},
    {"RGB 8 bits interlaced", {C, 8, true, false, false, 13, 11, 0}, 24},
    {"RGB 8 bits, tRNS", {C, 8, false, true, false, 13, 11, 0}, 24},
    {"RGB 8 bits, tRNS and bKGD", {C, 8, false, true, true, 13, 11, 0}, 24},
    {"RGB 16 bits", {C, 16, false, false, false, 13, 11, 0}, 24},
    {"RGB 16 bits interlaced, tRNS and bKGD", {C, 16, true, true, true, 13, 11, 0}, 24},
    {"RGB with alpha 8 bits", {CA, 8, false, false, false, 13, 11, 0}, 24},
    {"RGB with alpha 8 bits, bKGD", {CA, 8, false, false, true, 13, 11, 0}, 24},
    {"RGB with alpha 8 bits interlaced, bKGD", {CA, 8, true, false, true, 13, 11, 0}, 24},
    {"RGB with alpha 16 bits", {CA, 16, false, false, false, 13, 11, 0}, 24},
    {"RGB with alpha 16 bits, bKGD", {CA, 16, false, false, true, 13, 11, 0}, 24},
    {"RGB with alpha 8 bits, bKGD and gAMA", {CA, 8, false, false, true, 13, 11, 0, true}, 24},
    {"grey with alpha 16 bits, gAMA", {GA, 16, false, false, false, 13, 11, 0, true}, 24},
    {"grey 1 bit, tRNS, bKGD and gAMA", {G, 1, false, true, true, 13, 11, 0, true}, 24},
    {"RGB 8 bits, tRNS, bKGD and gAMA", {C, 8, false, true, true, 13, 11, 0, true}, 24},
};

// Google Test calls this to name the case in failure messages instead of dumping its bytes.
void PrintTo(const READCASE &c, std::ostream *os) { *os << c.name; }

// A sample brought to 8 bits as the reader must: the high byte of a 16-bit sample, and lower depths
// scaled up so that their largest value becomes 255.
unsigned To8(const PNGFIXTURE &s, unsigned v)
{
  // Examples: a 2-bit value 2 becomes 2 * 255 / 3 = 170, and a 1-bit value becomes 0 or 255.
  if (s.depth == 16) return v >> 8;
  return v * 255 / ((1u << s.depth) - 1);
}

// The 8-bit red, green and blue the reader must give pixel (x, y) of a grey or RGB file, and how far
// each may stray (1 where partial transparency is blended, else 0).
void ExpectedColour(const PNGFIXTURE &s, int x, int y, unsigned rgb[3], int *slack)
{
  // Starts fully opaque; an alpha channel or a tRNS match lowers it.
  unsigned max = (1u << s.depth) - 1;
  bool colour = (s.type & PNG_COLOR_MASK_COLOR) != 0;
  unsigned alpha = max;
  if (s.type & PNG_COLOR_MASK_ALPHA) alpha = Sample(s, x, y, Channels(s) - 1);
  if (s.trns) {
    // With tRNS, any pixel whose stored colour equals that of pixel (0, 0) is fully transparent,
    // matching the colour MakePng stores. Grey files compare channel 0 only.
    bool same = Sample(s, x, y, 0) == Sample(s, 0, 0, 0);
    if (colour) same = same && Sample(s, x, y, 1) == Sample(s, 0, 0, 1) && Sample(s, x, y, 2) == Sample(s, 0, 0, 2);
    if (same) alpha = 0;
  }
  *slack = (alpha != 0 && alpha != max) ? 1 : 0;
  // Slack is 1 only for partial alpha, because only there can blending and reduction to 8 bits
  // round differently. For grey files all three channels read channel 0, so R, G and B are
  // expected equal.
  for (int c = 0; c < 3; c++) {
    unsigned v = Sample(s, x, y, colour ? c : 0);
    // Without bKGD, transparency is expected to blend against black.
    unsigned background = s.bkgd ? BackgroundSample(s, colour ? c : 0) : 0;
    // Composited at the file's own precision, then reduced.
    unsigned blended = (unsigned)(((uint64_t)v * alpha + (uint64_t)background * (max - alpha) + max / 2) / max);
    // Example at depth 8: v = 200, alpha = 100 and background 170 give (20000 + 26350 + 127) / 255
    // = 182. The 64-bit products keep 16-bit sums of two 65535 * 65535 terms from overflowing. A
    // fully transparent pixel comes out as exactly the background.
    rgb[c] = To8(s, blended);
  }
}

void CheckColourTable(const BITMAPINFOHEADER *bi, const PNGFIXTURE &s)
{
  // ASSERT failures here end only this helper; the calling test goes on.
  ASSERT_EQ(bi->biClrUsed, DibTableEntries(bi->biBitCount));
  ASSERT_EQ(bi->biClrImportant, bi->biClrUsed);
  // The colour table follows the 40-byte header directly.
  const RGBQUAD *table = (const RGBQUAD *)(bi + 1);
  // Grey and colour files have only their entry counts checked.
  if (s.type != PNG_COLOR_TYPE_PALETTE) return;
  // Only the stored entries are compared; any later table entries are not checked.
  for (int i = 0; i < s.colours; i++) {
    BYTE rgb[3];
    PaletteColour(i, rgb);
    ASSERT_EQ(table[i].rgbRed, rgb[0]) << "entry " << i;
    ASSERT_EQ(table[i].rgbGreen, rgb[1]) << "entry " << i;
    ASSERT_EQ(table[i].rgbBlue, rgb[2]) << "entry " << i;
    ASSERT_EQ(table[i].rgbReserved, 0);
  }
}

class PngRead : public ::testing::TestWithParam<READCASE> {};

} // namespace

TEST_P(PngRead, ImageAsTheTableSays)
{
  const READCASE &c = GetParam();
  const PNGFIXTURE &s = c.fixture;
  // Every case writes the same scratch file, overwriting the previous case's file.
  std::string path = ScratchPath("read.png");
  ASSERT_TRUE(WriteBytes(path, MakePng(s)));

  LockedDib d(Plugin().ReadGraphicFile(path.c_str()));
  ASSERT_TRUE(d);
  // The handle must come back locked exactly once, and discardable.
  EXPECT_EQ(GlobalFlags(d.handle()) & GMEM_LOCKCOUNT, 1u) << "handed out locked";
  EXPECT_TRUE(GlobalFlags(d.handle()) & GMEM_DISCARDABLE);
  EXPECT_EQ(d->biSize, 40u);
  ASSERT_EQ(d->biWidth, s.width);
  ASSERT_EQ(d->biHeight, s.height);
  EXPECT_EQ(d->biPlanes, 1);
  ASSERT_EQ(d->biBitCount, c.depth);
  EXPECT_EQ(d->biCompression, (DWORD)BI_RGB);
  DWORD stride = DibStride(s.width, c.depth);
  EXPECT_EQ(d->biSizeImage, stride * s.height);
  // The header, 4 bytes per table entry and the padded rows must fill the block exactly.
  EXPECT_EQ(GlobalSize(d.handle()), (SIZE_T)(40 + 4 * DibTableEntries(c.depth) + stride * s.height));
  CheckColourTable(d.get(), s);

  for (int y = 0; y < s.height; y++) {
    for (int x = 0; x < s.width; x++) {
      int32_t got = d.pixel(x, y);
      if (s.type == PNG_COLOR_TYPE_PALETTE) {
        // Paletted files must keep the stored index unchanged; the colours live in the table
        // checked above.
        ASSERT_EQ(got, (int32_t)Sample(s, x, y, 0)) << "pixel " << x << "," << y;
        continue;
      }
      unsigned rgb[3];
      int slack;
      ExpectedColour(s, x, y, rgb, &slack);
      for (int ch = 0; ch < 3; ch++) {
        // Byte ch of the value d.pixel gives must match rgb[ch] within the slack.
        int value = (got >> (8 * ch)) & 0xFF;
        ASSERT_NEAR(value, (int)rgb[ch], slack) << "pixel " << x << "," << y << " channel " << ch;
      }
      if (!(s.type & PNG_COLOR_MASK_COLOR)) {
        // Multiplying the low byte by 0x010101 repeats it in all three bytes: 0x5A gives 0x5A5A5A.
        ASSERT_EQ(got, (got & 0xFF) * 0x010101) << "R = G = B";
      }
    }
  }
}

TEST_P(PngRead, InformationDescribesTheSameImage)
{
  const READCASE &c = GetParam();
  std::string path = ScratchPath("info.png");
  ASSERT_TRUE(WriteBytes(path, MakePng(c.fixture)));
  // Both calls read the same file; the information call must return only the header and the colour
  // table.
  LockedDib info(Plugin().GetFileInformation(path.c_str()));
  LockedDib image(Plugin().ReadGraphicFile(path.c_str()));
  ASSERT_TRUE(info);
  ASSERT_TRUE(image);
  EXPECT_EQ(info->biSizeImage, 0u);
  EXPECT_EQ(GlobalSize(info.handle()), (SIZE_T)(40 + 4 * DibTableEntries(c.depth))) << "header and table only";
  // Apart from biSizeImage, which the information call leaves at 0, the two headers must match
  // byte for byte.
  BITMAPINFOHEADER expected = *image.get();
  expected.biSizeImage = 0;
  EXPECT_EQ(memcmp(info.get(), &expected, sizeof expected), 0);
  // The tables start right after each header, 4 bytes per entry.
  EXPECT_EQ(memcmp(info.get() + 1, image.get() + 1, 4 * DibTableEntries(c.depth)), 0) << "colour tables differ";
}

// Case names are the descriptions passed through CaseName, so each description must stay unique
// after the replacement.
INSTANTIATE_TEST_SUITE_P(ColourTypes, PngRead, ::testing::ValuesIn(readcases),
                         [](const ::testing::TestParamInfo<READCASE> &i) { return CaseName(i.param.name); });

// An interlaced file gives exactly the image of its non-interlaced twin.
TEST(PngReadInterlace, SameImageAsTwin)
{
  // Each fixture is written flat first; the loop then sets interlaced on its copy to make the
  // twin.
  const PNGFIXTURE fixtures[] = {{P, 2, false, false, false, 29, 17, 4},
                           {G, 16, false, true, true, 29, 17, 0},
                           {CA, 8, false, false, true, 29, 17, 0}};
  for (PNGFIXTURE s : fixtures) {
    // Labels failures as type * 100 + depth: RGB with alpha at 8 bits gives 608, and paletted at 2
    // bits gives 302.
    SCOPED_TRACE(s.type * 100 + s.depth);
    std::string flat = ScratchPath("flat.png"), laced = ScratchPath("laced.png");
    ASSERT_TRUE(WriteBytes(flat, MakePng(s)));
    s.interlaced = true;
    ASSERT_TRUE(WriteBytes(laced, MakePng(s)));
    LockedDib a(Plugin().ReadGraphicFile(flat.c_str()));
    LockedDib b(Plugin().ReadGraphicFile(laced.c_str()));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(GlobalSize(a.handle()), GlobalSize(b.handle()));
    // The whole global blocks must be identical, header and table included.
    EXPECT_EQ(memcmp(a.get(), b.get(), GlobalSize(a.handle())), 0);
  }
}

namespace {

// A valid file with one ancillary chunk longer than the largest the reader keeps (8,000,000 bytes): the
// chunk's first bytes as its kind lays them out, then filler up to its size.
struct BIGCHUNK {
  const char *name;
  const char *type;
  std::string head;
  bool deflated;     // the filler is a zlib stream (stored blocks, so that it keeps its size)
  // Total size of the chunk's data that the case aims for, head included.
  size_t bytes;
  bool afterImage;   // between the image data and the end chunk, else before the image data
};

// Heads: tEXt has a keyword and NUL; zTXt adds compression method 0; iTXt adds a compression flag,
// a method, an empty language tag and an empty translated keyword; sPLT has a name, NUL and sample
// depth 8; eXIf has a big-endian TIFF header. The length argument keeps the embedded NULs that a
// plain C string would cut off.
const BIGCHUNK bigchunks[] = {
    {"text 8.1 MB before the image", "tEXt", std::string("Comment\0", 8), false, 8100000, false},
    {"text 9 MB before the image", "tEXt", std::string("Comment\0", 8), false, 9000000, false},
    {"text 9 MB after the image", "tEXt", std::string("Comment\0", 8), false, 9000000, true},
    {"text 20 MB after the image", "tEXt", std::string("Comment\0", 8), false, 20000000, true},
    {"compressed text 9 MB", "zTXt", std::string("Comment\0\0", 9), true, 9000000, false},
    {"international text 9 MB after the image", "iTXt", std::string("Comment\0\0\0\0\0", 12), false, 9000000, true},
    {"suggested palette 9 MB", "sPLT", std::string("Palette\0\x08", 9), false, 9000000, false},
    {"Exif data 9 MB", "eXIf", std::string("MM\0*", 4), false, 9000000, false},
    {"private chunk 20 MB", "prIv", std::string(), false, 20000000, false},
};

void PrintTo(const BIGCHUNK &c, std::ostream *os) { *os << c.name; }

std::vector<BYTE> BigChunkData(const BIGCHUNK &c)
{
  std::vector<BYTE> filler(c.bytes - c.head.size());
  // The filler is the alphabet repeated, so the bytes stay printable and vary.
  for (size_t i = 0; i < filler.size(); i++) filler[i] = (BYTE)('a' + i % 26);
  // Level 0 stores the data in blocks and adds only a few bytes of framing, so the chunk stays
  // close to its target size.
  if (c.deflated) filler = Deflate(filler, 0);
  // An 8-bit sPLT entry is six bytes (red, green, blue, alpha and a two-byte frequency). Example:
  // 9,000,000 - 9 = 8,999,991 filler bytes become 8,999,988.
  if (strcmp(c.type, "sPLT") == 0) filler.resize(filler.size() / 6 * 6);   // whole 8-bit entries
  std::vector<BYTE> data(c.head.begin(), c.head.end());
  data.insert(data.end(), filler.begin(), filler.end());
  return data;
}

class PngBigChunk : public ::testing::TestWithParam<BIGCHUNK> {};

} // namespace

// The chunk is skipped: both functions describe and read the image as they do without it.
TEST_P(PngBigChunk, FileOpensWithItsPixels)
{
  const BIGCHUNK &c = GetParam();
  const PNGFIXTURE s = {CA, 8, false, false, true, 29, 17, 0};
  std::vector<BYTE> file = MakePng(s);
  std::string plain = ScratchPath("plain.png"), big = ScratchPath("bigchunk.png");
  // The copy without the big chunk is saved first and read as the expected image, so only the
  // chunk's effect is tested.
  ASSERT_TRUE(WriteBytes(plain, file));
  std::vector<BYTE> data = BigChunkData(c);
  ASSERT_GT(data.size(), 8000000u);
  // The chunk goes before the first IDAT, or directly before IEND, which is after all image data.
  InsertChunk(file, c.afterImage ? FindChunk(file, "IEND") : FindChunk(file, "IDAT"), c.type, data);
  ASSERT_TRUE(WriteBytes(big, file));

  LockedDib expected(Plugin().ReadGraphicFile(plain.c_str()));
  ASSERT_TRUE(expected);
  LockedDib image(Plugin().ReadGraphicFile(big.c_str()));
  ASSERT_TRUE(image) << "not read";
  ASSERT_EQ(GlobalSize(image.handle()), GlobalSize(expected.handle()));
  EXPECT_EQ(memcmp(image.get(), expected.get(), GlobalSize(expected.handle())), 0) << "pixels differ";
  LockedDib info(Plugin().GetFileInformation(big.c_str()));
  ASSERT_TRUE(info) << "not described";
  BITMAPINFOHEADER header = *expected.get();
  header.biSizeImage = 0;
  // The information call on the big file must give the plain file's header, with biSizeImage 0.
  EXPECT_EQ(memcmp(info.get(), &header, sizeof header), 0) << "described otherwise";
}

INSTANTIATE_TEST_SUITE_P(Chunks, PngBigChunk, ::testing::ValuesIn(bigchunks),
                         [](const ::testing::TestParamInfo<BIGCHUNK> &i) { return CaseName(i.param.name); });
