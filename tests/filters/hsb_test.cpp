// Hue, saturation and brightness: the conversions against known colours and each other, and the filter on
// real true-colour images against a reference hexcone computed in double precision.
#include <math.h>
#include "filterfixtures.h"
#include "hsb.h"

namespace {

// The hexcone model in double precision: the filter's change of one colour, before truncation.
void ReferenceChange(COLORREF c, int hueSetting, int saturationSetting, int brightnessSetting, double out[3])
{
  const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
  const double max = fmax(r, fmax(g, b)), min = fmin(r, fmin(g, b));
  double hue = 0, saturation = max > 0 ? (max - min) / max : 0;
  if (max > min) {
    if (r == max) hue = (g - b) / (max - min);
    else if (g == max) hue = (b - r) / (max - min) + 2;
    else hue = (r - g) / (max - min) + 4;
  }
  hue = fmod(hue * 60 + (hueSetting - 180) + 720, 360);
  saturation = fmin(1, saturation * saturationSetting / 100.0);
  const double v = fmin(1, max * brightnessSetting / 100.0);
  const double h = hue / 60, f = h - floor(h), p = v * (1 - saturation), q = v * (1 - saturation * f),
               t = v * (1 - saturation * (1 - f));
  const double sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  for (int k = 0; k < 3; k++) out[k] = (saturation > 0 ? sectors[(int)floor(h) % 6][k] : v) * 255;
}

// Settings of the filter and the colours the factory settings give back.
struct HSBCASE {
  int Hue, Saturation, Brightness;
};
const HSBCASE cases[] = {{180, 100, 100}, {360, 100, 100}, {0, 100, 100}, {250, 100, 100}, {100, 60, 100},
                         {180, 0, 100},   {180, 200, 100}, {180, 100, 0}, {180, 100, 200}, {30, 170, 140}};

} // namespace

// Known colours: the primaries and secondaries at their hues, greys with hue 0 and saturation 0, black with
// hue -1, and ties between the largest channels going to red, then green.
TEST(HSB, ConversionOfKnownColours)
{
  const struct {
    COLORREF Colour;
    float Hue, Saturation, Brightness;
  } known[] = {{RGB(255, 0, 0), 0, 1, 1},          {RGB(255, 255, 0), 60, 1, 1},     {RGB(0, 255, 0), 120, 1, 1},
               {RGB(0, 255, 255), 180, 1, 1},      {RGB(0, 0, 255), 240, 1, 1},      {RGB(255, 0, 255), 300, 1, 1},
               {RGB(0, 0, 0), -1, 0, 0},           {RGB(128, 128, 128), 0, 0, 128 / 255.0f},
               {RGB(255, 255, 255), 0, 0, 1},      {RGB(255, 0, 128), 360 - 128 * 60 / 255.0f, 1, 1},
               {RGB(100, 50, 0), 30, 1, 100 / 255.0f}, {RGB(200, 100, 100), 0, 0.5f, 200 / 255.0f}};
  for (const auto &k : known) {
    HSB hsb;
    RGBtoHSB(&hsb, k.Colour);
    EXPECT_NEAR(hsb.Hue, k.Hue, 1e-3) << std::hex << k.Colour;
    EXPECT_NEAR(hsb.Saturation, k.Saturation, 1e-6) << std::hex << k.Colour;
    EXPECT_NEAR(hsb.Brightness, k.Brightness, 1e-6) << std::hex << k.Colour;
  }
  // And back: every sector of the hexcone, saturation and brightness of 1 or more counted as 1, and a hue
  // outside 0 to 360 taking the last sector. The hue is scaled by the single-precision 1/60, which puts
  // 180 and 300 a hair past their sector's start: the falling channel is then truncated one level low.
  const struct {
    HSB Hsb;
    COLORREF Colour;
  } back[] = {{{0, 1, 1}, RGB(255, 0, 0)},     {{60, 1, 1}, RGB(255, 255, 0)},  {{120, 1, 1}, RGB(0, 255, 0)},
              {{180, 1, 1}, RGB(0, 254, 255)}, {{240, 1, 1}, RGB(0, 0, 255)},   {{300, 1, 1}, RGB(255, 0, 254)},
              {{30, 1, 1}, RGB(255, 127, 0)},  {{90, 2, 1}, RGB(127, 255, 0)},  {{0, 0, 0.5f}, RGB(127, 127, 127)},
              {{-1, 0, 0}, RGB(0, 0, 0)},      {{200, 0, 3}, RGB(255, 255, 255)}, {{-30, 1, 1}, RGB(255, 0, 127)},
              {{400, 1, 1}, RGB(255, 0, 84)}};
  for (const auto &b : back)
    EXPECT_EQ(HSBtoRGB(&b.Hsb), b.Colour) << b.Hsb.Hue << ", " << b.Hsb.Saturation << ", " << b.Hsb.Brightness;
}

