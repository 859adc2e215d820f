// Add Noise on real images: the same generator state gives the same image, and each distribution moves the
// bytes by the offsets it can give.
#include <set>
#include "addnoise.h"
#include "programrandom.h"
#include "testpictures.h"

namespace {

// The offsets (result byte minus source byte) seen over a mid-grey picture.
std::set<int> Offsets(int type, int level, bool colour)
{
  LockedDib source(ColourPicture(40, 40, [](int, int) { return RGB(100, 100, 100); }));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) {
    q->NoiseType = type, q->NoiseLevel = level, q->NoiseColour = colour;
  });
  ProgramSeed(12345);
  LockedDib result(FilterAddNoise(source.handle(), &p));
  std::set<int> seen;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      const COLORREF c = (COLORREF)result.pixel(x, y);
      for (int v : {GetRValue(c), GetGValue(c), GetBValue(c)}) seen.insert(v - 100);
    }
  return seen;
}

} // namespace

TEST(AddNoise, TheSameSeedGivesTheSameImageAndAnotherSeedAnother)
{
  for (const FIXTURE &f : FixturesOfRow(FilterRow("Add Noise")))
    for (int type = NOISE_GAUSSIAN; type <= NOISE_POISSON; type++)
      for (int colour : {0, 1}) {
        LockedDib source(MakeFixture(f));
        FILTERPARAM p = FactoryRecordFor(source.handle(), [&](FILTERPARAM *q) { q->NoiseType = type, q->NoiseColour = colour; });
        ProgramSeed(99);
        LockedDib first(FilterAddNoise(source.handle(), &p));
        ProgramSeed(99);
        LockedDib again(FilterAddNoise(source.handle(), &p));
        ProgramSeed(100);
        LockedDib other(FilterAddNoise(source.handle(), &p));
        EXPECT_EQ(SameImage(first, again), "") << f.Name << ", type " << type;
        EXPECT_NE(SameImage(first, other), "") << f.Name << ", type " << type;
      }
}

TEST(AddNoise, ImpulseAndPoissonGiveTheirOffsetsOnly)
{
  // Impulse at 16: 0 - 8 (a darkening by 8), 255 - 8 clamped (at 100, +155) and 16 - 8.
  EXPECT_EQ(Offsets(NOISE_IMPULSE, 16, true), (std::set<int>{-8, 8, 155}));
  // Poisson at 16: multiples of 20, less 8.
  for (int offset : Offsets(NOISE_POISSON, 16, false)) EXPECT_EQ((offset + 8) % 20, 0) << offset;
  // Multiplicative noise moves both ways around the level.
  const std::set<int> m = Offsets(NOISE_MULTIPLICATIVE, 32, true);
  EXPECT_LT(*m.begin(), 0);
  EXPECT_GT(*m.rbegin(), 0);
}

TEST(AddNoise, WithoutColouredNoiseThePixelMovesAsOne)
{
  LockedDib source(ColourPicture(20, 20, [](int x, int y) { return RGB(60 + x, 120, 180 - y); }));
  FILTERPARAM p = FactoryRecordFor(source.handle(), [](FILTERPARAM *q) { q->NoiseColour = 0, q->NoiseLevel = 8; });
  ProgramSeed(7);
  LockedDib result(FilterAddNoise(source.handle(), &p));
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) {
      const COLORREF s = (COLORREF)source.pixel(x, y), r = (COLORREF)result.pixel(x, y);
      const int d = GetRValue(r) - GetRValue(s);
      EXPECT_EQ(GetGValue(r) - GetGValue(s), d);
      EXPECT_EQ(GetBValue(r) - GetBValue(s), d);
    }
}

TEST(AddNoise, AGreyImageKeepsItsGreyTable)
{
  LockedDib source(GreyPicture(20, 10, [](int x, int y) { return x * 10 + y; }));
  FILTERPARAM p = FactoryRecordFor(source.handle());
  LockedDib result(FilterAddNoise(source.handle(), &p));
  ASSERT_TRUE(result);
  EXPECT_EQ(GetImageType(result.handle(), nullptr), IMAGE_GREY);
}
