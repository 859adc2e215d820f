// The procedural texture fill: the table of texture generators, the rendering by type and the factory
// settings.
#include "fillstyles.h"

// Texture dialog controls shown for each generator (foreground, background, power, seed, density, matrix,
// crater and bubble fields).
static const int32_t ctrl0[] = {502, 501, 512, 507, 518, 517, 0};
static const int32_t ctrl1[] = {502, 503, 501, 512, 507, 513, 508, 518, 519, 517, 0};
static const int32_t ctrl2[] = {502, 503, 504, 501, 512, 513, 514, 507, 508, 509, 518, 519, 520, 517, 0};
static const int32_t ctrl3[] = {502, 503, 504, 505, 501, 512, 513, 514, 515, 507,
                                508, 509, 510, 518, 519, 520, 521, 517, 0};
static const int32_t ctrl4[] = {502, 501, 512, 523, 524, 0};
static const int32_t ctrl6[] = {525, 526, 527, 517, 529, 528, 530, 532, 531, 512, 0};

// The craters and perturbation generators join their rows when they are built; until then those rows
// render no image and the caller fills with the fill colour.
const TEXTURETYPE texturetype[TEXTURETYPE_COUNT] = {
    {"2-color fractal", CreateFractalClouds2Color, ctrl0}, {"3-color fractal", CreateFractalClouds3Color, ctrl1},
    {"4-color fractal", CreateFractalClouds4Color, ctrl2}, {"5-color fractal", CreateFractalClouds5Color, ctrl3},
    {"Craters", nullptr, ctrl4},                           {"Perturbation", nullptr, ctrl6},
};

HDIB CreateTexture(TEXTURE *texture)
{
  const int32_t type = texture->TextureType;
  if (type < 0 || type >= TEXTURETYPE_COUNT || !texturetype[type].Function) return 0;
  return texturetype[type].Function(texture);
}

void CreateDefaultTexture(TEXTURE *t)
{
  t->CloudColouring = 1;
  t->Reserved2 = 0;
  t->Hour = 12.0f;
  t->Inclination = 60.0f;
  t->PolarLevel = 2.0f;
  t->PolarFactor = 3.1f;
  t->StarDensity = 100.0f;
  t->StarColour = 650.0f;
  t->MatrixSize = 64;
  t->ForeColour1 = RGB(255, 255, 255);
  t->ForeColour2 = RGB(224, 224, 255);
  t->ForeColour3 = RGB(160, 160, 255);
  t->ForeColour4 = RGB(128, 128, 255);
  t->ForeColour5 = RGB(96, 96, 255);
  t->BackColour = RGB(0, 0, 255);
  t->Power1 = t->Power2 = t->Power3 = t->Power4 = t->Power5 = 0.75f;
  t->SeedValue1 = 10000;
  t->SeedValue2 = 10001;
  t->SeedValue3 = 10002;
  t->SeedValue4 = 10003;
  t->SeedValue5 = 10004;
  t->Dimension1 = t->Dimension2 = t->Dimension3 = t->Dimension4 = t->Dimension5 = 2.15f;
  t->CreaterCount = 5000;
  t->CreaterDepth = 1.5f;
  t->ColorRed0 = t->ColorGreen0 = t->ColorBlue0 = 0.0f;
  t->ColorRed1 = t->ColorGreen1 = t->ColorBlue1 = 0.33f;
  t->ColorRed2 = t->ColorGreen2 = t->ColorBlue2 = 0.67f;
  t->ColorRed3 = t->ColorGreen3 = t->ColorBlue3 = 1.0f;
  t->BubbleCount = 64;
  t->BubbleSize = 4;
  t->BubblePower = 0.25f;
  t->PerturbationPower = 1.0f;
  t->BubbleShape = 0;
}
