// The thresholds and Equalize on real packed DIBs of the image types their rows allow: each against its
// formula pixel by pixel, and the filters' documented cases.
#include "noisefixtures.h"
#include "thresholds.h"

namespace {

// Picks byte c of a packed value: 0 is the low byte (red in 0x00BBGGRR), 1 green, 2 blue; for
// example Channel(0x102030, 1) is 0x20.
int Channel(int32_t v, int c) { return (v >> (8 * c)) & 255; }

// The key of the thresholds: each term rounded down; a grey level is its own key.
int ThresholdKey(int32_t v, int bits)
{
  // Each weighted term is cut down on its own before the sum, so white gives 76 + 150 + 28 = 254,
  // never 255. This is why Black Threshold at 255 blackens even white. On images other than 24-bit
  // the pixel value is taken as the key directly.
  return bits == 24 ? Channel(v, 0) * 30 / 100 + Channel(v, 1) * 59 / 100 + Channel(v, 2) * 11 / 100 : v;
}

// Models one filter on one pixel value, given the image's bit count and the record; the test
// compares it with the filter's output at each pixel.
typedef int32_t (*PIXELRULE)(int32_t value, int bits, const FILTERPARAM &p);

// Only keys strictly below the level go black, so level 0 changes nothing and level 255 blackens
// every key up to 254.
int32_t Black(int32_t v, int bits, const FILTERPARAM &p) { return ThresholdKey(v, bits) < p.BlackThresholdLevel ? 0 : v; }

int32_t White(int32_t v, int bits, const FILTERPARAM &p)
{
  // Keys strictly above the level become white: 0xFFFFFF at 24 bits, level 255 otherwise. At level
  // 255 no key is above, so nothing changes.
  return ThresholdKey(v, bits) > p.WhiteThresholdLevel ? (bits == 24 ? 0xFFFFFF : 255) : v;
}

int32_t Equalize(int32_t v, int bits, const FILTERPARAM &p)
{
  // A highlight below the shadow is replaced by s - 1, which leaves no band between them: with 150
  // and 100, h becomes 149, and every key is then either below s or above h.
  const int s = p.EqualizeShadow, h = p.EqualizeHighlight < s ? s - 1 : p.EqualizeHighlight;
  // The key of a colour is its largest channel, unlike the thresholds' weighted sum.
  const int k = bits == 24 ? std::max(Channel(v, 0), std::max(Channel(v, 1), Channel(v, 2))) : v;
  // The shift is half the distance past the shadow or highlight, halved by a right shift. For
  // RGB(100, 50, 20) with both at 128, the key is 100 and d is -(28 >> 1) = -14, giving RGB(86,
  // 36, 6).
  const int d = k < s ? -((s - k) >> 1) : k > h ? (k - h) >> 1 : 0;
  int32_t out = 0;
  // The same shift goes to every channel and is clamped to 0..255. For RGB(10, 5, 0) with shadow
  // 200, d is -95 and all channels clamp to 0.
  for (int c = 0; c < (bits == 24 ? 3 : 1); c++) {
    const int n = Channel(v, c) + d;
    out |= (n <= 0 ? 0 : n >= 255 ? 255 : n) << (8 * c);
  }
  return out;
}

// A case names a filter row, sets its parameters on the record and gives the rule its output must
// follow.
struct POINTCASE {
  const char *Filter;
  void (*Set)(FILTERPARAM *param);
  PIXELRULE Rule;
};

// The levels include both extremes, and two Equalize cases give a highlight below the shadow.
const POINTCASE cases[] = {
    {"Black Threshold", [](FILTERPARAM *p) { p->BlackThresholdLevel = 0; }, Black},
    {"Black Threshold", [](FILTERPARAM *p) { p->BlackThresholdLevel = 64; }, Black},
    {"Black Threshold", [](FILTERPARAM *p) { p->BlackThresholdLevel = 128; }, Black},
    {"Black Threshold", [](FILTERPARAM *p) { p->BlackThresholdLevel = 255; }, Black},
    {"White Threshold", [](FILTERPARAM *p) { p->WhiteThresholdLevel = 64; }, White},
    {"White Threshold", [](FILTERPARAM *p) { p->WhiteThresholdLevel = 200; }, White},
    {"White Threshold", [](FILTERPARAM *p) { p->WhiteThresholdLevel = 255; }, White},
    {"White Threshold", [](FILTERPARAM *p) { p->WhiteThresholdLevel = 0; }, White},
    {"Equalize", [](FILTERPARAM *p) { p->EqualizeShadow = p->EqualizeHighlight = 128; }, Equalize},
    {"Equalize", [](FILTERPARAM *p) { p->EqualizeShadow = 150, p->EqualizeHighlight = 100; }, Equalize},
    {"Equalize", [](FILTERPARAM *p) { p->EqualizeShadow = 0, p->EqualizeHighlight = 255; }, Equalize},
    {"Equalize", [](FILTERPARAM *p) { p->EqualizeShadow = 60, p->EqualizeHighlight = 200; }, Equalize},
    {"Equalize", [](FILTERPARAM *p) { p->EqualizeShadow = 255, p->EqualizeHighlight = 0; }, Equalize},
};

} // namespace

