// TGA files of each type, pixel size and origin, plain and run-length coded, built byte by byte, and the
// malformed ones the reader must refuse.
#include "formats.h"

namespace {

// Every case pictures these 12 pixels; with W of 4, Index12 runs from 3 to 14, Index256 from 200
// to 211 and Grey from 0 to 220, so each fits in one stored byte.
const int W = 4, H = 3;
// Colours (0x00BBGGRR), top row first. Pixels repeat across the end of the middle row, so that a run
// goes on into the next row when the rows are stored top row first.
const uint32_t colours[H][W] = {
  {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF},
  {0x000000, 0x808080, 0x0000FF, 0x0000FF},
  {0x0000FF, 0x123456, 0x123456, 0x123456},
};

// The bytes one pixel takes in the file, in file order; PutRunLength compares whole PIXELs to
// decide where runs begin.
typedef std::vector<BYTE> PIXEL;

// One TGA file to build: header fields, an optional list of ready-made map entries, and store,
// which gives each pixel's bytes; Build turns it into the file's bytes.
struct TGAFILE {
  unsigned type, mapFirst = 0, mapLength = 0, mapBits = 0, pixelBits;
  BYTE descriptor = 0;
  unsigned idLength = 0;
  bool mapPresent = false;
  std::vector<PIXEL> map;
  PIXEL (*store)(int x, int y);  // the stored bytes of picture pixel (x, y)
};

// TGA stores true colour as blue, green, red; since colours are held as 0x00BBGGRR, the byte at
// bits 16 comes first.
PIXEL Colour24(uint32_t c) { return {(BYTE)(c >> 16), (BYTE)(c >> 8), (BYTE)c}; }
PIXEL Colour16(uint32_t c)
{
  // Each 8-bit channel becomes 5 bits with rounding: 0x80 gives (128 * 31 + 127) / 255 = 16, and
  // 0xFF gives 31. Widening back to 8 bits can be off by a few, hence a slack of 5 in the cases
  // that use this.
  unsigned r = ((c & 0xFF) * 31 + 127) / 255, g = (((c >> 8) & 0xFF) * 31 + 127) / 255;
  unsigned b = ((c >> 16) * 31 + 127) / 255;
  // Red goes in bits 10 to 14, green in 5 to 9 and blue in 0 to 4, with the top bit set; the low
  // byte is stored first.
  unsigned v = 0x8000 | (r << 10) | (g << 5) | b;
  return {(BYTE)v, (BYTE)(v >> 8)};
}
PIXEL Store24(int x, int y) { return Colour24(colours[y][x]); }
PIXEL Store32(int x, int y)
{
  PIXEL p = Colour24(colours[y][x]);
  // The fourth byte differs per column; Expected ignores it, and the 32-bit cases expect a 24-bit
  // picture.
  p.push_back((BYTE)(x * 50));  // alpha, not used
  return p;
}
PIXEL Store16(int x, int y) { return Colour16(colours[y][x]); }

// Mapped pictures: the index of each pixel, and the colour of each map entry.
int Index12(int x, int y) { return 3 + y * W + x; }  // 3..14
// Red is (i * 16 + 1) & 0xFF, green 255 - i and blue i * 5; past i = 51 blue needs more than a
// byte, and only its low byte is stored by Colour24 or compared by the test.
uint32_t MapColour(unsigned i) { return ((i * 16 + 1) & 0xFF) | ((255 - i) << 8) | ((i * 5) << 16); }
PIXEL StoreIndex12(int x, int y) { return {(BYTE)Index12(x, y)}; }
// A checkerboard of 0 and 1, so the top-origin stream 0 1 0 1 1 0 1 0 0 1 0 1 has runs of two only
// where rows meet.
int Index2(int x, int y) { return (x + y) & 1; }
PIXEL StoreIndex2(int x, int y) { return {(BYTE)Index2(x, y)}; }
int Index256(int x, int y) { return 200 + y * W + x; }
PIXEL StoreIndex256(int x, int y) { return {(BYTE)Index256(x, y)}; }
int Grey(int x, int y) { return x * 60 + y * 20; }
PIXEL StoreGrey(int x, int y) { return {(BYTE)Grey(x, y)}; }
// A grey byte, then a constant second byte, for the 16-bit grey case.
PIXEL StoreGreyAlpha(int x, int y) { return {(BYTE)Grey(x, y), 0x55}; }

// Entry k holds the colour of index first + k, so the reader must offset indices by first to find
// the right entry.
std::vector<PIXEL> Map(unsigned length, unsigned first, unsigned bits)
{
  std::vector<PIXEL> map;
  for (unsigned i = first; i < first + length; i++)
    map.push_back(bits == 16 ? Colour16(MapColour(i)) : Colour24(MapColour(i)));
  return map;
}

// Pixels in file order: rows from the bottom unless the descriptor says top, columns from the left
// unless it says right.
std::vector<PIXEL> Stream(const TGAFILE &t)
{
  std::vector<PIXEL> s;
  for (int r = 0; r < H; r++) {
    // r counts stored rows; with the top-origin bit clear, the first stored row is y = 2, the
    // bottom one.
    int y = (t.descriptor & 0x20) ? r : H - 1 - r;
    for (int c = 0; c < W; c++) s.push_back(t.store((t.descriptor & 0x10) ? W - 1 - c : c, y));
  }
  return s;
}

// Run-length packets over the whole stream, crossing rows: repeats of two or more become run packets.
void PutRunLength(Bytes &f, const std::vector<PIXEL> &s)
{
  for (size_t i = 0; i < s.size();) {
    size_t run = 1;
    while (i + run < s.size() && run < 128 && s[i + run] == s[i]) run++;
    if (run > 1) {
      f.u8(0x80 | (run - 1)).raw(s[i]);
      i += run;
      continue;
    }
    size_t n = 1;
    while (i + n < s.size() && n < 128 && !(i + n + 1 < s.size() && s[i + n + 1] == s[i + n])) n++;
    // A raw packet's header is the count minus one, 0 to 127, with the top bit clear.
    f.u8(n - 1);
    for (size_t k = 0; k < n; k++) f.raw(s[i + k]);
    i += n;
  }
}

Bytes Build(const TGAFILE &t)
{
  Bytes f;
  // The map type is 1 when there are entries; the written map length comes from the entries, so
  // mapLength is not written.
  bool mapped = t.mapPresent || !t.map.empty();
  // The 18-byte header: id length, map type, image type, first map index, map length and map entry
  // bits, then x and y origin, width, height, pixel bits and descriptor.
  f.u8(t.idLength).u8(mapped ? 1 : 0).u8(t.type).u16(t.mapFirst).u16(t.map.size()).u8(t.mapBits);
  f.u16(0).u16(0).u16(W).u16(H).u8(t.pixelBits).u8(t.descriptor);
  // The id field is filler that the reader must skip; the map follows it, then the pixels.
  f.fill(t.idLength, 'i');
  for (const PIXEL &e : t.map) f.raw(e);
  std::vector<PIXEL> s = Stream(t);
  // Image types 9, 10 and 11 have bit 8 set and carry run-length packets; types 1, 2 and 3 carry
  // bare pixels.
  if (t.type & 8) {
    PutRunLength(f, s);
  } else {
    for (const PIXEL &p : s) f.raw(p);
  }
  return f;
}

struct CASE {
  const char *name;
  TGAFILE file;
  // The bit count the picture read must have: 24 for all true colour, 8 for grey and for 256
  // entries, 4 for 12 entries, 1 for 2.
  int depth;
  int slack;                   // true colour: largest channel error
  int (*index)(int x, int y);  // mapped and grey: the value of each pixel
};

uint32_t Expected(const CASE &c, int x, int y)
{
  // A case without index is true colour, and the picture must hold the table's colour.
  if (!c.index) return colours[y][x];
  int v = c.index(x, y);
  // Grey types 3 and 11 expect the level in all three channels: 220 becomes 0xDCDCDC.
  if (c.file.type == 3 || c.file.type == 11) return (uint32_t)v * 0x010101;
  return MapColour((unsigned)v);
}

TEST(Tga, Variants)
{
  std::vector<CASE> cases;
  auto add = [&](const char *name, unsigned type, unsigned bits, BYTE descriptor, PIXEL (*store)(int, int), int depth,
                 int slack, int (*index)(int, int)) {
    // The file starts default-initialised. The returned pointer lets a case add an id field or a
    // map, and it stays valid only until the next add, since push_back may move the vector.
    CASE c{name, {}, depth, slack, index};
    c.file.type = type;
    c.file.pixelBits = bits;
    c.file.descriptor = descriptor;
    c.file.store = store;
    cases.push_back(c);
    return &cases.back().file;
  };
  add("true colour 24-bit", 2, 24, 0, Store24, 24, 0, nullptr);
  add("true colour 24-bit, top origin", 2, 24, 0x20, Store24, 24, 0, nullptr);
  add("true colour 24-bit, right origin", 2, 24, 0x10, Store24, 24, 0, nullptr);
  // Descriptor 0x28 sets the top-origin bit and 8 attribute bits.
  add("true colour 32-bit with alpha", 2, 32, 0x28, Store32, 24, 0, nullptr);
  add("true colour 16-bit", 2, 16, 0, Store16, 24, 5, nullptr);
  add("true colour 15-bit", 2, 15, 0, Store16, 24, 5, nullptr);
  // Type 2 pictures do not use a map, so the reader must skip the 5 id bytes and the 4 map entries
  // to reach the pixels.
  TGAFILE *t = add("true colour with an id field and a map to skip", 2, 24, 0, Store24, 24, 0, nullptr);
  t->idLength = 5;
  t->map = Map(4, 0, 24);
  t->mapBits = 24;
  add("run-length true colour 24-bit, top origin", 10, 24, 0x20, Store24, 24, 0, nullptr);
  add("run-length true colour 32-bit", 10, 32, 0x08, Store32, 24, 0, nullptr);
  add("run-length true colour 16-bit, top origin", 10, 16, 0x20, Store16, 24, 5, nullptr);
  t = add("colour-mapped, 256 entries", 1, 8, 0, StoreIndex256, 8, 0, Index256);
  t->map = Map(256, 0, 24);
  t->mapBits = 24;
  // Entries start at index 3 and the pixels use 3 to 14, so a reader that forgets the first index
  // finds wrong colours; 16-bit entries need the same slack as 16-bit pixels.
  t = add("colour-mapped, 12 entries from index 3, 16-bit map", 1, 8, 0x20, StoreIndex12, 4, 5, Index12);
  t->map = Map(12, 3, 16);
  t->mapFirst = 3;
  t->mapBits = 16;
  t = add("run-length colour-mapped, 2 entries", 9, 8, 0x20, StoreIndex2, 1, 0, Index2);
  t->map = Map(2, 0, 24);
  t->mapBits = 24;
  add("grey", 3, 8, 0, StoreGrey, 8, 0, Grey);
  add("run-length grey, top origin", 11, 8, 0x20, StoreGrey, 8, 0, Grey);
  add("grey with alpha", 3, 16, 0, StoreGreyAlpha, 8, 0, Grey);

  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    LockedDib bi(ReadFixture("TGA", Build(c.file).b));
    ASSERT_TRUE(bi);
    EXPECT_EQ(bi->biBitCount, c.depth);
    ASSERT_EQ(bi->biWidth, W);
    ASSERT_EQ(bi->biHeight, H);
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        uint32_t got = ColourAt(bi.get(), x, y), want = Expected(c, x, y);
        // Each of the three low bytes must agree within slack; the fourth byte is not compared.
        for (int s = 0; s < 24; s += 8)
          EXPECT_NEAR((int)((got >> s) & 0xFF), (int)((want >> s) & 0xFF), c.slack) << x << "," << y;
        // For mapped and grey pictures, the stored value must also be the index or level itself,
        // not just a colour that matches.
        if (c.index) {
          EXPECT_EQ(bi.pixel(x, y), c.index(x, y)) << x << "," << y;
        }
      }
    if (c.file.type == 3 || c.file.type == 11) {
      EXPECT_EQ(GetImageType(bi.handle(), nullptr), IMAGE_GREY);
    }
  }
}

