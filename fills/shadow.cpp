// Soft drop shadows: the coverage mask of a shape grown by a margin and blurred, its place and colour, and
// the blend of the shadow colour into the image through it.
#include <string.h>
#include "dibrows.h"
#include "fillstyles.h"
#include "gaussianblur.h"
#include "imageutil.h"
#include "globals.h"

// Offsets per direction: up-left, up, up-right, right, left, down-left, down, down-right (in units of the
// shadow's distance, x to the right, y downwards).
static const struct { int x, y; } shadowDirection[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                                        {-1, 0},  {-1, 1}, {0, 1},  {1, 1}};
enum { SHADOW_DOWNRIGHT = 7 };

// The blur's reach in tenths of a pixel: 10 pixels, inside the margin.
enum { SHADOW_BLUR_RADIUS = 100 };

static int DirectionOf(const SHADOW *shadow)
{
  return shadow->Direction >= 0 && shadow->Direction < SHADOW_DOWNRIGHT ? shadow->Direction : SHADOW_DOWNRIGHT;
}

void GetShadowOffset(const SHADOW *shadow, int *dx, int *dy)
{
  *dx = shadowDirection[DirectionOf(shadow)].x * shadow->Offset;
  *dy = shadowDirection[DirectionOf(shadow)].y * shadow->Offset;
}

// x held to what an int can carry; whether it had to be.
static bool HoldToInt(int64_t value, int *out)
{
  *out = value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : (int)value;
  return value == *out;
}

int HandleShadowImage(HDIB *mask, int *x, int *y, COLORREF *colour, const SHADOW *shadow,
                      const SHADOWDOCUMENT *document)
{
  *colour = shadow->Type == 0 ? document->PaintColour : shadow->Type == 1 ? document->FillColour : shadow->Color;
  const int direction = DirectionOf(shadow);
  const int64_t dx = (int64_t)shadowDirection[direction].x * shadow->Offset;
  const int64_t dy = (int64_t)shadowDirection[direction].y * shadow->Offset;
  const bool placed = HoldToInt(dx - SHADOW_MARGIN, x) & HoldToInt(dy - SHADOW_MARGIN, y);
  int width, height, bits;
  if (!placed || !*mask || !GetBitmapDimensions(*mask, &width, &height, &bits, nullptr)) return 0;
  const int64_t grownWidth = (int64_t)width + 2 * SHADOW_MARGIN, grownHeight = (int64_t)height + 2 * SHADOW_MARGIN;
  if (!DibBlockSize(grownWidth, grownHeight, bits)) return 0;
  HDIB grown = MattImage(*mask, (int)grownWidth, (int)grownHeight, SHADOW_MARGIN, SHADOW_MARGIN, NOPIXEL);
  if (!grown) return 0;
  FILTERPARAM param;
  memset(&param, 0, sizeof param);
  param.Window = hwndmain;
  param.SourceZoom = param.ResultZoom = 100;
  // The blur reads the rows by the type; masks are 24-bit, the shadow dialog's sample 8-bit grey.
  param.ImageType = bits == 8 ? IMAGE_GREY : IMAGE_TRUECOLOUR;
  param.MatteColour = document->PaperColour;
  param.GaussianRadius = SHADOW_BLUR_RADIUS;
  param.GaussianSigma = shadow->Soft; // 0 or less blurs nothing
  HDIB blurred = FilterGaussianBlur(grown, &param);
  GlobalFree(grown);
  if (!blurred) return 0;
  GlobalFree(*mask);
  *mask = blurred;
  return 1;
}

int CastShadow(BITMAPINFOHEADER *image, int left, int top, HDIB *mask, const SHADOW *shadow,
               const SHADOWDOCUMENT *document)
{
  int x, y;
  COLORREF colour;
  const unsigned depth = image->biBitCount;
  if ((depth != 24 && depth != 8) || !HandleShadowImage(mask, &x, &y, &colour, shadow, document)) return 0;
  BITMAPINFOHEADER *si = LockSoundDib(*mask);
  if (!si) return 0;
  const int W = image->biWidth, H = image->biHeight;
  const int channels = depth == 24 ? 3 : 1;
  // Blue, green, red as stored; a grey image's level is the colour's low byte.
  const int paint[3] = {depth == 24 ? (int)(colour >> 16) & 0xFF : (int)colour & 0xFF, (int)(colour >> 8) & 0xFF,
                        (int)colour & 0xFF};
  for (int j = 0; j < si->biHeight; j++) {
    const int64_t ty = (int64_t)top + y + j;
    if (ty < 0 || ty >= H) continue;
    const BYTE *from = StoredRow(si, si->biHeight - 1 - j);
    BYTE *to = StoredRow(image, H - 1 - (int)ty);
    for (int i = 0; i < si->biWidth; i++) {
      const int64_t tx = (int64_t)left + x + i;
      if (tx < 0 || tx >= W) continue;
      const int a = (int)(GetRowValue(from, si->biBitCount, i) & 0xFF);
      if (!a) continue;
      BYTE *p = to + tx * channels;
      for (int k = 0; k < channels; k++) p[k] = (BYTE)(paint[k] * a / 255 + p[k] * (255 - a) / 255);
    }
  }
  UnlockDib(*mask);
  return 1;
}