TEST(Thresholds, EveryPixelByItsKey)
{
  for (const POINTCASE &c : cases) {
    const int row = FilterRow(c.Filter);
    ASSERT_TRUE(filtertype[row].Function) << c.Filter;
    for (const FIXTURE &f : FixturesOfRow(row))
      for (HDIB image : {MakeFixture(f), MakeNoise(f, 61, 19, 4)}) {
        LockedDib source(image);
        FILTERPARAM p = RecordFor(image);
        // Only the fields set here differ from the record RecordFor builds for the image.
        c.Set(&p);
        LockedDib result(filtertype[row].Function(image, &p));
        ASSERT_TRUE(result) << c.Filter;
        EXPECT_EQ(result->biBitCount, source->biBitCount);
        EXPECT_EQ(GetImageType(result.handle(), nullptr), f.ImageType);
        for (int y = 0; y < source->biHeight; y++)
          for (int x = 0; x < source->biWidth; x++)
            ASSERT_EQ(result.pixel(x, y), c.Rule(source.pixel(x, y), f.Bits, p))
                << c.Filter << " on " << f.Name << " at " << x << ", " << y;
      }
  }
}

// The filters' documented cases, one pixel each.
TEST(Thresholds, TheDocumentedCases)
{
  struct {
    COLORREF colour;
    void (*Set)(FILTERPARAM *p);
    HDIB (*Filter)(HDIB, FILTERPARAM *);
    COLORREF expected;
  } const pixels[] = {
      {RGB(255, 0, 0), [](FILTERPARAM *p) { p->BlackThresholdLevel = 128; }, FilterBlackThreshold, 0}, // key 76
      {RGB(0, 255, 0), [](FILTERPARAM *p) { p->BlackThresholdLevel = 128; }, FilterBlackThreshold, RGB(0, 255, 0)}, // 150
      {RGB(128, 128, 128), [](FILTERPARAM *p) { p->BlackThresholdLevel = 128; }, FilterBlackThreshold, 0}, // 38 + 75 + 14
      {RGB(255, 255, 255), [](FILTERPARAM *p) { p->BlackThresholdLevel = 255; }, FilterBlackThreshold, 0}, // key 254
      {RGB(255, 255, 255), [](FILTERPARAM *p) { p->WhiteThresholdLevel = 254; }, FilterWhiteThreshold, RGB(255, 255, 255)},
      {RGB(250, 250, 250), [](FILTERPARAM *p) { p->WhiteThresholdLevel = 240; }, FilterWhiteThreshold, RGB(255, 255, 255)},
      {RGB(100, 50, 20), [](FILTERPARAM *p) { p->EqualizeShadow = p->EqualizeHighlight = 128; }, FilterEqualize, RGB(86, 36, 6)},
      {RGB(20, 200, 100), [](FILTERPARAM *p) { p->EqualizeShadow = p->EqualizeHighlight = 128; }, FilterEqualize, RGB(56, 236, 136)},
      {RGB(128, 0, 9), [](FILTERPARAM *p) { p->EqualizeShadow = p->EqualizeHighlight = 128; }, FilterEqualize, RGB(128, 0, 9)},
      {RGB(150, 150, 0), [](FILTERPARAM *p) { p->EqualizeShadow = 150, p->EqualizeHighlight = 100; }, FilterEqualize, RGB(150, 150, 0)},
      {RGB(151, 0, 255 - 255), [](FILTERPARAM *p) { p->EqualizeShadow = 150, p->EqualizeHighlight = 100; }, FilterEqualize, RGB(152, 1, 1)},
      {RGB(10, 5, 0), [](FILTERPARAM *p) { p->EqualizeShadow = 200, p->EqualizeHighlight = 220; }, FilterEqualize, RGB(0, 0, 0)},
  };
  // Each case runs on a one-pixel 24-bit image, so the expected colour comes from the rule on that
  // single pixel.
  for (const auto &c : pixels) {
    LockedDib one(CreateDib(1, 1, nullptr, 24));
    one.put(0, 0, (int32_t)c.colour);
    FILTERPARAM p = RecordFor(one.handle());
    c.Set(&p);
    LockedDib result(c.Filter(one.handle(), &p));
    ASSERT_TRUE(result);
    EXPECT_EQ((COLORREF)result.pixel(0, 0), c.expected) << std::hex << c.colour;
  }
}