// Colour to HSB and back gives every channel exactly or one lower; greys and black come back exactly.
TEST(HSB, RoundTripsLoseAtMostOneLevel)
{
  for (int r = 0; r < 256; r += 3)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; b += 1) {
        HSB hsb;
        RGBtoHSB(&hsb, RGB(r, g, b));
        const COLORREF back = HSBtoRGB(&hsb);
        const int d[3] = {r - GetRValue(back), g - GetGValue(back), b - GetBValue(back)};
        for (int k = 0; k < 3; k++) ASSERT_TRUE(d[k] == 0 || d[k] == 1) << r << ", " << g << ", " << b;
      }
  for (int v = 0; v < 256; v++) {
    HSB hsb;
    RGBtoHSB(&hsb, RGB(v, v, v));
    EXPECT_EQ(HSBtoRGB(&hsb), RGB(v, v, v)) << v;
  }
}

// The filter on every pixel of the true-colour fixture: within one level of the double-precision hexcone
// (truncated), the result of the same size and depth.
TEST(HSB, FilterFollowsTheHexcone)
{
  const int row = FilterRow("Hue Saturation Brightness");
  ASSERT_GE(row, 0);
  ASSERT_EQ(filtertype[row].Function, FilterHSB);
  for (const FIXTURE &f : FixturesOfRow(row))
    for (const HSBCASE &c : cases) {
      LockedDib source(MakeFixture(f));
      FILTERPARAM p = RecordFor(source.handle());
      p.HSBHue = c.Hue, p.HSBSaturation = c.Saturation, p.HSBBrightness = c.Brightness;
      LockedDib result(FilterHSB(source.handle(), &p));
      ASSERT_TRUE(result);
      ASSERT_EQ(result->biBitCount, 24);
      ASSERT_EQ(result->biWidth, source->biWidth);
      ASSERT_EQ(result->biHeight, source->biHeight);
      for (int y = 0; y < source->biHeight; y++)
        for (int x = 0; x < source->biWidth; x++) {
          double want[3];
          ReferenceChange(ColourOf(source, x, y), c.Hue, c.Saturation, c.Brightness, want);
          const COLORREF got = ColourOf(result, x, y);
          const int channel[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
          for (int k = 0; k < 3; k++)
            ASSERT_NEAR(channel[k], (int)want[k], 1) << c.Hue << "/" << c.Saturation << "/" << c.Brightness << " at "
                                                  << x << ", " << y << " channel " << k;
        }
    }
}

// The cases the filter's settings promise exactly: the factory settings lose at most one level and keep
// greys; black stays black; no saturation gives the grey of the largest channel; a hue turn of 180 degrees
// makes red cyan (its green a level low, as above) and magenta green; double brightness saturates bright
// colours; double saturation makes a half-saturated colour fully saturated, no more.
TEST(HSB, FilterEdgeCases)
{
  const struct {
    int Hue, Saturation, Brightness;
    COLORREF In, Out;
  } exact[] = {{180, 100, 100, RGB(90, 90, 90), RGB(90, 90, 90)}, {17, 190, 30, RGB(0, 0, 0), RGB(0, 0, 0)},
               {360, 200, 200, RGB(0, 0, 0), RGB(0, 0, 0)},       {180, 0, 100, RGB(200, 30, 90), RGB(200, 200, 200)},
               {360, 100, 100, RGB(255, 0, 0), RGB(0, 254, 255)}, {360, 100, 100, RGB(255, 0, 255), RGB(0, 255, 0)},
               {180, 100, 200, RGB(200, 100, 0), RGB(255, 127, 0)}, {180, 200, 100, RGB(200, 150, 100), RGB(200, 99, 0)},
               {180, 100, 0, RGB(200, 150, 100), RGB(0, 0, 0)}};
  for (const auto &e : exact) {
    LockedDib source(CreateDib(3, 2, nullptr, 24));
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++) source.put(x, y, (int32_t)e.In);
    FILTERPARAM p = RecordFor(source.handle());
    p.HSBHue = e.Hue, p.HSBSaturation = e.Saturation, p.HSBBrightness = e.Brightness;
    LockedDib result(FilterHSB(source.handle(), &p));
    ASSERT_TRUE(result);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++)
        EXPECT_EQ((COLORREF)result.pixel(x, y), e.Out) << e.Hue << "/" << e.Saturation << "/" << e.Brightness << " on "
                                                       << std::hex << e.In;
  }
  // The factory settings on every colour of the fixture: each channel as it was or one lower.
  LockedDib source(MakeFixture(fixtures[0]));
  FILTERPARAM p = RecordFor(source.handle());
  p.HSBHue = 180, p.HSBSaturation = 100, p.HSBBrightness = 100;
  LockedDib result(FilterHSB(source.handle(), &p));
  ASSERT_TRUE(result);
  for (int y = 0; y < source->biHeight; y++)
    for (int x = 0; x < source->biWidth; x++) {
      const COLORREF a = source.pixel(x, y), b = result.pixel(x, y);
      const int d[3] = {GetRValue(a) - GetRValue(b), GetGValue(a) - GetGValue(b), GetBValue(a) - GetBValue(b)};
      for (int k = 0; k < 3; k++) ASSERT_TRUE(d[k] == 0 || d[k] == 1) << x << ", " << y;
    }
}

