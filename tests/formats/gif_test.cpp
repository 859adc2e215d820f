// GIF files built byte by byte (tables of every size, local and global, interlaced, several frames),
// 24-bit images written as GIF, and the malformed files the reader must refuse.
#include <string.h>
#include "formats.h"

namespace {

// Colours are packed red in the low byte, then green, then blue; Table writes them out in that
// order as the file's red, green, blue triples.
typedef std::vector<uint32_t> COLOURS;  // 0x00BBGGRR

// Image data coded with LZW in its plainest form: literal codes only, with a clear code before the table
// would grow, so every code keeps the starting width.
std::vector<BYTE> PlainLzw(const std::vector<BYTE> &pixels, unsigned minimum)
{
  // Each clear is followed by at most limit literals so the decoder's table never reaches the next
  // power of two. For example, minimum 2 gives clear 4, end 5, width 3 and limit 2. The table
  // starts at 6 codes, two literals add one entry (code 6), and the next free code is 7, still
  // under 8. Without the extra clear, the decoder would switch to 4-bit codes while this keeps
  // writing 3-bit ones.
  unsigned clear = 1u << minimum, width = minimum + 1, limit = (1u << minimum) - 2;
  std::vector<unsigned> codes = {clear};
  unsigned n = 0;
  for (BYTE p : pixels) {
    if (n == limit) {
      codes.push_back(clear);
      n = 0;
    }
    codes.push_back(p);
    n++;
  }
  codes.push_back(clear + 1);
  std::vector<BYTE> out;
  uint32_t bits = 0;
  unsigned count = 0;
  for (unsigned c : codes) {
    // Codes are packed least significant bit first. After the inner loop fewer than 8 bits remain,
    // so with widths up to 9 the total stays well inside 32 bits.
    bits |= c << count;
    count += width;
    for (; count >= 8; count -= 8, bits >>= 8) out.push_back((BYTE)bits);
  }
  // The last partial byte is flushed, with its unused high bits zero.
  if (count) out.push_back((BYTE)bits);
  return out;
}

// Writes exactly size entries, padding past the end of c with black so the table length can be a
// power of two.
void Table(Bytes &f, const COLOURS &c, unsigned size)
{
  for (unsigned i = 0; i < size; i++) {
    uint32_t v = i < c.size() ? c[i] : 0;
    f.u8(v).u8(v >> 8).u8(v >> 16);
  }
}

// Smallest bit count, at least 1, whose power of two holds n entries. For example, 5 gives 3 and
// 0, 1 or 2 give 1.
unsigned TableBits(size_t n)
{
  unsigned bits = 1;
  while ((1u << bits) < n) bits++;
  return bits;
}

struct FRAME {
  unsigned width, height;
  std::vector<BYTE> pixels;  // top row first
  COLOURS local;             // empty: use the global table
  bool interlaced = false;
};

Bytes Build(unsigned width, unsigned height, const COLOURS &global, const std::vector<FRAME> &frames)
{
  Bytes f;
  f.text("GIF89a").u16(width).u16(height);
  unsigned gbits = TableBits(global.size());
  // 0xF0 sets the global-table flag and a colour resolution of 7, and the low bits hold the table
  // size as gbits - 1; 0x70 leaves the flag clear. The two zeros are the background index and the
  // aspect byte.
  f.u8(global.empty() ? 0x70 : 0xF0 | (gbits - 1)).u8(0).u8(0);
  if (!global.empty()) Table(f, global, 1u << gbits);
  for (const FRAME &fr : frames) {
    unsigned lbits = TableBits(fr.local.size());
    f.u8(',').u16(0).u16(0).u16(fr.width).u16(fr.height);
    // 0x80 marks a local table with its size in the low bits, and 0x40 marks the frame as
    // interlaced.
    f.u8((fr.local.empty() ? 0 : 0x80 | (lbits - 1)) | (fr.interlaced ? 0x40 : 0));
    if (!fr.local.empty()) Table(f, fr.local, 1u << lbits);
    std::vector<BYTE> order;
    if (fr.interlaced) {
      // The four interlace passes take rows 0, 8, 16…, then 4, 12…, then 2, 6, 10…, then every odd
      // row. A height of 10 is stored as rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
      const unsigned start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; pass++)
        for (unsigned y = start[pass]; y < fr.height; y += step[pass])
          order.insert(order.end(), fr.pixels.begin() + y * fr.width, fr.pixels.begin() + (y + 1) * fr.width);
    } else {
      order = fr.pixels;
    }
    // GIF's code size is never below 2, so a 2-colour table still codes with minimum 2 and 3-bit
    // codes.
    unsigned minimum = std::max(2u, TableBits(fr.local.empty() ? global.size() : fr.local.size()));
    std::vector<BYTE> data = PlainLzw(order, minimum);
    f.u8(minimum);
    // The coded data goes out in sub-blocks of at most 255 bytes, each led by its length; the zero
    // after them ends the frame's data.
    for (size_t i = 0; i < data.size(); i += 255) {
      size_t n = std::min<size_t>(255, data.size() - i);
      f.u8((unsigned)n).raw(std::vector<BYTE>(data.begin() + i, data.begin() + i + n));
    }
    f.u8(0);
  }
  f.u8(';');
  return f;
}

