// The texture record's factory settings and the table of its stored fields with their ranges.
#include "texturerecord.h"
#include <math.h>
#include <stddef.h>
#include <string.h>

static inline COLORREF Colour(unsigned r, unsigned g, unsigned b) { return (COLORREF)(r | (g << 8) | (b << 16)); }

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
  t->ForeColour1 = Colour(255, 255, 255);
  t->ForeColour2 = Colour(224, 224, 255);
  t->ForeColour3 = Colour(160, 160, 255);
  t->ForeColour4 = Colour(128, 128, 255);
  t->ForeColour5 = Colour(96, 96, 255);
  t->BackColour = Colour(0, 0, 255);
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

#define FIELD(key, kind, member, low, high) {key, TEXTUREFIELD_##kind, offsetof(TEXTURE, member), low, high}
#define COLOUR_FIELD(key, member) FIELD(key, UNSIGNED, member, 0, 0xFFFFFF)
#define KNOT(key, member) FIELD(key, FLOAT, member, 0, 1)

// Written in this order: the powers, the seeds and the densities of the five layers, then the rest.
const TEXTUREFIELD texturefield[] = {
    FIELD("Power1", FLOAT, Power1, 0, 1.5),       FIELD("Power2", FLOAT, Power2, 0, 1.5),
    FIELD("Power3", FLOAT, Power3, 0, 1.5),       FIELD("Power4", FLOAT, Power4, 0, 1.5),
    FIELD("Power5", FLOAT, Power5, 0, 1.5),       FIELD("SeedValue1", UNSIGNED, SeedValue1, 0, 4294967295.0),
    FIELD("SeedValue2", UNSIGNED, SeedValue2, 0, 4294967295.0), FIELD("SeedValue3", UNSIGNED, SeedValue3, 0, 4294967295.0),
    FIELD("SeedValue4", UNSIGNED, SeedValue4, 0, 4294967295.0), FIELD("SeedValue5", UNSIGNED, SeedValue5, 0, 4294967295.0),
    FIELD("Dimension1", FLOAT, Dimension1, 2, 20), FIELD("Dimension2", FLOAT, Dimension2, 2, 20),
    FIELD("Dimension3", FLOAT, Dimension3, 2, 20), FIELD("Dimension4", FLOAT, Dimension4, 2, 20),
    FIELD("Dimension5", FLOAT, Dimension5, 2, 20), FIELD("MatrixSize", UNSIGNED, MatrixSize, 1, 1024),
    FIELD("TextureType", UNSIGNED, TextureType, 0, TEXTURE_TYPES - 1),
    COLOUR_FIELD("ForeColour1", ForeColour1),     COLOUR_FIELD("ForeColour2", ForeColour2),
    COLOUR_FIELD("ForeColour3", ForeColour3),     COLOUR_FIELD("ForeColour4", ForeColour4),
    COLOUR_FIELD("ForeColour5", ForeColour5),     COLOUR_FIELD("BackColour", BackColour),
    FIELD("CreaterCount", UNSIGNED, CreaterCount, 0, TEXTURE_CRATERS_MAXIMUM),
    FIELD("CreaterDepth", FLOAT, CreaterDepth, 0.5, 4),
    KNOT("ColorRed0", ColorRed0),     KNOT("ColorRed1", ColorRed1),     KNOT("ColorRed2", ColorRed2),
    KNOT("ColorRed3", ColorRed3),     KNOT("ColorGreen0", ColorGreen0), KNOT("ColorGreen1", ColorGreen1),
    KNOT("ColorGreen2", ColorGreen2), KNOT("ColorGreen3", ColorGreen3), KNOT("ColorBlue0", ColorBlue0),
    KNOT("ColorBlue1", ColorBlue1),   KNOT("ColorBlue2", ColorBlue2),   KNOT("ColorBlue3", ColorBlue3),
    FIELD("BubbleCount", UNSIGNED, BubbleCount, 0, 1024), FIELD("BubbleSize", UNSIGNED, BubbleSize, 1, 1024),
    FIELD("BubblePower", FLOAT, BubblePower, 0, 1),
    FIELD("BubbleShape", UNSIGNED, BubbleShape, 0, TEXTURE_BUBBLESHAPES - 1),
    FIELD("PerturbationPower", FLOAT, PerturbationPower, 0, 8),
};
const int TEXTUREFIELD_COUNT = (int)(sizeof texturefield / sizeof texturefield[0]);
static_assert(sizeof texturefield / sizeof texturefield[0] == 42, "an item block stores 42 fields");

// A float written with six decimals reads back a hair beyond the range it was clamped to.
static const double kFloatSlack = 1e-6;

bool TextureFieldsInRange(const TEXTURE *t)
{
  for (const TEXTUREFIELD &f : texturefield) {
    const char *p = (const char *)t + f.Offset;
    double v;
    if (f.Kind == TEXTUREFIELD_FLOAT) {
      float x;
      memcpy(&x, p, sizeof x);
      if (!isfinite(x)) return false;
      v = x;
      if (v < f.Minimum - kFloatSlack || v > f.Maximum + kFloatSlack) return false;
      continue;
    }
    uint32_t u;
    memcpy(&u, p, sizeof u);
    v = f.Kind == TEXTUREFIELD_INT ? (double)(int32_t)u : (double)u;
    if (v < f.Minimum || v > f.Maximum) return false;
  }
  return true;
}
