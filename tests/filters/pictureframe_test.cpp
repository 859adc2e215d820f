// The Frame filter on real true-colour images: the tones of the bevels, and every pixel of the framed
// image against the frame's table of lines (which line of which side covers a pixel, and its colour).
#include "filterfixtures.h"
#include "pictureframe.h"

namespace {

struct TONES {
  COLORREF Matte, Highlight, Accent, Shadow, Trough;
};
// Worked out by hand from the rules: highlight (175c + 20400) / 255, accent (130c + 31875) / 255, shadow
// 135c / 255, trough 110c / 255, each rounded.
const TONES tones[] = {
    {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(135, 135, 135), RGB(110, 110, 110)},
    {RGB(0, 0, 0), RGB(80, 80, 80), RGB(125, 125, 125), RGB(0, 0, 0), RGB(0, 0, 0)},
    {RGB(200, 100, 50), RGB(217, 149, 114), RGB(227, 176, 150), RGB(106, 53, 26), RGB(86, 43, 22)},
};

enum { OUTER_BEVEL, OUTER_EDGE, MATTE, INNER_EDGE, INNER_BEVEL };

// The colour of the frame at (x, y) of a W x H result with bevel b and matte m, or CLR_INVALID inside the
// picture. The sides are drawn top, bottom, left, right, each line as far as its diagonal corners, so the
// last side drawn that reaches a pixel gives its colour.
COLORREF FrameAt(int x, int y, int W, int H, int b, int m, const TONES &t)
{
  const int a = 2 * b + m;
  // Lit sides (top, left) and shaded sides (bottom, right), by part of the frame.
  const COLORREF lit[] = {t.Accent, t.Highlight, t.Matte, t.Trough, t.Shadow};
  const COLORREF shaded[] = {t.Shadow, t.Trough, t.Matte, t.Highlight, t.Accent};
  auto part = [&](int line) {
    return line < b - 1 ? OUTER_BEVEL : line == b - 1 ? OUTER_EDGE : line < b + m ? MATTE : line == b + m ? INNER_EDGE : INNER_BEVEL;
  };
  const int right = W - 1 - x, bottom = H - 1 - y;
  if (right < a && y >= right && y <= H - 1 - right) return shaded[part(right)];
  if (x < a && y >= x && y <= H - 1 - x) return lit[part(x)];
  if (bottom < a && x >= bottom && x <= W - 1 - bottom) return shaded[part(bottom)];
  if (y < a && x >= y && x <= W - 1 - y) return lit[part(y)];
  return CLR_INVALID;
}

} // namespace

TEST(PictureFrame, Tones)
{
  for (const TONES &t : tones) {
    FRAMETONES got;
    MakeFrameTones(t.Matte, &got);
    EXPECT_EQ(got.Highlight, t.Highlight) << std::hex << t.Matte;
    EXPECT_EQ(got.Accent, t.Accent) << std::hex << t.Matte;
    EXPECT_EQ(got.Shadow, t.Shadow) << std::hex << t.Matte;
    EXPECT_EQ(got.Trough, t.Trough) << std::hex << t.Matte;
  }
}

// The factory widths (an 18-pixel border), a bevel of 0 (a flat matte), a matte of 0 (the bevels against
// each other), the smallest and largest the dialog offers, on the fixture and on a one-pixel picture.
TEST(PictureFrame, EveryPixelOfTheFrame)
{
  const int row = FilterRow("Frame");
  ASSERT_EQ(filtertype[row].Function, FilterFrame);
  const struct {
    int Bevel, Matte;
  } widths[] = {{4, 10}, {0, 6}, {3, 0}, {1, 2}, {2, 2}, {24, 64}};
  for (const FIXTURE &f : FixturesOfRow(row))
    for (SIZE size : {SIZE{29, 9}, SIZE{1, 1}})
      for (const auto &w : widths)
        for (const TONES &t : tones) {
          LockedDib source(MakeFixture(f, size.cx, size.cy));
          FILTERPARAM p = RecordFor(source.handle());
          p.FrameBevel = w.Bevel, p.FrameMatte = w.Matte, p.MatteColour = t.Matte;
          LockedDib result(FilterFrame(source.handle(), &p));
          ASSERT_TRUE(result);
          const int a = 2 * w.Bevel + w.Matte, W = size.cx + 2 * a, H = size.cy + 2 * a;
          ASSERT_EQ(result->biWidth, W);
          ASSERT_EQ(result->biHeight, H);
          ASSERT_EQ(result->biBitCount, 24);
          for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
              COLORREF want = FrameAt(x, y, W, H, w.Bevel, w.Matte, t);
              if (want == CLR_INVALID) want = ColourOf(source, x - a, y - a);
              ASSERT_EQ((COLORREF)result.pixel(x, y), want)
                  << "bevel " << w.Bevel << ", matte " << w.Matte << ", colour " << std::hex << t.Matte << std::dec
                  << " at " << x << ", " << y;
            }
        }
}

// The corners named by the rule: (0, 0) takes the left side's outer colour, (W - 1, 0) the right side's.
TEST(PictureFrame, CornersAndRefusals)
{
  LockedDib source(MakeFixture(fixtures[0]));
  FILTERPARAM p = RecordFor(source.handle());
  p.FrameBevel = 4, p.FrameMatte = 10, p.MatteColour = tones[2].Matte;
  LockedDib result(FilterFrame(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->biWidth, 29 + 36);
  EXPECT_EQ((COLORREF)result.pixel(0, 0), tones[2].Accent);
  EXPECT_EQ((COLORREF)result.pixel(result->biWidth - 1, 0), tones[2].Shadow);
  EXPECT_EQ((COLORREF)result.pixel(0, result->biHeight - 1), tones[2].Accent);
  EXPECT_EQ((COLORREF)result.pixel(18, 18), (COLORREF)source.pixel(0, 0));
  // Negative widths make no frame.
  p.FrameBevel = -1;
  EXPECT_EQ(FilterFrame(source.handle(), &p), (HDIB)0);
  p.FrameBevel = 4, p.FrameMatte = -30;
  EXPECT_EQ(FilterFrame(source.handle(), &p), (HDIB)0);
}
