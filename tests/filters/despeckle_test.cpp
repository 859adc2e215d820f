// Despeckle on real packed DIBs: the filter's planes (each channel is one) with the values it gives, and the
// filter's pipelined passes against the plain Hull passes over whole planes.
#include <string.h>
#include "convert.h"
#include "despeckle.h"
#include "dibrows.h"
#include "noisefixtures.h"

namespace {

typedef std::vector<int> PLANE; // 9 x 9 values, row by row from the top

// A 9 x 9 true-colour image whose red, green and blue are three planes; the planes of the result.
std::vector<PLANE> DespecklePlanes(const PLANE &red, const PLANE &green, const PLANE &blue)
{
  LockedDib source(CreateDib(9, 9, nullptr, 24));
  for (int i = 0; i < 81; i++) source.put(i % 9, i / 9, RGB(red[i], green[i], blue[i]));
  FILTERPARAM p = RecordFor(source.handle());
  LockedDib result(FilterDespeckleImage(source.handle(), &p));
  std::vector<PLANE> planes(3, PLANE(81));
  if (!result) return {};
  for (int i = 0; i < 81; i++) {
    const COLORREF c = (COLORREF)result.pixel(i % 9, i / 9);
    planes[0][i] = GetRValue(c), planes[1][i] = GetGValue(c), planes[2][i] = GetBValue(c);
  }
  return planes;
}

PLANE Flat(int value) { return PLANE(81, value); }

PLANE WithMiddle(int flat, int middle)
{
  PLANE p = Flat(flat);
  p[40] = middle;
  return p;
}

// The plain form: each channel as a plane with its zero border, through the sixteen Hull calls.
HDIB PlainDespeckle(const LockedDib &source)
{
  const int W = source->biWidth, H = source->biHeight, cells = (W + 2) * (H + 2);
  HDIB result = CreateDib(W, H, nullptr, 24);
  BITMAPINFOHEADER *out = LockDib(result);
  std::vector<BYTE> f(cells), g(cells);
  const int directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
  for (int c = 0; c < 3; c++) {
    std::fill(f.begin(), f.end(), 0);
    std::fill(g.begin(), g.end(), 0);
    for (int k = 0; k < H; k++)
      for (int m = 0; m < W; m++) f[(k + 1) * (W + 2) + m + 1] = DibPixels(source.get())[k * RowBytes(source.get()) + 3 * m + c];
    for (const auto &d : directions) {
      Hull(d[0], d[1], 1, W, H, f.data(), g.data());
      Hull(-d[0], -d[1], 1, W, H, f.data(), g.data());
      Hull(-d[0], -d[1], -1, W, H, f.data(), g.data());
      Hull(d[0], d[1], -1, W, H, f.data(), g.data());
    }
    for (int k = 0; k < H; k++)
      for (int m = 0; m < W; m++) DibPixels(out)[k * RowBytes(out) + 3 * m + c] = f[(k + 1) * (W + 2) + m + 1];
  }
  UnlockDib(result);
  return result;
}

} // namespace

// A flat plane keeps its value inside; the zero border lowers its edge, most at the corners.
TEST(Despeckle, FlatPlanesAndTheirEdges)
{
  const std::vector<PLANE> planes = DespecklePlanes(Flat(100), Flat(255), Flat(0));
  ASSERT_EQ(planes.size(), 3u);
  for (int i : {4, 36, 44, 76}) { // the middle of each side
    EXPECT_EQ(planes[0][i], 99) << i;
    EXPECT_EQ(planes[1][i], 254) << i;
  }
  for (int i : {0, 8, 72, 80}) {
    EXPECT_EQ(planes[0][i], 94) << i;
    EXPECT_EQ(planes[1][i], 249) << i;
  }
  for (int y = 2; y < 7; y++)
    for (int x = 2; x < 7; x++) {
      EXPECT_EQ(planes[0][9 * y + x], 100) << x << ", " << y;
      EXPECT_EQ(planes[1][9 * y + x], 255) << x << ", " << y;
    }
  EXPECT_EQ(planes[2], Flat(0));
}

// A dark speck is filled and nothing else changes; a bright one is lowered while its neighbours rise a little.
TEST(Despeckle, SpecksInAFlatPlane)
{
  const std::vector<PLANE> flat = DespecklePlanes(Flat(100), Flat(100), Flat(100));
  const std::vector<PLANE> specks = DespecklePlanes(WithMiddle(100, 90), WithMiddle(100, 110), WithMiddle(100, 200));
  ASSERT_EQ(specks.size(), 3u);
  EXPECT_EQ(specks[0], flat[0]) << "a speck of 90 is raised to 100 and nothing else changes";
  EXPECT_EQ(specks[1][40], 102);
  for (int i : {30, 31, 32, 39, 41, 48, 49, 50}) EXPECT_TRUE(specks[1][i] == 101 || specks[1][i] == 102) << i;
  EXPECT_EQ(specks[2][40], 184);
}

// A vertical step stays between the same two columns; the pixels beside it move by a few levels.
TEST(Despeckle, AStepStaysWhereItIs)
{
  PLANE step(81);
  for (int i = 0; i < 81; i++) step[i] = i % 9 < 4 ? 50 : 150;
  const std::vector<PLANE> planes = DespecklePlanes(step, step, step);
  ASSERT_EQ(planes.size(), 3u);
  const int expected[9] = {49, 51, 53, 53, 149, 150, 150, 150, 149};
  for (int x = 0; x < 9; x++) EXPECT_EQ(planes[1][36 + x], expected[x]) << x;
}

// The filter's passes row by row, sixteen cells at a time, equal the plain passes over whole planes, on
// rows of every length around the sixteen-cell steps; every image type is widened to true colour first.
TEST(Despeckle, EqualsThePlainPassesOnEveryImageType)
{
  const int row = FilterRow("Despeckle");
  ASSERT_TRUE(filtertype[row].Function);
  for (auto size : {std::make_pair(29, 9), std::make_pair(1, 1), std::make_pair(16, 3), std::make_pair(17, 40),
                    std::make_pair(50, 2), std::make_pair(33, 33)})
    for (const FIXTURE &f : fixtures) {
      LockedDib source(MakeNoise(f, size.first, size.second, 11));
      FILTERPARAM p = RecordFor(source.handle());
      LockedDib result(filtertype[row].Function(source.handle(), &p));
      LockedDib wide(ConvertToTrueColour(source.handle()));
      LockedDib plain(PlainDespeckle(wide));
      EXPECT_EQ(SameImage(result, plain), "") << f.Name << ", " << size.first << " x " << size.second;
    }
}
