// The spray can's disc of positions and its stamps: every position of the disc once, a stamp drawing
// floor(flow x total / 100) positions not drawn before, until the disc is full.
#include <set>
#include "dibtest.h"
#include "spraypattern.h"

namespace {

// A locked list, unlocked when the test is done with it; the list itself stays the caller's.
class LockedPattern {
public:
  explicit LockedPattern(HGLOBAL list) : list_(list), p_(list ? (SPRAYPATTERN *)GlobalLock(list) : nullptr) {}
  ~LockedPattern()
  {
    if (p_) GlobalUnlock(list_);
  }
  SPRAYPATTERN *operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  WORD point(int i) const { return SprayPoints(p_)[i]; }

private:
  HGLOBAL list_;
  SPRAYPATTERN *p_;
};

struct OwnedList {
  HGLOBAL Handle;
  explicit OwnedList(HGLOBAL h) : Handle(h) {}
  ~OwnedList()
  {
    if (Handle) GlobalFree(Handle);
  }
};

// Whether (x, y) lies in the disc inscribed in the size-by-size box, as the platform's region says.
bool InDisc(int size, int x, int y)
{
  HRGN disc = CreateEllipticRgn(0, 0, size, size);
  bool in = PtInRegion(disc, x, y) != 0;
  DeleteObject(disc);
  return in;
}

} // namespace

TEST(CreateSpraycan, ListsEveryPositionOfTheDiscOnceInRows)
{
  for (int size : {16, 32, 64}) {
    SCOPED_TRACE(size);
    OwnedList list(CreateSpraycan(size));
    LockedPattern p(list.Handle);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width, size);
    EXPECT_EQ(p->Height, size);
    EXPECT_EQ(p->Remaining, p->Total);
    int expected = 0;
    for (int y = 0; y < size; y++)
      for (int x = 0; x < size; x++) expected += InDisc(size, x, y);
    ASSERT_EQ(p->Total, expected);
    for (int i = 0; i < p->Total; i++) {
      ASSERT_TRUE(InDisc(size, p.point(i) & 0xFF, p.point(i) >> 8)) << i;
      if (i) {
        ASSERT_GT(p.point(i), p.point(i - 1)) << "not in rows from the top, columns from the left";
      }
    }
    // Most of the box: a disc, not a ring or a corner.
    EXPECT_GT(p->Total, size * size * 6 / 10);
    EXPECT_LT(p->Total, size * size * 8 / 10);
  }
  EXPECT_EQ(CreateSpraycan(0), nullptr);
  EXPECT_EQ(CreateSpraycan(256), nullptr);
}

// Stamp after stamp from one list: each draws its share of new positions at the level, none drawn twice,
// until every position of the disc has been drawn; then stamps are all background.
TEST(RenderSpraycan, EachStampDrawsItsShareOfPositionsNotDrawnBefore)
{
  struct Case {
    int size, flow;
  } cases[] = {{32, 5}, {32, 15}, {16, 1}, {64, 7}, {16, 15}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " flow " << c.flow);
    OwnedList list(CreateSpraycan(c.size));
    int total;
    {
      LockedPattern p(list.Handle);
      ASSERT_TRUE(p);
      total = p->Total;
    }
    const int share = c.flow * total / 100;
    std::set<std::pair<int, int>> drawn;
    // One stamp more than the disc needs: the last one finds nothing left.
    const int stamps = share ? (total + share - 1) / share + 1 : 2;
    for (int stamp = 0; stamp < stamps; stamp++) {
      LockedDib mask(RenderSpraycan(list.Handle, 200, 7, c.flow));
      ASSERT_TRUE(mask);
      ASSERT_EQ(mask->biWidth, c.size);
      ASSERT_EQ(mask->biBitCount, 8);
      const int left = total - (int)drawn.size();
      int count = 0;
      for (int y = 0; y < c.size; y++)
        for (int x = 0; x < c.size; x++) {
          const int v = mask.pixel(x, y);
          ASSERT_TRUE(v == 7 || v == 200);
          if (v == 200) {
            count++;
            ASSERT_TRUE(InDisc(c.size, x, y));
            ASSERT_TRUE(drawn.insert({x, y}).second) << "(" << x << "," << y << ") drawn again at stamp " << stamp;
          }
        }
      ASSERT_EQ(count, share < left ? share : left) << "stamp " << stamp;
      LockedPattern p(list.Handle);
      ASSERT_EQ(p->Remaining, total - (int)drawn.size());
    }
    EXPECT_EQ((int)drawn.size(), total);
  }
}

TEST(RenderSpraycan, ASmallShareDrawsNothing)
{
  // 1 percent of a disc of fewer than 100 positions rounds down to none.
  OwnedList list(CreateSpraycan(10));
  LockedPattern p(list.Handle);
  ASSERT_TRUE(p);
  ASSERT_LT(p->Total, 100);
  LockedDib mask(RenderSpraycan(list.Handle, 255, 0, 1));
  ASSERT_TRUE(mask);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) ASSERT_EQ(mask.pixel(x, y), 0);
  EXPECT_EQ(p->Remaining, p->Total);
  EXPECT_EQ(RenderSpraycan(nullptr, 255, 0, 5), nullptr);
}