COLOURS Distinct(unsigned n)
{
  COLOURS c;
  // Green is 255 - i, which differs for every i below 256, so each entry is a distinct colour.
  for (unsigned i = 0; i < n; i++) c.push_back(((i * 16 + 1) & 0xFF) | ((255 - i) << 8) | (((i * 5) & 0xFF) << 16));
  return c;
}

FRAME Picture(unsigned width, unsigned height, unsigned colours)
{
  FRAME fr{width, height, {}, {}};
  for (unsigned y = 0; y < height; y++)
    for (unsigned x = 0; x < width; x++) fr.pixels.push_back((BYTE)((x * 3 + y * 7) % colours));
  return fr;
}

void ExpectFrame(HDIB image, const FRAME &fr, const COLOURS &colours, int depth)
{
  ExpectPluginHandle(image);
  LockedDib bi(image);
  ASSERT_TRUE(bi);
  EXPECT_EQ(bi->biBitCount, depth);
  ASSERT_EQ(bi->biWidth, (LONG)fr.width);
  ASSERT_EQ(bi->biHeight, (LONG)fr.height);
  int wrong = 0;
  for (unsigned y = 0; y < fr.height; y++)
    for (unsigned x = 0; x < fr.width; x++) {
      BYTE v = fr.pixels[y * fr.width + x];
      // Both the stored index and its colour through the table must match, so a reader that
      // remapped indices fails even if the colours came out right.
      if (bi.pixel(x, y) != v || ColourAt(bi.get(), x, y) != colours[v]) wrong++;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Gif, TablesOfEverySize)
{
  struct CASE {
    const char *name;
    unsigned colours;
    bool local;
    int depth;
  } cases[] = {
    {"2 colours", 2, false, 1}, {"4 colours in a local table", 4, true, 4}, {"16 colours", 16, false, 4},
    {"32 colours", 32, true, 8}, {"256 colours", 256, false, 8},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    FRAME fr = Picture(11, 6, c.colours);
    COLOURS colours = Distinct(c.colours);
    if (c.local) fr.local = colours;
    // With a local table the global one is left empty, so the header's global flag is clear.
    HDIB image = ReadFixture("GIF", Build(11, 6, c.local ? COLOURS() : colours, {fr}).b);
    ExpectFrame(image, fr, colours, c.depth);
  }
}

TEST(Gif, BlackPaddingDoesNotDeepenTheImage)
{
  // A 256-entry table of which only the first two colours are used and the rest are black.
  COLOURS colours = Distinct(2);
  // Padding to 256 entries makes the file's table 8 bits deep. Expecting depth 1 shows the reader
  // sizes the image by the colours it uses rather than by the table length.
  colours.resize(256, 0);
  FRAME fr = Picture(9, 4, 2);
  HDIB image = ReadFixture("GIF", Build(9, 4, colours, {fr}).b);
  ExpectFrame(image, fr, colours, 1);
}

TEST(Gif, InterlacedAndFirstFrameOnly)
{
  COLOURS colours = Distinct(16);
  FRAME first = Picture(7, 10, 16);
  first.interlaced = true;
  // The second frame uses a different index pattern, so reading it instead of the first would fail
  // ExpectFrame.
  FRAME second = Picture(7, 10, 3);
  HDIB image = ReadFixture("GIF", Build(7, 10, colours, {first, second}).b);
  ExpectFrame(image, first, colours, 4);
}

TEST(Gif, TrueColourImagesAreReducedToAPalette)
{
  const Plugin &p = GetPlugin("GIF");
  // Few colours: every pixel keeps its exact colour.
  LockedDib few(MakeImage(30, 20, 24));
  ASSERT_TRUE(few);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 30; x++) few.put(x, y, 0x102030 * ((x / 3 + y / 4) % 7));
  std::string path = WorkPath("few.gif");
  ASSERT_EQ(p.write(path.c_str(), few.handle()) & 0xFFFF, 1);
  HDIB back = ReadThrough(p, path, true);
  double mean;
  int largest;
  ColourDifference(few.handle(), back, &mean, &largest);
  EXPECT_EQ(largest, 0);
  {
    LockedDib bi(back);
    ASSERT_TRUE(bi);
    EXPECT_LE(bi->biBitCount, 8);
  }
  // Many colours: 256 chosen colours stay close to the picture.
  LockedDib many(MakeImage(64, 64, 24, true));
  path = WorkPath("many.gif");
  ASSERT_EQ(p.write(path.c_str(), many.handle()) & 0xFFFF, 1);
  back = ReadThrough(p, path, true);
  ColourDifference(many.handle(), back, &mean, &largest);
  EXPECT_LT(mean, 8.0);
  LockedDib bi(back);
  ASSERT_TRUE(bi);
  EXPECT_EQ(bi->biBitCount, 8);
}

