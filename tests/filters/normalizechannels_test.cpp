// Normalize, White Balance and Channels on real true-colour images: each result checked pixel by pixel
// against the filter's rule written out here, and the cases where the rule meets its ends (a flat image,
// fewer than 100 pixels, black and white references).
#include <functional>
#include "filterfixtures.h"
#include "normalizechannels.h"

namespace {

int Luma(COLORREF c) { return GetRValue(c) * 30 / 100 + GetGValue(c) * 59 / 100 + GetBValue(c) * 11 / 100; }

// "" when the result has the source's size, 24 bits, and at every pixel the colour want gives for the
// source's colour there.
std::string Recoloured(const LockedDib &source, const LockedDib &result, const std::function<COLORREF(COLORREF)> &want)
{
  if (!result) return "no result";
  if (result->biWidth != source->biWidth || result->biHeight != source->biHeight || result->biBitCount != 24)
    return "size or depth differs";
  for (int y = 0; y < source->biHeight; y++)
    for (int x = 0; x < source->biWidth; x++) {
      const COLORREF s = ColourOf(source, x, y), r = result.pixel(x, y), w = want(s);
      if (r != w)
        return "pixel " + std::to_string(x) + ", " + std::to_string(y) + ": " + std::to_string(r) + " instead of " +
               std::to_string(w);
    }
  return "";
}

// A width x height true-colour image of colour, with the colours of more placed from the top left on.
HDIB Painted(int width, int height, COLORREF colour, const std::vector<COLORREF> &more = {})
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int i = 0; i < width * height; i++)
    PutDibPixel(bi, i % width, i / width, (int32_t)(i < (int)more.size() ? more[i] : colour));
  UnlockDib(image);
  return image;
}

// The normalize map of an image, as the filter's rule states it: the ends where the running count of
// luminance indices passes 1 % of the pixels (from each end), or the first and last occupied indices when
// those meet.
std::vector<int> NormalizeRule(const LockedDib &image)
{
  std::vector<unsigned> counts(256);
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) counts[Luma(ColourOf(image, x, y))]++;
  int low = 255, high = 0;
  for (unsigned t : {(unsigned)(image->biWidth * image->biHeight / 100), 0u}) {
    unsigned sum = 0;
    for (low = 0; low < 255 && (sum += counts[low]) <= t; low++) {
    }
    sum = 0;
    for (high = 255; high > 0 && (sum += counts[high]) <= t; high--) {
    }
    if (low != high) break;
  }
  std::vector<int> map(256);
  for (int i = 0; i < 256; i++)
    map[i] = i < low ? 0 : i > high ? 255 : low == high ? i : (i - low) * 254 / (high - low);
  return map;
}

} // namespace

TEST(NormalizeChannels, NormalizeStretchesBetweenTheHistogramsEnds)
{
  // The fixture (261 pixels: 1 % is 2), a picture with 1 % outliers at both ends, and one of fewer than
  // 100 pixels (the threshold is 0 from the start).
  std::vector<COLORREF> outliers = {RGB(0, 0, 0), RGB(5, 5, 5), RGB(250, 250, 250), RGB(255, 255, 255)};
  for (int i = 0; i < 196; i++) outliers.push_back(RGB(60 + i % 120, 90, 100 + i % 50));
  struct {
    const char *Name;
    HDIB Image;
  } images[] = {{"fixture", MakeFixture(fixtures[0])},
                {"outliers", Painted(20, 10, 0, outliers)},
                {"small", Painted(9, 9, RGB(100, 120, 140), {RGB(40, 10, 0), RGB(200, 180, 30)})}};
  for (auto &i : images) {
    LockedDib source(i.Image);
    FILTERPARAM p = RecordFor(source.handle());
    const std::vector<int> map = NormalizeRule(source);
    LockedDib result(FilterNormalize(source.handle(), &p));
    EXPECT_EQ(Recoloured(source, result,
                         [&](COLORREF c) { return RGB(map[GetRValue(c)], map[GetGValue(c)], map[GetBValue(c)]); }),
              "")
        << i.Name;
  }
  // Two greys, half the pixels each, whose luminance indices are their levels (100 and 200): the darker
  // becomes black, the lighter 254. Greys of other levels have an index one or two below the level, and
  // the lighter one then lies above the high end: 255.
  const struct {
    int Dark, Light, DarkOut, LightOut;
  } greys[] = {{100, 200, 0, 254}, {90, 170, (90 - 89) * 254 / (169 - 89), 255}};
  for (const auto &g : greys) {
    std::vector<COLORREF> half(50, RGB(g.Dark, g.Dark, g.Dark));
    LockedDib two(Painted(10, 10, RGB(g.Light, g.Light, g.Light), half));
    FILTERPARAM p = RecordFor(two.handle());
    LockedDib result(FilterNormalize(two.handle(), &p));
    ASSERT_TRUE(result);
    EXPECT_EQ(result.pixel(0, 0), RGB(g.DarkOut, g.DarkOut, g.DarkOut)) << g.Dark;
    EXPECT_EQ(result.pixel(9, 9), RGB(g.LightOut, g.LightOut, g.LightOut)) << g.Light;
  }
}

