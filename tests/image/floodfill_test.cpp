// The flood fill engine: colour matching, complements, region shapes, every depth, stacks that must grow,
// and colours that could keep a fill from ending.
#include "floodfill.h"
#include "geomfixtures.h"
#include "imagesettings.h"

// Restores the configured stack size after a test changes it.
struct StackSizeScope {
  int saved = FloodFillStackSize;
  ~StackSizeScope() { FloodFillStackSize = saved; }
};

static FILLDOCUMENT Document(HDIB image, int type, int tolerance = 1, int opacity = 255)
{
  return {image, type, opacity, tolerance, tolerance, tolerance};
}

TEST(MatchPixel, TolerancesByImageType)
{
  FILLDOCUMENT colour = {0, IMAGE_TRUECOLOUR, 255, 16, 16, 16};
  FILLDOCUMENT grey = {0, IMAGE_GREY, 255, 10, 20, 30};
  FILLDOCUMENT exact = {0, IMAGE_TRUECOLOUR, 255, 1, 1, 1};
  FILLDOCUMENT none = {0, IMAGE_TRUECOLOUR, 255, 0, 0, 0};
  struct { const FILLDOCUMENT *doc; int type; int32_t a, b; int match; } cases[] = {
      {&colour, IMAGE_TRUECOLOUR, RGB(100, 100, 100), RGB(115, 85, 100), 1},
      {&colour, IMAGE_TRUECOLOUR, RGB(100, 100, 100), RGB(116, 100, 100), 0},
      {&colour, IMAGE_TRUECOLOUR, RGB(100, 100, 100), RGB(100, 100, 84), 0},
      {&grey, IMAGE_GREY, 50, 69, 1},
      {&grey, IMAGE_GREY, 50, 70, 0},
      {&grey, IMAGE_GREY, 69, 50, 1},
      {&exact, IMAGE_TRUECOLOUR, 0x123456, 0x123456, 1},
      {&exact, IMAGE_TRUECOLOUR, 0x123456, 0x123457, 0},
      {&none, IMAGE_TRUECOLOUR, 0x123456, 0x123456, 0},      // a tolerance of 0 matches nothing
      {&exact, IMAGE_PALETTED, 0x1205, 0x3405, 1},           // low bytes
      {&exact, IMAGE_PALETTED, 5, 6, 0},
      {&exact, IMAGE_MONO, 3, 1, 1},                          // low bits
      {&exact, IMAGE_MONO, 2, 1, 0},
      {&colour, IMAGE_TRUECOLOUR, -1, -1, 0},                 // no pixel never matches
      {&colour, IMAGE_TRUECOLOUR, 0x10, -1, 0},
      {&colour, 7, RGB(100, 100, 100), RGB(115, 85, 100), 1}, // other types compare channels
  };
  for (auto &c : cases) EXPECT_EQ(MatchPixel(nullptr, c.doc, c.a, c.b, c.type), c.match) << c.a << " " << c.b;
}

TEST(NotColour, ComplementInTheImagesValueSpace)
{
  LockedDib four(MakeImage(2, 2, 4, [](int, int) { return 0; }));
  LockedDib one(MakeImage(2, 2, 1, [](int, int) { return 0; }));
  LockedDib eight(MakeImage(2, 2, 8, [](int, int) { return 0; }));
  struct { HDIB image; int type; int32_t colour, complement; } cases[] = {
      {0, IMAGE_TRUECOLOUR, 0x808080, 0x7F7F7F}, {0, IMAGE_GREY, 0x40, 0xBF},
      {0, IMAGE_MONO, 1, 0},                    {four.handle(), IMAGE_PALETTED, 3, 12},
      {one.handle(), IMAGE_PALETTED, 1, 0},     {eight.handle(), IMAGE_PALETTED, 3, 0xFC}};
  for (auto &c : cases) {
    FILLDOCUMENT doc = Document(c.image, c.type);
    EXPECT_EQ(NotColour(&doc, c.colour), c.complement) << c.type << " " << c.colour;
  }
}

// Fills an image given as text ('#' one colour, '.' another) from a seed, and returns the mask as text
// ('*' filled).
static std::vector<std::string> FillPicture(const std::vector<std::string> &rows, int bits, int type, int sx, int sy,
                                            int32_t dot, int32_t wall, int32_t paint, std::vector<int32_t> *after = nullptr)
{
  const int w = (int)rows[0].size(), h = (int)rows.size();
  LockedDib image(MakeImage(w, h, bits, [&](int x, int y) { return rows[y][x] == '#' ? wall : dot; }, type == IMAGE_GREY));
  LockedDib mask(MakeImage(w, h, 8, [](int, int) { return 0; }, true));
  FILLDOCUMENT doc = Document(image.handle(), type);
  BucketFill(image.get(), mask.get(), &doc, sx, sy, paint, image.pixel(sx, sy));
  std::vector<std::string> out(h, std::string(w, ' '));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) out[y][x] = mask.pixel(x, y) ? '*' : rows[y][x];
  if (after) *after = PixelsOf(image.get());
  return out;
}

