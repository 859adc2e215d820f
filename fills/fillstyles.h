// The fill-style and shadow settings a document carries: gradient, texture, tile (matrix) and soft shadow.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"
#include "wrapper.h"
#include "texturerecord.h"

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

// Every image below is a new one that the caller owns and frees; 0 means no image (the caller then fills
// with the fill colour). A rectangle's width (right - left) and height (bottom - top) must both be above 0
// and fit an image; other rectangles give no image.

// What the fill images read of a document: its fill style and its three fill records, into which
// GetFillImage writes the rectangle it renders. The document record of the program carries fields of
// these names, and the form below that takes any such record points at them.
struct FILLSTYLEDOCUMENT {
  int32_t FillType;
  GRADIENT *Gradient;
  TEXTURE *Texture;
  MATRIX *Matrix;
};

// The image of the document's fill style covering rect (only its size counts): gradient, texture or tile;
// 0 for solid colour and any other style. The caller holds the document locked.
HDIB GetFillImage(FILLSTYLEDOCUMENT *document, const RECT *rect);

template <class DOCUMENT>
inline FILLSTYLEDOCUMENT FillStylesOf(DOCUMENT *document)
{
  return {(int32_t)document->FillType, &document->Gradient, &document->Texture, &document->Matrix};
}
template <class DOCUMENT>
inline HDIB GetFillImage(DOCUMENT *document, const RECT *rect)
{
  FILLSTYLEDOCUMENT styles = FillStylesOf(document);
  return GetFillImage(&styles, rect);
}

// One fill style: its menu text, the image types it fills (bit 1 << image type) and its renderer (none for
// solid colour). The status bar's fill-type menu and GetFillImage both go by this table.
struct FILLSTYLE {
  int32_t Kind;
  const char *Name;
  uint32_t ImageTypes;
  HDIB (*Render)(FILLSTYLEDOCUMENT *document, const RECT *rect);
};
#define FILLSTYLE_COUNT 4
extern const FILLSTYLE fillstyle[FILLSTYLE_COUNT];

// Whether a fill style may fill an image of that type.
int FillStyleAllowed(int kind, int imageType);

// The width and height of a fill rectangle as a 24-bit image may have them; 0 when empty or too large.
int FillImageSize(const RECT *rect, int *width, int *height);

// Gradients: types 0 to 2 rendered by the drawing library, the conical type here; the record's Rect
// gives the size. RotatePoint turns point about centre by degrees, clockwise on the screen.
HDIB CreateGradient(GRADIENT *gradient);
HDIB CreateGradientConical(GRADIENT *gradient);
void RotatePoint(POINT *point, const POINT *centre, int degrees);

// The centre of a gradient of a type in an image of width x height (the pixel, from the top left) for the
// centre offsets in percent, as the renderers place it: elliptical and rectangular move it by half the size
// for 100 percent, y downward; conical by the whole size for 100 percent, y upward; the linear type has it
// in the middle.
POINT GradientCentre(int type, int32_t centreX, int32_t centreY, int width, int height);
// Writes the centre offsets, each within -50..50, that put the centre of a gradient of a type in an image of
// width x height nearest to point (a point beyond their reach gets the end of the range) and returns 1. The
// linear type has no centre: returns 0 and leaves the offsets as they are.
int GradientCentreAt(int type, POINT point, int width, int height, int32_t *centreX, int32_t *centreY);

// Textures: the generator of the record's TextureType row at the size of its Rect, 24 bits; 0 for a type
// outside the table or one whose generator is not part of this build. The record is only read.
struct TEXTURETYPE {
  const char *Name;
  HDIB (*Function)(TEXTURE *texture);
  const int32_t *Controls; // texture dialog controls of this generator, ended by 0
};
#define TEXTURETYPE_COUNT 6
extern const TEXTURETYPE texturetype[TEXTURETYPE_COUNT];
HDIB CreateTexture(TEXTURE *texture);
// A new 24-bit image of width x height with every pixel the colour (the background a generator starts
// from), returned locked through *bits for the caller to draw on and unlock. 0, with nothing to free or
// unlock, when it cannot be made.
HDIB CreateFilledImage(int width, int height, COLORREF colour, BITMAPINFOHEADER **bits);

