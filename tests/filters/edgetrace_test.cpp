// Edge Trace and Fatten on real 1-bit images: each against the dilation written out pixel by pixel, and the
// filters' documented cases. Index 0 is the drawing, index 1 the background.
#include "edgetrace.h"
#include "noisefixtures.h"

namespace {

// Fatten: index 0 where the pixel or one of its eight neighbours inside the image is index 0; trace: that
// less the drawing itself.
HDIB PlainMono(const LockedDib &source, bool trace)
{
  const int w = source->biWidth, h = source->biHeight;
  BYTE palette[PALETTE_BYTES];
  GetDibPalette(source.get(), palette);
  HDIB result = CreateDib(w, h, palette, 1);
  BITMAPINFOHEADER *out = LockDib(result);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      bool touches = false;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) touches = touches || source.pixel(x + dx, y + dy) == 0;
      PutDibPixel(out, x, y, touches && !(trace && source.pixel(x, y) == 0) ? 0 : 1);
    }
  UnlockDib(result);
  return result;
}

const FIXTURE &Mono() { return fixtures[4]; }

// Every padding bit of every row of a 1-bit image is set.
bool PaddingSet(const LockedDib &image)
{
  const int w = image->biWidth;
  const size_t stride = ((size_t)w + 31) / 32 * 4;
  for (int s = 0; s < image->biHeight; s++) {
    const BYTE *row = DibPixels(image.get()) + stride * s;
    for (size_t bit = w; bit < stride * 8; bit++)
      if (!(row[bit / 8] & (0x80 >> (bit % 8)))) return false;
  }
  return true;
}

} // namespace

TEST(EdgeTrace, FattenAndTraceFollowTheDilation)
{
  const int row = FilterRow("Edge Trace and Fatten");
  ASSERT_TRUE(filtertype[row].Function);
  ASSERT_EQ(FixturesOfRow(row).size(), 1u);
  for (int fatten : {1, 0})
    for (auto size : {std::make_pair(29, 9), std::make_pair(1, 1), std::make_pair(8, 3), std::make_pair(33, 17),
                      std::make_pair(64, 5), std::make_pair(3, 1)})
      for (HDIB image : {MakeFixture(Mono(), size.first, size.second), MakeNoise(Mono(), size.first, size.second, 6)}) {
        LockedDib source(image);
        FILTERPARAM p = RecordFor(image);
        p.EdgeTraceFatten = fatten;
        LockedDib result(filtertype[row].Function(image, &p));
        LockedDib plain(PlainMono(source, !fatten));
        EXPECT_EQ(SameImage(result, plain), "") << (fatten ? "fatten " : "trace ") << size.first << " x " << size.second;
        EXPECT_TRUE(PaddingSet(result));
      }
}

// A single pixel fattens to a 3 x 3 block and traces to its ring; a drawing at the edge stays inside the
// image; an image all drawing fattens to itself and traces to all background; all background stays.
TEST(EdgeTrace, TheDocumentedCases)
{
  LockedDib dot(MakeFlat(Mono(), 9, 7, 1));
  dot.put(4, 3, 0);
  dot.put(0, 0, 0);
  LockedDib fat(MonoFattenFilter(dot.handle())), ring(MonoTraceFilter(dot.handle()));
  ASSERT_TRUE(fat && ring);
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 9; x++) {
      const bool block = abs(x - 4) <= 1 && abs(y - 3) <= 1, corner = x <= 1 && y <= 1;
      EXPECT_EQ(fat.pixel(x, y), block || corner ? 0 : 1) << x << ", " << y;
      EXPECT_EQ(ring.pixel(x, y), (block || corner) && !(x == 4 && y == 3) && !(x == 0 && y == 0) ? 0 : 1) << x << ", " << y;
    }
  for (int value : {0, 1}) {
    LockedDib flat(MakeFlat(Mono(), 13, 4, value));
    LockedDib f(MonoFattenFilter(flat.handle())), t(MonoTraceFilter(flat.handle()));
    EXPECT_EQ(SameImage(f, flat), "") << value;
    LockedDib background(MakeFlat(Mono(), 13, 4, 1));
    EXPECT_EQ(SameImage(t, background), "") << value;
  }
}

TEST(EdgeTrace, OnlyMonoImages)
{
  for (const FIXTURE &f : fixtures) {
    if (f.Bits == 1) continue;
    LockedDib source(MakeFixture(f));
    EXPECT_EQ(MonoFattenFilter(source.handle()), (HDIB)0) << f.Name;
    EXPECT_EQ(MonoTraceFilter(source.handle()), (HDIB)0) << f.Name;
  }
}