// The filter is the conversions of this file applied pixel by pixel: RGBtoHSB, the hue shifted and brought
// back into 0 to 360, saturation and brightness scaled in single precision, HSBtoRGB. Checked bit for bit on
// an image of 24 389 colours (a row width that leaves pixels after the last block of four), for settings at
// the ends of their ranges and between.
TEST(HSB, FilterIsTheConversionsPixelByPixel)
{
  const int width = 127, height = 193;
  LockedDib source(CreateDib(width, height, nullptr, 24));
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const int i = y * width + x;
      COLORREF c = RGB((i * 37) & 255, (i * 101 / 7) & 255, (i * 13 + i / 256) & 255);
      if (i % 11 == 0) c = RGB(i & 255, i & 255, i & 255);                  // greys
      if (i % 17 == 0) c = RGB(255 * (i & 1), 255 * ((i >> 1) & 1), 255 * ((i >> 2) & 1)); // corners of the cube
      source.put(x, y, (int32_t)c);
    }
  const HSBCASE settings[] = {{180, 100, 100}, {0, 0, 0},     {360, 200, 200}, {1, 199, 7},
                              {359, 3, 150},   {90, 100, 60}, {270, 150, 100}, {181, 101, 99}};
  for (const HSBCASE &c : settings) {
    FILTERPARAM p = RecordFor(source.handle());
    p.HSBHue = c.Hue, p.HSBSaturation = c.Saturation, p.HSBBrightness = c.Brightness;
    LockedDib result(FilterHSB(source.handle(), &p));
    ASSERT_TRUE(result);
    const float shift = (float)(c.Hue - 180), sf = (float)(c.Saturation * 0.005 * 2), bf = (float)(c.Brightness * 0.005 * 2);
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) {
        HSB hsb;
        RGBtoHSB(&hsb, (COLORREF)source.pixel(x, y));
        hsb.Hue = hsb.Hue + shift;
        if (hsb.Hue < 0) hsb.Hue = hsb.Hue + 360;
        else if (hsb.Hue >= 360) hsb.Hue = hsb.Hue - 360;
        hsb.Saturation = hsb.Saturation * sf;
        hsb.Brightness = hsb.Brightness * bf;
        ASSERT_EQ((COLORREF)result.pixel(x, y), HSBtoRGB(&hsb))
            << c.Hue << "/" << c.Saturation << "/" << c.Brightness << " on " << std::hex << source.pixel(x, y);
      }
  }
}
