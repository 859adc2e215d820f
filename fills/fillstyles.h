// The fill-style and shadow settings a document carries: gradient, texture, tile (matrix) and soft shadow.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"
#include "wrapper.h"

struct BLOCKSET;

enum { FILL_SOLID = 0, FILL_GRADIENT = 1, FILL_TEXTURE = 2, FILL_MATRIX = 3 };
// Gradient types: the drawing library renders linear, elliptical and rectangular ones (wrapper.h).
enum { GRADIENT_CONICAL = 3 };

struct GRADIENT {
  int32_t Type;
  COLORREF StartColour;
  COLORREF EndColour;
  int32_t EdgePad;
  int32_t CenterX;   // percent, -50..50
  int32_t CenterY;   // percent, -50..50
  int32_t Midpoint;
  RECT Rect;         // area the next gradient image must cover
  int32_t ImageType; // copy of the document's image type
  int32_t Angle;     // degrees, -360..360
  int32_t Reserved;
};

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

struct MATRIX {
  HDIB Tile; // 24-bit tile, owned by the record
  RECT Rect; // area the next tiled image must cover
};

struct SHADOW {
  BLOCKSET *Owner;   // the document the shadow dialog works for
  int32_t Type;      // 0 paint colour, 1 fill colour, otherwise Color
  COLORREF Color;
  int32_t Direction; // 0..7, see the offset table
  int32_t Opacity;   // 0..255
  int32_t Offset;    // pixels
  int32_t Soft;      // blur sigma in tenths of a pixel
  int32_t On;        // new shapes and text cast a shadow
};


void CreateDefaultTexture(TEXTURE *texture);
int CreateDefaultMatrix(MATRIX *matrix);
int DuplicateMatrix(MATRIX *destination, const MATRIX *source);
MATRIX *DestroyMatrix(MATRIX *matrix);
HDIB GetFillImage(BLOCKSET *document, const RECT *rect);