TEST(Tga, MalformedFilesAreRefused)
{
  auto plain = [](unsigned type, unsigned bits) {
    TGAFILE t;
    t.type = type;
    t.pixelBits = bits;
    // Mapped types get 8-bit indices 3 to 14 into a 12-entry, 24-bit map from index 3; the others
    // get 24-bit pixels.
    t.store = type == 1 || type == 9 ? StoreIndex12 : Store24;
    if (type == 1 || type == 9) {
      t.map = Map(12, 3, 24);
      t.mapFirst = 3;
      t.mapBits = 24;
    }
    return t;
  };
  // Each bad file is one of these with one change; header offsets are 1 map type, 2 image type, 3
  // and 4 first map index, 12 and 13 width, and 16 pixel bits.
  const Bytes rgb = Build(plain(2, 24)), mapped = Build(plain(1, 8)), runs = Build(plain(10, 24));
  // In the mapped file, 18 + 36 is where the 12 three-byte entries end and the indices begin, so
  // 18 + 36 + 5 is the sixth stored index; 2 and 15 fall just outside 3 to 14.
  std::vector<std::pair<const char *, Bytes>> cases = {
    {"unknown type", Bytes(rgb).set(2, 5)},
    {"no image", Bytes(rgb).set(2, 0)},
    {"zero width", Bytes(rgb).set(12, 0).set(13, 0)},
    {"unknown pixel size", Bytes(rgb).set(16, 12)},
    {"unknown map type", Bytes(rgb).set(1, 2)},
    {"pixels cut short", Bytes(rgb).cut(rgb.size() - 1)},
    {"colour-mapped without a map", Bytes(mapped).set(1, 0)},
    {"colour-mapped with 16-bit pixels", Bytes(mapped).set(16, 16)},
    {"map starting past index 255", Bytes(mapped).set(3, 0).set(4, 1)},
    {"map cut short", Bytes(mapped).cut(18 + 20)},
    {"index below the map", Bytes(mapped).set(18 + 36, 2)},
    {"index past the map", Bytes(mapped).set(18 + 36 + 5, 15)},
    {"run-length index past the map", Build(plain(9, 8)).set(18 + 36 + 5, 15)},
    // 13 pixels where 12 remain, and a raw packet of 12 pixels with 2 present.
    {"run past the end of the picture", Bytes(runs).cut(18).u8(0x80 | 12).raw({1, 2, 3})},
    {"raw packet cut short", Bytes(runs).cut(18).u8(0x0B).raw({1, 2, 3, 4, 5, 6})},
    {"run-length data cut short", Bytes(runs).cut(runs.size() - 2)},
  };

  // Each base file must read whole, so a refusal below comes from its one change; types 1 and 9
  // use 8-bit indices, and types 2 and 10 use 24-bit pixels.
  for (unsigned type : {1, 2, 9, 10}) {
    HDIB image = ReadFixture("TGA", Build(plain(type, type & 1 ? 8 : 24)).b);
    ASSERT_TRUE(image != nullptr) << "the unbroken file of type " << type << " must read";
    GlobalFree(image);
  }
  ExpectRefused("TGA", cases, false);
}

} // namespace
