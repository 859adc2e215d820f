// The selectors' masks on real packed DIBs: the dashed outline of a shape, the area a polygon encloses,
// and the see-through rule of the paste modes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include "blockset.h"
#include "dibtest.h"
#include "fragment.h"
#include "palette.h"
#include "pointlist.h"
#include "shapeselect.h"
#include "viewgeom.h"

static HDIB Mask(int w, int h, bool set)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_MONO);
  HDIB m = CreateDib(w, h, palette, 1);
  BITMAPINFOHEADER *bi = LockDib(m);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) PutDibPixel(bi, x, y, set);
  UnlockDib(m);
  return m;
}

// Rows of a 1-bit mask as '#' and '.'.
static std::string Picture(const LockedDib &m)
{
  std::string s;
  for (int y = 0; y < m->biHeight; y++) {
    for (int x = 0; x < m->biWidth; x++) s += m.pixel(x, y) > 0 ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(FrameFromMask, SquareOutlineIsDashed)
{
  LockedDib square(Mask(10, 10, true));
  LockedDib frame(FrameFromMask(square.handle()));
  ASSERT_TRUE(frame);
  EXPECT_EQ(Picture(frame), "..##..##..\n"
                            "..........\n"
                            "#........#\n"
                            "#........#\n"
                            "..........\n"
                            "..........\n"
                            "#........#\n"
                            "#........#\n"
                            "..........\n"
                            "..##..##..\n");
}

static HGLOBAL List(std::initializer_list<POINT> points)
{
  HGLOBAL list = nullptr;
  for (POINT p : points) AddPointToList(&list, &p);
  return list;
}

TEST(PolygonToMask, EnclosedAreasByTheWindingRule)
{
  struct {
    const char *name;
    std::initializer_list<POINT> points;
    int w, h;
    POINT in[2], out[2];
  } cases[] = {
      {"square moved to the origin", {{5, 5}, {13, 5}, {13, 11}, {5, 11}}, 8, 6, {{0, 0}, {7, 5}}, {{8, 6}, {9, 9}}},
      {"triangle", {{0, 0}, {20, 0}, {0, 20}}, 20, 20, {{1, 1}, {8, 8}}, {{15, 15}, {19, 19}}},
      // A bow tie crosses itself: both lobes are inside.
      {"bow tie", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, 20, 20, {{1, 10}, {18, 10}}, {{10, 2}, {10, 17}}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    HGLOBAL list = List(c.points);
    LockedDib mask(PolygonToMask(nullptr, list));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->biWidth, c.w);
    EXPECT_EQ(mask->biHeight, c.h);
    for (POINT p : c.in) EXPECT_EQ(mask.pixel(p.x, p.y), 1) << p.x << "," << p.y;
    for (POINT p : c.out) EXPECT_NE(mask.pixel(p.x, p.y), 1) << p.x << "," << p.y;
    GlobalFree(list);
  }
  // A click without a drag encloses nothing.
  HGLOBAL dot = List({{4, 4}, {4, 4}});
  EXPECT_EQ(PolygonToMask(nullptr, dot), (HDIB)0);
  GlobalFree(dot);
}

TEST(IsTransparentPixel, PasteModesByDepth)
{
  BLOCKSET *r = (BLOCKSET *)calloc(1, sizeof(BLOCKSET));
  r->PaperColour = 0x102030;
  r->RedTolerance = r->GreenTolerance = r->BlueTolerance = 16;
  struct {
    int mode, bits, type;
    int32_t pixel, paper;
    int expected;
  } cases[] = {
      {0, 24, IMAGE_TRUECOLOUR, 0x102030, 0x102030, 0},
      {1, 24, IMAGE_TRUECOLOUR, 0x102030, 0x102030, 1},
      {1, 24, IMAGE_TRUECOLOUR, 0x102031, 0x102030, 0},
      {2, 24, IMAGE_TRUECOLOUR, 0x1F2F3F, 0x102030, 1}, // every channel 15 away
      {2, 24, IMAGE_TRUECOLOUR, 0x102040, 0x102030, 0}, // one channel 16 away
      {2, 8, IMAGE_GREY, 0x25, 0x30, 1},
      {2, 8, IMAGE_PALETTED, 0x31, 0x30, 0},
      {1, 4, IMAGE_PALETTED, 8, 0, 0},                  // all four index bits count
      {1, 1, IMAGE_MONO, 1, 1, 1},
  };
  for (auto &c : cases) {
    r->FragmentPasteMode = c.mode;
    r->PaperColour = (COLORREF)c.paper;
    EXPECT_EQ(IsTransparentPixel(c.pixel, r, c.bits, c.type), c.expected) << c.mode << " " << c.bits << " " << c.pixel;
  }
  free(r);
}

// A floating fragment taken from every zoom to every other and back keeps its image position: its window
// lands where the first zoom put it, a click on it (a release without a move) changes nothing, and the
// commit goes to the position it was lifted at, also where the zoom below 100 percent cannot show it
// exactly (x 37 taken to 50 and 200 percent once came back at 36).
TEST(FragmentPlace, EveryZoomRoundTripKeepsTheImagePosition)
{
  BLOCKSET *r = (BLOCKSET *)calloc(1, sizeof(BLOCKSET));
  TOOLPARAM t = {};
  const POINT lifted = {37, 23}, scroll = {5, 3};
  for (int from = 0; from < VIEWMODE_COUNT; from++)
    for (int to = 0; to < VIEWMODE_COUNT; to++) {
      SCOPED_TRACE(std::to_string(viewmodetable[from]) + " to " + std::to_string(viewmodetable[to]) + " percent");
      t = {};
      r->ViewMode = from;
      t.Flags = 0;
      // The lift records the lifted area's own place.
      t.ImagePos = {lifted.x - scroll.x, lifted.y - scroll.y};
      t.ScrollPos = scroll;
      t.Flags |= TPF_MOVED;
      const POINT first = FragmentWindowPoint(r, lifted, scroll.x, scroll.y);
      POINT window = first;
      for (int step : {to, from}) {
        const int old = r->ViewMode;
        r->ViewMode = step;
        window = FollowFragmentView(r, &t, window, old, scroll.x, scroll.y);
        RecordFragmentPlace(r, &t, window, scroll.x, scroll.y);
      }
      EXPECT_EQ(window.x, first.x);
      EXPECT_EQ(window.y, first.y);
      const POINT commit = FragmentImagePoint(r, &t, window, scroll.x, scroll.y);
      EXPECT_EQ(commit.x, lifted.x);
      EXPECT_EQ(commit.y, lifted.y);
    }
  free(r);
}

// A fragment moved by the user takes the image point under its window; a scroll keeps the image point.
TEST(FragmentPlace, AMoveTakesTheWindowsPlaceAndAScrollKeepsIt)
{
  BLOCKSET *r = (BLOCKSET *)calloc(1, sizeof(BLOCKSET));
  TOOLPARAM t = {};
  r->ViewMode = 3; // 50 percent
  RecordFragmentPlace(r, &t, {10, 4}, 0, 0);
  EXPECT_EQ(FragmentImagePoint(r, &t, {10, 4}, 0, 0).x, 20);
  EXPECT_EQ(FragmentImagePoint(r, &t, {10, 4}, 0, 0).y, 8);
  const POINT moved = FollowFragmentView(r, &t, {10, 4}, 3, 6, 2);
  EXPECT_EQ(moved.x, 7);
  EXPECT_EQ(moved.y, 3);
  EXPECT_EQ(FragmentImagePoint(r, &t, moved, 6, 2).x, 20);
  EXPECT_EQ(FragmentImagePoint(r, &t, moved, 6, 2).y, 8);
  free(r);
}
