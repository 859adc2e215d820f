// Cloud textures and tiles: reproducible from their seeds, tiles repeating with their period, and the
// guarded records (mesh sizes out of range, one-row images, flat fields, tiles without size).
#include "texturefixtures.h"
#include "globals.h"
#include "imageutil.h"
#include <string.h>
#include <vector>

TEST(CloudTexture, SameSeedsSameImageOtherSeedsOther)
{
  for (int type = 0; type < 4; type++) {
    TEXTURE t = Texture(type, 96, 64);
    std::vector<BYTE> first = Render(t);
    ASSERT_FALSE(first.empty()) << type;
    TEXTURE other = Texture(type, 96, 64);
    other.SeedValue1 = 4242;
    std::vector<BYTE> otherImage = Render(other);
    EXPECT_NE(first, otherImage) << type;
    EXPECT_EQ(Render(t), first) << type << ": rendered again after another texture";
  }
  // The second layer's seed changes only a texture that has a second layer.
  TEXTURE two = Texture(0, 64, 64), twoOther = two;
  twoOther.SeedValue2 = 7;
  EXPECT_EQ(Render(two), Render(twoOther));
  TEXTURE three = Texture(1, 64, 64), threeOther = three;
  threeOther.SeedValue2 = 7;
  EXPECT_NE(Render(three), Render(threeOther));
}

// The defaults render the same image on every machine: the generator is the program's own, not the
// run-time's. (The figure was taken from this implementation; a change means stored textures change.)
TEST(CloudTexture, DefaultTextureIsTheSameEverywhere)
{
  TEXTURE t = Texture(3, 40, 24);
  EXPECT_EQ(Fnv(Render(t)), 3457668799u);
}

// Where the field stays at or below its middle, the background shows exactly; elsewhere the white layer.
TEST(CloudTexture, BackgroundShowsWhereTheFieldIsLow)
{
  TEXTURE t = Texture(0, 120, 80);
  LockedDib image(CreateTexture(&t));
  ASSERT_TRUE(image);
  int background = 0, cloud = 0;
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 120; x++) {
      const COLORREF c = image.pixel(x, y);
      if (c == t.BackColour) background++;
      else if ((c & 0xFF) > 0 && (c & 0xFF) == ((c >> 8) & 0xFF)) cloud++; // blue mixed with white
    }
  EXPECT_GT(background, 120 * 80 / 10);
  EXPECT_GT(cloud, 120 * 80 / 10);
  EXPECT_EQ(background + cloud, 120 * 80);
}

TEST(CloudTexture, GuardedRecords)
{
  const struct { int in, out; } sizes[] = {{64, 64}, {65, 128}, {32, 32}, {100, 128}, {1, 1},
                                           {0, 1},   {-7, 1},   {1024, 1024}, {5000, 1024}};
  for (auto s : sizes) EXPECT_EQ(CloudMeshSize(s.in), s.out) << s.in;

  // A mesh size past the range renders as its nearest end.
  TEXTURE big = Texture(0, 50, 30), limit = big;
  big.MatrixSize = 5000;
  limit.MatrixSize = 1024;
  EXPECT_EQ(Render(big), Render(limit));

  // A one-point mesh is a field without spread: the background alone.
  for (int size : {1, 0, -3}) {
    TEXTURE flat = Texture(3, 20, 10);
    flat.MatrixSize = size;
    LockedDib image(CreateTexture(&flat));
    ASSERT_TRUE(image);
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 20; x++) ASSERT_EQ((COLORREF)image.pixel(x, y), flat.BackColour) << size;
  }

  // One row, one column, odd widths: rendered, repeatably.
  const RECT rects[] = {{0, 0, 70, 1}, {0, 0, 1, 70}, {0, 0, 1, 1}, {0, 0, 101, 50}};
  for (const RECT &r : rects) {
    TEXTURE t = Texture(1, 0, 0);
    t.Rect = r;
    std::vector<BYTE> a = Render(t);
    ASSERT_FALSE(a.empty()) << r.right << "x" << r.bottom;
    EXPECT_EQ(Render(t), a);
  }

  // A size past the largest image is refused, not wrapped.
  TEXTURE huge = Texture(0, 100000, 100000);
  EXPECT_EQ(CreateTexture(&huge), (HDIB)0);

  // Types outside the table render nothing.
  for (int type : {6, -1}) {
    TEXTURE t = Texture(type, 10, 10);
    EXPECT_EQ(CreateTexture(&t), (HDIB)0) << type;
  }
}