TEST(Gif, MalformedFilesAreRefused)
{
  COLOURS two = Distinct(2);
  FRAME fr = Picture(6, 3, 2);
  Bytes good = Build(6, 3, two, {fr});
  std::vector<std::pair<const char *, Bytes>> cases;
  Bytes f = good;
  // Changes the version to "78a", which is neither 87a nor 89a.
  f.b[3] = '7';
  f.b[4] = '8';
  cases.push_back({"bad signature", f});
  f = good;
  f.b[0] = 'P';
  cases.push_back({"not a GIF", f});
  FRAME outside = fr;
  // With a 2-entry table the minimum code size is still 2, so the literal 3 can be coded and
  // reaches the pixel data.
  outside.pixels[4] = 3;  // a 2-colour table, but the codes reach 3
  cases.push_back({"index past the colour table", Build(6, 3, two, {outside})});
  f = good;
  // Keeps the 13-byte header, the 6-byte two-entry table and 5 of the descriptor's 10 bytes.
  f.b.resize(13 + 6 + 5);
  cases.push_back({"cut in the image descriptor", f});
  f = good;
  f.b.resize(good.size() / 2 + 6);
  cases.push_back({"cut in the image data", f});
  // Only the header, the global table and the trailer remain.
  f = Build(6, 3, two, {});
  cases.push_back({"no image", f});

  // Reading the unbroken file first shows that each refusal comes from its change and not from the
  // builder.
  HDIB image = ReadFixture("GIF", good.b);
  ASSERT_TRUE(image != nullptr) << "the unbroken file must read";
  GlobalFree(image);
  ExpectRefused("GIF", cases, true);
}

} // namespace
