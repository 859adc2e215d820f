// The craters and perturbation textures: reproducible from their seeds on every run and machine, the
// shading and colour-curve rules, and the guarded records (empty and one-pixel rectangles, counts past the
// record's range, a bubble's infinite centre).
#include "texturefixtures.h"

namespace {

enum { CRATERS = 4, PERTURBATION = 5 };

// Each pixel of the image as 0x00BBGGRR, row by row from the top.
std::vector<COLORREF> Pixels(TEXTURE t)
{
  std::vector<COLORREF> pixels;
  LockedDib image(CreateTexture(&t));
  if (!image) return pixels;
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) pixels.push_back((COLORREF)image.pixel(x, y));
  return pixels;
}

} // namespace

// The same seed gives the same image, before and after other textures; another seed another image. For
// the perturbation texture the noise alone (no bubbles) follows the seed too: its lattice is built from the
// texture's own seed, not kept from the first texture of the run.
TEST(ProceduralTexture, ImagesFollowTheirSeeds)
{
  for (int type : {CRATERS, PERTURBATION})
    for (int bubbles : {64, 0}) {
      TEXTURE t = Texture(type, 90, 70);
      t.BubbleCount = bubbles;
      const std::vector<BYTE> first = Render(t);
      ASSERT_FALSE(first.empty()) << type;
      TEXTURE other = t;
      other.SeedValue1 = 777;
      EXPECT_NE(Render(other), first) << type << " with " << bubbles << " bubbles";
      TEXTURE clouds = Texture(2, 30, 30);
      Render(clouds);
      EXPECT_EQ(Render(t), first) << type << ": rendered again after other textures";
    }
}

// The default records render the same image everywhere (figures taken from this implementation: a change
// means that stored textures change).
TEST(ProceduralTexture, DefaultsAreTheSameEverywhere)
{
  EXPECT_EQ(Fnv(Render(Texture(CRATERS, 64, 48))), 284139403u);
  EXPECT_EQ(Fnv(Render(Texture(PERTURBATION, 64, 48))), 1907529858u);
}

TEST(CratersTexture, ShadesBySlopeAndKeepsTheLastColumn)
{
  // Without craters the field is flat: every shaded pixel is halfway, the last column the background.
  TEXTURE flat = Texture(CRATERS, 20, 6);
  flat.CreaterCount = 0;
  flat.ForeColour1 = RGB(200, 100, 0);
  flat.BackColour = RGB(10, 60, 250);
  const COLORREF half = RGB(200 * 128 / 255 + 10 * 127 / 255, 100 * 128 / 255 + 60 * 127 / 255, 250 * 127 / 255);
  std::vector<COLORREF> pixels = Pixels(flat);
  ASSERT_EQ(pixels.size(), 120u);
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 20; x++) EXPECT_EQ(pixels[y * 20 + x], x == 19 ? flat.BackColour : half) << x << "," << y;

  // With craters the shading varies, and the last column still keeps the background.
  TEXTURE t = Texture(CRATERS, 80, 60);
  pixels = Pixels(t);
  int differing = 0;
  for (int y = 0; y < 60; y++) {
    EXPECT_EQ(pixels[y * 80 + 79], t.BackColour);
    for (int x = 0; x < 79; x++) differing += pixels[y * 80 + x] != pixels[0];
  }
  EXPECT_GT(differing, 80 * 60 / 4);

  // One pixel wide: nothing is shaded. A count past the record's range is held to it, not run for ever.
  for (int count : {5000, 2000000000}) {
    TEXTURE narrow = Texture(CRATERS, 1, 40);
    narrow.CreaterCount = count;
    for (COLORREF c : Pixels(narrow)) ASSERT_EQ(c, narrow.BackColour);
  }
  TEXTURE huge = Texture(CRATERS, 30, 30), held = huge;
  huge.CreaterCount = 2000000000;
  held.CreaterCount = TEXTURE_CRATERS_MAXIMUM;
  EXPECT_EQ(Render(huge), Render(held));
}

TEST(PerturbationTexture, ColourCurvesAndValues)
{
  // Curves at 0: black whatever the noise and bubbles.
  TEXTURE black = Texture(PERTURBATION, 40, 30);
  black.ColorRed0 = black.ColorRed1 = black.ColorRed2 = black.ColorRed3 = 0;
  black.ColorGreen0 = black.ColorGreen1 = black.ColorGreen2 = black.ColorGreen3 = 0;
  black.ColorBlue0 = black.ColorBlue1 = black.ColorBlue2 = black.ColorBlue3 = 0;
  for (COLORREF c : Pixels(black)) ASSERT_EQ(c, 0u);

  // No noise and no bubble power: every value is 0.5, the colour of entry 127 of the curves.
  TEXTURE still = Texture(PERTURBATION, 40, 30);
  still.PerturbationPower = 0;
  still.BubblePower = 0;
  const float knots[6] = {-0.33f, 0.0f, 0.33f, 0.67f, 1.0f, 1.33f};
  const int grey = (int)(EvaluateColourSpline(127 / 255.0f, knots, 6) * 255);
  EXPECT_NEAR(grey, 127, 2);
  for (COLORREF c : Pixels(still)) ASSERT_EQ(c, RGB(grey, grey, grey));

  // The curve passes through its knots.
  for (int i = 0; i < 4; i++) EXPECT_NEAR(EvaluateColourSpline(i / 3.0f, knots, 6), knots[i + 1], 1e-5) << i;

  // Red rising with the value, green and blue off: only shades of red.
  TEXTURE red = Texture(PERTURBATION, 40, 30);
  red.ColorGreen0 = red.ColorGreen1 = red.ColorGreen2 = red.ColorGreen3 = 0;
  red.ColorBlue0 = red.ColorBlue1 = red.ColorBlue2 = red.ColorBlue3 = 0;
  int shades = 0;
  for (COLORREF c : Pixels(red)) {
    ASSERT_EQ(c & 0xFFFF00, 0u);
    shades += (c & 0xFF) != 0;
  }
  EXPECT_GT(shades, 0);
}

