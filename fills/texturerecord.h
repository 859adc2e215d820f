// The procedural texture record of a document, free of the platform so that the texture-group reader
// builds natively for fuzzing: its fields, the factory settings and the fields a texture group stores.
#pragma once
#include <stddef.h>
#include <stdint.h>
#ifdef _WIN32
#include <windows.h>
#else
typedef uint32_t COLORREF;
struct RECT {
  int32_t left, top, right, bottom;
};
#endif

struct TEXTURE {
  int32_t TextureType;
  RECT Rect;
  int32_t ImageType;
  int32_t Reserved[4];
  int32_t CloudColouring;
  int32_t Reserved2;
  float Hour, Inclination, PolarLevel, PolarFactor, StarDensity, StarColour;
  int32_t MatrixSize;
  COLORREF ForeColour1, ForeColour2, ForeColour3, ForeColour4, ForeColour5;
  COLORREF BackColour;
  float Power1, Power2, Power3, Power4, Power5;
  uint32_t SeedValue1, SeedValue2, SeedValue3, SeedValue4, SeedValue5;
  float Dimension1, Dimension2, Dimension3, Dimension4, Dimension5;
  int32_t CreaterCount;
  float CreaterDepth;
  float ColorRed0, ColorRed1, ColorRed2, ColorRed3;
  float ColorGreen0, ColorGreen1, ColorGreen2, ColorGreen3;
  float ColorBlue0, ColorBlue1, ColorBlue2, ColorBlue3;
  int32_t BubbleCount;
  int32_t BubbleSize;
  float BubblePower;
  float PerturbationPower;
  int32_t BubbleShape;
};

// The number of generators (rows of texturetype), of bubble shapes, and the largest crater count (in tens).
enum { TEXTURE_TYPES = 6, TEXTURE_BUBBLESHAPES = 4, TEXTURE_CRATERS_MAXIMUM = 10000 };

// Writes the factory settings into every generator field (CloudColouring to BubbleShape); the type, the
// rectangle and the reserved fields stay as they are.
void CreateDefaultTexture(TEXTURE *texture);

// A stored field of the record: its key in a texture group file, how it is written and read, and where it
// lies. Integers are written as unsigned decimals of their 32 bits; colours are integers of which a load
// keeps the red, green and blue bytes; floats are written with six decimals.
enum { TEXTUREFIELD_INTEGER, TEXTUREFIELD_COLOUR, TEXTUREFIELD_FLOAT };
struct TEXTUREFIELD {
  const char *Key;
  int Kind;
  size_t Offset;
};
// In the order an item block writes them.
extern const TEXTUREFIELD texturefield[];
extern const int TEXTUREFIELD_COUNT;