TEST(CreateDefaultTexture, KeepsTypeAndRectResetsTheRest)
{
  TEXTURE t;
  memset(&t, 0x5A, sizeof t);
  t.TextureType = 4;
  t.Rect = {1, 2, 3, 4};
  CreateDefaultTexture(&t);
  EXPECT_EQ(t.TextureType, 4);
  EXPECT_EQ(t.Rect.bottom, 4);
  EXPECT_EQ(t.MatrixSize, 64);
  EXPECT_EQ(t.SeedValue3, 10002u);
  EXPECT_EQ(t.BackColour, (COLORREF)RGB(0, 0, 255));
  EXPECT_EQ(t.BubbleShape, 0);
}

// A 3 x 2 tile over a 10 x 7 rectangle: pixel (x, y) is tile pixel (x mod 3, y mod 2), whatever the tile's
// depth.
TEST(MatrixFill, TilesAnyRectangleWithItsPeriod)
{
  const uint32_t colours[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xABCDEF, 0x808080};
  for (int bits : {24, 8}) {
    BYTE palette[PALETTE_BYTES] = {};
    for (int i = 0; i < 6; i++)
      for (int k = 0; k < 3; k++) palette[3 * i + k] = (BYTE)(colours[i] >> (8 * k));
    MATRIX m;
    memset(&m, 0, sizeof m);
    m.Tile = CreateDib(3, 2, palette, bits);
    {
      BITMAPINFOHEADER *bi = LockDib(m.Tile);
      for (int i = 0; i < 6; i++) PutDibPixel(bi, i % 3, i / 3, bits == 24 ? (int32_t)colours[i] : i);
      UnlockDib(m.Tile);
    }
    m.Rect = {100, 200, 110, 207};
    LockedDib image(CreateMatrix(&m));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biWidth, 10);
    ASSERT_EQ(image->biHeight, 7);
    for (int y = 0; y < 7; y++)
      for (int x = 0; x < 10; x++)
        ASSERT_EQ((uint32_t)image.pixel(x, y), colours[(y % 2) * 3 + x % 3]) << bits << ": " << x << "," << y;
    DestroyMatrix(&m);
    EXPECT_EQ(m.Tile, (HDIB)0);
  }
}

TEST(MatrixFill, RefusesTilesAndSizesWithoutArea)
{
  MATRIX m;
  memset(&m, 0, sizeof m);
  m.Rect = {0, 0, 10, 10};
  EXPECT_EQ(CreateMatrix(&m), (HDIB)0) << "no tile";
  for (auto size : {std::make_pair(0, 2), std::make_pair(3, 0)}) {
    m.Tile = CreateDib(size.first, size.second, nullptr, 24);
    ASSERT_TRUE(m.Tile);
    EXPECT_EQ(CreateMatrix(&m), (HDIB)0) << size.first << "x" << size.second;
    DestroyMatrix(&m);
  }
  m.Tile = CreateDib(2, 2, nullptr, 24);
  m.Rect = {0, 0, 100000, 100000};
  EXPECT_EQ(CreateMatrix(&m), (HDIB)0) << "past the largest image";
  DestroyMatrix(&m);
}

// The built-in tile (120 x 120) over 250 x 130: three columns of tiles, the third cut to 10 pixels.
TEST(MatrixFill, DefaultTileFromTheProgram)
{
  hInst = GetModuleHandleA(nullptr);
  MATRIX m;
  ASSERT_EQ(CreateDefaultMatrix(&m), 1);
  m.Rect = {0, 0, 250, 130};
  LockedDib image(CreateMatrix(&m));
  LockedDib tile(DuplicateObject(m.Tile));
  ASSERT_TRUE(image && tile);
  ASSERT_EQ(tile->biWidth, 120);
  for (int y = 0; y < 130; y += 3)
    for (int x = 0; x < 250; x += 7) ASSERT_EQ(image.pixel(x, y), tile.pixel(x % 120, y % 120)) << x << "," << y;
  DestroyMatrix(&m);
}