// Every bubble shape, bubbles on the edges and at an infinite centre, tiny and empty rectangles.
TEST(PerturbationTexture, GuardedRecords)
{
  for (int shape = 0; shape < 5; shape++)
    for (float power : {0.5f, -0.5f}) {
      TEXTURE t = Texture(PERTURBATION, 33, 21);
      t.BubbleShape = shape;
      t.BubbleSize = 12;
      t.BubblePower = power;
      const std::vector<BYTE> a = Render(t);
      ASSERT_EQ(a.size(), (size_t)DibStride(33, 24) * 21) << shape;
      EXPECT_EQ(Render(t), a);
    }
  const RECT rects[] = {{0, 0, 1, 1}, {0, 0, 1, 50}, {0, 0, 50, 1}, {0, 0, 3, 2}};
  for (const RECT &r : rects) {
    TEXTURE t = Texture(PERTURBATION, 0, 0);
    t.Rect = r;
    t.BubbleCount = 1000000;
    t.MatrixSize = -40;
    EXPECT_FALSE(Render(t).empty()) << r.right << "x" << r.bottom;
  }
  // An empty rectangle has no columns for the bubbles to wrap in: no image.
  for (const RECT &r : {RECT{0, 0, 0, 10}, RECT{0, 0, 10, 0}, RECT{5, 5, 2, 9}}) {
    TEXTURE t = Texture(PERTURBATION, 0, 0);
    t.Rect = r;
    EXPECT_EQ(CreateTexture(&t), (HDIB)0);
    t.TextureType = CRATERS;
    EXPECT_EQ(CreateTexture(&t), (HDIB)0);
  }
}

// Values a texture group may store beyond the dialog's ranges render, the same each time: a depth power far
// past 4 is held where a crater's depth stays finite, a bubble radius past the generator's limit is held to
// it, mesh sizes at the ends of the int range give eight octaves (as any below 32 does), and extreme powers and densities of the
// clouds give an image rather than undefined numbers.
TEST(ProceduralTexture, StoredExtremesRenderHeld)
{
  const struct {
    const char *what;
    int type;
    void (*wild)(TEXTURE &);
    void (*held)(TEXTURE &); // the same image, or none to check only that it renders the same twice
  } cases[] = {
      {"crater depth 1e30", CRATERS, [](TEXTURE &t) { t.CreaterDepth = 1e30f; }, [](TEXTURE &t) { t.CreaterDepth = 100; }},
      {"crater depth -1e30", CRATERS, [](TEXTURE &t) { t.CreaterDepth = -1e30f; }, [](TEXTURE &t) { t.CreaterDepth = -100; }},
      {"bubble size 2e9", PERTURBATION, [](TEXTURE &t) { t.BubbleSize = 2000000000; }, [](TEXTURE &t) { t.BubbleSize = 256; }},
      {"mesh size INT_MIN", PERTURBATION, [](TEXTURE &t) { t.MatrixSize = INT32_MIN; }, [](TEXTURE &t) { t.MatrixSize = 20; }},
      {"mesh size INT_MAX", PERTURBATION, [](TEXTURE &t) { t.MatrixSize = INT32_MAX; }, [](TEXTURE &t) { t.MatrixSize = 20; }},
      {"huge perturbation and bubble powers", PERTURBATION,
       [](TEXTURE &t) { t.PerturbationPower = 3e38f, t.BubblePower = -3e38f, t.ColorRed1 = 3e38f, t.ColorBlue2 = -3e38f; }, nullptr},
      {"cloud power 1e30", 3, [](TEXTURE &t) { t.Power1 = 1e30f, t.Power2 = -1e30f; }, nullptr},
      {"cloud density 1e30", 3, [](TEXTURE &t) { t.Dimension1 = 1e30f, t.Dimension3 = -1e30f; }, nullptr},
  };
  for (const auto &c : cases) {
    TEXTURE t = Texture(c.type, 600, 520), held = t;
    c.wild(t);
    const std::vector<BYTE> image = Render(t);
    ASSERT_EQ(image.size(), (size_t)DibStride(600, 24) * 520) << c.what;
    if (c.held) {
      c.held(held);
      EXPECT_EQ(image, Render(held)) << c.what;
    } else {
      EXPECT_EQ(image, Render(t)) << c.what;
    }
  }
}