TEST(BucketFill, RegionShapes)
{
  // A U filled from one arm fills both arms; diagonal neighbours are not connected.
  std::vector<std::string> u = {".#.#", ".#.#", "...#", "####"};
  EXPECT_EQ(FillPicture(u, 24, IMAGE_TRUECOLOUR, 0, 0, 0xFFFFFF, 0, 0x0000FF),
            (std::vector<std::string>{"*#*#", "*#*#", "***#", "####"}));
  std::vector<std::string> checker = {".#.#", "#.#.", ".#.#", "#.#."};
  EXPECT_EQ(FillPicture(checker, 24, IMAGE_TRUECOLOUR, 2, 2, 0xFFFFFF, 0, 0x0000FF),
            (std::vector<std::string>{".#.#", "#.#.", ".#*#", "#.#."}));
  // Leaks past both ends of a parent run, upwards and downwards.
  std::vector<std::string> spiral = {"........", ".######.", ".#....#.", ".#.##.#.", ".#..#.#.", ".####.#.",
                                     "......#.", "#######."};
  EXPECT_EQ(FillPicture(spiral, 8, IMAGE_GREY, 2, 2, 200, 10, 90),
            (std::vector<std::string>{"********", "*######*", "*#****#*", "*#*##*#*", "*#**#*#*", "*####*#*",
                                      "******#*", "#######*"}));
}

TEST(BucketFill, SeedAlreadyOfTheNewColourFillsNothing)
{
  std::vector<std::string> flat = {"...", "..."};
  std::vector<int32_t> pixels;
  // Tolerance 1: only the same colour matches; the seed already has it.
  EXPECT_EQ(FillPicture(flat, 24, IMAGE_TRUECOLOUR, 1, 1, 0x102030, 0, 0x102030, &pixels),
            (std::vector<std::string>{"...", "..."}));
  // A seed outside the image fills nothing either.
  LockedDib image(MakeImage(3, 3, 24, [](int, int) { return 0; }));
  LockedDib mask(MakeImage(3, 3, 8, [](int, int) { return 0; }, true));
  FILLDOCUMENT doc = Document(image.handle(), IMAGE_TRUECOLOUR);
  BucketFill(image.get(), mask.get(), &doc, -1, 1, 0xFF, 0);
  BucketFill(image.get(), mask.get(), &doc, 1, 3, 0xFF, 0);
  EXPECT_EQ(PixelsOf(mask.get()), std::vector<int32_t>(9, 0));
}

TEST(BucketFill, EveryDepthAndItsMaskValue)
{
  std::vector<std::string> room = {"#####", "#...#", "#.#.#", "#...#", "#####"};
  const std::vector<std::string> filled = {"#####", "#***#", "#*#*#", "#***#", "#####"};
  struct { int bits, type; int32_t dot, wall, paint, maskValue; int maskBits; } cases[] = {
      {24, IMAGE_TRUECOLOUR, 0x00FF00, 0x0000FF, 0xFF0000, 0x7F7F7F, 24},
      {32, IMAGE_TRUECOLOUR, 0x00FF00, 0x0000FF, 0xFF0000, 0x7F7F7F, 24},
      {8, IMAGE_GREY, 200, 10, 90, 0x7F, 8},
      {8, IMAGE_PALETTED, 4, 9, 17, 0xFF, 8},
      {4, IMAGE_PALETTED, 4, 9, 2, 0xFF, 8},
      {1, IMAGE_MONO, 1, 0, 0, 1, 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.bits);
    const int w = 5, h = 5;
    LockedDib image(MakeImage(w, h, c.bits, [&](int x, int y) { return room[y][x] == '#' ? c.wall : c.dot; },
                              c.type == IMAGE_GREY));
    LockedDib mask(MakeImage(w, h, c.maskBits, [](int, int) { return 0; }, true));
    FILLDOCUMENT doc = Document(image.handle(), c.type, 1, 0x7F);
    BucketFill(image.get(), mask.get(), &doc, 1, 1, c.paint, c.dot);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        bool in = filled[y][x] == '*';
        EXPECT_EQ(image.pixel(x, y), in ? c.paint : c.wall) << x << "," << y;
        EXPECT_EQ(mask.pixel(x, y), in ? c.maskValue : 0) << x << "," << y;
      }
  }
}

// A region whose scan-line fill keeps many segments pending: every odd pixel of every odd row is a
// pillar, so each odd row splits into a run per column.
static int32_t Pillars(int x, int y) { return (x & 1) && (y & 1) ? 0 : 0xFFFFFF; }

TEST(BucketFill, StackGrowsUntilTheWholeRegionIsFilled)
{
  StackSizeScope scope;
  const int w = 1601, h = 1201;
  for (int configured : {100, 4096, 100000}) {
    SCOPED_TRACE(configured);
    FloodFillStackSize = configured;
    LockedDib image(MakeImage(w, h, 24, Pillars));
    LockedDib mask(MakeImage(w, h, 8, [](int, int) { return 0; }, true));
    FILLDOCUMENT doc = Document(image.handle(), IMAGE_TRUECOLOUR);
    BucketFill(image.get(), mask.get(), &doc, w / 2, h / 2, 0x0000FF, 0xFFFFFF);
    int64_t missed = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (image.pixel(x, y) != (Pillars(x, y) ? 0x0000FF : 0) || mask.pixel(x, y) != (Pillars(x, y) ? 255 : 0))
          missed++;
    EXPECT_EQ(missed, 0);
  }
}

