// The texture record's factory settings and the table of the fields a texture group stores.
#include "texturerecord.h"
#include <stddef.h>

// Red is in the low byte, as COLORREF holds it: Colour(0, 0, 255) is 0xFF0000.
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
  // In the perturbation texture this gives (64 - 32) / 992 * 8, about 0.26 octaves: one full
  // octave plus about a quarter of the next.
  t->MatrixSize = 64;
  t->ForeColour1 = Colour(255, 255, 255);
  t->ForeColour2 = Colour(224, 224, 255);
  t->ForeColour3 = Colour(160, 160, 255);
  t->ForeColour4 = Colour(128, 128, 255);
  t->ForeColour5 = Colour(96, 96, 255);
  t->BackColour = Colour(0, 0, 255);
  t->Power1 = t->Power2 = t->Power3 = t->Power4 = t->Power5 = 0.75f;
  // The seeds are consecutive, so no two layers share one.
  t->SeedValue1 = 10000;
  t->SeedValue2 = 10001;
  t->SeedValue3 = 10002;
  t->SeedValue4 = 10003;
  t->SeedValue5 = 10004;
  t->Dimension1 = t->Dimension2 = t->Dimension3 = t->Dimension4 = t->Dimension5 = 2.15f;
  t->CreaterCount = 5000;
  t->CreaterDepth = 1.5f;
  // The knots are evenly spaced from 0 to 1 in each channel, so the perturbation value maps to a
  // grey ramp close to straight from black to white.
  t->ColorRed0 = t->ColorGreen0 = t->ColorBlue0 = 0.0f;
  t->ColorRed1 = t->ColorGreen1 = t->ColorBlue1 = 0.33f;
  t->ColorRed2 = t->ColorGreen2 = t->ColorBlue2 = 0.67f;
  t->ColorRed3 = t->ColorGreen3 = t->ColorBlue3 = 1.0f;
  // Shape 0 adds 1 inside each disc, so a pixel under one disc gets 2 * 0.25 * 1 - 1 = -0.5 from
  // the bubbles.
  t->BubbleCount = 64;
  t->BubbleSize = 4;
  t->BubblePower = 0.25f;
  t->PerturbationPower = 1.0f;
  t->BubbleShape = 0;
}

// Offset is the member's byte position in TEXTURE, so a field is reached at the record's address
// plus Offset and read as the type Kind names.
#define FIELD(key, kind, member) {key, TEXTUREFIELD_##kind, offsetof(TEXTURE, member)}
#define INTEGER(key, member) FIELD(key, INTEGER, member)
#define COLOUR(key, member) FIELD(key, COLOUR, member)
#define FLOAT(key, member) FIELD(key, FLOAT, member)

// Written in this order: the powers, the seeds and the densities of the five layers, then the rest.
const TEXTUREFIELD texturefield[] = {
    FLOAT("Power1", Power1),           FLOAT("Power2", Power2),           FLOAT("Power3", Power3),
    FLOAT("Power4", Power4),           FLOAT("Power5", Power5),           INTEGER("SeedValue1", SeedValue1),
    INTEGER("SeedValue2", SeedValue2), INTEGER("SeedValue3", SeedValue3), INTEGER("SeedValue4", SeedValue4),
    INTEGER("SeedValue5", SeedValue5), FLOAT("Dimension1", Dimension1),   FLOAT("Dimension2", Dimension2),
    FLOAT("Dimension3", Dimension3),   FLOAT("Dimension4", Dimension4),   FLOAT("Dimension5", Dimension5),
    INTEGER("MatrixSize", MatrixSize), INTEGER("TextureType", TextureType),
    COLOUR("ForeColour1", ForeColour1), COLOUR("ForeColour2", ForeColour2), COLOUR("ForeColour3", ForeColour3),
    COLOUR("ForeColour4", ForeColour4), COLOUR("ForeColour5", ForeColour5), COLOUR("BackColour", BackColour),
    INTEGER("CreaterCount", CreaterCount), FLOAT("CreaterDepth", CreaterDepth),
    FLOAT("ColorRed0", ColorRed0),     FLOAT("ColorRed1", ColorRed1),     FLOAT("ColorRed2", ColorRed2),
    FLOAT("ColorRed3", ColorRed3),     FLOAT("ColorGreen0", ColorGreen0), FLOAT("ColorGreen1", ColorGreen1),
    FLOAT("ColorGreen2", ColorGreen2), FLOAT("ColorGreen3", ColorGreen3), FLOAT("ColorBlue0", ColorBlue0),
    FLOAT("ColorBlue1", ColorBlue1),   FLOAT("ColorBlue2", ColorBlue2),   FLOAT("ColorBlue3", ColorBlue3),
    INTEGER("BubbleCount", BubbleCount), INTEGER("BubbleSize", BubbleSize), FLOAT("BubblePower", BubblePower),
    INTEGER("BubbleShape", BubbleShape), FLOAT("PerturbationPower", PerturbationPower),
};
const int TEXTUREFIELD_COUNT = (int)(sizeof texturefield / sizeof texturefield[0]);
// The 42 are 5 powers, 5 seeds, 5 densities, MatrixSize and TextureType, 6 colours, 2 crater
// fields, 12 curve knots and 5 bubble and perturbation fields. The rectangle, ImageType,
// CloudColouring and Hour to StarColour are not stored.
static_assert(sizeof texturefield / sizeof texturefield[0] == 42, "an item block stores 42 fields");