// Craters: a field bombarded with craters from SeedValue1, shaded by slope from BackColour to ForeColour1.
HDIB CreateCraters2Colour(TEXTURE *texture);
// Perturbation: gradient noise and bubbles from SeedValue1, mapped to colour through the three colour
// curves. The noise lattice is built from the texture's own seed, so a texture looks the same on every run.
HDIB CreatePerturbationTexture(TEXTURE *texture);
// The perturbation colour curve of one channel through its four knots at t (0 to 1), as the texture maps
// values to colours and the curve editor shows them.
float EvaluateColourSpline(float t, const float *knots, int count);

// Fractal clouds over the background colour, one to four layers, each reproducible from its seed.
HDIB CreateFractalClouds2Color(TEXTURE *texture);
HDIB CreateFractalClouds3Color(TEXTURE *texture);
HDIB CreateFractalClouds4Color(TEXTURE *texture);
HDIB CreateFractalClouds5Color(TEXTURE *texture);
// The cloud mesh size for a MatrixSize: held to 1 to 1024, then the power of two not below it.
int CloudMeshSize(int matrixSize);

// Tiles: the record's tile laid edge to edge from the top-left corner over the size of its Rect; 0 when
// the record has no tile, or a tile without width or height.
HDIB CreateMatrix(const MATRIX *matrix);
int CreateDefaultMatrix(MATRIX *matrix);
int DuplicateMatrix(MATRIX *destination, const MATRIX *source);
MATRIX *DestroyMatrix(MATRIX *matrix);

// Shadows. What a shadow reads of its document: the colours it may take.
struct SHADOWDOCUMENT {
  COLORREF PaintColour;
  COLORREF FillColour;
  COLORREF PaperColour;
};
template <class DOCUMENT>
inline SHADOWDOCUMENT ShadowDocumentOf(const DOCUMENT *document)
{
  return {(COLORREF)document->PaintColour, (COLORREF)document->FillColour, (COLORREF)document->PaperColour};
}

// The margin a shadow image has around its mask on every side.
enum { SHADOW_MARGIN = 50 };

// The shadow's offset for its direction and distance (directions outside 0 to 6 act as 7, down-right).
void GetShadowOffset(const SHADOW *shadow, int *dx, int *dy);

// Turns the coverage mask *mask (low byte of each pixel, 24 or 8 bits) into the blurred shadow: a new image
// SHADOW_MARGIN pixels larger on every side, blurred with sigma SHADOW.Soft tenths (0 or less: not blurred).
// Always writes the colour (by SHADOW.Type) and where the new image's top-left corner goes relative to the
// mask's: the direction's offset less the margin. On success frees *mask, puts the new image in its place
// and returns 1; on failure (memory, an unsound mask, an offset or size past what an image can address)
// returns 0 with *mask untouched and still the caller's: then no shadow is to be drawn.
int HandleShadowImage(HDIB *mask, int *x, int *y, COLORREF *colour, const SHADOW *shadow,
                      const SHADOWDOCUMENT *document);
template <class DOCUMENT>
inline int HandleShadowImage(HDIB *mask, int *x, int *y, COLORREF *colour, const SHADOW *shadow,
                             const DOCUMENT *document)
{
  SHADOWDOCUMENT colours = ShadowDocumentOf(document);
  return HandleShadowImage(mask, x, y, colour, shadow, &colours);
}

// Casts the shadow of the coverage mask *mask, whose top-left corner lies at (left, top) of a true-colour or
// grey image: HandleShadowImage, then per channel colour x a / 255 + old x (255 - a) / 255 through the
// shadow image (a its low byte), pixels outside the image skipped. Draws nothing and returns 0 when the
// shadow cannot be made; *mask is then still the caller's, otherwise the shadow image is in its place.
int CastShadow(BITMAPINFOHEADER *image, int left, int top, HDIB *mask, const SHADOW *shadow,
               const SHADOWDOCUMENT *document);
template <class DOCUMENT>
inline int CastShadow(BITMAPINFOHEADER *image, int left, int top, HDIB *mask, const SHADOW *shadow,
                      const DOCUMENT *document)
{
  SHADOWDOCUMENT colours = ShadowDocumentOf(document);
  return CastShadow(image, left, top, mask, shadow, &colours);
}
