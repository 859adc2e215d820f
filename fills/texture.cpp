// The procedural texture fill: the table of texture generators, the rendering by type and the factory
// settings.
#include <string.h>
#include "dibrows.h"
#include "fillstyles.h"

// Texture dialog controls shown for each generator (foreground, background, power, seed, density, matrix,
// crater and bubble fields).
static const int32_t ctrl0[] = {502, 501, 512, 507, 518, 517, 0};
// Each list ends at 0. From ctrl0 to ctrl3, each list adds four ids for one more colour, one
// beside each of 502, 507, 512 and 518.
static const int32_t ctrl1[] = {502, 503, 501, 512, 507, 513, 508, 518, 519, 517, 0};
static const int32_t ctrl2[] = {502, 503, 504, 501, 512, 513, 514, 507, 508, 509, 518, 519, 520, 517, 0};
static const int32_t ctrl3[] = {502, 503, 504, 505, 501, 512, 513, 514, 515, 507,
                                508, 509, 510, 518, 519, 520, 521, 517, 0};
static const int32_t ctrl4[] = {502, 501, 512, 523, 524, 0};
static const int32_t ctrl6[] = {525, 526, 527, 517, 529, 528, 530, 532, 531, 512, 0};

// A record's TextureType is its row index here, so the rows must keep this order for stored
// textures to render as before; row 5 is the perturbation texture.
const TEXTURETYPE texturetype[TEXTURETYPE_COUNT] = {
    {"2-color fractal", CreateFractalClouds2Color, ctrl0}, {"3-color fractal", CreateFractalClouds3Color, ctrl1},
    {"4-color fractal", CreateFractalClouds4Color, ctrl2}, {"5-color fractal", CreateFractalClouds5Color, ctrl3},
    {"Craters", CreateCraters2Colour, ctrl4},              {"Perturbation", CreatePerturbationTexture, ctrl6},
};

HDIB CreateTexture(TEXTURE *texture)
{
  const int32_t type = texture->TextureType;
  // A type outside the table, or a row with no generator, gives 0, the same result as a generator
  // that fails.
  if (type < 0 || type >= TEXTURETYPE_COUNT || !texturetype[type].Function) return 0;
  return texturetype[type].Function(texture);
}

HDIB CreateFilledImage(int width, int height, COLORREF colour, BITMAPINFOHEADER **bits)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  *bits = bi;
  if (!bi) {
    if (image) GlobalFree(image);
    return 0;
  }
  // Only row 0 is written pixel by pixel; each other row is a memcpy of it, padding included. On
  // success the image is returned still locked, with *bits its header.
  for (int x = 0; x < width; x++) PutRowValue(StoredRow(bi, 0), 24, x, colour);
  for (int y = 1; y < height; y++) memcpy(StoredRow(bi, y), StoredRow(bi, 0), RowBytes(bi));
  return image;
}
