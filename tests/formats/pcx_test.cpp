// PCX files of every plane and pixel layout the reader takes, built byte by byte, and the malformed ones
// it must refuse.
#include <string.h>
#include "formats.h"

namespace {

// An odd width makes every line need padding up to an even byte count.
const int W = 5, H = 3;

struct PCXFILE {
  // Version 5 and coding 1 are the defaults; bits, planes and value have no default and each case
  // must set them.
  unsigned version = 5, encoding = 1, bits, planes;
  unsigned xmin = 0, ymin = 0;
  BYTE header16[48] = {0};   // the colours held in the header
  bool palette256 = false;   // the 256-colour palette after the pixels
  bool crossLines = false;   // let runs go on into the next scan line
  int (*value)(int x, int y, unsigned plane);  // stored value of a pixel in one plane
};

// Bytes per plane line, rounded up to even. For example, 1 bit gives 2, 2 bits give 2, 4 bits give
// 4 and 8 bits give 6.
unsigned LineBytes(const PCXFILE &t) { return ((W * t.bits + 7) / 8 + 1) & ~1u; }

// Codes a byte sequence: runs of two or more, and bytes with both top bits set, become pairs.
void Code(Bytes &f, const std::vector<BYTE> &s)
{
  // A run is capped at 63 because its count sits in the low six bits of the pair byte. A single
  // byte of 0xC0 or more must still become a pair, so 00 00 00 C5 codes as C3 00 C1 C5.
  for (size_t i = 0; i < s.size();) {
    size_t run = 1;
    while (i + run < s.size() && run < 63 && s[i + run] == s[i]) run++;
    if (run > 1 || s[i] >= 0xC0) f.u8(0xC0 | run);
    f.u8(s[i]);
    i += run;
  }
}

Bytes Build(const PCXFILE &t)
{
  Bytes f;
  unsigned lineBytes = LineBytes(t);
  // The window limits are inclusive, so xmax is xmin + W - 1.
  f.u8(0x0A).u8(t.version).u8(t.encoding).u8(t.bits).u16(t.xmin).u16(t.ymin).u16(t.xmin + W - 1).u16(t.ymin + H - 1);
  f.u16(72).u16(72);
  for (BYTE b : t.header16) f.u8(b);
  // After the 48 header colours come the reserved zero, the planes, bytes per line, palette type
  // 1, two zero screen sizes and 54 filler bytes. Together these make the 128-byte header that the
  // malformed cases count from.
  f.u8(0).u8(t.planes).u16(lineBytes).u16(1).u16(0).u16(0).fill(54, 0);
  std::vector<BYTE> all;
  for (int y = 0; y < H; y++) {
    // Each scan line holds every plane's line in turn, each padded to lineBytes.
    std::vector<BYTE> line(lineBytes * t.planes, 0);
    for (unsigned p = 0; p < t.planes; p++)
      for (int x = 0; x < W; x++) {
        unsigned v = (unsigned)t.value(x, y, p);
        unsigned bit = x * t.bits;
        // Pixels are packed from the top bit down. For example, 2 bits at x = 3 start at bit 6 and
        // are shifted by 0 into the lowest two bits of byte 0; 8 bits are never shifted.
        line[p * lineBytes + bit / 8] |= (BYTE)(v << (8 - t.bits - bit % 8));
      }
    if (t.encoding == 0) {
      f.raw(line);
    } else if (t.crossLines) {
      // Gathering all lines and coding them as one sequence lets a run carry on past a line end.
      all.insert(all.end(), line.begin(), line.end());
    } else {
      Code(f, line);
    }
  }
  if (t.crossLines) Code(f, all);
  if (t.palette256) {
    // The marker 12 is followed by 768 bytes giving entry i as red i, green 255 - i and blue i /
    // 2, the colours EndColour expects.
    f.u8(12);
    for (int i = 0; i < 256; i++) f.u8(i).u8(255 - i).u8(i / 2);
  }
  return f;
}

// Index pictures and the values of their planes.
int Mono(int x, int y, unsigned) { return (x + y) & 1; }
int Sixteen(int x, int y) { return (x * 3 + y * 5) & 15; }
int Planar16(int x, int y, unsigned p) { return (Sixteen(x, y) >> p) & 1; }
// Plane 3 is always zero, so three planes carry Sixteen & 7.
int Planar8(int x, int y, unsigned p) { return (Sixteen(x, y) >> p) & 1 & (p < 3); }
int Packed4(int x, int y, unsigned) { return Sixteen(x, y); }
int Packed2(int x, int y, unsigned) { return Sixteen(x, y) & 3; }
// Every value is at least 0xC0, up to 0xEA, so each byte has to be coded as a pair.
int Byte(int x, int y, unsigned) { return 0xC0 + x * 10 + y; }  // values that need pairs
// A line is 00 41 41 41 41 plus a zero pad byte. The pad and the next line's first zero form a run
// across the line end.
int Edged(int x, int, unsigned) { return x ? 0x41 : 0; }         // runs of 0 across line ends
uint32_t Rgb(int x, int y) { return (uint32_t)(x * 50) | ((uint32_t)(y * 100) << 8) | ((uint32_t)(0xC5 + x) << 16); }
// The fourth plane holds 0x7F, which the reader must ignore for a 24-bit result.
int Planes24(int x, int y, unsigned p) { return p < 3 ? (Rgb(x, y) >> (8 * p)) & 0xFF : 0x7F; }

void HeaderColours(PCXFILE &t, unsigned count)
{
  for (unsigned i = 0; i < count; i++) {
    t.header16[3 * i] = (BYTE)(i * 16 + 3);
    t.header16[3 * i + 1] = (BYTE)(200 - i);
    t.header16[3 * i + 2] = (BYTE)(i * 7);
  }
}

struct CASE {
  const char *name;
  PCXFILE file;
  int depth;
  // Expected colour (0x00BBGGRR) of pixel (x, y), and its index for paletted results.
  uint32_t (*colour)(const PCXFILE &t, int x, int y);
  int (*index)(int x, int y);
};

uint32_t HeaderColour(const PCXFILE &t, unsigned i)
{
  return t.header16[3 * i] | (t.header16[3 * i + 1] << 8) | (t.header16[3 * i + 2] << 16);
}
int MonoIndex(int x, int y) { return Mono(x, y, 0); }
int Index16(int x, int y) { return Sixteen(x, y); }
int Index8(int x, int y) { return Sixteen(x, y) & 7; }
int Index4(int x, int y) { return Sixteen(x, y) & 3; }
int IndexByte(int x, int y) { return Byte(x, y, 0); }
int IndexEdged(int x, int y) { return Edged(x, y, 0); }
uint32_t FromHeaderMono(const PCXFILE &t, int x, int y) { return HeaderColour(t, MonoIndex(x, y)); }
uint32_t BlackWhite(const PCXFILE &, int x, int y) { return MonoIndex(x, y) ? 0xFFFFFF : 0; }
uint32_t FromHeader16(const PCXFILE &t, int x, int y) { return HeaderColour(t, Index16(x, y)); }
uint32_t FromHeader8(const PCXFILE &t, int x, int y) { return HeaderColour(t, Index8(x, y)); }
uint32_t FromHeader4(const PCXFILE &t, int x, int y) { return HeaderColour(t, Index4(x, y)); }
uint32_t Display16(const PCXFILE &, int x, int y)
{
  // Entry 1 of the display adapter's colours is dark blue; check the picture's indices map onto them.
  static const uint32_t first[4] = {0x000000, 0xAA0000, 0x00AA00, 0xAAAA00};
  int i = Index16(x, y);
  return i < 4 ? first[i] : 0xFFFFFFFF;
}
uint32_t EndColour(int i) { return (uint32_t)i | ((uint32_t)(255 - i) << 8) | ((uint32_t)(i / 2) << 16); }
uint32_t FromEnd(const PCXFILE &, int x, int y) { return EndColour(Byte(x, y, 0)); }
uint32_t FromEndEdged(const PCXFILE &, int x, int y) { return EndColour(Edged(x, y, 0)); }
uint32_t Rgb24(const PCXFILE &, int x, int y) { return Rgb(x, y); }

TEST(Pcx, Variants)
{
  std::vector<CASE> cases;
  // The returned pointer points into cases and must be used before the next add, since push_back
  // may move the vector.
  auto add = [&](const char *name, unsigned bits, unsigned planes, int (*value)(int, int, unsigned), int depth,
                 uint32_t (*colour)(const PCXFILE &, int, int), int (*index)(int, int)) {
    CASE c{name, {}, depth, colour, index};
    c.file.bits = bits;
    c.file.planes = planes;
    c.file.value = value;
    cases.push_back(c);
    return &cases.back().file;
  };
  HeaderColours(*add("1-bit with header colours", 1, 1, Mono, 1, FromHeaderMono, MonoIndex), 2);
  add("1-bit without header colours", 1, 1, Mono, 1, BlackWhite, MonoIndex);
  HeaderColours(*add("16 colours in four planes", 1, 4, Planar16, 4, FromHeader16, Index16), 16);
  // Version 3 files carry no palette, so the header colours stay zero and the reader must supply
  // its fixed display colours.
  PCXFILE *t = add("16 colours in four planes, version without palette", 1, 4, Planar16, 4, Display16, Index16);
  t->version = 3;
  HeaderColours(*add("8 colours in three planes", 1, 3, Planar8, 4, FromHeader8, Index8), 16);
  HeaderColours(*add("16 colours packed", 4, 1, Packed4, 4, FromHeader16, Index16), 16);
  HeaderColours(*add("4 colours packed", 2, 1, Packed2, 4, FromHeader4, Index4), 16);
  add("256 colours", 8, 1, Byte, 8, FromEnd, IndexByte)->palette256 = true;
  t = add("256 colours, uncoded", 8, 1, Byte, 8, FromEnd, IndexByte);
  t->palette256 = true;
  t->encoding = 0;
  t = add("256 colours, runs across lines", 8, 1, Edged, 8, FromEndEdged, IndexEdged);
  t->palette256 = true;
  t->crossLines = true;
  t->xmin = 10;
  t->ymin = 20;
  add("24-bit in three planes", 8, 3, Planes24, 24, Rgb24, nullptr);
  add("24-bit in four planes", 8, 4, Planes24, 24, Rgb24, nullptr)->crossLines = true;

  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    LockedDib bi(ReadFixture("PCX", Build(c.file).b));
    ASSERT_TRUE(bi);
    EXPECT_EQ(bi->biBitCount, c.depth);
    ASSERT_EQ(bi->biWidth, W);
    ASSERT_EQ(bi->biHeight, H);
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        uint32_t want = c.colour(c.file, x, y);
        // 0xFFFFFFFF marks a pixel whose colour is not checked. Display16 returns it for indices 4
        // and up.
        if (want != 0xFFFFFFFF) {
          EXPECT_EQ(ColourAt(bi.get(), x, y), want) << x << "," << y;
        }
        if (c.index) {
          EXPECT_EQ(bi.pixel(x, y), c.index(x, y)) << x << "," << y;
        }
      }
  }
}

