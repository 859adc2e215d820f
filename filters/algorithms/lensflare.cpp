// Lens Flare.
#include "lensflare.h"
#include <math.h>
#include <string.h>
#include "dibrows.h"
#include "filterstart.h"
#include "rowwalk.h"

FLAREREFLECTION flareReflections[FLARE_REFLECTIONS];

namespace {

// The five profiles around the flare centre: radius factor, colour and weight by kind (1 soft disc
// squared, 4 soft disc not squared, 5 thin ring).
struct FLAREPROFILE {
  float Factor;
  BYTE Colour[3];
  int Kind;
};
const FLAREPROFILE profiles[5] = {{0.0375f, {239, 239, 239}, 1},
                                  {0.078125f, {245, 245, 245}, 1},
                                  {0.1796875f, {255, 38, 43}, 1},
                                  {0.3359375f, {69, 59, 64}, 4},
                                  {0.084375f, {80, 15, 4}, 5}};

struct REFLECTIONROW {
  int Type;
  float Size;
  double K;
  BYTE Colour[3];
};
const REFLECTIONROW reflectionRows[FLARE_REFLECTIONS] = {
    {1, 0.027f, 0.6699, {0, 14, 113}},  {1, 0.01f, 0.2692, {90, 181, 142}},  {1, 0.005f, -0.0112, {56, 140, 106}},
    {2, 0.031f, 0.649, {9, 29, 19}},    {2, 0.015f, 0.4696, {24, 14, 0}},    {2, 0.037f, 0.4087, {24, 14, 0}},
    {2, 0.022f, -0.2003, {42, 19, 0}},  {2, 0.025f, -0.4103, {0, 9, 17}},    {2, 0.058f, -0.4503, {0, 4, 10}},
    {2, 0.017f, -0.5112, {5, 5, 14}},   {2, 0.2f, -1.496, {9, 4, 0}},        {2, 0.5f, -1.496, {9, 4, 0}},
    {3, 0.075f, 0.4487, {34, 19, 0}},   {3, 0.1f, 1, {14, 26, 0}},           {3, 0.039f, -1.301, {10, 25, 13}},
    {4, 0.19f, 1.309, {9, 0, 17}},      {4, 0.195f, 1.309, {9, 16, 5}},      {4, 0.2f, 1.309, {17, 4, 0}},
    {4, 0.038f, -1.301, {17, 4, 0}}};

// The weight of a profile or reflection kind of radius S at distance r; false where it has none.
bool Weight(int kind, float S, float r, float *p)
{
  switch (kind) {
  case 1: { // soft disc, squared
    const float d = (S - r) / S;
    if (!(d > 0)) return false;
    *p = d * d;
    return true;
  }
  case 2: { // flat disc with a soft rim
    float d = (S - r) / (S * 0.15f);
    if (!(d > 0)) return false;
    *p = d > 1 ? 1 : d;
    return true;
  }
  case 3: { // bright rim, dim middle
    float d = (S - r) / (S * 0.12f);
    if (!(d > 0)) return false;
    *p = d > 1 ? 1 - d * 0.12f : d;
    return true;
  }
  case 4: { // thin ring
    const float e = fabsf(r - S) / (S * 0.04f);
    if (!(e < 1)) return false;
    *p = 1 - e;
    return true;
  }
  case 5: { // the profiles' thin ring
    const float e = fabsf(r - S) / (S * 0.07f);
    if (!(e < 1)) return false;
    *p = 1 - e;
    return true;
  }
  default: return false;
  }
}

// The profiles' own soft disc without the square.
bool ProfileWeight(int kind, float S, float r, float *p)
{
  if (kind != 4) return Weight(kind, S, r, p);
  const float d = (S - r) / S;
  if (!(d > 0)) return false;
  *p = d;
  return true;
}

// How far from its centre an effect of kind and size can reach: beyond it, no weight.
float Reach(int kind, float S) { return kind == 4 ? S * 1.04f : kind == 5 ? S * 1.07f : S; }

} // namespace

void InitFlareReflections(int xs, int ys, int w, int h, int s)
{
  const int cx = w / 2, cy = h / 2;
  for (int i = 0; i < FLARE_REFLECTIONS; i++) {
    const REFLECTIONROW &row = reflectionRows[i];
    FLAREREFLECTION &f = flareReflections[i];
    f.Type = row.Type;
    for (int c = 0; c < 3; c++) f.Colour[c] = row.Colour[c] / 255.0f;
    f.Size = s * row.Size;
    if (row.K == 1) f.X = 2 * cx - xs, f.Y = 2 * cy - ys;
    else f.X = (int)(cx + (cx - xs) * row.K), f.Y = (int)(cy + (cy - ys) * row.K);
  }
}

void BlendFlarePixel(BITMAPINFOHEADER *image, float p, const float colour[3], int x, int y)
{
  if (x < 0 || x >= image->biWidth || y < 0 || y >= image->biHeight) return;
  BYTE *q = PictureRow(image, y) + 3 * x;
  for (int c = 0; c < 3; c++) {
    BYTE &v = q[2 - c]; // stored blue, green, red
    v = (BYTE)(int)(v + (255 - v) * p * colour[c]);
  }
}

HDIB FilterLensFlare(HDIB source, FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi, *out;
  int bytes;
  HDIB copy, result = BeginFilterImage(source, param, false, true, &bi, &out, &bytes, &copy);
  if (!result) return copy;
  const int w = bi->biWidth, h = bi->biHeight;
  const int xs = w * (param->LensFlareX - 50) / 100 + w / 2, ys = h * (param->LensFlareY - 50) / 100 + h / 2;
  const int s = (w > h ? w : h) * param->LensFlareIntensity / 100;
  float radius[5], colour[5][3];
  for (int i = 0; i < 5; i++) {
    radius[i] = s * profiles[i].Factor;
    for (int c = 0; c < 3; c++) colour[i][c] = profiles[i].Colour[c] / 255.0f;
  }
  InitFlareReflections(xs, ys, w, h, s);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const float r = (float)hypot(x - xs, y - ys);
      float p;
      for (int i = 0; i < 5; i++)
        if (ProfileWeight(profiles[i].Kind, radius[i], r, &p)) BlendFlarePixel(out, p, colour[i], x, y);
      for (const FLAREREFLECTION &f : flareReflections) {
        // A reflection whose reach the pixel lies beyond, along either axis, gives it no weight.
        const float reach = Reach(f.Type, f.Size);
        if (fabsf((float)(x - f.X)) > reach + 1 || fabsf((float)(y - f.Y)) > reach + 1) continue;
        if (Weight(f.Type, f.Size, (float)hypot(x - f.X, y - f.Y), &p)) BlendFlarePixel(out, p, f.Colour, x, y);
      }
    }
  return EndNewImage(source, result, true);
}