// Every pixel of one luminance index: the two ends meet even with the threshold 0, and there is nothing to
// stretch: the image stays as it is, whatever its colour and however its channels lie around the one index
// (a grey of 120 has index 119: it must not turn white while a grey of 100, index 100, stays). Two colours
// of one index, (200, 10, 30) and (10, 102, 52) both 68, count as flat too.
TEST(NormalizeChannels, NormalizeOfAFlatImage)
{
  const COLORREF flat[] = {RGB(100, 100, 100), RGB(120, 120, 120), RGB(0, 0, 0), RGB(255, 255, 255),
                           RGB(200, 10, 30),   RGB(68, 100, 40),   RGB(192, 192, 192)};
  for (COLORREF colour : flat)
    for (SIZE size : {SIZE{1, 1}, SIZE{7, 3}, SIZE{40, 30}}) {
      LockedDib source(Painted(size.cx, size.cy, colour));
      FILTERPARAM p = RecordFor(source.handle());
      LockedDib result(FilterNormalize(source.handle(), &p));
      EXPECT_EQ(Recoloured(source, result, [](COLORREF c) { return c; }), "") << std::hex << colour;
    }
  ASSERT_EQ(Luma(RGB(200, 10, 30)), Luma(RGB(10, 102, 52)));
  LockedDib twoColours(Painted(5, 4, RGB(200, 10, 30), {RGB(10, 102, 52), RGB(10, 102, 52)}));
  FILTERPARAM p = RecordFor(twoColours.handle());
  LockedDib result(FilterNormalize(twoColours.handle(), &p));
  EXPECT_EQ(Recoloured(twoColours, result, [](COLORREF c) { return c; }), "");
  // The map alone: one occupied index maps every value to itself; and ends that meet at the 1 % threshold
  // but not at 0 (a peak holding nearly every pixel, one pixel on each side of it).
  uint32_t histogram[256] = {};
  histogram[77] = 1000;
  LOOKUPTABLE map;
  MakeNormalizeMap(histogram, 1000, &map);
  for (int i = 0; i < 256; i++) EXPECT_EQ(map.Map[i], i);
  histogram[77] = 0;
  histogram[10] = histogram[200] = 1;
  histogram[100] = 198;
  MakeNormalizeMap(histogram, 200, &map);
  EXPECT_EQ(map.Map[9], 0);
  EXPECT_EQ(map.Map[10], 0);
  EXPECT_EQ(map.Map[100], 90 * 254 / 190);
  EXPECT_EQ(map.Map[200], 254);
  EXPECT_EQ(map.Map[201], 255);
}

// The reference is the first pixel, from the top row down, whose luminance index is above every earlier one
// (from 0): black when no pixel has an index above 0.
TEST(NormalizeChannels, WhiteBalanceLiftsTheBrightestPixelToWhite)
{
  const struct {
    const char *Name;
    HDIB Image;
    COLORREF Reference; // CLR_INVALID: the fixture's, found by the rule
  } images[] = {
      {"fixture", MakeFixture(fixtures[0]), CLR_INVALID},
      {"black", Painted(5, 4, RGB(0, 0, 0)), RGB(0, 0, 0)},
      {"near-black", Painted(5, 4, RGB(3, 0, 2)), RGB(0, 0, 0)},
      {"white first", Painted(5, 4, RGB(20, 30, 40), {RGB(255, 255, 255), RGB(254, 255, 255)}), RGB(255, 255, 255)},
      {"near-white first", Painted(5, 4, RGB(20, 30, 40), {RGB(254, 255, 255), RGB(255, 255, 255)}),
       RGB(254, 255, 255)},
      {"later brighter", Painted(5, 4, RGB(20, 30, 40), {RGB(100, 100, 100), RGB(90, 200, 10), RGB(90, 200, 11)}),
       RGB(90, 200, 10)},
  };
  for (const auto &i : images) {
    LockedDib source(i.Image);
    COLORREF reference = i.Reference;
    if (reference == CLR_INVALID) {
      int best = 0;
      for (int y = 0; y < source->biHeight; y++)
        for (int x = 0; x < source->biWidth; x++)
          if (Luma(ColourOf(source, x, y)) > best) best = Luma(reference = ColourOf(source, x, y));
    }
    FILTERPARAM p = RecordFor(source.handle());
    LockedDib result(FilterWhiteBalanceImage(source.handle(), &p));
    auto lift = [](int v, int r) { return v + 255 - r > 255 ? 255 : v + 255 - r; };
    EXPECT_EQ(Recoloured(source, result,
                         [&](COLORREF c) {
                           return RGB(lift(GetRValue(c), GetRValue(reference)), lift(GetGValue(c), GetGValue(reference)),
                                      lift(GetBValue(c), GetBValue(reference)));
                         }),
              "")
        << i.Name;
  }
}

TEST(NormalizeChannels, ChannelsByMode)
{
  const struct {
    int Mode;
    COLORREF (*Want)(int r, int g, int b);
  } modes[] = {{0, [](int r, int g, int b) { return RGB(b, g, r); }},  {1, [](int r, int g, int b) { return RGB(g, r, b); }},
               {2, [](int r, int g, int b) { return RGB(r, b, g); }},  {3, [](int r, int g, int) { return RGB(g, r, r); }},
               {4, [](int r, int g, int) { return RGB(r, g, g); }},    {5, [](int, int g, int b) { return RGB(b, b, g); }},
               {6, [](int, int g, int b) { return RGB(g, g, b); }},    {7, [](int r, int g, int b) { return RGB(b, g, r); }},
               {-1, [](int r, int g, int b) { return RGB(b, g, r); }}};
  const int row = FilterRow("Channels");
  ASSERT_EQ(filtertype[row].Function, FilterChannels);
  for (const FIXTURE &f : FixturesOfRow(row))
    for (const auto &m : modes) {
      LockedDib source(MakeFixture(f));
      FILTERPARAM p = RecordFor(source.handle());
      p.ChannelMode = m.Mode;
      LockedDib result(FilterChannels(source.handle(), &p));
      EXPECT_EQ(Recoloured(source, result, [&](COLORREF c) { return m.Want(GetRValue(c), GetGValue(c), GetBValue(c)); }),
                "")
          << "mode " << m.Mode;
    }
}