TEST(Pcx, MalformedFilesAreRefused)
{
  PCXFILE base;
  base.bits = 8;
  base.planes = 1;
  base.value = Byte;
  base.palette256 = true;
  const Bytes good = Build(base);
  Bytes shortPixels = good;
  // Removes four bytes of coded pixels just after the 128-byte header.
  shortPixels.b.erase(shortPixels.b.begin() + 128 + 2, shortPixels.b.begin() + 128 + 6);
  std::vector<std::pair<const char *, Bytes>> cases = {
    {"bad maker byte", Bytes(good).set(0, 0x0B)},
    {"unknown version", Bytes(good).set(1, 1)},
    {"unknown coding", Bytes(good).set(2, 2)},
    {"xmax below xmin", Bytes(good).set(4, 5).set(8, 4)},
    {"lines too short for the width", Bytes(good).set(66, 2)},
    {"two 8-bit planes", Bytes(good).set(65, 2)},
    {"3 bits a pixel", Bytes(good).set(3, 3)},
    {"no palette marker", Bytes(good).set(good.size() - 769, 11)},
    {"palette missing", Bytes(good).cut(good.size() - 769)},
    {"pixels cut short", shortPixels},
    // 63 bytes where the picture holds 18.
    {"run past the end of the picture", Bytes(good).cut(128).u8(0xC0 | 63).u8(1).u8(12).fill(768, 0)},
    {"width of 65536", Bytes(good).set(8, 0xFF).set(9, 0xFF)},
  };

  HDIB image = ReadFixture("PCX", good.b);
  ASSERT_TRUE(image != nullptr) << "the unbroken file must read";
  GlobalFree(image);
  // false: only the reader is required to refuse these files; the information function is not
  // checked.
  ExpectRefused("PCX", cases, false);
}

} // namespace
