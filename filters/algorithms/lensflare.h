// Lens Flare: a bright light shining into a camera lens, as five glow and ring profiles around a centre and
// nineteen reflections on the line from it through the image centre, each lightening pixels towards white.
// Plain functions on true-colour images; the source is never written or freed, a returned image is the
// caller's. A run's geometry and reflections are program-wide state: runs must not overlap (filters run on
// the interface thread).
#pragma once
#include "dib.h"
#include "filterparam.h"

struct FLAREREFLECTION {
  int Type;        // 1 soft disc, 2 flat disc with a soft rim, 3 bright rim with a dim middle, 4 thin ring
  float Colour[3]; // red, green, blue, 0 to 1
  float Size;      // radius in pixels
  int X, Y;        // centre, rows from the top
};
enum { FLARE_REFLECTIONS = 19 };

// The reflections of the run now being set up (InitFlareReflections).
extern FLAREREFLECTION flareReflections[FLARE_REFLECTIONS];

// Sets up the nineteen reflections of a flare at (xs, ys) of size s on a w x h image.
void InitFlareReflections(int xs, int ys, int w, int h, int s);

// Each channel c of the pixel (x, y) of a locked 24-bit image becomes trunc(c + (255 - c) x p x colour);
// red is the colour's first component. A pixel outside the image is left alone.
void BlendFlarePixel(BITMAPINFOHEADER *image, float p, const float colour[3], int x, int y);

// The flare centred at FILTERPARAM.LensFlareX, LensFlareY (percent of the width and height) of size
// FILTERPARAM.LensFlareIntensity percent of the larger side. An unchanged copy when FILTERPARAM.ImageType
// is not true colour on a 24-bit image; 0 on failure.
HDIB FilterLensFlare(HDIB source, FILTERPARAM *param);