TEST(BucketFill, SerpentineMazeIsFilledToItsEnd)
{
  StackSizeScope scope;
  FloodFillStackSize = 512;
  // Walls on every second row, open at alternate ends: one corridor snaking down the whole image.
  const int w = 301, h = 2001;
  auto maze = [&](int x, int y) -> int32_t {
    if (!(y & 1)) return 200;
    bool openRight = (y / 2) % 2 == 0;
    return (openRight ? x == w - 1 : x == 0) ? 200 : 10;
  };
  LockedDib image(MakeImage(w, h, 8, maze, true));
  LockedDib mask(MakeImage(w, h, 1, [](int, int) { return 0; }));
  FILLDOCUMENT doc = Document(image.handle(), IMAGE_GREY, 3);
  BucketFill(image.get(), mask.get(), &doc, 0, 0, 90, 200);
  EXPECT_EQ(image.pixel(w - 1, h - 1), 90);
  EXPECT_EQ(mask.pixel(0, h - 1), 1);
  int64_t left = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) left += image.pixel(x, y) == 200;
  EXPECT_EQ(left, 0);
}

TEST(BucketFill, ColoursThatWouldNeverStopAreRefused)
{
  // 0x13 is stored as 3 in a 4-bit image, the old colour itself; -1 is never written. Either would leave
  // the region matching for ever: the fill returns without touching anything.
  struct { int bits, type; int32_t paint, old; } cases[] = {{4, IMAGE_PALETTED, 0x13, 3}, {24, IMAGE_TRUECOLOUR, -1, 0},
                                                             {8, IMAGE_PALETTED, 0x105, 5}};
  for (auto &c : cases) {
    SCOPED_TRACE(c.bits);
    LockedDib image(MakeImage(6, 4, c.bits, [&](int, int) { return c.old; }));
    LockedDib mask(MakeImage(6, 4, 8, [](int, int) { return 0; }, true));
    FILLDOCUMENT doc = Document(image.handle(), c.type);
    BucketFill(image.get(), mask.get(), &doc, 2, 2, c.paint, c.old);
    EXPECT_EQ(PixelsOf(image.get()), std::vector<int32_t>(24, c.old));
    EXPECT_EQ(PixelsOf(mask.get()), std::vector<int32_t>(24, 0));
  }
  // A grey new colour within the tolerance of the old one (the old colour passed is not the seed's).
  LockedDib image(MakeImage(5, 5, 8, [](int, int) { return 100; }, true));
  LockedDib mask(MakeImage(5, 5, 8, [](int, int) { return 0; }, true));
  FILLDOCUMENT doc = {image.handle(), IMAGE_GREY, 255, 15, 15, 15};
  BucketFill(image.get(), mask.get(), &doc, 2, 2, 125, 112);
  EXPECT_EQ(PixelsOf(image.get()), std::vector<int32_t>(25, 100));
}

TEST(GetBucketFillBoundingBox, SmallestBoxOrWholeMask)
{
  LockedDib one(MakeImage(12, 10, 8, [](int x, int y) { return x == 5 && y == 7 ? 255 : 0; }, true));
  RECT r;
  EXPECT_EQ(GetBucketFillBoundingBox(one.get(), &r), 1);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, 7);
  LockedDib spread(MakeImage(12, 10, 1, [](int x, int y) { return (x == 9 && y == 1) || (x == 2 && y == 8); }));
  GetBucketFillBoundingBox(spread.get(), &r);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.bottom, 8);
  LockedDib empty(MakeImage(12, 10, 8, [](int, int) { return 0; }, true));
  GetBucketFillBoundingBox(empty.get(), &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.bottom, 10);
}

// The forms that take the program's document record read the same fields from it.
struct TESTDOCUMENT {
  int32_t Other;
  HDIB Image;
  int32_t ImageType, Opacity, RedTolerance, GreenTolerance, BlueTolerance;
};

TEST(BucketFill, DocumentRecordForms)
{
  LockedDib four(MakeImage(3, 1, 4, [](int x, int) { return x == 1 ? 7 : 3; }));
  LockedDib mask(MakeImage(3, 1, 8, [](int, int) { return 0; }, true));
  TESTDOCUMENT doc = {0, four.handle(), IMAGE_PALETTED, 255, 1, 1, 1};
  EXPECT_EQ(NotColour(&doc, 3), 12);
  EXPECT_EQ(MatchPixel(nullptr, &doc, 0x203, 3, IMAGE_PALETTED), 1);
  BucketFill(four.get(), mask.get(), &doc, 0, 0, 5, 3);
  EXPECT_EQ(PixelsOf(four.get()), (std::vector<int32_t>{5, 7, 3}));
  EXPECT_EQ(PixelsOf(mask.get()), (std::vector<int32_t>{255, 0, 0}));
}
